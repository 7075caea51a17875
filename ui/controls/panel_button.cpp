/*
 * Turns mouse events into the command and the matching look. A left press raises clickPending_;
 * its release takes the flag down and, inside the panel, calls Click(), which emits clicked() by
 * way of RunCommand(). The look is just the panel's colour and inner bevel, so painting stays with
 * Panel.
 */
#include "panel_button.h"

#include "classic_look.h"
#include "fault_report.h"
#include "panel_button_accessible.h"

#include <QMouseEvent>
#include <QPointer>

namespace balance::ui {

PanelButton::PanelButton(QWidget* parent, const QString& caption) : Panel(parent, caption) {
    InstallControlsAccessibility();
    setFocusPolicy(Qt::NoFocus);
    SetReleasedLook();
}

void PanelButton::RunCommand() {
    RunHandler([this] { emit clicked(); });
}

void PanelButton::Click() {
    SetPressedLook();
    // The command may destroy this button, say along with its window; the pointer is then null and
    // the look is left alone.
    const QPointer<PanelButton> self(this);
    RunCommand();
    if (self)
        SetReleasedLook();
}

void PanelButton::mousePressEvent(QMouseEvent* event) {
    SetPressedLook();
    if (event->button() == Qt::LeftButton)
        clickPending_ = true;
}

void PanelButton::mouseDoubleClickEvent(QMouseEvent* event) {
    SetPressedLook();
    if (event->button() == Qt::LeftButton)
        clickPending_ = false;
}

void PanelButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool over = rect().contains(event->pos());
    if (event->button() != Qt::LeftButton) {
        if (over)
            SetReleasedLook();
        return;
    }
    // The flag drops before the command runs, and also for a release outside, so one press gives
    // at most one click.
    if (std::exchange(clickPending_, false) && over)
        Click();
    else
        SetReleasedLook();
}

void PanelButton::SetPressedLook() {
    setColor(ButtonPressed);
    setBevelInner(BevelCut::Lowered);
}

void PanelButton::SetReleasedLook() {
    setColor(ButtonLilac);
    setBevelInner(BevelCut::None);
}

} // namespace balance::ui
