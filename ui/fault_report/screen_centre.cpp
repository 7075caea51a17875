#include "screen_centre.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#ifdef BALANCE_X11_FRAME_EXTENTS
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace balance::ui {

namespace {

// Where a frame of this size lies centred on the window's screen.
QPoint CentredCorner(const QWidget* window, QSize frame) {
    const QRect screen = window->screen()->geometry();
    return {screen.left() + std::max(0, (screen.width() - frame.width()) / 2),
            screen.top() + std::max(0, (screen.height() - frame.height()) / 2)};
}

#ifdef BALANCE_X11_FRAME_EXTENTS
// Under X11, the window manager's _NET_FRAME_EXTENTS read from the X server
// when it sets them, on a connection of its own: Qt reads them once and may
// read them before the window manager has set them, and no Qt event tells of
// the change. The windows being centred hear of every change.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    // Sent to a top-level window when the window manager sets its extents.
    static inline const QEvent::Type kFrameExtentsSet =
        static_cast<QEvent::Type>(QEvent::registerEventType());

    // The one watch, started with the first window centred; none but under X11.
    static const FrameExtentsWatch* Instance() {
        static FrameExtentsWatch* watch = [] {
            if (QGuiApplication::platformName() != QLatin1String("xcb"))
                return static_cast<FrameExtentsWatch*>(nullptr);
            auto* started = new FrameExtentsWatch; // lives as long as the program
            QCoreApplication::instance()->installNativeEventFilter(started);
            return started;
        }();
        return watch;
    }

    // The extents set on the window now (left, top, right, bottom), if any.
    std::optional<QMargins> Read(xcb_window_t window) const {
        if (atom_ == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, atom_, XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        std::optional<QMargins> extents;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            // _NET_FRAME_EXTENTS: left, right, top, bottom.
            extents = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        }
        std::free(reply);
        return extents;
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#else
    bool nativeEventFilter(const QByteArray& type, void* message, long*) override {
#endif
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->atom != atom_ || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->internalWinId() == change->window) {
                QEvent set(kFrameExtentsSet);
                QCoreApplication::sendEvent(window, &set);
            }
        }
        return false;
    }

private:
    FrameExtentsWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_))
            return;
        static constexpr char kName[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof kName - 1, kName), nullptr);
        if (reply != nullptr)
            atom_ = reply->atom;
        std::free(reply);
    }

    xcb_connection_t* connection_;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
};

// The window's frame extents as the X server has them now; none elsewhere.
std::optional<QMargins> FrameExtents(const QWidget* window) {
    const FrameExtentsWatch* watch = FrameExtentsWatch::Instance();
    const WId id = window->internalWinId();
    if (watch == nullptr || id == 0)
        return std::nullopt;
    return watch->Read(xcb_window_t(id));
}
#else
// Elsewhere (Windows) the frame as Qt knows it is the frame the system draws.
struct FrameExtentsWatch {
    static constexpr QEvent::Type kFrameExtentsSet = QEvent::None;
    static const FrameExtentsWatch* Instance() { return nullptr; }
};
std::optional<QMargins> FrameExtents(const QWidget*) { return std::nullopt; }
#endif

class Centring : public QObject {
public:
    Centring(QWidget* window, bool everyShowing)
        : QObject(window), window_(window), everyShowing_(everyShowing),
          frame_(window->frameGeometry().size()) {
        FrameExtentsWatch::Instance();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (everyShowing_)
                Centre();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            if (window_->isVisible() && window_->frameGeometry().size() != frame_)
                Centre();
            break;
        case QEvent::Hide:
            if (!everyShowing_) {
                window_->removeEventFilter(this);
                deleteLater();
            }
            break;
        default:
            if (event->type() == FrameExtentsWatch::kFrameExtentsSet && window_->isVisible())
                CentreWithFrameExtents();
            break;
        }
        return false;
    }

private:
    void Centre() {
        CentreOnScreen(window_);
        frame_ = window_->frameGeometry().size();
    }

    // A frame the window manager has set anew, as the X server has it.
    void CentreWithFrameExtents() {
        const std::optional<QMargins> extents = FrameExtents(window_);
        if (extents && extents != extents_) {
            extents_ = extents;
            Centre();
        }
    }

    QWidget* window_;
    bool everyShowing_;
    QSize frame_;
    std::optional<QMargins> extents_; // the last extents centred with
};

} // namespace

void CentreOnScreen(QWidget* window) {
    // With the extents from the X server, the client's own place is set: right
    // whether or not Qt has read them yet. Otherwise the frame as Qt knows it.
    if (const std::optional<QMargins> extents = FrameExtents(window)) {
        const QPoint corner = CentredCorner(window, window->size().grownBy(*extents));
        window->setGeometry(
            QRect(corner + QPoint(extents->left(), extents->top()), window->size()));
        return;
    }
    window->move(CentredCorner(window, window->frameGeometry().size()));
}

void KeepCentredOnShowing(QWidget* window) {
    window->installEventFilter(new Centring(window, true));
}

void CentreOnFirstShowing(QWidget* window) {
    CentreOnScreen(window);
    window->installEventFilter(new Centring(window, false));
}

} // namespace balance::ui
