/*
 * Answers modal dialogs, fails tests that would otherwise hang on one, and compares colours that
 * widgets draw. One watchdog object, a child of the application object, looks at the active modal
 * widget every 10 ms. AnswerModal() only queues a function, which the watchdog later calls from
 * inside the dialog's own event loop, so answers must be queued before the blocking call that
 * opens the dialog. CheckNoStrayWindows() empties the same queue, so that no answer is carried
 * over into the next test.
 */
#include "ui_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <deque>

namespace balance::ui::test {

namespace {

constexpr int kPatienceMs = 5000;
constexpr int kPollMs = 10;

// Polls the event loop for modal dialogs: answers them in order and closes,
// with a failure, those that nobody answers.
class ModalWatchdog : public QObject {
public:
    // Lives as long as the application object.
    static ModalWatchdog& Instance() {
        // The pointer turns null when the application object deletes its child, and the next call
        // then makes a new watchdog.
        static QPointer<ModalWatchdog> watchdog;
        if (!watchdog)
            watchdog = new ModalWatchdog(QCoreApplication::instance());
        return *watchdog;
    }

    void Expect(std::function<void(QWidget*)> answer) {
        // Only the first answer of an empty queue starts the wait; a later one does not prolong
        // it.
        if (answers_.empty())
            answerWait_.setRemainingTime(kPatienceMs);
        answers_.push_back(std::move(answer));
    }

    bool AllAnswered() const { return answers_.empty(); }

    // Drops the answers still waiting; true if there were any.
    bool DropAnswers() { return !std::exchange(answers_, {}).empty(); }

private:
    explicit ModalWatchdog(QObject* parent) : QObject(parent) {
        timer_.setInterval(kPollMs);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

    void Poll() {
        QWidget* dialog = QApplication::activeModalWidget();
        // Comparing with the dialog seen last gives a dialog one answer while it stays the active
        // one, not one at every poll.
        if (dialog != seen_) {
            seen_ = dialog;
            unanswered_.setRemainingTime(kPatienceMs);
            if (dialog && !answers_.empty()) {
                // Taken out of the queue before it runs, so that an answer may itself queue
                // further ones.
                auto answer = std::move(answers_.front());
                answers_.pop_front();
                answerWait_.setRemainingTime(kPatienceMs);
                answer(dialog);
                return;
            }
        }
        // Counted from when the dialog was first seen, whether or not an answer has run on it.
        if (dialog && unanswered_.hasExpired()) {
            QTest::qFail("A modal dialog stayed open with no answer for it", __FILE__, __LINE__);
            Close(dialog);
        } else if (!dialog && !answers_.empty() && answerWait_.hasExpired()) {
            QTest::qFail("No modal dialog came for a waiting answer", __FILE__, __LINE__);
            answers_.clear();
        }
    }

    static void Close(QWidget* dialog) {
        if (auto* box = qobject_cast<QDialog*>(dialog))
            box->reject();
        else
            dialog->close();
    }

    QTimer timer_;
    std::deque<std::function<void(QWidget*)>> answers_;
    // Turns null when the dialog is destroyed, so a new dialog at the same address still counts as
    // new.
    QPointer<QWidget> seen_;
    QDeadlineTimer unanswered_;
    QDeadlineTimer answerWait_;
};

void StartWatchdog() { ModalWatchdog::Instance(); }

} // namespace

// Runs when the application object is constructed, so dialogs are watched even in tests that never
// queue an answer.
Q_COREAPP_STARTUP_FUNCTION(StartWatchdog)

void AnswerModal(std::function<void(QWidget* dialog)> answer) {
    ModalWatchdog::Instance().Expect(std::move(answer));
}

bool AllAnswered() { return ModalWatchdog::Instance().AllAnswered(); }

QString HeadingName(const QList<QAccessibleInterface*>& headings) {
    const QString name =
        headings.size() == 1 ? headings.front()->text(QAccessible::Name) : QStringLiteral("?");
    // Deletion goes by id, which registering supplies; the name has to be read before this.
    for (QAccessibleInterface* heading : headings)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(heading));
    return name;
}

QColor PixelAt(QWidget* widget, int x, int y) { return widget->grab().toImage().pixelColor(x, y); }

bool SameColor(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QByteArray ColorMismatch(const QColor& actual, const QColor& expected) {
    const auto text = [](const QColor& color) {
        return QStringLiteral("(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
    };
    return (text(actual) + QStringLiteral(" where ") + text(expected) +
            QStringLiteral(" was expected"))
        .toUtf8();
}

void CheckNoStrayWindows() {
    QStringList stray;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Desktop)
            continue;
        stray << QStringLiteral("%1 \"%2\"")
                     .arg(QString::fromLatin1(window->metaObject()->className()),
                          window->windowTitle());
        window->hide();
    }
    // Dropped before either failure is reported, so the queue is empty even when stray windows are
    // the failure named.
    const bool answersLeft = ModalWatchdog::Instance().DropAnswers();
    if (!stray.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("Windows left visible: ") + stray.join(u", ")),
                     __FILE__, __LINE__);
    else if (answersLeft)
        QTest::qFail("An answer was still waiting for its modal dialog", __FILE__, __LINE__);
}

} // namespace balance::ui::test
