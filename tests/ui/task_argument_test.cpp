// The program started with a task file, as a double click on one starts it:
// the table laid out, and the task's further lines in the workbook and in the
// task saved again, as when the file is opened from the table's menu.

#include "program_driver.h"

#include "application.h"
#include "gross_output_window.h"
#include "main_table_window.h"
#include "number_row.h"
#include "scenario_page.h"
#include "start_up.h"
#include "string_grid.h"
#include "workbook_window.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace balance::ui;
using namespace balance::ui::test;

// Checks that a task file named on the command line fills both the table and the workbook. main()
// writes the file and passes its path to Application as the sole argument, while the test runner
// gets the real command line. StartUp() then lays out the table, and the test goes on through the
// result window to the workbook's scenario page.
class TaskArgumentTest : public QObject {
    Q_OBJECT

private slots:
    void furtherLinesOfTheTaskReachTheWorkbook() {
#ifdef Q_OS_WIN
        QSKIP("On Windows the program takes its task file from the system's own command line, "
              "which a test cannot give it; the road of the zip's program under Wine covers it");
#endif
        StartUp(*Application::Instance(), std::chrono::milliseconds{0});
        Settle();
        QVERIFY(Form1 && Form1->isVisible());
        QCOMPARE(Form1->StringGrid1->cell(2, 0), QStringLiteral("0.4"));
        Click(Form1->Panel2);
        Form3->DetailsAction->trigger();
        WorkbookWindow* workbook = Form3->DetailsWindow();
        QVERIFY(workbook && QTest::qWaitForWindowExposed(workbook));
        ScenarioPage* scenario = workbook->Page<ScenarioPage>();
        // The ΔY line adds −5 to the third sector's 300.
        QCOMPARE(scenario->FinalProductRow->Cells->cell(2, 0), QStringLiteral("295"));
        // The line "2, 3, 0.1" fills the first row: the coefficient in row 2, column 3, which is 0
        // in the table, becomes 0.1.
        QCOMPARE(scenario->CoefficientsGrid->cell(0, 0), QStringLiteral("2"));
        QCOMPARE(scenario->CoefficientsGrid->cell(2, 0), QStringLiteral("0.1"));
        StopProgram();
    }
};

int main(int argc, char** argv) {
    QTemporaryDir dir;
    // Set before the application exists, because a QSettings object made earlier would not follow
    // the new path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QString path = dir.filePath(QStringLiteral("задача.tsv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("Отрасль\tА\tБ\tВ\tY\nА\t0.3\t0.1\t0.4\t200\nБ\t0.2\t0.5\t0\t100\n"
                   "В\t0.3\t0.1\t0.2\t300\nСценарий\tΔY\t10\t0\t-5\n"
                   "Коэффициент\t2\t3\t0.1\n") < 0)
        return 1;
    file.close();
    QByteArray task = QFile::encodeName(path);
    // Qt's application classes keep a reference to the count and use the argument pointers later,
    // so these variables are declared before app and outlive it.
    char* arguments[] = {argv[0], task.data()};
    int count = 2;
    Application app(count, arguments);
    PrepareApplication(app);
    TaskArgumentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "task_argument_test.moc"
