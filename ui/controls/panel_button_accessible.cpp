/*
 * Connects the controls to Qt's accessibility. Qt passes CreateInterface a class name when it
 * needs an interface for an object, and a null answer lets it try elsewhere. A press asked for by
 * a screen reader ends in the same Click() as one made with the mouse.
 */
#include "panel_button_accessible.h"

#include "panel_button.h"
#include "static_text.h"

namespace balance::ui {

namespace {

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(PanelButton::staticMetaObject.className()))
        return new PanelButtonAccessible(static_cast<PanelButton*>(object));
    if (className == QLatin1String(StaticText::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText,
                                     static_cast<StaticText*>(object)->caption());
    return nullptr;
}

} // namespace

PanelButtonAccessible::PanelButtonAccessible(PanelButton* button)
    : QAccessibleWidget(button, QAccessible::PushButton) {}

QString PanelButtonAccessible::text(QAccessible::Text t) const {
    // The caption is read at each query, so one changed later is still reported correctly.
    if (t == QAccessible::Name)
        return static_cast<const PanelButton*>(widget())->caption();
    return QAccessibleWidget::text(t);
}

QStringList PanelButtonAccessible::actionNames() const { return {pressAction()}; }

void PanelButtonAccessible::doAction(const QString& actionName) {
    // The queued call runs from the event loop, and Qt drops it if the button is destroyed before
    // then.
    if (actionName == pressAction())
        QMetaObject::invokeMethod(static_cast<PanelButton*>(widget()), &PanelButton::Click,
                                  Qt::QueuedConnection);
}

void InstallControlsAccessibility() {
    // The initialiser of a local static runs once, so every control's constructor can call this.
    static const bool installed = (QAccessible::installFactory(CreateInterface), true);
    (void)installed;
}

} // namespace balance::ui
