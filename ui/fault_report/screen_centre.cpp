#include "screen_centre.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace balance::ui {

namespace {

class Centring : public QObject {
public:
    Centring(QWidget* window, bool everyShowing)
        : QObject(window), window_(window), everyShowing_(everyShowing),
          frame_(window->frameGeometry().size()) {}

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
            break;
        }
        return false;
    }

private:
    void Centre() {
        CentreOnScreen(window_);
        frame_ = window_->frameGeometry().size();
    }

    QWidget* window_;
    bool everyShowing_;
    QSize frame_;
};

} // namespace

void CentreOnScreen(QWidget* window) {
    const QRect screen = window->screen()->geometry();
    const QSize frame = window->frameGeometry().size();
    window->move(screen.left() + std::max(0, (screen.width() - frame.width()) / 2),
                 screen.top() + std::max(0, (screen.height() - frame.height()) / 2));
}

void KeepCentredOnShowing(QWidget* window) {
    window->installEventFilter(new Centring(window, true));
}

void CentreOnFirstShowing(QWidget* window) {
    CentreOnScreen(window);
    window->installEventFilter(new Centring(window, false));
}

} // namespace balance::ui
