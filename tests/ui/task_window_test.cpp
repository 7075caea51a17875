// Task files and reports through the windows: the data table's "Открыть
// задачу…" and "Сохранить задачу…", the result grid's "Сохранить отчёт…" and
// "Печать…", with the standard dialogs answered as a user answers them.

#include "context_menu.h"
#include "program_driver.h"
#include "test_main.h"

#include "balance_chart_view.h"
#include "balance_scheme_page.h"
#include "chart_painter.h"
#include "decimal_separator.h"
#include "gross_output_window.h"
#include "main_table_window.h"
#include "number_row.h"
#include "panel_button.h"
#include "prices_page.h"
#include "resources_page.h"
#include "scenario_page.h"
#include "string_grid.h"
#include "task_files.h"
#include "workbook_window.h"

#include "task_file.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <clocale>
#include <cmath>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

using Rows = QList<QStringList>;

// The sectors of most tests here. The last number of a row is its final product Y, the others are
// the coefficients A; they give X = (38000, 25000, 35750) / 49, about 775.51, 510.20 and 729.59,
// which the tests look for in windows and files.
const QStringList kNames{"Промышленность", "Сельское хозяйство", "Транспорт"};
const Rows kRows{
    {"0.3", "0.1", "0.4", "200"}, {"0.2", "0.5", "0", "100"}, {"0.3", "0.1", "0.2", "300"}};

// The sector count is taken from the names, so `rows` must hold one row for each name.
void Start(const QStringList& names, const Rows& rows) {
    StartProgram(QString::number(names.size()));
    EnterNames(names);
    FillDataTable(rows);
}

// The table window as the user sees it: its headings and its cells.
struct Table {
    QStringList rowNames;
    QStringList columnNames;
    Rows cells;
    bool operator==(const Table&) const = default;
};

// The headings come from two grids of their own: row names from StringGrid3, column names from
// StringGrid2. The grids are addressed column first, the Table row first, so cell(2, 1) of the
// grid is cells[1][2] here.
Table Shown() {
    Table table;
    for (int row = 0; row < Form1->StringGrid1->rowCount(); ++row) {
        table.rowNames << Form1->StringGrid3->cell(0, row);
        QStringList cells;
        for (int col = 0; col < Form1->StringGrid1->colCount(); ++col)
            cells << Form1->StringGrid1->cell(col, row);
        table.cells << cells;
    }
    for (int col = 0; col < Form1->StringGrid2->colCount(); ++col)
        table.columnNames << Form1->StringGrid2->cell(col, 0);
    return table;
}

// Only queues the answer and returns; call it before the action that opens the dialog. The path
// and filter are captured by value because the lambda runs later, after this function has ended. A
// QVERIFY2 that fails in it leaves only the lambda, and the dialog then stays open until the
// watchdog closes it.
void AnswerFileDialog(const QString& path, const QString& filter = {}) {
    AnswerModal([path, filter](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY2(files, "the modal dialog is not a file dialog");
        if (!filter.isEmpty())
            files->selectNameFilter(filter);
        // Saving over an existing file would otherwise raise a second modal question, for which no
        // answer is queued. Some tests save twice under one name.
        files->setOption(QFileDialog::DontConfirmOverwrite);
        // The path typed whole into the name field, as a user may: the list of
        // the folder fills itself in the background and need not be waited for.
        files->selectFile(path);
        // Qt's own widget dialog has its name field under this object name. The text is set last,
        // after the filter and selectFile(), so that it stands exactly as given.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY2(name, "the file dialog has no name field");
        name->setText(path);
        // QFileDialog declares accept() protected while QDialog has it public; the call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(files)->accept(); // as the dialog's own button accepts
    });
}

// Right-clicks the centre of the first cell. The event goes to the viewport because visualRect()
// is given in the viewport's coordinates. With no choice the menu is closed by Escape, and only
// the list of its items is of use.
QStringList TableMenu(const QString& choice = {}) {
    StringGrid* grid = Form1->StringGrid1;
    return UseContextMenu(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center(),
                          choice);
}

// As TableMenu(), but on the result grid of Form3, so the result window must have been opened
// first. index() takes the row before the column: this is row 0, column 1.
QStringList ResultMenu(const QString& choice = {}) {
    StringGrid* grid = Form3->StringGrid1;
    return UseContextMenu(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center(),
                          choice);
}

// The result's report saved as the file at path, of the type of the filter.
void SaveResultReport(const QString& path, const QString& filter) {
    // The answer is queued first because ResultMenu() returns only after the menu's action, and
    // with it the modal file dialog, has finished. For the same reason the file can be read as
    // soon as this helper returns.
    AnswerFileDialog(path, filter);
    ResultMenu(QStringLiteral("Сохранить отчёт…"));
    QVERIFY(AllAnswered());
}

// A file that cannot be opened gives a text of its own rather than empty bytes, so a failed
// comparison tells a missing file from an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A saved task file with "\n" for its line ends, which are CRLF on Windows.
QByteArray TaskContents(const QString& path) { return Contents(path).replace("\r\n", "\n"); }

