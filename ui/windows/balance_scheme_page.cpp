/*
 * Builds its widgets once in the constructor and rewrites their contents in Fill from the
 * workbook's solution: the flow table with final product and gross output, the totals, a check
 * line and two charts. The figures come ready from the solution and are only formatted and placed.
 * Arrange puts the charts beside the table or below it, and runs after each Fill and each resize,
 * since either can change the room.
 */
#include "balance_scheme_page.h"

#include "balance_chart_view.h"
#include "decimal_separator.h"
#include "string_grid.h"

#include <QGridLayout>
#include <QLabel>

namespace balance::ui {
namespace {

// The width the charts take beside the table, in pixels.
constexpr int kChartsWidth = 480;

} // namespace

BalanceSchemePage::BalanceSchemePage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Межотраслевые потоки x_ij = a_ij · X_j: строка i — отрасль-"
                            "производитель, столбец j — отрасль-потребитель"));
    auto* beside = new QWidget;
    arrangement_ = new QGridLayout(beside);
    arrangement_->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = MakeTable(beside);
    arrangement_->addWidget(StringGrid1, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    charts_ = new QWidget(beside);
    auto* charts = new QVBoxLayout(charts_);
    charts->setContentsMargins(0, 0, 0, 0);
    costChart = new BalanceChartView(charts_);
    salesChart = new BalanceChartView(charts_);
    charts->addWidget(costChart);
    charts->addWidget(salesChart);
    charts->addStretch();
    arrangement_->addWidget(charts_, 0, 1);
    AddPart(beside);
    AddLabel(QStringLiteral("Итоги"));
    StringGrid2 = AddTable();
    StringGrid2->setColCount(4);
    StringGrid2->setRows(1);
    StringGrid2->setHorizontalHeaderLabels({QStringLiteral("ΣX"), QStringLiteral("ΣY"),
                                            QStringLiteral("ΣZ"), QStringLiteral("ΣZ − ΣY")});
    StringGrid2->setVerticalHeaderLabels({QStringLiteral("Сумма")});
    Label3 = AddLabel();
}

void BalanceSchemePage::Fill() {
    const BalanceSolution& solution = Book().solution;
    const BalanceScheme& scheme = solution.scheme;
    const int n = int(solution.y.size());
    const std::vector<double>& x = solution.jordan.x;
    // Two more than the sectors each way: with n = 3 the table is 5 by 5, the flows in columns and
    // rows 0 to 2, final product in column 3, gross output in column 4, net product in row 3 and
    // gross output again in row 4.
    StringGrid1->setColCount(n + 2);
    StringGrid1->setRows(n + 2);
    const QString net = QStringLiteral("Условно чистая продукция");
    const QString gross = QStringLiteral("Валовой продукт");
    StringGrid1->setHorizontalHeaderLabels(Book().headings +
                                           QStringList{QStringLiteral("Конечный продукт"), gross});
    StringGrid1->setVerticalHeaderLabels(Book().headings + QStringList{net, gross});
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        SetRow(StringGrid1, int(i), scheme.flows[i]);
        // setCell takes the column first, then the row.
        StringGrid1->setCell(n, int(i), Shown(solution.y[i]));
        StringGrid1->setCell(n + 1, int(i), Shown(scheme.rowTotals[i]));
    }
    SetRow(StringGrid1, n, scheme.conditionallyNetProduct);
    SetRow(StringGrid1, n + 1, x);
    SetRow(StringGrid2, 0,
           {scheme.totalGrossOutput, scheme.totalFinalProduct, scheme.totalConditionallyNetProduct,
            scheme.netMinusFinal});
    Label3->setText(
        QStringLiteral("Проверка: ΣZ − ΣY = %1 — условно чистая продукция всех отраслей вместе "
                       "равна их конечному продукту (с точностью до ошибок округления).")
            .arg(FullNumber(scheme.netMinusFinal)));
    std::vector<std::string> names;
    for (const QString& heading : Book().headings)
        names.push_back(heading.toStdString());
    costChart->SetChart(
        report::CostStructureChart(names, solution, Decimals(), DecimalSeparator()));
    salesChart->SetChart(
        report::SalesStructureChart(names, solution, Decimals(), DecimalSeparator()));
    Arrange();
}

void BalanceSchemePage::resizeEvent(QResizeEvent* event) {
    WorkbookPage::resizeEvent(event);
    Arrange();
}

// The charts need kChartsWidth beside the table's preferred width: with a table of 400 pixels they
// go to row 0, column 1 from a viewport width of 880, and to row 1, column 0 below that.
void BalanceSchemePage::Arrange() {
    const bool room = viewport()->width() >= StringGrid1->sizeHint().width() + kChartsWidth;
    const int row = room ? 0 : 1;
    const int column = room ? 1 : 0;
    int nowRow = 0, nowColumn = 0, rowSpan = 0, columnSpan = 0;
    arrangement_->getItemPosition(arrangement_->indexOf(charts_), &nowRow, &nowColumn, &rowSpan,
                                  &columnSpan);
    // Already in place: the layout is left alone while a resize does not cross the limit.
    if (nowRow == row && nowColumn == column)
        return;
    // Only the layout item goes; charts_ keeps its parent and its contents.
    arrangement_->removeWidget(charts_);
    arrangement_->addWidget(charts_, row, column);
    // Once the charts are below, column 1 is empty and must claim no spare width.
    arrangement_->setColumnStretch(1, room ? 1 : 0);
}

} // namespace balance::ui
