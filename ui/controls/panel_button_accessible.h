#pragma once
// What screen readers see of the control layer: a panel button is a push button
// named by its caption whose "Press" action clicks it right after the action
// has returned, so that a dialog the command opens never holds up the screen
// reader that pressed it; a static text is static text named by its caption.
// (No accessible name is set while a control is built: Qt would then keep the
// interface of its unfinished type.)

#include <QAccessibleWidget>

namespace balance::ui {

class PanelButton;

class PanelButtonAccessible : public QAccessibleWidget {
public:
    explicit PanelButtonAccessible(PanelButton* button);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

// Installs the factory of these interfaces; later calls do nothing.
void InstallControlsAccessibility();

} // namespace balance::ui
