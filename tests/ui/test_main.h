#pragma once
// main() of a window test: the program's application object with its look,
// then the test class. The settings the program remembers go to a folder of
// the test's own, never to the user's: Qt's and the XDG configuration folder.

#include "application.h"
#include "start_up.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace balance::ui::test {

// Each test process its own settings, in its folder: on Windows in a file, not
// in the registry, which the window tests run side by side would share.
inline void KeepSettingsApart(const QString& folder) {
#ifdef Q_OS_WIN
    QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
    QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope, folder);
}

} // namespace balance::ui::test

#define BALANCE_UI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char** argv) {                                                              \
        QTemporaryDir settings;                                                                    \
        balance::ui::test::KeepSettingsApart(settings.path());                                     \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));                            \
        balance::ui::Application app(argc, argv);                                                  \
        balance::ui::PrepareApplication(app);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
