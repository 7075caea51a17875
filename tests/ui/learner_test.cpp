// What the program offers learners beside its windows' own behaviour: the
// details window with the full-cost matrix and the productivity verdict, copy
// and paste between the grids and with spreadsheets, and the tooltips of the
// cells. Runs under "." and under "," as decimal separator.

#include "context_menu.h"
#include "program_driver.h"
#include "test_main.h"

#include "classic_look.h"
#include "decimal_separator.h"
#include "gross_output_window.h"
#include "main_table_window.h"
#include "panel_button.h"
#include "string_grid.h"
#include "summary_page.h"
#include "workbook_window.h"

#include "gross_output.h"
#include "number_texts.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Start takes the first names of this list, one for each row, so a table here has at most three
// rows. The expected headings, tooltips and verdicts repeat these names in the same order.
const QStringList kNames{"Промышленность", "Сельское хозяйство", "Транспорт"};

// The table as the data grid holds it, rows of texts with "." for the separator.
using Rows = QList<QStringList>;

// The number of rows is the number of sectors, and each row ends with the final product, so n rows
// hold n + 1 texts. The names come before the cells because the data table is shown once they are
// entered.
void Start(const Rows& rows) {
    StartProgram(QString::number(rows.size()));
    EnterNames(kNames.mid(0, int(rows.size())));
    FillDataTable(rows);
}

// Worked by hand: E − A is {0.7, −0.1}, {−0.2, 0.5} with determinant 0.35 − 0.02 = 0.33. The
// full-cost matrix is therefore {0.5, 0.1}, {0.2, 0.7} divided by 0.33, and the outputs are 70 /
// 0.33 ≈ 212.121 and 160 / 0.33 ≈ 484.848. The tests below expect these figures.
const Rows kExample{{"0.3", "0.1", "100"}, {"0.2", "0.5", "200"}};

// Opens the menu over the first sector's gross output and returns the texts of its items. With the
// default empty choice the caller reads the list, and with an item's text that item is used.
QStringList ResultMenu(const QString& choice = {}) {
    return UseContextMenu(Form3->StringGrid1->viewport(), CellCentre(Form3->StringGrid1, 1, 0),
                          choice);
}

// Needs a result on show, because the menu item is hidden without one. Callers therefore press
// Form1->Panel2 first.
WorkbookWindow* OpenDetails() {
    ResultMenu(QStringLiteral("Подробнее…"));
    return Form3->DetailsWindow();
}

// The texts of a grid's cells row by row, and of its headings.
Rows Cells(const StringGrid* grid) {
    Rows rows;
    // Rows run in the outer loop to match the layout of Rows, while cell() takes the column first.
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->colCount(); ++col)
            cells << grid->cell(col, row);
        rows << cells;
    }
    return rows;
}

// Takes its argument by value, so the caller's table keeps its "." texts and the changed copy is
// returned.
Rows Localised(Rows rows) {
    for (QStringList& row : rows)
        for (QString& text : row)
            text = Local(text);
    return rows;
}

// The common ending of the three kinds of verdict. It begins with a semicolon, so the sentences it
// is joined to carry no full stop of their own.
const QString kHelp = QStringLiteral("; о продуктивности см. окно «Справка».");

} // namespace

