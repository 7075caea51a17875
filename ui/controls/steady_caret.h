#pragma once
// The caret of a one-line field holding a very long text does not blink. Qt
// lays out the whole line of a line edit on every repaint, the caret's blinks
// included, so a megabyte in a name field or an open cell editor would cost
// half a CPU core while the user does nothing. While such a field has the
// focus the caret stays on; every other field blinks at the desktop's rate.

#include <QObject>
#include <QPointer>

class QApplication;
class QLineEdit;

namespace balance::ui {

// Texts longer than this keep a steady caret.
inline constexpr int kSteadyCaretLength = 4096;

class SteadyCaret : public QObject {
public:
    explicit SteadyCaret(QApplication& app);

private:
    void FocusChanged(QWidget* now);
    void Update();

    int flashTime_; // the desktop's
    QPointer<QLineEdit> field_;
    QMetaObject::Connection textWatch_;
};

// Watches the focus of `app` from now on; later calls do nothing.
void InstallSteadyCaret(QApplication& app);

} // namespace balance::ui
