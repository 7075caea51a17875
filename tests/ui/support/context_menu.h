#pragma once
// Context menus in tests: opened as a right click or the keyboard opens them,
// answered from within the menu's own event loop.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace balance::ui::test {

// Waits for the next context menu while it lives and chooses the item `choice`
// in it ("" closes the menu with Escape); notes what the menu showed.
class MenuAnswer {
public:
    explicit MenuAnswer(const QString& choice) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this, choice] { Answer(choice); });
        poll_.start();
    }

    QStringList shown;     // the texts of the visible items
    QStringList shortcuts; // their shortcuts as the menu shows them
    QPoint place;          // the menu's top-left corner on the screen

private:
    void Answer(const QString& choice) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll_.stop();
        place = menu->pos();
        for (QAction* action : menu->actions()) {
            if (!action->isVisible())
                continue;
            shown << action->text();
            shortcuts << action->shortcut().toString(QKeySequence::NativeText);
            if (action->text() == choice)
                menu->setActiveAction(action);
        }
        QTest::keyClick(menu, choice.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
    }

    QTimer poll_;
};

// Sends `widget` the context-menu request of a right click at `pos` and chooses
// the item `choice` ("" closes the menu with Escape). Gives the texts of the
// items the menu showed, none if no menu opened.
inline QStringList UseContextMenu(QWidget* widget, QPoint pos, const QString& choice) {
    MenuAnswer answer(choice);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    return answer.shown;
}

} // namespace balance::ui::test