// The rows of a workbook's only sheet as LibreOffice computes every formula
// again, in full digits; empty where LibreOffice is not installed.
QList<QStringList> RecomputedRows(const QString& xlsx) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        return {};
    QTemporaryDir work;
    // A throwaway profile inside the temporary folder keeps the user's own LibreOffice settings
    // out of the result. It must hold the setting before the program starts, since the profile is
    // read at the start.
    QDir(work.path()).mkpath(QStringLiteral("profile/user"));
    QFile settings(work.filePath(QStringLiteral("profile/user/registrymodifications.xcu")));
    if (!settings.open(QIODevice::WriteOnly))
        return {};
    settings.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
                   "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\">"
                   "<prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>0</value></prop>"
                   "</item>\n</oor:items>\n");
    // Closing flushes the settings to disk; the process started below reads them from there.
    settings.close();
    QProcess process;
    // The CSV is written under "C", so that its numbers read back the same way.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(office,
                  {QStringLiteral("--headless"),
                   QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(work.filePath(QStringLiteral("profile")))
                           .toString(QUrl::FullyEncoded),
                   QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,"
                                  "false"),
                   QStringLiteral("--outdir"), work.path(), xlsx});
    // Four minutes allow for a slow first start with a fresh profile. On a timeout the process is
    // killed and waited for, so that it is gone before its working folder is removed, and the
    // result is empty, as when LibreOffice is absent.
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    QList<QStringList> rows;
    // The converter names its output after the workbook: "книга.xlsx" becomes "книга.csv" in the
    // output folder.
    const QString csv = work.filePath(QFileInfo(xlsx).completeBaseName() + QStringLiteral(".csv"));
    // split() keeps empty parts, so column numbers hold, and even an empty line gives a row of one
    // empty field. Callers may therefore take front() of any row.
    for (const QString& line : QString::fromUtf8(Contents(csv)).split(u'\n'))
        rows << line.split(u',');
    return rows;
}

// The least distance, in points, from any word of a PDF to the edge of its
// page, as pdftotext finds the words; -1 where pdftotext cannot read it.
double TextMargin(const QString& pdf) {
    QProcess process;
    // With "-" as the output name the word boxes come on standard output, so no file has to be
    // cleaned up.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // waitForFinished() is also false when the program could not be started, so a missing
    // pdftotext gives -1 as well.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return -1;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression page(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\""));
    // The size of the first page serves for the words of every page, which takes the pages to be
    // of one size.
    const QRegularExpressionMatch size = page.match(text);
    if (!size.hasMatch())
        return -1;
    const double width = size.captured(1).toDouble();
    const double height = size.captured(2).toDouble();
    // Starts from the shorter side of the page, and each word can only lower it. On a page 595
    // points wide, a word from 42.5 to 552.5 gives 42.5 on the left and 595 - 552.5 = 42.5 on the
    // right.
    double margin = std::min(width, height);
    for (auto boxes = word.globalMatch(text); boxes.hasNext();) {
        const QRegularExpressionMatch box = boxes.next();
        margin =
            std::min({margin, box.captured(1).toDouble(), box.captured(2).toDouble(),
                      width - box.captured(3).toDouble(), height - box.captured(4).toDouble()});
    }
    return margin;
}

#ifdef Q_OS_WIN
// Whether the DLL of that name is loaded into this process; the Windows build links
// libxlsxwriter into the module leontief-xlsx, which so stands for both.
bool Mapped(const char* name) {
    // Both the library's name and the module's name are looked up as the one module, so they give
    // the same answer here. GetModuleHandleA only finds what is already loaded; asking loads
    // nothing.
    const bool inModule = qstrcmp(name, "libxlsxwriter") == 0;
    return GetModuleHandleA(inModule ? "leontief-xlsx" : name) != nullptr;
}
#else
// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const char* name) { return Contents(QStringLiteral("/proc/self/maps")).contains(name); }
#endif

