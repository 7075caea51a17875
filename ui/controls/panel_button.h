#pragma once
// A panel used as a push button: raised outer bevel, no inner bevel, lilac at
// rest. Any mouse button pressed over it gives the pressed look (ButtonPressed,
// lowered inner bevel). The left button holds the panel: released over it, the
// command runs first and the released look follows however the command ended,
// so a dialog opened by the command comes up over the pressed button; released
// elsewhere, only the released look is set. The right and middle buttons give
// the released look when released over the panel and run no command; released
// elsewhere they leave it pressed. The second press of a double click runs no
// command. The panel takes no keyboard focus and has no shortcut of its own;
// its window may give keys a Click().

#include "panel.h"

namespace balance::ui {

class PanelButton : public Panel {
    Q_OBJECT
public:
    PanelButton(QWidget* parent, const QString& caption);

    // Runs the command through the fault boundary.
    void RunCommand();
    // A click as the left mouse button gives it: the pressed look, the
    // command, then the released look however the command ended.
    void Click();

signals:
    // The command: the left button released over the panel it was pressed on.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetPressedLook();
    void SetReleasedLook();

    bool clickPending_ = false; // a left press over the panel awaits its release
};

} // namespace balance::ui
