// The learner's workbook in the details window: every tab on a three-sector
// task with published answers, the decimals, the editable rows of the
// scenario and the prices typed into by keys, the window following its table,
// and A and Y found from a table of flows. Runs under "." and under "," as
// decimal separator.

#include "context_menu.h"
#include "program_driver.h"
#include "test_main.h"

#include "balance_chart_view.h"
#include "balance_scheme_page.h"
#include "chart_painter.h"
#include "check_page.h"
#include "decimal_separator.h"
#include "flows_dialog.h"
#include "full_costs_page.h"
#include "gross_output_window.h"
#include "jordan_steps_page.h"
#include "main_table_window.h"
#include "number_row.h"
#include "prices_page.h"
#include "productivity_page.h"
#include "resources_page.h"
#include "scenario_page.h"
#include "string_grid.h"
#include "summary_page.h"
#include "workbook_window.h"

#include "number_texts.h"
#include "report_document.h"
#include "worked_task.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>

#include <cmath>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Smaller tasks take the first names of this list, so two-sector tests use the first two. A task
// of more than three sectors would run short of names.
const QStringList kNames{"Промышленность", "Сельское хозяйство", "Транспорт"};
using Rows = QList<QStringList>;

// The task whose answers are published: det(E − A) = 0.196, ΣZ = ΣY = 600.
const Rows kTask{
    {"0.3", "0.1", "0.4", "200"}, {"0.2", "0.5", "0", "100"}, {"0.3", "0.1", "0.2", "300"}};

// The order is that of a user: the count fixes the size of the tables, the names come next and the
// data last. The number of rows given is the number of sectors.
void Start(const Rows& rows) {
    StartProgram(QString::number(rows.size()));
    EnterNames(kNames.mid(0, int(rows.size())));
    FillDataTable(rows);
}

// Needs a calculated table, since the menu belongs to the result grid of Form3. The wait matters
// because later helpers send keys to the focused widget, and there is none without an active
// window. qFail records the failure but does not leave the function.
WorkbookWindow* OpenDetails() {
    UseContextMenu(Form3->StringGrid1->viewport(), CellCentre(Form3->StringGrid1, 1, 0),
                   QStringLiteral("Подробнее…"));
    WorkbookWindow* details = Form3->DetailsWindow();
    if (details && !QTest::qWaitForWindowActive(details))
        QTest::qFail("The details window is not active", __FILE__, __LINE__);
    return details;
}

// The task calculated and its details open.
WorkbookWindow* CalculatedDetails() {
    // Panel2 of the table window is the calculate button. Most tests start here, so their figures
    // come from the one published task: X = (775.510, 510.204, 729.592).
    Start(kTask);
    Click(Form1->Panel2);
    return OpenDetails();
}

// The tab with this full title (its tooltip: a narrow window shows a shorter
// one), chosen by a click on it.
void ChooseTab(WorkbookWindow* details, const QString& title) {
    // The click goes to the middle of the tab as a user's would, and the check afterwards reads
    // the tab now current. A title that no tab has, or a click that missed, is thus reported
    // instead of passing silently.
    QTabBar* bar = details->Tabs->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab)
        if (bar->tabToolTip(tab) == title)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    if (bar->tabToolTip(details->Tabs->currentIndex()) != title)
        QTest::qFail("The tab was not chosen", __FILE__, __LINE__);
}

// cell() takes the column first and the row second, the reverse of Qt's own item(row, column),
// which jordanSteps uses on the same kind of grid.
QStringList Row(const StringGrid* grid, int row) {
    QStringList cells;
    for (int col = 0; col < grid->colCount(); ++col)
        cells << grid->cell(col, row);
    return cells;
}

// The texts are as shown, rounded by the decimals in force, so comparisons with them also check
// the rounding and the separator.
QStringList Column(const StringGrid* grid, int col) {
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        cells << grid->cell(col, row);
    return cells;
}

// A new text typed into a cell of an editable row: a click and F2 open the
// cell's editor, Ctrl+A, Delete and the keys replace its text, Enter ends it.
void TypeIntoGrid(StringGrid* grid, int col, const QString& text) {
    // The row is fixed at 0 because the editable grids have one row of entries. Once F2 has opened
    // the editor it holds the focus, so the following keys go to focusWidget() and not to the
    // grid.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, col, 0));
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Typing over a selection would replace it, but an empty text types nothing. Deleting first
    // lets the helper clear a cell too, as the "empty" case of textThatDoesNotConvert needs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    TypeText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A NumberRow keeps its entries in the grid Cells; the note about a bad text stands apart from it
// in ProblemLine.
void TypeIntoRow(NumberRow* row, int col, const QString& text) {
    TypeIntoGrid(row->Cells, col, text);
}

// All cells of the grid copied with Ctrl+A and Ctrl+C.
QString CopyAll(StringGrid* grid) {
    // The clipboard is emptied first, so a copy that did nothing gives an empty text instead of
    // the one left by an earlier table.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 0));
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

// The expected form of a copy: tabs between the cells, a line break between the rows and none
// after the last.
QString Tsv(const StringGrid* grid) {
    QStringList lines;
    for (int row = 0; row < grid->rowCount(); ++row)
        lines << Row(grid, row).join(u'\t');
    return lines.join(u'\n');
}

// The flows dialog from the data table's context menu, answered by `answer`.
void UseFlowsDialog(std::function<void(FlowsDialog*)> answer) {
    // The answer is set up before the menu is used, because the modal dialog holds up the call
    // that opens it. It is captured by value as it runs later, inside the dialog's event loop.
    // Callers check AllAnswered() to know that it did run.
    AnswerModal([answer](QWidget* dialog) { answer(static_cast<FlowsDialog*>(dialog)); });
    UseContextMenu(Form1->StringGrid1->viewport(), CellCentre(Form1->StringGrid1, 0, 0),
                   QStringLiteral("Коэффициенты из потоков…"));
}

// A block has tabs between cells and line breaks between sectors; the last column is X or Y,
// whichever the radio buttons select.
void PasteIntoFlows(FlowsDialog* dialog, const QString& block) {
    QGuiApplication::clipboard()->setText(block);
    QTest::keyClick(dialog->FlowsTable, Qt::Key_V, Qt::ControlModifier);
}

// A click on the button's round mark.
void ClickRadio(QRadioButton* button) {
    // A radio button reacts on its mark and text, not over its full width. In a wide layout the
    // middle of the widget could miss both, while 8 pixels from the left hits the mark.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void ClickButton(FlowsDialog* dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog->Buttons->button(which), Qt::LeftButton);
}

// The two texts followsItsTable expects in ReasonLine. A zero pivot gives a longer one, which
// emptiedByArithmeticFault puts together itself.
const QString kEmptiedByNewTable =
    QStringLiteral("Начата новая таблица: подробности появятся после ее расчета.");
const QString kEmptiedByFailure =
    QStringLiteral("Расчет таблицы не удался: подробности появятся после успешного расчета.");

// The segments of a chart as its model holds them: texts by bar, then by part.
Rows ChartTexts(const BalanceChartView* chart) {
    // Bars are the model's rows and parts its columns. data() without a role gives the displayed
    // text; the unrounded number is kept under Qt::UserRole.
    const QAbstractItemModel* model = chart->model();
    Rows rows;
    for (int bar = 0; bar < model->rowCount(); ++bar) {
        rows.append(QStringList());
        for (int part = 0; part < model->columnCount(); ++part)
            rows.back() << model->index(bar, part).data().toString();
    }
    return rows;
}

QStringList ChartHeadings(const BalanceChartView* chart, Qt::Orientation orientation) {
    const QAbstractItemModel* model = chart->model();
    QStringList headings;
    // Horizontal headings name the parts of a bar, vertical ones the bars, in line with the
    // model's rows and columns.
    const int count = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int k = 0; k < count; ++k)
        headings << model->headerData(k, orientation).toString();
    return headings;
}

// The cost chart holds column j of the scheme's flows and Z_j; the sales chart
// row i of the flows and y_i: the scheme's cells as shown.
void CompareChartsWithScheme(const BalanceSchemePage* page) {
    const StringGrid* scheme = page->SchemeTable;
    // The scheme has two columns beyond the sectors, so 5 columns mean n = 3.
    const int n = scheme->colCount() - 2;
    Rows costs;
    Rows sales;
    for (int k = 0; k < n; ++k) {
        // n + 1 cells are taken, which leaves out the total. For the first sector the costs are
        // 232.653, 155.102, 232.653 and Z = 155.102, and the sales 232.653, 51.020, 291.837 and y
        // = 200; both add up to 775.510.
        costs << Column(scheme, k).mid(0, n + 1);
        sales << Row(scheme, k).mid(0, n + 1);
    }
    QCOMPARE(ChartTexts(page->CostChart), costs);
    QCOMPARE(ChartTexts(page->SalesChart), sales);
}

} // namespace

