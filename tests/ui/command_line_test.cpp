// The program reads nothing of its command line but one task file: Qt's own
// options given to it change nothing, and are no task file either.

#include "application.h"

#include <QTest>

#include <array>

using namespace balance::ui;

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void qtOptionsAreNotRead() {
        QCOMPARE(QApplication::arguments().size(), 1);
        QVERIFY(Application::Instance()->TaskFileArgument().isEmpty());
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(qApp->styleSheet().isEmpty());
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.size() != QSize(31, 17));
        QVERIFY(window.windowTitle().isEmpty());
    }
};

int main(int, char** argv) {
    char reverse[] = "-reverse";
    char styleSheet[] = "-stylesheet";
    char sheet[] = "QWidget { background: red; }";
    char geometry[] = "-qwindowgeometry";
    char size[] = "31x17+5+5";
    char title[] = "-qwindowtitle";
    char caption[] = "Chosen";
    std::array<char*, 8> arguments{argv[0],  reverse, styleSheet, sheet,
                                   geometry, size,    title,      caption};
    int count = int(arguments.size());
    Application app(count, arguments.data());
    CommandLineTest test;
    return QTest::qExec(&test, 1, argv);
}

#include "command_line_test.moc"
