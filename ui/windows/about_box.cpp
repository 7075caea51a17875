#include "about_box.h"

#include "main_table_window.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>

namespace balance::ui {

void ShowAboutBox(QWidget* owner) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("О программе"), kApplicationTitle,
                    QMessageBox::Ok, owner);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.setInformativeText(QStringLiteral("Авторы: команда разработчиков Zizuve\n"
                                          "https://ru.wikipedia.org/wiki/Межотраслевой_баланс"));
    box.setObjectName(QStringLiteral("AboutBox"));
    // Its lines as they are: the web address is not broken at its slashes.
    if (auto* lines = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        lines->setWordWrap(false);
    box.exec();
}

} // namespace balance::ui