// Unlike tests that merely look at windows, these change the table, the rows and the decimals.
// Each therefore starts a program of its own, mostly through CalculatedDetails(), and cleanup()
// ends it.
class WorkbookTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, failed ones included. A tooltip belongs to
    // the application and not to a window, so it is hidden here lest it reach into the next test.
    void cleanup() {
        QToolTip::hideText();
        StopProgram();
    }

    void tabsInOrder() {
        WorkbookWindow* details = CalculatedDetails();
        QTabBar* bar = details->Tabs->tabBar();
        QStringList titles;
        // Read from the tooltips for the same reason as in ChooseTab: the visible text depends on
        // the width of the window.
        for (int tab = 0; tab < bar->count(); ++tab)
            titles << bar->tabToolTip(tab);
        QCOMPARE(titles,
                 (QStringList{"Итоги", "Схема баланса", "Решение по шагам", "Полные затраты",
                              "Сценарий", "Цены", "Проверка", "Ресурсы", "Продуктивность"}));
        // Each tab holds its own page.
        const QList<std::pair<QString, QWidget*>> pages{
            {"Итоги", details->Page<SummaryPage>()},
            {"Схема баланса", details->Page<BalanceSchemePage>()},
            {"Решение по шагам", details->Page<JordanStepsPage>()},
            {"Полные затраты", details->Page<FullCostsPage>()},
            {"Сценарий", details->Page<ScenarioPage>()},
            {"Цены", details->Page<PricesPage>()},
            {"Проверка", details->Page<CheckPage>()},
            {"Ресурсы", details->Page<ResourcesPage>()},
            {"Продуктивность", details->Page<ProductivityPage>()}};
        // The titles are looked up in the list read from the bar, so the check pairs title and
        // page independently of the order in the table above.
        for (const auto& [title, page] : pages)
            QCOMPARE(details->Tabs->widget(int(titles.indexOf(title))), page);
        QCOMPARE(details->Tabs->currentIndex(), 0);
        // Three decimals at the start is what the figures throughout these tests assume.
        QCOMPARE(details->DecimalsBox->value(), 3);
        QCOMPARE(details->DecimalsBox->minimum(), 0);
        QCOMPARE(details->DecimalsBox->maximum(), 15);
        QVERIFY(!details->ReasonLine->isVisible());
        // Column 1 of this table holds the gross outputs and column 0 the multipliers.
        QCOMPARE(Column(details->Page<SummaryPage>()->MultipliersTable, 1),
                 Local({"775.510", "510.204", "729.592"}));
        // The workbook's own words: "валовой" throughout, prices against 1 in
        // plain words, a sector's gross output x_j as in the help.
        for (const QLabel* label : details->findChildren<QLabel*>()) {
            // Labels of tabs that have not been chosen are searched too, as findChildren does not
            // ask whether a widget is visible.
            for (const char* wrong : {"валовый", "против 1"})
                QVERIFY2(!label->text().contains(QString::fromUtf8(wrong), Qt::CaseInsensitive),
                         qPrintable(label->text()));
            QVERIFY2(!label->text().contains(QStringLiteral("X_j")), qPrintable(label->text()));
        }
    }

    void balanceScheme() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Схема баланса"));
        const StringGrid* scheme = details->Page<BalanceSchemePage>()->SchemeTable;
        QCOMPARE(Headings(scheme->horizontalHeader()),
                 (kNames + QStringList{"Конечный продукт", "Валовой продукт"}));
        QCOMPARE(Headings(scheme->verticalHeader()),
                 (kNames + QStringList{"Условно чистая продукция", "Валовой продукт"}));
        // Flows are x_ij = a_ij x_j: 0.3 * 775.510 = 232.653, 0.1 * 510.204 = 51.020 and 0.4 *
        // 729.592 = 291.837. With the final product of 200 the row adds up to the gross output
        // 775.510.
        QCOMPARE(Row(scheme, 0), Local({"232.653", "51.020", "291.837", "200.000", "775.510"}));
        QCOMPARE(Row(scheme, 1), Local({"155.102", "255.102", "0.000", "100.000", "510.204"}));
        QCOMPARE(Row(scheme, 2), Local({"232.653", "51.020", "145.918", "300.000", "729.592"}));
        // Z_j is what column j leaves of x_j: 775.510 - 232.653 - 155.102 - 232.653 = 155.102.
        // Just the three sector columns are compared here.
        QCOMPARE(Row(scheme, 3).mid(0, 3), Local({"155.102", "153.061", "291.837"}));
        QCOMPARE(Row(scheme, 4).mid(0, 3), Local({"775.510", "510.204", "729.592"}));
        // The gross outputs add up to 2015.306. Z gives 155.102 + 153.061 + 291.837 = 600, the
        // same as the final products 200 + 100 + 300, hence the difference of 0.
        QCOMPARE(Row(details->Page<BalanceSchemePage>()->TotalsTable, 0),
                 Local({"2015.306", "600.000", "600.000", "0.000"}));
        QVERIFY(details->Page<BalanceSchemePage>()->CheckLine->text().startsWith(
            QStringLiteral("Проверка: ΣZ − ΣY = ")));
    }

    void jordanSteps() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Решение по шагам"));
        const JordanStepsPage* steps = details->Page<JordanStepsPage>();
        QCOMPARE(Headings(steps->UnitMinusATable->horizontalHeader()), kNames);
        // The diagonal is 1 - a_ii, so 1 - 0.3 = 0.7, and the other cells are -a_ij.
        QCOMPARE(Row(steps->UnitMinusATable, 0), Local({"0.700", "-0.100", "-0.400"}));
        QCOMPARE(Row(steps->UnitMinusATable, 2), Local({"-0.300", "-0.100", "0.800"}));
        // The pivot of step k + 1 is on the diagonal and has a background of its own. Its
        // neighbour in the same row must have none; the remainder by 3 brings the last pivot's
        // neighbour back to column 0.
        for (int k = 0; k < 3; ++k) {
            QVERIFY(steps->StepGrids[std::size_t(k)]->isVisible());
            const QTableWidgetItem* pivot = steps->StepGrids[std::size_t(k)]->item(k, k);
            QVERIFY(pivot->data(Qt::BackgroundRole).isValid());
            QVERIFY(!steps->StepGrids[std::size_t(k)]
                         ->item(k, (k + 1) % 3)
                         ->data(Qt::BackgroundRole)
                         .isValid());
        }
        // The page has grids for more steps than this task takes: three sectors use the first
        // three, and the others must stay hidden.
        QVERIFY(!steps->StepGrids[3]->isVisible() && !steps->StepGrids[4]->isVisible());
        QVERIFY(steps->StepLabels[0]->text().contains(Local("m_11 = 0.700")));
        // The pivots are 0.7, 0.33 / 0.7 and 0.196 / 0.33, so their product is 0.196.
        QCOMPARE(steps->DeterminantLine->text(),
                 Local("det(E − A) = произведение ведущих элементов = 0.196"));
        QCOMPARE(Row(steps->InverseTable, 0), Local({"2.041", "0.612", "1.020"}));
        QCOMPARE(Row(steps->InverseTable, 1), Local({"0.816", "2.245", "0.408"}));
        QCOMPARE(Row(steps->InverseTable, 2), Local({"0.867", "0.510", "1.684"}));
        // After the last Jordan step the grid holds the inverse itself, so its first row has to
        // agree with the table of S.
        QCOMPARE(Row(steps->StepGrids[2], 0), Row(steps->InverseTable, 0));
        // The rounded factors shown give 408.2 + 61.2 + 306 = 775.4, not 775.510, which is why the
        // line ends with the sign for approximately equal.
        QCOMPARE(steps->FirstOutputLine->text(),
                 Local("X = SY, первая отрасль: x_1 = s_11·y_1 + s_12·y_2 + s_13·y_3 = "
                       "2.041 · 200.000 + 0.612 · 100.000 + 1.020 · 300.000 ≈ 775.510"));
        // The rule of a step, in one sentence above the steps.
        QVERIFY(steps->StepRuleLine->text().startsWith(
            QStringLiteral("На шаге k ведущий элемент m_kk стоит на диагонали")));
        QVERIFY(steps->StepRuleLine->y() < steps->StepLabels[0]->y());
        // The second road, by the algebraic complements.
        QCOMPARE(steps->CofactorDeterminantLine->text(),
                 Local("det(E − A) разложением по первой строке = 0.196"));
        // M_12 = -0.2 * 0.8 - 0 * (-0.3) = -0.160. The complement changes the sign where i + j is
        // odd, so C_12 = 0.160, while M_11 and M_13 keep theirs.
        QCOMPARE(Row(steps->MinorsTable, 0), Local({"0.400", "-0.160", "0.170"}));
        QCOMPARE(Row(steps->CofactorsTable, 0), Local({"0.400", "0.160", "0.170"}));
        // One line for each of the nine minors, row by row: index 5 is the second row's third,
        // M_23. The two lines checked cover both closing signs and the brackets around negative
        // factors.
        const QStringList work = steps->MinorsWorkLine->text().split(u'\n');
        QCOMPARE(work.size(), 9);
        QCOMPARE(work[0], Local("M_11 = m_22·m_33 − m_23·m_32 = 0.500 · 0.800 − 0.000 · (-0.100) "
                                "= 0.400"));
        QCOMPARE(work[5], Local("M_23 = m_11·m_32 − m_12·m_31 = 0.700 · (-0.100) − (-0.100) · "
                                "(-0.300) ≈ -0.100"));
        // The two roads to S are compared as shown, at three decimals, where they must not differ
        // in any cell.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(Row(steps->CofactorInverseTable, row), Row(steps->InverseTable, row));
        QVERIFY(steps->CofactorCheckLine->text().startsWith(
            QStringLiteral("S = Cᵀ / det(E − A) совпадает с S метода Жордана")));
        // With every figure exact, the sum is written as equal: here A = 0.
        Click(Form3->Panel3);
        // The loop leaves column 3, the final products, alone. With A = 0 the inverse is the unit
        // matrix and X = Y, so the first output is 1 * 200 = 200.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                Form1->StringGrid1->setCell(col, row, QStringLiteral("0"));
        Click(Form1->Panel2);
        // The page is refilled by the new calculation, not replaced: the pointer taken before it
        // still serves.
        QCOMPARE(steps->FirstOutputLine->text(),
                 Local("X = SY, первая отрасль: x_1 = s_11·y_1 + s_12·y_2 + s_13·y_3 = "
                       "1.000 · 200.000 + 0.000 · 100.000 + 0.000 · 300.000 = 200.000"));
    }

    void fullCosts() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Полные затраты"));
        const FullCostsPage* costs = details->Page<FullCostsPage>();
        QCOMPARE(Row(costs->FullCostsTable, 0), Local({"2.041", "0.612", "1.020"}));
        // Indirect costs are S - E - A: 2.041 - 1 - 0.3 = 0.741 on the diagonal and 0.612 - 0.1 =
        // 0.512 beside it.
        QCOMPARE(Row(costs->IndirectCostsTable, 0), Local({"0.741", "0.512", "0.620"}));
        QCOMPARE(Row(costs->IndirectCostsTable, 1), Local({"0.616", "0.745", "0.408"}));
        // A multiplier is a column sum of S: 2.041 + 0.816 + 0.867 = 3.724.
        QCOMPARE(Row(costs->MultipliersTable, 0), Local({"3.724", "3.367", "3.112"}));
        QCOMPARE(Headings(costs->MultipliersTable->horizontalHeader()), kNames);
        // E + A + … + A^20 is the first sum within 0.001 of S.
        QCOMPARE(costs->SeriesTable->rowCount(), 21);
        // The second cell is the largest difference between an element of S and of the partial
        // sum. For E alone that is 2.245 - 1 = 1.245, in the second sector's diagonal cell.
        QCOMPARE(Row(costs->SeriesTable, 0), Local({"0", "1.245"}));
        // Powers are counted from 0, so the row of A^20 is the 21st, in agreement with the row
        // count and with the sentence below.
        QCOMPARE(Row(costs->SeriesTable, 20), Local({"20", "0.001"}));
        QCOMPARE(costs->SeriesLine->text(),
                 Local("Ряд E + A + A² + …: с членами до A^20 (их 21) расстояние до S не больше "
                       "0.001") +
                     u'.');
    }

    // An explanation reads the same on every tab that gives it and in the
    // written report: each sentence starting at a key, up to its full stop or
    // colon, is worded once.
    void explanationsInTheReportsWords() {
        WorkbookWindow* details = CalculatedDetails();
        // Collected from the whole window, so the wordings of different tabs meet in one list
        // without any tab being opened.
        QStringList labels;
        for (const QLabel* label : details->findChildren<QLabel*>())
            labels << label->text();
        std::vector<std::vector<double>> a;
        std::vector<double> y;
        for (const QStringList& row : kTask) {
            a.emplace_back();
            for (int j = 0; j < 3; ++j)
                a.back().push_back(row[j].toDouble());
            y.push_back(row[3].toDouble());
        }
        std::vector<std::string> names;
        for (const QString& name : kNames)
            names.push_back(name.toStdString());
        // The report is built from the numbers directly, without the window. Three decimals and
        // the separator in force match what the labels show, otherwise equal sentences with
        // figures in them would differ.
        const QString report =
            QString::fromStdString(balance::report::ToText({balance::report::WorkedSolution(
                balance::report::AnswerQuestions(names, balance::SolveBalanceTask(a, y), {}),
                {3, DecimalSeparator()})}));
        // Cuts from the key to the nearest end: each pass shortens the text, so a later kind of
        // end counts only if it comes earlier. A point inside 0.196 has no blank after it and ends
        // nothing. The key must occur in the text, which the callers check first.
        const auto sentenceAt = [](const QString& text, const QString& key) {
            QString sentence = text.mid(text.indexOf(key));
            for (const QString end : {". ", ".\n", ":\n", "\n"})
                if (const int at = sentence.indexOf(end); at >= 0)
                    sentence.truncate(at + 1);
            // A sentence may close with a colon in one place and a full stop in another; stripping
            // them leaves the words alone to be compared.
            while (sentence.endsWith(u'.') || sentence.endsWith(u':') || sentence.endsWith(u'\n'))
                sentence.chop(1);
            return sentence;
        };
        // A key is the beginning of an explanation. Those marked inReport must be in the report
        // too, in the same words; the first is compared among the tabs alone.
        const struct {
            const char* key;
            bool inReport;
        } kExplanations[] = {
            {"s_ij —", false},
            {"Потоки x_ij", true},
            {"Сумма столбца j матрицы S", true},
            {"Минор M_ij", true},
            {"Алгебраические дополнения C_ij =", true},
            {"det(E − A) разложением по первой строке", true},
        };
        for (const auto& explanation : kExplanations) {
            const QString key = QString::fromUtf8(explanation.key);
            QSet<QString> wordings;
            for (const QString& label : labels)
                if (label.contains(key))
                    wordings << sentenceAt(label, key);
            // A set of one says two things: some label has the key, and the labels that have it
            // agree. A key found nowhere gives 0 and fails as well.
            QVERIFY2(wordings.size() == 1, explanation.key);
            if (explanation.inReport) {
                QVERIFY2(report.contains(key), explanation.key);
                QCOMPARE(sentenceAt(report, key), *wordings.begin());
            }
        }
    }

    // Every criterion with its figures, built only once the tab is shown, and
    // one verdict with "Итоги" also where A is not productive.
    void productivity() {
        WorkbookWindow* details = CalculatedDetails();
        ProductivityPage* page = details->Page<ProductivityPage>();
        // The page's labels do not exist until the tab is chosen, so its pointers must not be
        // followed before that.
        QVERIFY(page->VerdictLine == nullptr);
        ChooseTab(details, QStringLiteral("Продуктивность"));
        QVERIFY(page->VerdictLine != nullptr);
        // chopped(1) drops the final full stop: the summary has to begin with the same verdict but
        // may continue the sentence.
        QVERIFY(details->Page<SummaryPage>()->VerdictLine->text().startsWith(
            page->VerdictLine->text().chopped(1)));
        // In this A the row sums and the column sums happen to be the same, 0.8, 0.7 and 0.6, so
        // the two rows expect equal figures.
        QCOMPARE(Row(page->SumsTable, 0), Local({"0.800", "0.700", "0.600"}));
        QCOMPARE(Row(page->SumsTable, 1), Local({"0.800", "0.700", "0.600"}));
        // Leading minors of E - A: 0.7, then 0.7 * 0.5 - 0.1 * 0.2 = 0.33, then the determinant
        // 0.196.
        QCOMPARE(Row(page->MinorsTable, 0), Local({"0.700", "0.330", "0.196"}));
        QVERIFY(page->MinorsLine->text().endsWith(
            QStringLiteral("все положительны (условие Хокинса — Саймона выполнено).")));
        QCOMPARE(page->FullCostsSignLine->text(),
                 QStringLiteral("Все элементы S неотрицательны: S ≥ 0."));
        // The coefficients come from A: its trace is 1, its principal minors of order two add up
        // to 0.13 - 0.06 + 0.10 = 0.17, and its determinant is -0.026.
        QVERIFY(page->FrobeniusLine->text().contains(Local("λ³ − λ² + 0.17λ + 0.026")));
        // The bounds are the smallest and the largest sum from SumsTable, between which the
        // Frobenius number of a non-negative matrix lies.
        QVERIFY(page->FrobeniusLine->text().contains(Local("[0.6; 0.8]: λ* = 0.708")));
        // The vector is scaled to a sum of 1: 0.365 + 0.351 + 0.284.
        QCOMPARE(Row(page->FrobeniusVectorTable, 0), Local({"0.365", "0.351", "0.284"}));
        details->DecimalsBox->setValue(1);
        QCOMPARE(Row(page->MinorsTable, 0), Local({"0.7", "0.3", "0.2"}));

        // λ* = 1.1: not productive by every view.
        Click(Form3->Panel3);
        // The first two sectors form a block with λ² - λ - 0.11 = 0, whose larger root is 1.1; the
        // third stands alone with 0.5. The second leading minor is 0.4 * 0.6 - 0.5 * 0.7 = -0.11,
        // so the minors and the signs of S must refuse the matrix as well.
        const QStringList rows[] = {{"0.6", "0.5", "0"}, {"0.7", "0.4", "0"}, {"0", "0", "0.5"}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                Form1->StringGrid1->setCell(col, row, Local(rows[row][col]));
        Click(Form1->Panel2);
        QVERIFY(page->VerdictLine->text().startsWith(QStringLiteral("Матрица A не продуктивна")));
        QVERIFY(details->Page<SummaryPage>()->VerdictLine->text().startsWith(
            page->VerdictLine->text().chopped(1)));
        QVERIFY(page->FrobeniusLine->text().contains(Local("λ* = 1.1")));
        QVERIFY(page->FrobeniusLine->text().endsWith(QStringLiteral("≥ 1, A не продуктивна.")));
        QVERIFY(page->MinorsLine->text().contains(QStringLiteral("не все положительны")));
        QCOMPARE(page->FullCostsSignLine->text(),
                 QStringLiteral("В S есть отрицательные элементы: S ≥ 0 не выполнено."));
    }

    // X′ = SY′ and the reverse task, typed under the separator in force.
    void scenario() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Сценарий"));
        ScenarioPage* page = details->Page<ScenarioPage>();
        // The row starts from the table's final products as they were typed, without decimals, so
        // the change of output below is still zero.
        QCOMPARE(Row(page->FinalProductRow->Cells, 0), (QStringList{"200", "100", "300"}));
        QCOMPARE(Row(page->ScenarioTable, 2), Local({"0.000", "0.000", "0.000"}));
        TypeIntoRow(page->FinalProductRow, 0, Local("300.0"));
        // An entry keeps the typed text: "300.0" is not rewritten as "300" or rounded to the
        // decimals of the results.
        QCOMPARE(page->FinalProductRow->Cells->cell(0, 0), Local("300.0"));
        QCOMPARE(Row(page->ScenarioTable, 0), Local({"300.000", "100.000", "300.000"}));
        // Raising y_1 by 100 adds 100 times the first column of S, (204.082, 81.633, 86.735), to
        // X.
        QCOMPARE(Row(page->ScenarioTable, 1), Local({"979.592", "591.837", "816.327"}));
        QCOMPARE(Row(page->ScenarioTable, 2), Local({"204.082", "81.633", "86.735"}));
        // The last row is the change in percent of the old output: 204.082 / 775.510 = 26.316 %.
        QCOMPARE(Row(page->ScenarioTable, 3), Local({"26.316", "16.000", "11.888"}));

        // A change in percent: 10 % more of the second sector's product.
        ClickRadio(page->PercentButton);
        // Changing to percentages starts the row again from 0, so the 300.0 typed before has no
        // part in what follows.
        QCOMPARE(Row(page->FinalProductRow->Cells, 0), (QStringList{"0", "0", "0"}));
        TypeIntoRow(page->FinalProductRow, 1, Local("10"));
        QCOMPARE(Row(page->ScenarioTable, 0), Local({"200.000", "110.000", "300.000"}));
        // Ten percent of 100 is 10, so the change is 10 times the second column of S: 0.612, 2.245
        // and 0.510 before rounding to the figures shown.
        QCOMPARE(Row(page->ScenarioTable, 2), Local({"6.122", "22.449", "5.102"}));

        for (int col = 0; col < 3; ++col)
            TypeIntoRow(page->GrossOutputRow, col, QStringLiteral("100"));
        // The reverse task is Y = (E - A)X. With each output at 100 it gives 100 times 1 minus the
        // row sum of A: 20, 30 and 40.
        QCOMPARE(Row(page->ReverseTable, 0), Local({"20.000", "30.000", "40.000"}));
    }

    // a_23 falls to 0.2: X′ = (E − A′)⁻¹Y, typed into a row of i, j and a′_ij.
    void changedCoefficient() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Сценарий"));
        ScenarioPage* page = details->Page<ScenarioPage>();
        QVERIFY(!page->CoefficientsTable->isVisible());
        // Sectors are counted from 1 here, as in the formulas, while grid columns and rows are
        // counted from 0.
        const QStringList change{"2", "3", Local("0.2")};
        for (int col = 0; col < 3; ++col) {
            QTest::mouseClick(page->CoefficientsGrid->viewport(), Qt::LeftButton, {},
                              CellCentre(page->CoefficientsGrid, col, 0));
            QTest::keyClick(page->CoefficientsGrid, Qt::Key_F2);
            TypeText(change[col]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // The results were hidden at the start and appear once the three cells make up a complete
        // change.
        QVERIFY(page->CoefficientsTable->isVisible());
        // Check in the second equation: -0.2 * 875 + 0.5 * 875 - 0.2 * 812.5 = 100, the final
        // product of that sector.
        QCOMPARE(Row(page->CoefficientsTable, 0), Local({"875.000", "875.000", "812.500"}));
        // The differences from the old outputs: 875 - 775.510 = 99.490 and 875 - 510.204 =
        // 364.796.
        QCOMPARE(Row(page->CoefficientsTable, 1), Local({"99.490", "364.796", "82.908"}));
        QVERIFY(page->CoefficientsProblemLine->text().isEmpty());
        // A sector that is not there: named, and the last good figures stay, greyed.
        TypeIntoGrid(page->CoefficientsGrid, 0, QStringLiteral("7"));
        QCOMPARE(page->CoefficientsProblemLine->text(),
                 QStringLiteral("Коэффициент a_7,3: \"7\" — нет отрасли 7, 3 отрасли; показан "
                                "расчет по последним верным числам."));
        // Disabling the table is what greys it. The figures below stay legible but are marked as
        // not belonging to the row.
        QVERIFY(!page->CoefficientsTable->isEnabled());
        QCOMPARE(Row(page->CoefficientsTable, 0), Local({"875.000", "875.000", "812.500"}));
        // The window hands on the last change that was valid, sector 2 and not the 7 now in the
        // cell, with the number in the user's separator.
        QCOMPARE(details->TaskLines().back(),
                 (balance::TaskLine{balance::TaskLine::Kind::Coefficient,
                                    "2",
                                    {"3", Local("0.2").toStdString()}}));
    }

    void prices() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Цены"));
        PricesPage* page = details->Page<PricesPage>();
        // Value added per unit starts as 1 minus the column sum of A, 1 - 0.8 = 0.2 for the first
        // sector. With it the prices come out as exactly 1.
        QCOMPARE(Row(page->ValueAddedRow->Cells, 0), Local({"0.2", "0.3", "0.4"}));
        QCOMPARE(Row(page->PricesTable, 0), Local({"1.000", "1.000", "1.000"}));
        QCOMPARE(Row(page->PricesTable, 1), Local({"0.000", "0.000", "0.000"}));
        TypeIntoRow(page->ValueAddedRow, 0, Local("0.3"));
        // Prices are p = vS, so 0.1 more in the first sector adds a tenth of the first row of S:
        // 0.204, 0.061 and 0.102.
        QCOMPARE(Row(page->PricesTable, 0), Local({"1.204", "1.061", "1.102"}));
        // The second row is the change in percent against the starting price of 1.
        QCOMPARE(Row(page->PricesTable, 1), Local({"20.408", "6.122", "10.204"}));
    }

    // A text that does not convert is named in the note below its row; the
    // figures stay those of the last good texts, greyed, until it is mended.
    // The note has its place from the start: the row and the table below do
    // not move.
    void textThatDoesNotConvert_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // ".5" under the other separator does not convert from its first key on. A text such as
        // "110.5" would pass through the good number 110 while it is typed.
        QTest::newRow("other separator") << Foreign(".5") << Foreign(".5");
        QTest::newRow("word") << QStringLiteral("много") << QStringLiteral("много");
        QTest::newRow("empty") << QString() << QString();
    }
    void textThatDoesNotConvert() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Цены"));
        PricesPage* page = details->Page<PricesPage>();
        // One good change first moves the prices away from 1. Figures that fell back to the start
        // instead of staying would then be noticed.
        TypeIntoRow(page->ValueAddedRow, 0, Local("0.3"));
        const QStringList good = Row(page->PricesTable, 0);
        // The places are taken in the page's coordinates before the note has any text, to be
        // compared once it has.
        const QPoint rowAt = page->ValueAddedRow->Cells->mapTo(page, QPoint());
        const QPoint tableAt = page->PricesTable->mapTo(page, QPoint());
        TypeIntoRow(page->ValueAddedRow, 1, text);
        QCOMPARE(page->ValueAddedRow->Cells->cell(1, 0), text);
        // The note names the sector of the cell, here the second, and quotes the text as it stands
        // there.
        QCOMPARE(page->ValueAddedRow->ProblemLine->text(),
                 QStringLiteral("«%1» (Сельское хозяйство) — не число; серым показан расчет по "
                                "последним верным числам, он не соответствует строке.")
                     .arg(shown));
        QVERIFY(page->ValueAddedRow->ProblemLine->isVisible());
        QVERIFY(page->ValueAddedRow->ProblemLine->wordWrap());
        // A bad entry is reported in the page alone; a message box would interrupt the typing.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Row(page->PricesTable, 0), good);
        QVERIFY(!page->PricesTable->isEnabled());
        QCOMPARE(page->ValueAddedRow->Cells->mapTo(page, QPoint()), rowAt);
        QCOMPARE(page->PricesTable->mapTo(page, QPoint()), tableAt);
        // 0.3 is the value the second sector started with, so mending the cell has to bring back
        // the very figures saved in good.
        TypeIntoRow(page->ValueAddedRow, 1, Local("0.3"));
        QCOMPARE(page->ValueAddedRow->ProblemLine->text(), QString());
        QCOMPARE(Row(page->PricesTable, 0), good);
        QVERIFY(page->PricesTable->isEnabled());
    }

    // A number pasted with either separator lays in under the user's and
    // recomputes; the percentage row takes "10", "10 %" and "10%" alike; a
    // text cut short of a number ("110" of "110,5" under the other separator)
    // leaves the figures of the last good text, greyed.
    void rowsTakePastedNumbersAndPercentSigns() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Сценарий"));
        ScenarioPage* page = details->Page<ScenarioPage>();
        StringGrid* cells = page->FinalProductRow->Cells;
        // The click makes the first cell current, and the pasted block is laid in from there to
        // the right.
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, CellCentre(cells, 0, 0));
        QGuiApplication::clipboard()->setText(Foreign("300.0\t100\t300"));
        QTest::keyClick(cells, Qt::Key_V, Qt::ControlModifier);
        // Pasting translated the separator. Typing does not, as the next entry shows.
        QCOMPARE(cells->cell(0, 0), Local("300.0"));
        QCOMPARE(Row(page->ScenarioTable, 1), Local({"979.592", "591.837", "816.327"}));

        TypeIntoRow(page->FinalProductRow, 0, Foreign("110.5"));
        // The figures follow each key: 1, 11 and 110 are numbers, and with the separator the text
        // stops being one. The table therefore stays at 110, not at the 300 that stood there
        // before.
        QCOMPARE(Row(page->ScenarioTable, 0), Local({"110.000", "100.000", "300.000"}));
        QVERIFY(!page->ScenarioTable->isEnabled());
        QVERIFY(page->FinalProductRow->ProblemLine->text().contains(
            QStringLiteral("не соответствует строке")));

        ClickRadio(page->PercentButton);
        // The button replaces the row by zeros, which convert, so the table is in force again.
        QVERIFY(page->ScenarioTable->isEnabled());
        // The three spellings go into the same cell in turn and must each give 100 * 1.10 = 110
        // with no note.
        for (const QString& text :
             {QStringLiteral("10"), QStringLiteral("10 %"), QStringLiteral("10%")}) {
            TypeIntoRow(page->FinalProductRow, 1, text);
            QCOMPARE(page->FinalProductRow->ProblemLine->text(), QString());
            QCOMPARE(Row(page->ScenarioTable, 0), Local({"200.000", "110.000", "300.000"}));
        }
        // Only the percentage row takes a per cent sign.
        TypeIntoRow(page->GrossOutputRow, 0, QStringLiteral("10%"));
        // Typing "10%" passes through the number 10, but the finished text is refused in this row,
        // which greys its table.
        QVERIFY(!page->ReverseTable->isEnabled());
    }

    // Escape closes the workbook, except in an open cell editor, where it
    // takes back what was typed.
    void escapeClosesTheWorkbook() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Цены"));
        StringGrid* cells = details->Page<PricesPage>()->ValueAddedRow->Cells;
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, CellCentre(cells, 0, 0));
        // With the editor open, the first Escape belongs to it and must not reach the window.
        QTest::keyClick(cells, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(details->isVisible());
        // The focus is back in the grid, which has no use for Escape, so the key now closes the
        // window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!details->isVisible());
    }

    // Screen readers name every table of the workbook and its decimals.
    void everyTableHasAName() {
        WorkbookWindow* details = CalculatedDetails();
        QStringList names;
        for (StringGrid* grid : details->findChildren<StringGrid*>()) {
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
            QVERIFY(table);
            // A nameless table has nothing to be identified by, so the failure prints the class of
            // the widget that holds it.
            QVERIFY2(!table->text(QAccessible::Name).isEmpty(),
                     qPrintable(grid->parentWidget()->metaObject()->className()));
            names << table->text(QAccessible::Name);
        }
        QVERIFY(names.contains(QStringLiteral("Схема межотраслевого баланса")));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(details->DecimalsBox)->text(QAccessible::Name),
            QStringLiteral("Знаков после запятой"));
    }

    // One control rounds every tab, "Итоги" too.
    void decimals() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Схема баланса"));
        // The click gives the spin box the focus before the arrow and page keys are sent to it.
        QTest::mouseClick(details->DecimalsBox, Qt::LeftButton);
        QTest::keyClick(details->DecimalsBox, Qt::Key_Up);
        QCOMPARE(details->DecimalsBox->value(), 4);
        QCOMPARE(details->Page<BalanceSchemePage>()->SchemeTable->cell(0, 4), Local("775.5102"));
        // Another tab than the one shown is read here, so pages in the background have to be
        // rounded as well.
        QCOMPARE(details->Page<PricesPage>()->PricesTable->cell(0, 0), Local("1.0000"));
        // Page keys move a spin box by 10 and stop at its limits: 4 falls to 0. The two presses of
        // Page Up below then give 10 and 15.
        QTest::keyClick(details->DecimalsBox, Qt::Key_PageDown);
        QCOMPARE(details->Page<BalanceSchemePage>()->SchemeTable->cell(0, 4),
                 QStringLiteral("776"));
        QCOMPARE(details->Page<JordanStepsPage>()->DeterminantLine->text(),
                 QStringLiteral("det(E − A) = произведение ведущих элементов = 0"));
        QTest::keyClick(details->DecimalsBox, Qt::Key_PageUp);
        QTest::keyClick(details->DecimalsBox, Qt::Key_PageUp);
        const QString whole = details->Page<BalanceSchemePage>()->SchemeTable->cell(0, 4);
        // 15 decimals make 3 + 1 + 15 = 19 characters. The last digits lie beyond the precision of
        // a double, so just the leading ones are compared.
        QVERIFY2(whole.startsWith(Local("775.51020408163")) && whole.size() == 19,
                 qPrintable(whole));
        QCOMPARE(details->Page<SummaryPage>()->MultipliersTable->cell(1, 0), whole);
        // A multiplier has one digit before the separator: 1 + 1 + 15 = 17.
        QCOMPARE(details->Page<SummaryPage>()->MultipliersTable->cell(0, 0).size(), 17);
        // Back down from 15 by way of 5 to 0.
        QTest::keyClick(details->DecimalsBox, Qt::Key_PageDown);
        QTest::keyClick(details->DecimalsBox, Qt::Key_PageDown);
        QCOMPARE(details->Page<SummaryPage>()->MultipliersTable->cell(1, 0), QStringLiteral("776"));
        QCOMPARE(details->Page<SummaryPage>()->ResidualLine->text(),
                 QStringLiteral("Невязка max |(E − A)X − Y| = 0"));
    }

    // The copy of each tab is its cells as shown, in tab-separated lines.
    void copyOfEachTab() {
        WorkbookWindow* details = CalculatedDetails();
        const QList<std::pair<QString, StringGrid*>> tables{
            {"Итоги", details->Page<SummaryPage>()->MultipliersTable},
            {"Схема баланса", details->Page<BalanceSchemePage>()->SchemeTable},
            {"Решение по шагам", details->Page<JordanStepsPage>()->StepGrids[0]},
            {"Полные затраты", details->Page<FullCostsPage>()->MultipliersTable},
            {"Сценарий", details->Page<ScenarioPage>()->ScenarioTable},
            {"Цены", details->Page<PricesPage>()->PricesTable}};
        for (const auto& [title, grid] : tables) {
            ChooseTab(details, title);
            // The expected text is built from the same grid, so this compares the copy with the
            // display; the figures themselves are checked in the tests of the tabs.
            QCOMPARE(CopyAll(grid), Tsv(grid));
        }
        // The clipboard still holds the last table of the list, the prices before any change.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 Local("1.000\t1.000\t1.000\n0.000\t0.000\t0.000"));
        ChooseTab(details, QStringLiteral("Схема баланса"));
        StringGrid* scheme = details->Page<BalanceSchemePage>()->SchemeTable;
        // A click and a click with Shift select the first three cells of the row of Z. A copy
        // through the menu must take this selection and not the whole table.
        QTest::mouseClick(scheme->viewport(), Qt::LeftButton, {}, CellCentre(scheme, 0, 3));
        QTest::mouseClick(scheme->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(scheme, 2, 3));
        QCOMPARE(UseContextMenu(scheme->viewport(), CellCentre(scheme, 1, 3),
                                QStringLiteral("Копировать")),
                 QStringList{"Копировать"});
        QCOMPARE(QGuiApplication::clipboard()->text(), Local("155.102\t153.061\t291.837"));
    }

    // The window never shows one table's numbers beside another table.
    void followsItsTable() {
        WorkbookWindow* details = CalculatedDetails();
        // Panel3 leads back to the table window. The details stay open meanwhile, which is what
        // lets them follow the next calculation.
        Click(Form3->Panel3);
        // A table that does not calculate empties it, with the reason.
        Form1->StringGrid1->setCell(0, 0, QStringLiteral("abc"));
        QString caption, text;
        // The answer has to be waiting before the click, as the message box stops the click until
        // it is closed.
        AnswerMessageBox(&caption, &text);
        Click(Form1->Panel2);
        QVERIFY(AllAnswered());
        QVERIFY(details->isVisible());
        QCOMPARE(details->ReasonLine->text(), kEmptiedByFailure);
        QVERIFY(details->ReasonLine->isVisible());
        // The page itself stays in its tab; what is hidden is the widget with its contents.
        QVERIFY(!details->Page<SummaryPage>()->widget()->isVisible());
        QVERIFY(!details->Page<BalanceSchemePage>()->widget()->isVisible());

        // The next success fills it again.
        Form1->StringGrid1->setCell(0, 0, Local("0.3"));
        // 100 less of the first final product lowers x_1 by 100 * 2.041, from 775.510 to 571.429,
        // so old figures would not pass below.
        Form1->StringGrid1->setCell(3, 0, QStringLiteral("100"));
        Click(Form1->Panel2);
        QVERIFY(!details->ReasonLine->isVisible());
        QVERIFY(details->Page<SummaryPage>()->widget()->isVisible());
        QCOMPARE(details->Page<BalanceSchemePage>()->SchemeTable->cell(3, 0), Local("100.000"));
        QCOMPARE(details->Page<SummaryPage>()->MultipliersTable->cell(1, 0), Local("571.429"));

        // A new table empties it too.
        Click(Form3->Panel3);
        // The answer to the count prompt is prepared before the action that asks for it.
        AnswerCountPrompt(QStringLiteral("2"));
        Form1->N2->trigger();
        QVERIFY(AllAnswered());
        // The window is emptied as soon as the new table is begun, before any names or data are
        // entered.
        QCOMPARE(details->ReasonLine->text(), kEmptiedByNewTable);
        QVERIFY(!details->Page<ScenarioPage>()->widget()->isVisible());

        // A smaller table keeps none of the larger one's cells in the scheme.
        EnterNames(kNames.mid(0, 2));
        FillDataTable({{"0.3", "0.1", "200"}, {"0.2", "0.5", "100"}});
        Click(Form1->Panel2);
        const StringGrid* scheme = details->Page<BalanceSchemePage>()->SchemeTable;
        // Two sectors plus two closing columns. Rows 2 and 3 are now Z and the gross output, and
        // their last two cells must have lost what the larger scheme had there.
        QCOMPARE(scheme->colCount(), 4);
        for (int row : {2, 3})
            QCOMPARE(Row(scheme, row).mid(2), (QStringList{"", ""}));
        details->close();
    }

    // A zero pivot fails Calculate with the fault report: the window is emptied
    // as well, and says at which step and whether E − A is singular.
    void emptiedByArithmeticFault_data() {
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QString>("why");
        // a_11 = 1 makes the first pivot 0, yet the determinant is -0.1 * 0.160 - 0.4 * 0.170 =
        // -0.084. Exchanging rows would help, which the method does not do.
        QTest::newRow("invertible") << QStringList{"1", "0.1", "0.4"}
                                    << QStringLiteral("матрица E − A обратима, но метод Жордана "
                                                      "без перестановки строк на этом шаге "
                                                      "останавливается.");
        // With this row the first row of E - A is all zeros, so there is no inverse by any method.
        QTest::newRow("singular") << QStringList{"1", "0", "0"}
                                  << QStringLiteral("det(E − A) = 0, матрица E − A вырождена, и "
                                                    "обратной к ней нет.");
    }
    void emptiedByArithmeticFault() {
        QFETCH(QStringList, firstRow);
        QFETCH(QString, why);
        WorkbookWindow* details = CalculatedDetails();
        Click(Form3->Panel3);
        // The three coefficients of the first row are replaced; its final product and the other
        // rows stay as in the published task.
        for (int col = 0; col < 3; ++col)
            Form1->StringGrid1->setCell(col, 0, Local(firstRow[col]));
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        Click(Form1->Panel2);
        QVERIFY(AllAnswered());
        QCOMPARE(text, QStringLiteral("Floating point division by zero."));
        // The reason opens with the message of the box and adds what the box does not say: the
        // step, the pivot, its sector and why the method stops.
        QCOMPARE(details->ReasonLine->text(),
                 QStringLiteral("Расчет таблицы не удался: Floating point division by zero. На "
                                "шаге 1 метода Жордана ведущий элемент m_11 отрасли "
                                "«Промышленность» равен нулю: ") +
                     why);
        details->close();
    }

    // X that calculates while a later part overflows: "Итоги" shows X with no
    // multipliers and follows the decimals; the other tabs and the report stay
    // empty, with the reason above them, until a table that works whole.
    void partlyWorked() {
        // With A = 0 the outputs equal the final products, 1e308 each, and still fit into a
        // double. Their sum of 2e308 exceeds the largest double, about 1.8e308.
        Start({{"0", "0", "1e308"}, {"0", "0", "1e308"}});
        Click(Form1->Panel2);
        WorkbookWindow* details = OpenDetails();
        QCOMPARE(details->ReasonLine->text(),
                 QStringLiteral("Листы после «Итоги» не построены: Floating point overflow"));
        const SummaryPage* summary = details->Page<SummaryPage>();
        QVERIFY(summary->widget()->isVisible());
        QCOMPARE(Column(summary->MultipliersTable, 0), (QStringList{"", ""}));
        const QString x = summary->MultipliersTable->cell(1, 0);
        QVERIFY2(x.endsWith(Local(".000")), qPrintable(x));
        // Pages of tabs in the background are not visible in any case. isVisibleTo(page) asks
        // whether the contents would show if their page did, so it can be used for all tabs
        // without choosing them.
        for (const WorkbookPage* page : details->Pages())
            QCOMPARE(page->widget()->isVisibleTo(page), page == summary);
        // Saving and printing need the whole workbook, so both are locked while a part of it is
        // missing.
        QVERIFY(!details->SaveReportButton->isEnabled());
        QVERIFY(!details->PrintButton->isEnabled());
        details->DecimalsBox->setValue(0);
        // Four characters go: the separator and its three zeros. The summary is rounded anew
        // without another calculation.
        QCOMPARE(summary->MultipliersTable->cell(1, 0), x.chopped(4));

        Click(Form3->Panel3);
        // The table still has two sectors, so neither a new count nor new names are entered.
        FillDataTable({{"0.3", "0.1", "200"}, {"0.2", "0.5", "100"}});
        Click(Form1->Panel2);
        QVERIFY(!details->ReasonLine->isVisible());
        for (const WorkbookPage* page : details->Pages())
            QVERIFY(page->widget()->isVisibleTo(page));
        QVERIFY(details->SaveReportButton->isEnabled());
        QCOMPARE(Column(summary->MultipliersTable, 0).size(), 2);
        QVERIFY(!summary->MultipliersTable->cell(0, 0).isEmpty());
        details->close();
    }

    // Flows with final products fill the data table with A and Y; Calculate
    // then gives back the gross outputs the flows imply.
    void coefficientsFromFlows() {
        StartProgram(QStringLiteral("2"));
        EnterNames(kNames.mid(0, 2));
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QStringList headings;
        bool singleBorder = false;
        // The lambda may capture by reference because UseFlowsDialog returns after the dialog has
        // closed, while these locals still live.
        UseFlowsDialog([&](FlowsDialog* dialog) {
            singleBorder = dialog->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
            // Chosen before the headings are read: it is this choice that makes the last column Y.
            ClickRadio(dialog->FinalProductButton);
            headings = Headings(dialog->FlowsTable->horizontalHeader());
            PasteIntoFlows(dialog, QStringLiteral("10\t20\t80\n14\t20\t130\n"));
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        QVERIFY(AllAnswered());
        QVERIFY(singleBorder); // of a fixed size on Windows too
        QCOMPARE(headings, kNames.mid(0, 2) + QStringList{"Y"});
        // The flows imply outputs of 10 + 20 + 80 = 110 and 14 + 20 + 130 = 164. Each flow is
        // divided by the output of its column's sector: 10 / 110 and 20 / 164.
        QCOMPARE(Row(Form1->StringGrid1, 0),
                 Local({"0.0909090909090909", "0.121951219512195", "80"}));
        QCOMPARE(Row(Form1->StringGrid1, 1),
                 Local({"0.127272727272727", "0.121951219512195", "130"}));
        Click(Form1->Panel2);
        QVERIFY(Form3->isVisible());
        // The way back: Calculate on the 15-digit coefficients has to show 110 and 164 again, with
        // no trace of the rounding.
        QCOMPARE(Column(Form3->StringGrid1, 1).mid(0, 2), (QStringList{"110", "164"}));
    }

    // A bad cell is named and OK keeps the dialog open; Cancel then leaves the table alone.
    void flowsThatDoNotConvert_data() {
        // grossOutputs tells whether the last column is meant as X, the choice the dialog opens
        // with, or as Y. The cell is a point of column and row, counted from 0.
        QTest::addColumn<bool>("grossOutputs");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("word in a flow")
            << true << QStringLiteral("10\tмного\t110\n14\t20\t164") << QPoint(1, 0)
            << QStringLiteral("Поток x_12 («Промышленность» → «Сельское хозяйство»): «много» — "
                              "не число");
        QTest::newRow("thousands blank in X")
            << true << QStringLiteral("10\t20\t110\n14\t20\t1 640") << QPoint(2, 1)
            << QStringLiteral("Валовой продукт X отрасли «Сельское хозяйство»: «1 640» — не "
                              "число");
        QTest::newRow("zero gross output")
            << true << QStringLiteral("10\t20\t0\n14\t20\t164") << QPoint(2, 0)
            << QStringLiteral("Валовой продукт X отрасли «Промышленность»: Валовой выпуск "
                              "отрасли 1 должен быть больше нуля");
        // -40 is a number and allowed as such, but it makes the output 14 + 20 - 40 = -6, and an
        // output has to be above zero to divide by.
        QTest::newRow("negative gross output from Y")
            << false << QStringLiteral("10\t20\t80\n14\t20\t-40") << QPoint(2, 1)
            << QStringLiteral("Конечный продукт Y отрасли «Сельское хозяйство»: Валовой выпуск "
                              "отрасли 2 должен быть больше нуля");
    }
    void flowsThatDoNotConvert() {
        QFETCH(bool, grossOutputs);
        QFETCH(QString, block);
        QFETCH(QPoint, cell);
        QFETCH(QString, message);
        StartProgram(QStringLiteral("2"));
        EnterNames(kNames.mid(0, 2));
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // The table is read before the dialog opens, to be compared after OK has been refused and
        // Cancel pressed.
        const Rows before{Row(Form1->StringGrid1, 0), Row(Form1->StringGrid1, 1)};
        QString shown;
        QPoint current;
        bool stayed = false;
        UseFlowsDialog([&](FlowsDialog* dialog) {
            if (!grossOutputs)
                ClickRadio(dialog->FinalProductButton);
            PasteIntoFlows(dialog, block);
            ClickButton(dialog, QDialogButtonBox::Ok);
            // The state is taken between OK and Cancel, while the dialog still shows its answer.
            // The comparisons wait until it has closed, since a failing one would leave just the
            // lambda.
            stayed = dialog->isVisible();
            shown = dialog->ProblemLine->text();
            current = dialog->FlowsTable->currentCell();
            ClickButton(dialog, QDialogButtonBox::Cancel);
        });
        QVERIFY(AllAnswered());
        QVERIFY(stayed);
        QCOMPARE(shown, message);
        // The cursor is moved to the cell the message speaks of.
        QCOMPARE(current, cell);
        QCOMPARE((Rows{Row(Form1->StringGrid1, 0), Row(Form1->StringGrid1, 1)}), before);
    }

    // The dialog opens again with what was typed, for the same number of
    // sectors, during the session; its columns start wide enough for ten digits.
    void flowsDialogKeepsItsEntries() {
        StartProgram(QStringLiteral("2"));
        EnterNames(kNames.mid(0, 2));
        UseFlowsDialog([&](FlowsDialog* dialog) {
            // Ten zeros are measured in the table's own font, so the demand follows the font size.
            QVERIFY(
                dialog->FlowsTable->columnWidth(2) >=
                dialog->FlowsTable->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
            ClickRadio(dialog->FinalProductButton);
            PasteIntoFlows(dialog, Foreign("10.5\t20\t80\n14\t20\t130"));
            // Leaving by Escape changes nothing in the data table, but the entries and the choice
            // of column are kept.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(AllAnswered());
        QStringList again;
        bool finalProducts = false;
        UseFlowsDialog([&](FlowsDialog* dialog) {
            // Read before OK, without typing anything, so these are the entries of the first
            // visit.
            again = Row(dialog->FlowsTable, 0);
            finalProducts = dialog->FinalProductButton->isChecked();
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        QVERIFY(AllAnswered());
        // The block was pasted with the other separator and comes back with the user's own.
        QCOMPARE(again, Local({"10.5", "20", "80"}));
        QVERIFY(finalProducts);
        QCOMPARE(Form1->StringGrid1->cell(2, 0), QStringLiteral("80"));
    }

    void flowsDialogCancelled() {
        StartProgram(QStringLiteral("2"));
        EnterNames(kNames.mid(0, 2));
        // A mark in the table: flows taken over in spite of Escape would replace the 7 by 10 /
        // 110.
        Form1->StringGrid1->setCell(0, 0, QStringLiteral("7"));
        UseFlowsDialog([&](FlowsDialog* dialog) {
            PasteIntoFlows(dialog, QStringLiteral("10\t20\t110\n14\t20\t164"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(AllAnswered());
        QCOMPARE(Row(Form1->StringGrid1, 0), (QStringList{"7", "", ""}));
    }

    void balanceSchemeCharts() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Схема баланса"));
        const BalanceSchemePage* page = details->Page<BalanceSchemePage>();
        // Beside the table where the page has room for both, below it where it has not.
        const auto chartCorner = [&] {
            return page->CostChart->mapTo(page->widget(), QPoint(0, 0));
        };
        // Chart and table corners are both mapped to the page's contents, since positions relative
        // to different parents could not be compared.
        const auto tableCorner = [&](int x, int y) {
            return page->SchemeTable->mapTo(page->widget(), QPoint(x, y));
        };
        // 300 pixels beyond the table are too few for a chart, so it must begin below the table's
        // bottom edge. The 700 further down are enough, and it must stand to the right, no lower
        // than the table's top. Settle() lets the layout finish in between.
        details->resize(page->SchemeTable->width() + 300, 700);
        Settle();
        QVERIFY(page->CostChart->isVisible());
        QVERIFY(chartCorner().y() >= tableCorner(0, page->SchemeTable->height()).y());
        details->resize(page->SchemeTable->width() + 700, 700);
        Settle();
        QVERIFY(chartCorner().x() >= tableCorner(page->SchemeTable->width(), 0).x());
        QVERIFY(chartCorner().y() <= tableCorner(0, 0).y());
        CompareChartsWithScheme(page);
        QCOMPARE(ChartHeadings(page->CostChart, Qt::Vertical), kNames);
        QCOMPARE(ChartHeadings(page->CostChart, Qt::Horizontal),
                 (QStringList{"из отрасли «Промышленность»", "из отрасли «Сельское хозяйство»",
                              "из отрасли «Транспорт»", "Условно чистая продукция Z"}));
        QCOMPARE(ChartHeadings(page->SalesChart, Qt::Horizontal).last(),
                 QStringLiteral("Конечный продукт Y"));
        // The numbers behind the texts: x_21 = 0.2 * 38000/49 and Z_3 = 0.4 * 35750/49.
        QCOMPARE(page->CostChart->model()->index(0, 1).data(Qt::UserRole).toDouble(),
                 details->Page<BalanceSchemePage>()->CostChart->Chart().bars[0].segments[1].value);
        // Bar 0, part 1 is the flow from the second sector to the first, 155.102 when shown. The
        // role holds the unrounded number, hence the tolerance of 1e-9.
        QVERIFY(qAbs(page->CostChart->model()->index(0, 1).data(Qt::UserRole).toDouble() -
                     0.2 * 38000 / 49) < 1e-9);
        // Part 3 follows the three flows and is Z, here 291.837 of the third sector.
        QVERIFY(qAbs(page->CostChart->model()->index(2, 3).data(Qt::UserRole).toDouble() -
                     0.4 * 35750 / 49) < 1e-9);
        QCOMPARE(page->CostChart->accessibleName(),
                 QStringLiteral("Из чего складывается валовой выпуск отрасли"));

        // Pointing at a segment shows its sector, part and value.
        BalanceChartView* chart = page->SalesChart;
        // The layout is worked out again from the view's own chart, width and font, which gives
        // the places where the segments are drawn. The height check after it confirms that the two
        // agree.
        const auto layout = balance::report::LayOutChart(
            chart->Chart(), chart->width(), balance::report::ChartMetrics(chart->font(), nullptr));
        QCOMPARE(chart->height(), int(std::ceil(layout.height)));
        for (const balance::report::PlacedSegment& segment : layout.segments) {
            const QPoint centre(int(segment.box.x + segment.box.width / 2),
                                int(segment.box.y + segment.box.height / 2));
            // A flow of zero has no width to point at. Its text is read from the model at the end
            // instead, for the second sector's sales to the third.
            if (segment.box.width < 2)
                continue;
            // The event is sent directly, which spares the test the delay before a tooltip
            // appears.
            QHelpEvent help(QEvent::ToolTip, centre, chart->mapToGlobal(centre));
            QApplication::sendEvent(chart, &help);
            QCOMPARE(
                QToolTip::text(),
                chart->model()->index(int(segment.bar), int(segment.part)).data(Qt::ToolTipRole));
        }
        QCOMPARE(chart->model()->index(1, 2).data(Qt::ToolTipRole).toString(),
                 Local("Сельское хозяйство — в отрасль «Транспорт»: 0.000 из 510.204"));
    }

    // The charts follow the decimals, the names and a new Calculate.
    void chartsFollowTheirTable() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Схема баланса"));
        QTest::mouseClick(details->DecimalsBox, Qt::LeftButton);
        // One step down from 3 decimals to 2, so 232.653 becomes 232.65.
        QTest::keyClick(details->DecimalsBox, Qt::Key_Down);
        CompareChartsWithScheme(details->Page<BalanceSchemePage>());
        QCOMPARE(
            details->Page<BalanceSchemePage>()->CostChart->model()->index(0, 0).data().toString(),
            Local("232.65"));
        Click(Form3->Panel3);
        Form1->StringGrid1->setCell(3, 0, QStringLiteral("100"));
        Click(Form1->Panel2);
        CompareChartsWithScheme(details->Page<BalanceSchemePage>());
        // Part 3 of the first sales bar is the final product y_1, the cell just changed.
        QCOMPARE(
            details->Page<BalanceSchemePage>()->SalesChart->model()->index(0, 3).data().toString(),
            Local("100.00"));
    }

    // Labour typed into a row of "Ресурсы": rS, the needs, the total and the
    // change for the scenario; a bad text is named beside its row.
    void resources() {
        WorkbookWindow* details = CalculatedDetails();
        ChooseTab(details, QStringLiteral("Ресурсы"));
        ResourcesPage* page = details->Page<ResourcesPage>();
        // A task starts without resources, and the results have no rows until one is added.
        QVERIFY(page->Rows.isEmpty());
        QCOMPARE(page->CostsTable->rowCount(), 0);
        QTest::mouseClick(page->AddButton, Qt::LeftButton);
        QCOMPARE(page->Rows.size(), 1);
        ResourceRow* row = page->Rows.front();
        QCOMPARE(Headings(row->Cells->horizontalHeader()), QStringList{"Название"} + kNames);
        // Column 0 is the name, so the coefficient of sector j is in column j, counted from 1.
        QCOMPARE(Row(row->Cells, 0), (QStringList{"Ресурс 1", "0", "0", "0"}));
        TypeIntoGrid(row->Cells, 0, QStringLiteral("Труд"));
        TypeIntoGrid(row->Cells, 1, Local("0.2"));
        TypeIntoGrid(row->Cells, 2, Local("0.35"));
        TypeIntoGrid(row->Cells, 3, Local(".5"));
        QCOMPARE(Headings(page->CostsTable->verticalHeader()),
                 (QStringList{"Труд: rS", "Труд: r_j · x_j"}));
        // rS for the first sector: 0.2 * 2.041 + 0.35 * 0.816 + 0.5 * 0.867 = 1.128.
        QCOMPARE(Row(page->CostsTable, 0), Local({"1.128", "1.163", "1.189"}));
        // The needs are r_j x_j, for example 0.2 * 775.510 = 155.102, and add up to the total of
        // 698.469 below.
        QCOMPARE(Row(page->CostsTable, 1), Local({"155.102", "178.571", "364.796"}));
        // The dash stands for the change under the scenario, which has not been altered yet.
        QCOMPARE(Row(page->TotalsTable, 0), (QStringList{Local("698.469"), "—"}));
        QVERIFY(row->ProblemLine->text().isEmpty());

        // A bad text: named beside the row, the last good figures kept.
        TypeIntoGrid(row->Cells, 3, Foreign(".5"));
        QCOMPARE(row->ProblemLine->text(),
                 QStringLiteral("Ресурс 1 \"Труд\", отрасль 3: \"%1\" — не число; показан "
                                "расчет по последним верным числам.")
                     .arg(Foreign(".5")));
        QCOMPARE(Row(page->TotalsTable, 0), (QStringList{Local("698.469"), "—"}));
        TypeIntoGrid(row->Cells, 3, QStringLiteral("-1"));
        // -1 is a number, so it gets a note of another kind than a text that does not convert.
        QVERIFY(row->ProblemLine->text().contains(QStringLiteral("коэффициент меньше нуля")));
        TypeIntoGrid(row->Cells, 3, Local("0.5"));
        QVERIFY(row->ProblemLine->text().isEmpty());

        // The decimals, and the scenario's ΔY = (100, 0, 0): rSΔY = 100 (rS)_1.
        QTest::mouseClick(details->DecimalsBox, Qt::LeftButton);
        QTest::keyClick(details->DecimalsBox, Qt::Key_Up);
        // The fourth decimal shows that the entries are used unrounded: 0.5 above restored the
        // same results as ".5".
        QCOMPARE(Row(page->CostsTable, 0), Local({"1.1276", "1.1633", "1.1888"}));
        ChooseTab(details, QStringLiteral("Сценарий"));
        TypeIntoRow(details->Page<ScenarioPage>()->FinalProductRow, 0, QStringLiteral("300"));
        ChooseTab(details, QStringLiteral("Ресурсы"));
        // y_1 rises from 200 to 300, so the total needs 100 * 1.12755 = 112.7551 more. The page
        // took this from the scenario tab without an entry of its own.
        QCOMPARE(Row(page->TotalsTable, 0), Local({"698.4694", "112.7551"}));

        // Up to five rows; a removed row takes its results along.
        for (int k = 1; k < balance::kMaxResources; ++k)
            QTest::mouseClick(page->AddButton, Qt::LeftButton);
        QCOMPARE(page->Rows.size(), balance::kMaxResources);
        QVERIFY(!page->AddButton->isEnabled());
        QCOMPARE(page->TotalsTable->rowCount(), balance::kMaxResources);
        QTest::mouseClick(page->Rows.front()->RemoveButton, Qt::LeftButton);
        QVERIFY(page->AddButton->isEnabled());
        // The remaining rows keep the names they were given; they are not numbered anew.
        QCOMPARE(Headings(page->TotalsTable->verticalHeader()),
                 (QStringList{"Ресурс 2", "Ресурс 3", "Ресурс 4", "Ресурс 5"}));
        QCOMPARE(page->LastResources().size(), std::size_t(4));
    }

    // The rows stay with the task: a table of other sectors gives them as many
    // coefficients, a new one 0.
    void resourceRowsFollowATableOfOtherSectors() {
        WorkbookWindow* details = CalculatedDetails();
        ResourcesPage* page = details->Page<ResourcesPage>();
        QTest::mouseClick(page->AddButton, Qt::LeftButton);
        TypeIntoGrid(page->Rows.front()->Cells, 1, Local("0.5"));
        Click(Form3->Panel3);
        // The details stay open through the change of the task, and the resource row has to
        // outlive it.
        AnswerCountPrompt(QStringLiteral("2"));
        Form1->N2->trigger();
        QVERIFY(AllAnswered());
        EnterNames(kNames.mid(0, 2));
        FillDataTable({{"0", "0", "10"}, {"0", "0", "20"}});
        Click(Form1->Panel2);
        QVERIFY(details->isVisible());
        ChooseTab(details, QStringLiteral("Ресурсы"));
        // The first coefficient is kept, and of the three zeros and numbers that stood beside the
        // name two cells remain.
        QCOMPARE(Row(page->Rows.front()->Cells, 0), (QStringList{"Ресурс 1", Local("0.5"), "0"}));
        QCOMPARE(Row(page->CostsTable, 1), Local({"5.000", "0.000"})); // A = 0: the needs r_j y_j
        Click(Form3->Panel3);
        AnswerCountPrompt(QStringLiteral("3"));
        Form1->N2->trigger();
        QVERIFY(AllAnswered());
        EnterNames(kNames);
        FillDataTable(kTask);
        Click(Form1->Panel2);
        // Back at three sectors the third coefficient is new and starts at 0; the 0.5 has come
        // through both changes.
        QCOMPARE(Row(page->Rows.front()->Cells, 0),
                 (QStringList{"Ресурс 1", Local("0.5"), "0", "0"}));
        QCOMPARE(page->TotalsTable->cell(0, 0), Local("387.755")); // 0.5 * 775.510
    }

    void tooltips() {
        // E - A has the determinant 0.25 - 0.64 = -0.39, so both outputs are 130 / -0.39, about
        // -333. This matrix is not productive, which the tooltip has to explain.
        Start({{"0.5", "0.8", "100"}, {"0.8", "0.5", "100"}});
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QCOMPARE(ToolTipOf(Form1->StringGrid3, 0, 1), QStringLiteral("Сельское хозяйство"));
        Click(Form1->Panel2);
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        // A negative output adds its explanation between the value and the hint about the context
        // menu.
        QCOMPARE(ToolTipOf(Form3->StringGrid1, 1, 0),
                 Form3->StringGrid1->cell(1, 0) +
                     QStringLiteral("\nВаловой продукт отрицателен — так работать отрасль не "
                                    "может: матрица A не продуктивна, и заданный конечный "
                                    "продукт не произвести.\nПравая кнопка мыши — Подробнее…"));
        // The name beside it has the hint but no warning, although its output is negative too.
        QCOMPARE(ToolTipOf(Form3->StringGrid1, 0, 0),
                 QStringLiteral("Промышленность\nПравая кнопка мыши — Подробнее…"));
        QCOMPARE(ToolTipOf(Form1->StringGrid2, 1, 0), QStringLiteral("Сельское хозяйство"));
    }
};

// One temporary settings folder serves the whole process, although the program is started anew in
// each test.
BALANCE_UI_TEST_MAIN(WorkbookTest)
#include "workbook_test.moc"
