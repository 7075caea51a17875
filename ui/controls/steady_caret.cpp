/*
 * Switches the application-wide caret flash time as focus and text change. FocusChanged moves
 * textWatch_ to the newly focused line edit, and both a focus change and a text change end in
 * Update().
 */
#include "steady_caret.h"

#include <QApplication>
#include <QLineEdit>

namespace balance::ui {

SteadyCaret::SteadyCaret(QApplication& app)
    : QObject(&app), flashTime_(QApplication::cursorFlashTime()) {
    connect(&app, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
    // A field focused before this object existed sends no signal, so it is picked up here.
    FocusChanged(QApplication::focusWidget());
}

void SteadyCaret::FocusChanged(QWidget* now) {
    disconnect(textWatch_);
    field_ = qobject_cast<QLineEdit*>(now);
    if (field_)
        textWatch_ = connect(field_, &QLineEdit::textChanged, this, &SteadyCaret::Update);
    Update();
}

// Qt's line edits follow a change of the flash time at once.
void SteadyCaret::Update() {
    // A flash time of 0 stops the blinking: 4096 characters still blink, 4097 do not. With no line
    // edit focused, the saved rate returns.
    const int flashTime = field_ && field_->text().size() > kSteadyCaretLength ? 0 : flashTime_;
    if (QApplication::cursorFlashTime() != flashTime)
        QApplication::setCursorFlashTime(flashTime);
}

void InstallSteadyCaret(QApplication& app) {
    static const bool installed = (new SteadyCaret(app), true);
    (void)installed;
}

} // namespace balance::ui