// Each test starts the program itself and works on the global forms, so none depends on what an
// earlier one left in the tables.
class LearnerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and every data row, also after a failed check,
    // so the next StartProgram does not meet windows left open.
    void cleanup() { StopProgram(); }

    void detailsOfTheTwoSectorExample() {
        Start(kExample);
        Click(Form1->Panel2);
        // Compares the whole list, so an added, missing or reordered item fails here before the
        // details are opened.
        QCOMPARE(ResultMenu(),
                 (QStringList{"Копировать", "Подробнее…", "Сохранить отчёт…", "Печать…"}));
        WorkbookWindow* details = OpenDetails();
        QVERIFY(details && details->isVisible());
        // The details must not block the result window, which stays visible and usable beside
        // them.
        QVERIFY(!details->isModal() && !QApplication::activeModalWidget());
        QVERIFY(Form3->isVisible());

        const QStringList names = kNames.mid(0, 2);
        QCOMPARE(Headings(details->Page<SummaryPage>()->FullCostsTable->horizontalHeader()), names);
        QCOMPARE(Headings(details->Page<SummaryPage>()->FullCostsTable->verticalHeader()), names);
        // Three decimals of the inverse of E − A: 0.5 / 0.33 = 1.515, 0.1 / 0.33 = 0.303, 0.2 /
        // 0.33 = 0.606 and 0.7 / 0.33 = 2.121.
        QCOMPARE(Cells(details->Page<SummaryPage>()->FullCostsTable),
                 Localised({{"1.515", "0.303"}, {"0.606", "2.121"}}));
        QCOMPARE(Headings(details->Page<SummaryPage>()->MultipliersTable->verticalHeader()), names);
        QCOMPARE(Headings(details->Page<SummaryPage>()->MultipliersTable->horizontalHeader()),
                 (QStringList{"Мультипликатор", "Валовой продукт"}));
        // A multiplier is the sum of a column of the full-cost matrix, not of a row: 1.515 + 0.606
        // = 2.121 for the first sector and 0.303 + 2.121 = 2.424 for the second.
        QCOMPARE(Cells(details->Page<SummaryPage>()->MultipliersTable),
                 Localised({{"2.121", "212.121"}, {"2.424", "484.848"}}));
        // The residual of the order of 1e-14, with the decimals of the tables.
        QCOMPARE(details->Page<SummaryPage>()->ResidualLine->text(),
                 Local("Невязка max |(E − A)X − Y| ≈ 0.000"));
        QCOMPARE(details->Page<SummaryPage>()->VerdictLine->text(),
                 QStringLiteral("Матрица A продуктивна: ведущие элементы всех шагов исключения "
                                "Жордана положительны (условие Хокинса — Саймона)") +
                     kHelp);

        // Closing the details leaves the result window open.
        details->close();
        QVERIFY(!details->isVisible());
        QVERIFY(Form3->isVisible());
    }

    void verdicts_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("sentence");
        // The first pivot is 1 − 0.5 = 0.5 and the second 0.5 − 0.8 · 0.8 / 0.5 = −0.78, so the
        // verdict names step 2. The outputs come out negative, yet a result is still shown,
        // without which the details could not be opened.
        QTest::newRow("not productive, negative outputs")
            << Rows{{"0.5", "0.8", "100"}, {"0.8", "0.5", "100"}}
            << Local("Матрица A не продуктивна: ведущий элемент шага 2 исключения Жордана "
                     "(отрасль 2 «Сельское хозяйство») равен -0.78, а условие Хокинса — Саймона "
                     "требует, чтобы все они были положительны") +
                   kHelp;
        // The first pivot is 1 − 1.5 = −0.5. The later ones are 1, so the sentence has to name the
        // failing step and not the last one.
        QTest::newRow("not productive at the first step")
            << Rows{{"1.5", "0", "0", "1"}, {"0", "0", "0", "1"}, {"0", "0", "0", "1"}}
            << Local("Матрица A не продуктивна: ведущий элемент шага 1 исключения Жордана "
                     "(отрасль 1 «Промышленность») равен -0.5, а условие Хокинса — Саймона "
                     "требует, чтобы все они были положительны") +
                   kHelp;
        // A negative coefficient is reported before any pivot is judged: here the pivots 0.8 and
        // 0.6 + 0.03 / 0.8 = 0.6375 are both positive, but the condition does not apply to such a
        // matrix.
        QTest::newRow("negative coefficient")
            << Rows{{"0.2", "-0.1", "1"}, {"0.3", "0.4", "1"}}
            << QStringLiteral("Вывод о продуктивности неприменим: в матрице A есть отрицательные "
                              "коэффициенты, а условие Хокинса — Саймона относится только к "
                              "матрицам A ≥ 0") +
                   kHelp;
    }
    void verdicts() {
        QFETCH(Rows, rows);
        QFETCH(QString, sentence);
        Start(rows);
        Click(Form1->Panel2);
        QCOMPARE(OpenDetails()->Page<SummaryPage>()->VerdictLine->text(), sentence);
    }

    // "Подробнее…" is offered only while the window shows a result; an open
    // details window follows the next result.
    void detailsFollowTheResult() {
        Start(kExample);
        Click(Form1->Panel2);
        // The pointer is kept to the end of the test and the window is not opened again, so the
        // later figures show that the same window was refilled.
        WorkbookWindow* details = OpenDetails();
        Click(Form3->Panel3);
        QVERIFY(!Form3->DetailsAction->isVisible());
        QVERIFY(details->isVisible());
        // Column 2 holds the final products. With Y = (0, 1) the outputs are the second column of
        // the full-cost matrix, 0.303 and 2.121, clearly different from the earlier 212.121 and
        // 484.848.
        Form1->StringGrid1->setCell(2, 0, QStringLiteral("0"));
        Form1->StringGrid1->setCell(2, 1, QStringLiteral("1"));
        Click(Form1->Panel2);
        QVERIFY(Form3->DetailsAction->isVisible());
        QCOMPARE(details->Page<SummaryPage>()->MultipliersTable->cell(1, 0), Local("0.303"));
        QCOMPARE(details->Page<SummaryPage>()->MultipliersTable->cell(1, 1), Local("2.121"));
    }

    // Resizable, with scroll bars where the contents do not fit, in the windows' colours.
    void detailsWindowLook() {
        Start({{"0.1", "0.2", "0.3", "10"},
               {"0.2", "0.1", "0.1", "20"},
               {"0.3", "0.2", "0.1", "30"}});
        Click(Form1->Panel2);
        WorkbookWindow* details = OpenDetails();
        // Positions and scroll bars are checked below, so the window has to be on the screen and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(details));
        QCOMPARE(details->palette().color(QPalette::Window).rgb(), PanelBlue);
        QVERIFY(!details->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        // The table has no horizontal scroll bar of its own and the page around it scrolls
        // instead. The last cell must then lie inside the table's viewport, or it could not be
        // reached.
        QCOMPARE(details->Page<SummaryPage>()->FullCostsTable->horizontalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOff);
        const QRect lastCell = details->Page<SummaryPage>()->FullCostsTable->visualRect(
            details->Page<SummaryPage>()->FullCostsTable->model()->index(2, 2));
        QVERIFY(
            details->Page<SummaryPage>()->FullCostsTable->viewport()->rect().contains(lastCell));
        // Far too small for the summary, so both bars must appear. Resizing and layout may take
        // effect later, hence the QTRY checks, which keep processing events until the condition
        // holds or time runs out.
        details->resize(200, 150);
        QTRY_COMPARE(details->size(), QSize(200, 150));
        QTRY_VERIFY(details->Page<SummaryPage>()->horizontalScrollBar()->isVisible());
        QVERIFY(details->Page<SummaryPage>()->verticalScrollBar()->isVisible());
        details->resize(900, 700);
        QTRY_COMPARE(details->size(), QSize(900, 700));
        QTRY_VERIFY(!details->Page<SummaryPage>()->verticalScrollBar()->isVisible());
    }

    void tooltipsOfTheDataTable() {
        Start({{"0", "0", "0", "1"}, {"0", "0", "0", "2"}, {"0", "0", "0", "3"}});
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // The arguments are column, then row, while the index in the tooltip is row first: column
        // 0, row 1 is a_21, the product of sector 2 spent on a unit of sector 1.
        QCOMPARE(ToolTipOf(Form1->StringGrid1, 0, 1),
                 QStringLiteral("a_21: затраты продукции отрасли «Сельское хозяйство» на единицу "
                                "продукции отрасли «Промышленность»"));
        QCOMPARE(ToolTipOf(Form1->StringGrid1, 2, 2),
                 QStringLiteral("a_33: затраты продукции отрасли «Транспорт» на единицу "
                                "продукции отрасли «Транспорт»"));
        QCOMPARE(ToolTipOf(Form1->StringGrid1, 3, 0),
                 QStringLiteral("y_1: конечный продукт отрасли «Промышленность»"));
        Click(Form1->Panel2);
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QCOMPARE(ToolTipOf(Form3->StringGrid1, 0, 1),
                 QStringLiteral("Сельское хозяйство\nПравая кнопка мыши — Подробнее…"));
        // All coefficients are zero, so the gross output equals the final product and the third
        // sector shows exactly 3.
        QCOMPARE(ToolTipOf(Form3->StringGrid1, 1, 2),
                 QStringLiteral("3\nПравая кнопка мыши — Подробнее…"));
        // Row 4 lies beyond the three sectors, so there is no tooltip, not even the hint about the
        // right button.
        QCOMPARE(ToolTipOf(Form3->StringGrid1, 1, 4), QString());
    }

    void resultTooltipShowsTheWholeText() {
        Start(kExample);
        Click(Form1->Panel2);
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        // The tooltip gives the text of the cell with all its digits, not the three decimals of
        // the details window.
        QCOMPARE(ToolTipOf(Form3->StringGrid1, 1, 1),
                 Local("484.848484848485") + QStringLiteral("\nПравая кнопка мыши — Подробнее…"));
    }

    // A block from a spreadsheet, pasted into the table just shown (no current
    // cell: from (0, 0)), calculates like typed texts.
    void spreadsheetBlockCalculates() {
        Start({{"", "", ""}, {"", "", ""}});
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // Checked before pasting, because a current cell left by the filling would move the start
        // of the block and the case would not be tested.
        QCOMPARE(Form1->StringGrid1->currentCell(), QPoint(-1, -1));
        // Tabs part the cells and CR LF ends each row, the last one too. That final line end must
        // not spoil the block.
        QGuiApplication::clipboard()->setText(Local("0.3\t0.1\t100\r\n0.2\t0.5\t200\r\n"));
        QTest::keyClick(Form1->StringGrid1, Qt::Key_V, Qt::ControlModifier);
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->StringGrid1->cell(1, 0), Local("212.121212121212"));
        QCOMPARE(Form3->StringGrid1->cell(1, 1), Local("484.848484848485"));
    }

    // A number pasted with the other separator is laid in under the user's,
    // so it calculates; a text that is no number (a thousands blank, a per
    // cent sign) is pasted as it stands and fails at Calculate with the usual
    // message, instead of being misread.
    void pastedNumbersTakeTheUserSeparator() {
        Start({{"0", "0", "1"}, {"0", "0", "1"}});
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // setCurrentCell takes the row first, unlike cell() and setCell(), which take the column
        // first. The two orders meet again in the loop below.
        Form1->StringGrid1->setCurrentCell(0, 0);
        QGuiApplication::clipboard()->setText(Foreign("0.3\t0.1\t100\n0.2\t0.5\t200"));
        UseContextMenu(Form1->StringGrid1->viewport(), CellCentre(Form1->StringGrid1, 0, 0),
                       QStringLiteral("Вставить"));
        QCOMPARE(Form1->StringGrid1->cell(1, 1), Local("0.5"));
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->StringGrid1->cell(1, 1), Local("484.848484848485"));
        Click(Form3->Panel3);

        for (const QString& text : {QStringLiteral("1 000"), QStringLiteral("10%"),
                                    Foreign("1,000.5"), QStringLiteral("abc")}) {
            // Row 0, column 1, the cell read back below as cell(1, 0). Each text replaces the one
            // before it, so every failure at Calculate comes from the text just pasted.
            Form1->StringGrid1->setCurrentCell(0, 1);
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(Form1->StringGrid1, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(Form1->StringGrid1->cell(1, 0), text);
            QString caption, message;
            // The answer is prepared before the click, since the message box would otherwise hold
            // up the test. AllAnswered then confirms that the box did appear.
            AnswerMessageBox(&caption, &message);
            Click(Form1->Panel2);
            QVERIFY(AllAnswered());
            QCOMPARE(caption, QStringLiteral("Error"));
            QCOMPARE(message, QStringLiteral("Ошибка при вводе потребления/производства"));
            QVERIFY(!Form3->isVisible());
        }
    }

    // The gross outputs copied from the result window become final products of the table.
    void resultsCopyIntoTheTable() {
        Start(kExample);
        Click(Form1->Panel2);
        // Right leads to the column of gross outputs, and Shift+Down extends the selection to the
        // second sector, so two cells in one column are copied.
        QTest::keyClick(Form3->StringGrid1, Qt::Key_Right);
        QTest::keyClick(Form3->StringGrid1, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(Form3->StringGrid1, Qt::Key_C, Qt::ControlModifier);
        Click(Form3->Panel3);
        // Row 0 of column 2, the final products. The block fills that column downwards and leaves
        // the coefficients as they were.
        Form1->StringGrid1->setCurrentCell(0, 2);
        QTest::keyClick(Form1->StringGrid1, Qt::Key_V, Qt::ControlModifier);
        // The copied texts keep all twelve decimals.
        QCOMPARE(Cells(Form1->StringGrid1), Localised({{"0.3", "0.1", "212.121212121212"},
                                                       {"0.2", "0.5", "484.848484848485"}}));
    }

    // The panel buttons and the heading grids keep to what they did.
    void noNewMenusElsewhere() {
        Start(kExample);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // An empty list means that no menu opened over the button.
        for (PanelButton* button : {Form1->Panel2, Form1->Panel3})
            QCOMPARE(UseContextMenu(button, button->rect().center(), {}), QStringList());
        QCOMPARE(UseContextMenu(Form1->StringGrid2->viewport(),
                                CellCentre(Form1->StringGrid2, 0, 0), {}),
                 QStringList{"Копировать"});
        // The name headings tell their names whole.
        QCOMPARE(ToolTipOf(Form1->StringGrid2, 0, 0), Form1->StringGrid2->cell(0, 0));
        // Without this check two empty texts would compare equal above and the tooltip would go
        // untested.
        QVERIFY(!Form1->StringGrid2->cell(0, 0).isEmpty());
        // A press of Form1->Panel2 would have replaced this window with a result or an error box,
        // so the right clicks did not act as presses.
        QVERIFY(Form1->isVisible());
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
BALANCE_UI_TEST_MAIN(LearnerTest)
#include "learner_test.moc"