// The file is closed, and so flushed, when `file` goes out of scope, so the program can read it
// whole as soon as this returns. A failed QVERIFY marks the test as failed but leaves only this
// helper.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The text a label shows: its own where it is plain text, else what its
// markup reads as.
QString Displayed(const QLabel* label) {
    if (label->textFormat() == Qt::PlainText ||
        (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        return label->text();
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

// The label of the tooltip shown, or none.
const QLabel* ShownToolTip() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            if (const auto* label = qobject_cast<const QLabel*>(window))
                return label;
    return nullptr;
}

} // namespace

class TaskWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after a failed test too, so the next one starts afresh. The program is stopped first;
    // its own open windows would otherwise be reported as stray.
    void cleanup() {
        StopProgram();
        CheckNoStrayWindows();
    }

    void savedTaskOpensAsItWas() {
        Start(kNames, kRows);
        Form1->StringGrid1->setCell(2, 1, QStringLiteral("0,0")); // the other separator too
        const Table saved = Shown();
        QCOMPARE(TableMenu(),
                 (QStringList{"Копировать", "Вставить", "Коэффициенты из потоков…",
                              "Восстановить таблицу баланса…", "Модель международной торговли…",
                              "Открыть задачу…", "Сохранить задачу…"}));
        QTemporaryDir dir;
        AnswerFileDialog(dir.filePath(QStringLiteral("задача")));
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        const QString path = dir.filePath(QStringLiteral("задача.tsv"));
        // For a spreadsheet: the byte-order mark, and CRLF where Excel opens it.
#ifdef Q_OS_WIN
        const QByteArray lineEnd = "\r\n";
#else
        const QByteArray lineEnd = "\n";
#endif
        QVERIFY(Contents(path).startsWith(
            "\xEF\xBB\xBFОтрасль\tПромышленность\tСельское хозяйство\tТранспорт\tКонечный продукт" +
            lineEnd + "Промышленность\t" + Local(QStringLiteral("0.3")).toUtf8() + "\t"));

        // A new table of two sectors, then the saved task again by Ctrl+O.
        Form1->StringGrid1->setCell(0, 0, QStringLiteral("9"));
        AnswerFileDialog(path);
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->StringGrid1->setFocus();
        QTest::keyClick(Form1->StringGrid1, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(AllAnswered());
        Table expected = saved;
        expected.cells[1][2] = Local(QStringLiteral("0.0"));
        QCOMPARE(Shown(), expected);
        QCOMPARE(SectorCountText, QStringLiteral("3"));
        QVERIFY(Form1->isVisible() && Form1->Panel1->isVisible());
        // The names are those of a confirmed names window: the result shows them.
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->StringGrid1->cell(0, 1), QStringLiteral("Сельское хозяйство"));
        QCOMPARE(Form3->StringGrid1->cell(1, 0), Local(QStringLiteral("775.510204081633")));
    }

    // What a spreadsheet under Russian settings saves as CSV, in UTF-8 with its
    // byte-order mark and in its default Windows-1251.
    void spreadsheetCsvLaysOutItsOwnSectorCount_data() {
        // Both data rows spell the same table, and the test expects the same result from them. The
        // quoted name holds the field separator and doubled quotes, and must read as Лёгкая;
        // "Заря". The numbers mix "0.3" with "0,1", and the last line has only separators and must
        // not count as a sector.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF"
                                             "Отрасль;\"Лёгкая; \"\"Заря\"\"\";Тяжёлая;Итог\r\n"
                                             "\"Лёгкая; \"\"Заря\"\"\";0.3;0,1;100\r\n"
                                             "Тяжёлая;0,2;0.5;200\r\n;;;\r\n");
        // This row has no byte-order mark to tell its encoding by, so the reader has to find it
        // out from the bytes.
        QTest::newRow("Windows-1251")
            << QByteArray("\xCE\xF2\xF0\xE0\xF1\xEB\xFC;\"\xCB\xB8\xE3\xEA\xE0\xFF; "
                          "\"\"\xC7\xE0\xF0\xFF\"\"\";\xD2\xFF\xE6\xB8\xEB\xE0\xFF;"
                          "\xC8\xF2\xEE\xE3\r\n"
                          "\"\xCB\xB8\xE3\xEA\xE0\xFF; \"\"\xC7\xE0\xF0\xFF\"\"\";0.3;0,1;100\r\n"
                          "\xD2\xFF\xE6\xB8\xEB\xE0\xFF;0,2;0.5;200\r\n;;;\r\n");
    }

    void spreadsheetCsvLaysOutItsOwnSectorCount() {
        QFETCH(QByteArray, bytes);
        // Starts with three sectors, so that opening a file of two has to change the layout and
        // not only the cells.
        Start(kNames, kRows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("excel.csv"));
        Write(path, bytes);
        AnswerFileDialog(path);
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        const QStringList names{"Лёгкая; \"Заря\"", "Тяжёлая"};
        QCOMPARE(Shown(), (Table{names,
                                 names,
                                 {{Local("0.3"), Local("0.1"), "100"},
                                  {Local("0.2"), Local("0.5"), "200"}}}));
        // Two sectors and the final product make three columns; the grid must have shrunk with the
        // sector count.
        QCOMPARE(Form1->StringGrid1->width(), 3 * 65);
    }

    // A task's further lines fill the workbook's rows, and the rows as the
    // user leaves them are what "Сохранить задачу…" writes.
    void taskLinesGoThroughTheWorkbook() {
        Start(kNames, kRows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("вопросы.tsv"));
        Write(path, "Отрасль\tПромышленность\tСельское хозяйство\tТранспорт\tY\n"
                    "Промышленность\t0,3\t0,1\t0,4\t200\n"
                    "Сельское хозяйство\t0,2\t0,5\t0\t100\n"
                    "Транспорт\t0,3\t0,1\t0,2\t300\n"
                    "Сценарий\tΔY\t10\t0\t-5\n"
                    "Цены\tv\t0,2\t0,3\t0,4\n"
                    "Ресурс\tТруд\t0,5\t0,4\t0,3\n"
                    "Коэффициент\t2\t3\t0,1\n");
        AnswerFileDialog(path);
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        Click(Form1->Panel2);
        ResultMenu(QStringLiteral("Подробнее…"));
        WorkbookWindow* workbook = Form3->DetailsWindow();
        QVERIFY(workbook && QTest::qWaitForWindowActive(workbook));
        const auto row = [](NumberRow* numbers) {
            QStringList cells;
            for (int col = 0; col < numbers->Cells->colCount(); ++col)
                cells << numbers->Cells->cell(col, 0);
            return cells;
        };
        QCOMPARE(row(workbook->Page<ScenarioPage>()->FinalProductRow),
                 (QStringList{"210", "100", "295"}));
        QCOMPARE(row(workbook->Page<PricesPage>()->ValueAddedRow),
                 (QStringList{Local("0.2"), Local("0.3"), Local("0.4")}));
        StringGrid* coefficients = workbook->Page<ScenarioPage>()->CoefficientsGrid;
        const auto change = [coefficients](int r) {
            return QStringList{coefficients->cell(0, r), coefficients->cell(1, r),
                               coefficients->cell(2, r)};
        };
        QCOMPARE(change(0), (QStringList{"2", "3", Local("0.1")}));
        QCOMPARE(change(1), (QStringList{"", "", ""}));

        // A new scenario typed; the table saved writes it with the prices and the resource.
        workbook->Tabs->setCurrentWidget(workbook->Page<ScenarioPage>());
        NumberRow* scenario = workbook->Page<ScenarioPage>()->FinalProductRow;
        QTest::mouseClick(scenario->Cells->viewport(), Qt::LeftButton, {},
                          CellCentre(scenario->Cells, 1, 0));
        QTest::keyClick(scenario->Cells, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        TypeText(Local("112.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // And a changed coefficient: a_23 = 0,2 instead of 0,1.
        QTest::mouseClick(coefficients->viewport(), Qt::LeftButton, {},
                          CellCentre(coefficients, 2, 0));
        QTest::keyClick(coefficients, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        TypeText(Local("0.2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        workbook->hide();
        Click(Form3->Panel3);
        QVERIFY(Form1->isVisible());
        const QString saved = dir.filePath(QStringLiteral("сохранённая.tsv"));
        AnswerFileDialog(saved);
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        const QByteArray contents = TaskContents(saved);
        const QString lines = QStringLiteral("Сценарий\tΔY\t10\t12.5\t-5\nЦены\tv\t0.2\t0.3\t0.4\n"
                                             "Ресурс\tТруд\t0.5\t0.4\t0.3\n"
                                             "Коэффициент\t2\t3\t0.2\n");
        QVERIFY2(contents.endsWith(Local(lines).toUtf8()), contents.constData());

        // Opened again, the change is in its row.
        AnswerFileDialog(saved);
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        Click(Form1->Panel2);
        ResultMenu(QStringLiteral("Подробнее…"));
        QVERIFY(QTest::qWaitForWindowActive(workbook));
        QCOMPARE(change(0), (QStringList{"2", "3", Local("0.2")}));
        workbook->hide();
        Click(Form3->Panel3);

        // A new table starts without them.
        AnswerCountPrompt(QStringLiteral("3"));
        Form1->N2->trigger();
        EnterNames(kNames);
        AnswerFileDialog(saved);
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        QVERIFY(!Contents(saved).contains("Сценарий"));
    }

    // Outside text shows as it is written, never as markup: a link, a picture
    // reading a device and a font in a file's name, its fields and its names
    // stay text in the message box, the workbook's lines and the tooltips.
    void outsideTextShowsAsWritten() {
        Start(kNames, kRows);
        QTemporaryDir dir;
        const QString picture = QStringLiteral("<img src=\"/dev/zero\">");
        const QString link = QStringLiteral("<a href=\"https://example.com/\">ссылка</a>");
        const QString font =
            QStringLiteral("<font size=7 color=red>задача"); // no quotes in a file name
#ifdef Q_OS_WIN
        // Windows takes no "<" or ">" in a file name: an entity, which rich text would read
        const QString fileName = QStringLiteral("&lt;font&gt;задача");
#else
        const QString fileName = font;
#endif
        const QString refused = dir.filePath(fileName + QStringLiteral(".tsv"));
        Write(refused, "Отрасль\tА\tБ\tY\nА\t0\t" + picture.toUtf8() + "\t1\nБ\t0\t0\t1\n");
        AnswerFileDialog(refused);
        AnswerModal([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY2(box, "the modal dialog is not a message box");
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            QCOMPARE(Displayed(label), QStringLiteral("Задача не открыта: ") + fileName +
                                           QStringLiteral(".tsv\nСтрока 2, поле 3: \"") + picture +
                                           QStringLiteral("\" — не число"));
            box->buttons().front()->click();
        });
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());

        const QString path = dir.filePath(QStringLiteral("names.tsv"));
        Write(path, "Отрасль\t" + picture.toUtf8() + "\t" + link.toUtf8() + "\tY\n" +
                        picture.toUtf8() + "\t0,3\t0,1\t100\n" + link.toUtf8() +
                        "\t0,2\t0,5\t200\nРесурс\t" + font.toUtf8() + "\t0,5\t0,4\n");
        AnswerFileDialog(path);
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        for (int row = 0; row < 2; ++row) {
            const QPoint at = CellCentre(Form1->StringGrid3, 0, row);
            QHelpEvent hover(QEvent::ToolTip, at, Form1->StringGrid3->viewport()->mapToGlobal(at));
            QApplication::sendEvent(Form1->StringGrid3->viewport(), &hover);
            const QLabel* tip = ShownToolTip();
            QVERIFY(tip);
            QCOMPARE(Displayed(tip), row == 0 ? picture : link);
            QToolTip::hideText();
        }

        Click(Form1->Panel2);
        ResultMenu(QStringLiteral("Подробнее…"));
        WorkbookWindow* workbook = Form3->DetailsWindow();
        QVERIFY(workbook && QTest::qWaitForWindowActive(workbook));
        workbook->Tabs->setCurrentWidget(workbook->Page<BalanceSchemePage>());
        Settle();
        BalanceChartView* chart = workbook->Page<BalanceSchemePage>()->SalesChart;
        const auto layout = balance::report::LayOutChart(
            chart->Chart(), chart->width(), balance::report::ChartMetrics(chart->font(), nullptr));
        const balance::report::PlacedSegment& segment = layout.segments.front();
        const QPoint centre(int(segment.box.x + segment.box.width / 2),
                            int(segment.box.y + segment.box.height / 2));
        QHelpEvent help(QEvent::ToolTip, centre, chart->mapToGlobal(centre));
        QApplication::sendEvent(chart, &help);
        const QLabel* tip = ShownToolTip();
        QVERIFY(tip);
        QVERIFY2(Displayed(tip).startsWith(picture), qPrintable(Displayed(tip)));
        QToolTip::hideText();

        // A zero pivot names its sector on the workbook's reason line.
        workbook->hide();
        Click(Form3->Panel3);
        Form1->StringGrid1->setCell(0, 0, QStringLiteral("1"));
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        Click(Form1->Panel2);
        QVERIFY(AllAnswered());
        QVERIFY2(Displayed(workbook->ReasonLine).contains(QStringLiteral("отрасли «") + picture),
                 qPrintable(workbook->ReasonLine->text()));
        for (const QLabel* label : workbook->findChildren<QLabel*>())
            if (!label->isWindow() && label->text().contains(u'<')) // a tooltip escapes its own
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        workbook->hide();
    }

    void malformedFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray header = "Отрасль\tА\tБ\tY\n";
        QTest::newRow("a field too many") << header + "А\t0\t0\t1\t2\nБ\t0\t0\t1\n"
                                          << "Строка 2, поле 5: лишнее поле \"2\"";
        // The heading has a field for each sector and two more, for the row names and the final
        // product: one sector gives 3 fields, six sectors give 8. Both counts of sectors are
        // refused from the heading alone.
        QTest::newRow("one sector")
            << QByteArray("Отрасль\tА\tY\nА\t0\t1\n") << "Строка 1: в заголовке 3 поля";
        QTest::newRow("six sectors")
            << QByteArray("Отрасль\t1\t2\t3\t4\t5\t6\tY\n") << "Строка 1: в заголовке 8 полей";
        QTest::newRow("not a number") << header + "А\t0\t0,3,1\t1\nБ\t0\t0\t1\n"
                                      << "Строка 2, поле 3: \"0,3,1\" — не число";
        QTest::newRow("empty file") << QByteArray() << "Строка 1: файл пуст";
        // The length is given because the bytes contain zeros; without it the array would end at
        // the first of them.
        QTest::newRow("binary bytes")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "не в кодировке UTF-8";
        // 1024 * 1024 = 1048576 bytes, and one more gives the 1048577 in the message: the smallest
        // file over the limit.
        QTest::newRow("1 MB and 1 byte")
            << QByteArray(1024 * 1024 + 1, 'x') << "Файл больше 1 МБ: 1048577 байт";
    }

    void malformedFilesChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Start(kNames, kRows);
        const Table before = Shown();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.tsv"));
        Write(path, bytes);
        QString caption, text;
        // Two dialogs come one after the other, the file dialog and then the message box, and the
        // queued answers serve them in that order. The box's answer writes into `caption` and
        // `text`, which must stay alive until it has run.
        AnswerFileDialog(path);
        AnswerMessageBox(&caption, &text);
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        QCOMPARE(caption, QStringLiteral("Error"));
        // The message begins with the bare file name on a line of its own, not the full path,
        // which differs on each run.
        QVERIFY2(text.startsWith(QStringLiteral("Задача не открыта: bad.tsv\n")) &&
                     text.contains(message),
                 qPrintable(text));
        // The file must be read and checked in full before anything is put into the table: even an
        // error in its last line may leave no trace.
        QCOMPARE(Shown(), before);
        QCOMPARE(SectorCountText, QStringLiteral("3"));
    }

    // The system's reasons come in Russian, whatever language Qt words them in.
    void unreadableFilesNameTheReasonInRussian() {
        QTemporaryDir dir;
        const QString locked = dir.filePath(QStringLiteral("закрыт.tsv"));
        Write(locked, "Отрасль\tА\tБ\tY\n");
        // Leaves the owner the right to write but not to read, so opening the file for reading
        // fails where permissions are enforced.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        const QList<std::pair<QString, QString>> cases{
            {dir.filePath(QStringLiteral("нет.tsv")), QStringLiteral("нет.tsv\nТакого файла нет")},
            {dir.path(),
             QFileInfo(dir.path()).fileName() + QStringLiteral("\nЭто папка, а не файл")},
            {locked, QStringLiteral("закрыт.tsv\nНет прав на чтение файла")}};
        for (const auto& [path, reason] : cases) {
            if (path == locked && QFile(locked).open(QIODevice::ReadOnly))
                continue; // run as root: every file reads
            QString caption, text;
            AnswerMessageBox(&caption, &text);
            // ReadTask() is called directly, with no program started, so the message box is the
            // only dialog to answer.
            QVERIFY(!ReadTask(path));
            QVERIFY(AllAnswered());
            QCOMPARE(caption, QStringLiteral("Error"));
            QCOMPARE(text, QStringLiteral("Задача не открыта: ") + reason);
        }
    }

    void failedSaveKeepsTheEarlierFile() {
        Start(kNames, kRows);
        QTemporaryDir dir;
        // A name so long that no temporary file can be made beside it.
        const QString path = dir.filePath(QString(250, u'z') + QStringLiteral(".tsv"));
        Write(path, "earlier");
        QString caption, text;
        AnswerFileDialog(path);
        AnswerMessageBox(&caption, &text);
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        QVERIFY2(text.startsWith(QStringLiteral("Задача не сохранена: Не удалось записать файл ")),
                 qPrintable(text));
        // The save must fail before it touches the old file; opening the target for writing
        // directly would have emptied it.
        QCOMPARE(Contents(path), QByteArray("earlier"));
        // The earlier file is the only one in the folder, so no partly written file was left
        // beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);

        // A table that would not open again is refused before any file is chosen.
        Form1->StringGrid1->setCell(1, 2, QStringLiteral("abc"));
        // Only a message box is expected. A file dialog opening first would take this answer
        // instead, and the test would fail.
        AnswerMessageBox(&caption, &text);
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        QCOMPARE(text, QStringLiteral("Задача не сохранена: Строка 4, поле 3: \"abc\" — не число"));
    }

    void reportsOfTheResult() {
        Start(kNames, kRows);
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        QTemporaryDir dir;
        const QString html = dir.filePath(QStringLiteral("отчёт.html"));
        SaveResultReport(html, QStringLiteral("HTML (*.html *.htm)"));
        const QString page = QString::fromUtf8(Contents(html));
        for (const QString& expected :
             {QStringLiteral("<!DOCTYPE html>"), QStringLiteral("Сельское хозяйство"),
              Local(QStringLiteral("775.510")), Local(QStringLiteral("2.041")),
              QStringLiteral("Схема межотраслевого баланса")})
            QVERIFY2(page.contains(expected), qPrintable(expected));

        const QString pdf = dir.filePath(QStringLiteral("отчёт"));
        SaveResultReport(pdf, QStringLiteral("PDF (*.pdf)"));
        QVERIFY(Contents(pdf + QStringLiteral(".pdf")).startsWith("%PDF"));

        // The spreadsheet writer, and libcrypto through it, come in only with
        // the first workbook saved.
        QVERIFY(!Mapped("libxlsxwriter") && !Mapped("libcrypto") && !Mapped("leontief-xlsx"));
        const QString xlsx = dir.filePath(QStringLiteral("отчёт.xlsx"));
        SaveResultReport(xlsx, QStringLiteral("Книга XLSX (*.xlsx)"));
        QVERIFY(Contents(xlsx).startsWith("PK"));
        QVERIFY(Mapped("leontief-xlsx") && Mapped("libxlsxwriter"));

#ifdef Q_OS_WIN
        QSKIP("Windows' print dialog is its own native one, which a Qt test cannot answer");
#endif
        const QString printed = dir.filePath(QStringLiteral("печать.pdf"));
        QVERIFY(!Mapped("leontief-print"));
        // The suffix typed decides the type; a name without a known one takes
        // the filter's type and its suffix.
        const struct {
            const char* typed;
            const char* filter;
            const char* written;
            QByteArray start;
        } byName[] = {
            {"by-name.html", "PDF (*.pdf)", "by-name.html", "<!DOCTYPE html>"},
            {"BY-NAME.HTM", "Книга XLSX (*.xlsx)", "BY-NAME.HTM", "<!DOCTYPE html>"},
            {"by-name.pdf", "HTML (*.html *.htm)", "by-name.pdf", "%PDF"},
            {"by-name.txt", "PDF (*.pdf)", "by-name.txt", "Решение задачи"},
            {"plain", "Текст (*.txt)", "plain.txt", "Решение задачи"},
            {"by-name.xlsx", "Текст (*.txt)", "by-name.xlsx", "PK"},
            {"task.json", "PDF (*.pdf)", "task.json.pdf", "%PDF"},
            {"by-name.odt", "PDF (*.pdf)", "by-name.odt", "PK"},
            {"document", "Документ Word (*.docx)", "document.docx", "PK"},
        };
        for (const auto& file : byName) {
            AnswerFileDialog(dir.filePath(QString::fromUtf8(file.typed)),
                             QString::fromUtf8(file.filter));
            ResultMenu(QStringLiteral("Сохранить отчёт…"));
            QVERIFY(AllAnswered());
            QVERIFY2(Contents(dir.filePath(QString::fromUtf8(file.written))).startsWith(file.start),
                     file.typed);
        }
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("task.json"))));

        AnswerModal([printed](QWidget* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            QVERIFY2(print, "the modal dialog is not a print dialog");
            print->printer()->setOutputFileName(printed);
            // A printer that offers narrow margins of its own.
            print->printer()->setPageMargins(QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter);
            print->QDialog::done(QDialog::Accepted); // the printer as set here
        });
        ResultMenu(QStringLiteral("Печать…"));
        QVERIFY(AllAnswered());
        QVERIFY(Contents(printed).startsWith("%PDF"));
        QVERIFY(Mapped("leontief-print"));
        // The report's 15 mm, 42.5 pt, and no less: the text stays clear of a
        // printer's edge.
        const double margin = TextMargin(printed);
        QVERIFY2(margin >= 42, qPrintable(QString::number(margin)));
        QVERIFY(Form3->isVisible());
    }

    // Without a printer, "Печать…" says so where the print dialog cannot help:
    // Windows' own dialog does not open without one, while Qt's own dialog
    // elsewhere prints into a PDF file (above).
    void printingWithoutAPrinterSaysSo() {
#ifndef Q_OS_WIN
        QSKIP("Qt's own print dialog prints into a PDF file without a printer");
#else
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed");
        Start(kNames, kRows);
        Click(Form1->Panel2);
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        ResultMenu(QStringLiteral("Печать…"));
        QVERIFY(AllAnswered());
        QCOMPARE(caption, QStringLiteral("Error"));
        QVERIFY2(text.startsWith(
                     QStringLiteral("Печать невозможна: в системе не установлен ни один принтер.")),
                 qPrintable(text));
        QVERIFY(Form3->isVisible());
#endif
    }

    // The file dialogs start where the user last chose a file, the report's
    // with the type last chosen; the choices live in the test's own settings.
    void fileDialogsRememberFolderAndType() {
#ifndef Q_OS_WIN // there the test's own settings file lies in the temporary folder, in the home
        QVERIFY(!QSettings(QSettings::defaultFormat(), QSettings::UserScope,
                           QStringLiteral("leontief-balance"), QStringLiteral("leontief-balance"))
                     .fileName()
                     .startsWith(QDir::homePath()));
#endif
        Start(kNames, kRows);
        QTemporaryDir tasks;
        AnswerFileDialog(tasks.filePath(QStringLiteral("задача.tsv")));
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        const auto expectDialog = [](const QString& folder, const QString& filter) {
            AnswerModal([folder, filter](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                QVERIFY2(files, "the modal dialog is not a file dialog");
                QCOMPARE(files->directory().absolutePath(), QDir(folder).absolutePath());
                QCOMPARE(files->selectedNameFilter(), filter);
                files->reject();
            });
        };
        expectDialog(tasks.path(), QStringLiteral("Задачи (*.tsv *.csv)"));
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());

        Click(Form1->Panel2);
        QTemporaryDir reports;
        AnswerFileDialog(reports.filePath(QStringLiteral("отчёт.html")),
                         QStringLiteral("HTML (*.html *.htm)"));
        ResultMenu(QStringLiteral("Сохранить отчёт…"));
        QVERIFY(AllAnswered());
        expectDialog(reports.path(), QStringLiteral("HTML (*.html *.htm)"));
        ResultMenu(QStringLiteral("Сохранить отчёт…"));
        QVERIFY(AllAnswered());
        Click(Form3->Panel3);
        expectDialog(reports.path(), QStringLiteral("Задачи (*.tsv *.csv)"));
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
    }

    // The file dialogs start in the user's documents until a folder is chosen,
    // and there again when that folder is gone, with no name proposed; a
    // settings file that is no regular file is passed over, never waited on.
    void fileDialogsStartInTheDocuments() {
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QTemporaryDir documents;
        Write(config + QStringLiteral("/user-dirs.dirs"),
              "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents.path()) + "\"\n");
        QSettings settings(QSettings::defaultFormat(), QSettings::UserScope,
                           QStringLiteral("leontief-balance"), QStringLiteral("leontief-balance"));
        settings.clear();
        settings.sync();
        const QString settingsFile = settings.fileName();
#ifdef Q_OS_WIN
        // Windows' own Documents folder: user-dirs.dirs is the Linux desktop's
        const QString expected =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .absolutePath();
#else
        const QString expected = QDir(documents.path()).absolutePath();
#endif
        const auto expectDocuments = [&expected] {
            AnswerModal([&expected](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                QVERIFY2(files, "the modal dialog is not a file dialog");
                QCOMPARE(files->directory().absolutePath(), expected);
                auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                QCOMPARE(name->text(), QString());
                files->reject();
            });
        };
        Start(kNames, kRows);
        expectDocuments();
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        {
            QTemporaryDir gone;
            AnswerFileDialog(gone.filePath(QStringLiteral("задача.tsv")));
            TableMenu(QStringLiteral("Сохранить задачу…"));
            QVERIFY(AllAnswered());
        }
        expectDocuments();
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
#ifndef Q_OS_WIN
        QVERIFY(QFile::remove(settingsFile) || !QFileInfo::exists(settingsFile));
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile).path()));
        QCOMPARE(mkfifo(QFile::encodeName(settingsFile).constData(), 0600), 0);
        expectDocuments();
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        AnswerFileDialog(documents.filePath(QStringLiteral("задача.tsv")));
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        QVERIFY(QFileInfo::exists(documents.filePath(QStringLiteral("задача.tsv"))));
        QVERIFY(QFileInfo(settingsFile).exists() && !QFileInfo(settingsFile).isFile());
        QVERIFY(QFile::remove(settingsFile));

        // Qt's own file dialog reads its state from a file of its own first:
        // such a one keeps every file dialog shut, with the reason.
        const QString dialogState = config + QStringLiteral("/QtProject.conf");
        QVERIFY(QFile::remove(dialogState) || !QFileInfo::exists(dialogState));
        QCOMPARE(mkfifo(QFile::encodeName(dialogState).constData(), 0600), 0);
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        QCOMPARE(text, QStringLiteral("Окно выбора файла не открыть: файл настроек ") +
                           dialogState +
                           QStringLiteral(" — не обычный файл, чтение из него не закончится. "
                                          "Удалите его."));
        QVERIFY(QFile::remove(dialogState));
