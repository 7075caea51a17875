// The program started with a task file, as a double click on it starts it: the
// task's further lines come with it as "Открыть задачу…" brings them.

#include "context_menu.h"
#include "program_driver.h"

#include "application.h"
#include "data_table_commands.h"
#include "gross_output_window.h"
#include "main_table_window.h"
#include "number_row.h"
#include "panel_button.h"
#include "prices_page.h"
#include "resources_page.h"
#include "scenario_page.h"
#include "start_up.h"
#include "string_grid.h"
#include "workbook_window.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Writes a small three-sector task to disk, gives it to the application as its command line, and
// follows the last three lines of the task through the program. Settings, file and arguments are
// ready before the application object exists; the test then runs start-up, calculates, opens the
// details window from the results and compares its pages with this text. The expected values below
// derive from these numbers, so both must change together.
const QByteArray kTask = "Отрасль\tПромышленность\tСельское хозяйство\tТранспорт\tY\n"
                         "Промышленность\t0,3\t0,1\t0,4\t200\n"
                         "Сельское хозяйство\t0,2\t0,5\t0\t100\n"
                         "Транспорт\t0,3\t0,1\t0,2\t300\n"
                         "Сценарий\tΔY\t10\t0\t-5\n"
                         "Цены\tv\t0,2\t0,3\t0,4\n"
                         "Ресурс\tТруд\t0,5\t0,4\t0,3\n";

// Collects row 0 alone, left to right, so a comparison also fails when the grid has more or fewer
// columns than expected.
QStringList Row(const StringGrid* cells) {
    QStringList texts;
    for (int col = 0; col < cells->colCount(); ++col)
        texts << cells->cell(col, 0);
    return texts;
}

} // namespace

class StartTaskTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { StopProgram(); }

    void taskLinesOfTheStartFileReachTheWorkbook() {
#ifdef Q_OS_WIN
        QSKIP("On Windows the program takes its task file from the system's own command line, "
              "which a test cannot give it; the road of the zip's program under Wine covers it");
#endif
        StartUp(*Application::Instance(), std::chrono::milliseconds{0});
        Settle();
        QVERIFY(Form1->isVisible());
        const std::vector<balance::TaskLine>& lines = Form1->TableCommands->TaskLines();
        // The scenario, price and resource lines; the heading and the three sector rows are not
        // counted.
        QCOMPARE(lines.size(), std::size_t(3));
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        StringGrid* result = Form3->StringGrid1;
        UseContextMenu(result->viewport(),
                       result->visualRect(result->model()->index(0, 1)).center(),
                       QStringLiteral("Подробнее…"));
        WorkbookWindow* workbook = Form3->DetailsWindow();
        QVERIFY(workbook && QTest::qWaitForWindowActive(workbook));
        // ΔY is added to Y sector by sector: 200 + 10, 100 + 0 and 300 - 5.
        QCOMPARE(Row(workbook->Page<ScenarioPage>()->FinalProductRow->Cells),
                 (QStringList{"210", "100", "295"}));
        // The task is written with decimal commas, but the page is compared under the separator in
        // force.
        QCOMPARE(Row(workbook->Page<PricesPage>()->ValueAddedRow->Cells),
                 (QStringList{Local("0.2"), Local("0.3"), Local("0.4")}));
        const std::vector<balance::TaskLine> resources = workbook->Page<ResourcesPage>()->Lines();
        QCOMPARE(resources.size(), std::size_t(1));
        QCOMPARE(resources.front().label, std::string("Труд"));
        workbook->hide();
    }
};

// The task file is the program's one argument, written before the application
// reads its command line.
int main(int, char** argv) {
    QTemporaryDir folder;
    // Redirects the settings to the temporary folder, so that the user's own neither influence the
    // run nor get changed by it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    QFile task(folder.filePath(QStringLiteral("вопросы.tsv")));
    if (!task.open(QIODevice::WriteOnly) || task.write(kTask) != kTask.size())
        return 1;
    // Closing flushes the buffered text; the program opens the file by its path and needs it
    // complete.
    task.close();
    QByteArray path = QFile::encodeName(task.fileName());
    // Qt keeps using the count and this array after construction, so they and the bytes of path
    // must outlive app.
    std::array<char*, 2> arguments{argv[0], path.data()};
    int count = int(arguments.size());
    Application app(count, arguments.data());
    PrepareApplication(app);
    StartTaskTest test;
    // QTest gets the program's name only, so test options given on the real command line have no
    // effect.
    return QTest::qExec(&test, 1, argv);
}

#include "start_task_test.moc"
