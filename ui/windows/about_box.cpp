#include "about_box.h"

#include "main_table_window.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>

#include <string>
#endif

namespace balance::ui {
namespace {

const QString kAboutLines = QStringLiteral("Авторы: команда разработчиков Zizuve\n"
                                           "https://ru.wikipedia.org/wiki/Межотраслевой_баланс");

#ifdef Q_OS_WIN
// Windows' own About box, with the programs' icon (resource 1 of the .exe). The
// platform must be Windows' own: the offscreen one of the tests has no window
// to own it.
bool ShowShellAbout(QWidget* owner) {
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return false;
    const std::wstring name = kApplicationTitle.toStdWString();
    const std::wstring lines =
        QString(kAboutLines).replace(u'\n', QStringLiteral("\r\n")).toStdWString();
    ShellAboutW(reinterpret_cast<HWND>(owner->window()->winId()), name.c_str(), lines.c_str(),
                LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
    return true;
}
#else
bool ShowShellAbout(QWidget*) { return false; }
#endif

} // namespace

void ShowAboutBox(QWidget* owner) {
    if (ShowShellAbout(owner))
        return;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("О программе"), kApplicationTitle,
                    QMessageBox::Ok, owner);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.setInformativeText(kAboutLines);
    box.setObjectName(QStringLiteral("AboutBox"));
    // Its lines as they are: the web address is not broken at its slashes.
    if (auto* lines = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        lines->setWordWrap(false);
    box.exec();
}

} // namespace balance::ui