#endif
        QVERIFY(QFile::remove(config + QStringLiteral("/user-dirs.dirs")));
    }

    // The workbook saved from the windows under the user's settings, Russian
    // ones included, computes X = (E − A)^−1 Y again in the spreadsheet.
    void workbookComputesInTheSpreadsheet() {
#ifndef Q_OS_WIN // on Windows the locale is the regional settings: none to install
        // setlocale() with a null pointer only asks for the current locale. If the one requested
        // is not installed the process stays in another, and the test would pass without having
        // tried the Russian settings.
        if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("ru")))
            QVERIFY2(QByteArray(std::setlocale(LC_CTYPE, nullptr)).startsWith("ru"),
                     "ru_RU.UTF-8 is not installed: scripts/deps makes it");
#endif
        // Skipping here means that an empty result from RecomputedRows() further down is a failure
        // and not a missing program.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice (libreoffice-calc-nogui) is missing");
        Start(kNames, kRows);
        Click(Form1->Panel2);
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("книга.xlsx"));
        AnswerFileDialog(xlsx, QStringLiteral("Книга XLSX (*.xlsx)"));
        ResultMenu(QStringLiteral("Сохранить отчёт…"));
        QVERIFY(AllAnswered());
        const QList<QStringList> rows = RecomputedRows(xlsx);
        // The table is found by its heading text, not by a fixed row number, so sections above it
        // may grow or shrink.
        const auto heading = std::find_if(rows.begin(), rows.end(), [](const QStringList& row) {
            return row.front().contains(QStringLiteral("Валовой выпуск X = SY"));
        });
        QVERIFY2(heading != rows.end(), "no gross outputs in the workbook");
        // The exact solution: X = (38000, 25000, 35750) / 49.
        const double exact[] = {38000.0 / 49, 25000.0 / 49, 35750.0 / 49};
        for (int i = 0; i < 3; ++i) {
            // The first sector stands two rows below the heading, with one row between them.
            // value() gives an empty string for a field that is not there, so a short row fails
            // the comparison rather than reading past its end.
            const QStringList& row = *(heading + 2 + i);
            QCOMPARE(row.value(0), kNames[i]);
            bool number = false;
            const double x = row.value(1).toDouble(&number);
            QVERIFY2(number && std::abs(x - exact[i]) <= 1e-9 * exact[i],
                     qPrintable(row.join(u';')));
        }
    }

    // The workbook's own report: its decimals and the scenario the user gave;
    // none once the workbook no longer describes a table.
    void reportOfTheWorkbook() {
        Start(kNames, kRows);
        Click(Form1->Panel2);
        StringGrid* result = Form3->StringGrid1;
        UseContextMenu(result->viewport(),
                       result->visualRect(result->model()->index(0, 1)).center(),
                       QStringLiteral("Подробнее…"));
        WorkbookWindow* details = Form3->DetailsWindow();
        QVERIFY(details && QTest::qWaitForWindowExposed(details));
        details->DecimalsBox->setValue(2);
        NumberRow* finalProduct = details->Page<ScenarioPage>()->FinalProductRow;
        finalProduct->Cells->setCell(0, 0, Local(QStringLiteral("300")));
        finalProduct->OnChange();

        QTemporaryDir dir;
        const QString html = dir.filePath(QStringLiteral("книга.html"));
        AnswerFileDialog(html, QStringLiteral("HTML (*.html *.htm)"));
        QTest::mouseClick(details->SaveReportButton, Qt::LeftButton);
        QVERIFY(AllAnswered());
        const QString page = QString::fromUtf8(Contents(html));
        for (const QString& expected :
             {Local(QStringLiteral("775.51<")), Local(QStringLiteral("300.00<")),
              QStringLiteral("Сценарий: новый конечный продукт Y′")})
            QVERIFY2(page.contains(expected), qPrintable(expected));
        QVERIFY(!page.contains(Local(QStringLiteral("775.510"))));

        Form3->ForgetDetails(QStringLiteral("другая таблица"));
        QVERIFY(!details->SaveReportButton->isEnabled() && !details->PrintButton->isEnabled());
        details->hide();
    }

    // An opened task's «Ресурс» lines become the rows of "Ресурсы"; a saved
    // task takes the rows as they stand, and keeps its other lines as opened.
    void resourceLinesOpenAndSaveWithTheTask() {
        Start(kNames, kRows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("труд.tsv"));
        Write(path, "Отрасль\tА\tБ\tВ\tКонечный продукт\nА\t0.3\t0.1\t0.4\t200\n"
                    "Б\t0.2\t0.5\t0\t100\nВ\t0.3\t0.1\t0.2\t300\n"
                    "Ресурс\tТруд\t0.2\t0.35\t0,5\nЦены\tv\t0.2\t0.3\t0.4\n"
                    "Ресурс\tГаз\t1\t0\t0\n");
        AnswerFileDialog(path);
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        Click(Form1->Panel2);
        ResultMenu(QStringLiteral("Подробнее…"));
        WorkbookWindow* details = Form3->DetailsWindow();
        QVERIFY(details && QTest::qWaitForWindowExposed(details));
        ResourcesPage* page = details->Page<ResourcesPage>();
        QCOMPARE(page->Rows.size(), 2);
        QCOMPARE(page->Rows[0]->Cells->cell(3, 0), Local(QStringLiteral("0.5")));
        QCOMPARE(page->TotalsTable->cell(0, 0), Local(QStringLiteral("698.469")));

        // The report of the workbook has them.
        const QString html = dir.filePath(QStringLiteral("книга.html"));
        AnswerFileDialog(html, QStringLiteral("HTML (*.html)"));
        QTest::mouseClick(details->SaveReportButton, Qt::LeftButton);
        QVERIFY(AllAnswered());
        const QString report = QString::fromUtf8(Contents(html));
        QVERIFY(report.contains(QStringLiteral("Ресурс «Газ»")));
        QVERIFY(report.contains(Local(QStringLiteral("rX = 698.469"))));

        // The first row's name changed, the second taken away, then saved.
        page->Rows[0]->Cells->setCell(0, 0, QStringLiteral("Труд, чел.-ч"));
        QTest::mouseClick(page->Rows[1]->RemoveButton, Qt::LeftButton);
        details->hide();
        const QString saved = dir.filePath(QStringLiteral("сохранено.tsv"));
        AnswerFileDialog(saved);
        Form1->show();
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        QVERIFY2(TaskContents(saved).endsWith(
                     "Цены\tv\t" + Local("0.2").toUtf8() + "\t" + Local("0.3").toUtf8() + "\t" +
                     Local("0.4").toUtf8() + "\nРесурс\tТруд, чел.-ч\t" + Local("0.2").toUtf8() +
                     "\t" + Local("0.35").toUtf8() + "\t" + Local("0.5").toUtf8() + "\n"),
                 Contents(saved).constData());
    }

    // A workbook, here the XLSX report the program writes itself, is no task
    // file: the message says what to do instead, and the table stays. (Last,
    // so that the XLSX writer loads for it only after the reports' test.)
    void spreadsheetWorkbookIsRefusedWithAdvice() {
        Start(kNames, kRows);
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("книга.xlsx"));
        SaveResultReport(xlsx, QStringLiteral("Книга XLSX (*.xlsx)"));
        // Goes back to the table window, whose menu opens the file.
        Click(Form3->Panel3);
        const Table before = Shown();
        QString caption, text;
        // Again two dialogs in a row, and the answers must be queued in the order in which they
        // open.
        AnswerFileDialog(xlsx);
        AnswerMessageBox(&caption, &text);
        TableMenu(QStringLiteral("Открыть задачу…"));
        QVERIFY(AllAnswered());
        QCOMPARE(caption, QStringLiteral("Error"));
        QCOMPARE(text, QStringLiteral("Задача не открыта: книга.xlsx\nЭто книга электронной "
                                      "таблицы. Сохраните лист как «Текст Юникод» или CSV (UTF-8) "
                                      "и откройте этот файл."));
        QCOMPARE(Shown(), before);
    }

    // A disk that runs full on the way: every save says so, and a device named
    // as the file stays the device it is.
    void fullDiskIsNamedOnEverySave() {
#ifdef Q_OS_WIN
        QSKIP("the full device is Linux's");
#else
        if (geteuid() != 0)
            QSKIP("making a device needs root");
        Start(kNames, kRows);
        QTemporaryDir dir;
        const struct {
            const char* save;
            const char* filter;
            const char* device;
            const char* failed;
        } saves[] = {
            {"Сохранить задачу…", nullptr, "full.tsv", "Задача не сохранена"},
            {"Сохранить отчёт…", "PDF (*.pdf)", "full.pdf", "Отчёт не сохранён"},
            {"Сохранить отчёт…", "Книга XLSX (*.xlsx)", "full.xlsx", "Отчёт не сохранён"},
            {"Сохранить отчёт…", "HTML (*.html *.htm)", "full.html", "Отчёт не сохранён"},
        };
        for (const auto& save : saves) {
            // The kernel's full device, which takes no byte.
            const QString full = dir.filePath(QString::fromUtf8(save.device));
            QCOMPARE(mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
            QString caption, text;
            AnswerFileDialog(full, save.filter ? QString::fromUtf8(save.filter) : QString());
            AnswerMessageBox(&caption, &text);
            if (!save.filter) {
                TableMenu(QString::fromUtf8(save.save));
            } else {
                if (!Form3->isVisible())
                    Click(Form1->Panel2);
                ResultMenu(QString::fromUtf8(save.save));
            }
            QVERIFY2(AllAnswered(), save.device);
            QCOMPARE(
                text,
                QString::fromUtf8(save.failed) +
                    QStringLiteral(": Не удалось записать файл %1: на диске нет места").arg(full));
            struct stat status {};
            QCOMPARE(stat(QFile::encodeName(full).constData(), &status), 0);
            QVERIFY2(S_ISCHR(status.st_mode), save.device);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 (QStringList{"full.html", "full.pdf", "full.tsv", "full.xlsx"}));
#endif
    }

    // A task whose file would be larger than a task file may be is refused
    // before a name is asked, with its size.
    void taskTooLargeToOpenIsNotSaved() {
        Start(kNames, kRows);
        Form1->StringGrid3->setCell(0, 0, QString(750'000, u'ж'));
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        QVERIFY2(text.startsWith(QStringLiteral("Задача не сохранена: Файл задачи был бы больше 1 "
                                                "МБ: ")),
                 qPrintable(text.left(200)));
    }
};

// The .moc file included after this holds the meta-object code of the test class, which is needed
// there because Q_OBJECT is used in a .cpp file.
BALANCE_UI_TEST_MAIN(TaskWindowTest)
#include "task_window_test.moc"
