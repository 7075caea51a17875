#pragma once
// Context menus in tests: opened as a right click opens them, answered from
// within the menu's own event loop.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace balance::ui::test {

// Sends `widget` the context-menu request of a right click at `pos` and chooses
// the item `choice` ("" closes the menu with Escape). Gives the texts of the
// items the menu showed, none if no menu opened.
inline QStringList UseContextMenu(QWidget* widget, QPoint pos, const QString& choice) {
    QStringList shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (!action->isVisible())
                continue;
            shown << action->text();
            if (action->text() == choice)
                menu->setActiveAction(action);
        }
        QTest::keyClick(menu, choice.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    return shown;
}

} // namespace balance::ui::test
