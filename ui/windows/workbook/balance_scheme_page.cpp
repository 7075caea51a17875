/*
 * Shows the solved balance as one table with its totals and two charts. Fill writes the current
 * book's solution into the tables, builds both charts from the same sector names and ends with
 * Arrange. Arrange puts the charts beside the table or below it, depending on the table's size
 * hint and the viewport's width. It therefore runs after every fill and every resize, since either
 * can change the answer.
 */
#include "balance_scheme_page.h"

#include "balance_chart_view.h"
#include "decimal_separator.h"
#include "explanations.h"
#include "report_words.h"
#include "string_grid.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace balance::ui {
namespace {

// The width the charts take beside the table, in pixels.
constexpr int kChartsWidth = 480;

} // namespace

// Builds the parts that do not depend on a solution. The table and the charts share a grid layout
// whose cell (0, 0) holds the table for good, while the charts start in (0, 1) and may be moved to
// (1, 0) by Arrange.
BalanceSchemePage::BalanceSchemePage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(Sentence(report::words::kSchemeMeaning));
    auto* beside = new QWidget;
    arrangement_ = new QGridLayout(beside);
    arrangement_->setContentsMargins(0, 0, 0, 0);
    SchemeTable = MakeTable(beside, QStringLiteral("Схема межотраслевого баланса"));
    arrangement_->addWidget(SchemeTable, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    charts_ = new QWidget(beside);
    auto* charts = new QVBoxLayout(charts_);
    charts->setContentsMargins(0, 0, 0, 0);
    CostChart = new BalanceChartView(charts_);
    SalesChart = new BalanceChartView(charts_);
    charts->addWidget(CostChart);
    charts->addWidget(SalesChart);
    charts->addStretch();
    arrangement_->addWidget(charts_, 0, 1);
    AddPart(beside);
    AddLabel(QStringLiteral("Итоги"));
    TotalsTable = AddTable(QStringLiteral("Итоги баланса"));
    TotalsTable->setColCount(4);
    TotalsTable->setRows(1);
    TotalsTable->setHorizontalHeaderLabels({QStringLiteral("ΣX"), QStringLiteral("ΣY"),
                                            QStringLiteral("ΣZ"), QStringLiteral("ΣZ − ΣY")});
    TotalsTable->setVerticalHeaderLabels({QStringLiteral("Сумма")});
    CheckLine = AddLabel();
}

void BalanceSchemePage::Fill() {
    const BalanceSolution& solution = Book().solution;
    const BalanceScheme& scheme = solution.scheme;
    const int n = int(solution.y.size());
    const std::vector<double>& x = solution.jordan.x;
    // Two more columns and rows than sectors. For n = 3, columns 0 to 2 hold flows, column 3 the
    // final product and column 4 the gross output; row 3 holds the net product and row 4 the gross
    // output again.
    SchemeTable->setColCount(n + 2);
    SchemeTable->setRows(n + 2);
    const QString net = QStringLiteral("Условно чистая продукция");
    const QString gross = QStringLiteral("Валовой продукт");
    SchemeTable->setHorizontalHeaderLabels(Book().headings +
                                           QStringList{QStringLiteral("Конечный продукт"), gross});
    SchemeTable->setVerticalHeaderLabels(Book().headings + QStringList{net, gross});
    // One row per producing sector: its flows to the n sectors, then its final product and the
    // row's total.
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        SetRow(SchemeTable, int(i), scheme.flows[i]);
        SchemeTable->setCell(n, int(i), Shown(solution.y[i]));
        SchemeTable->setCell(n + 1, int(i), Shown(scheme.rowTotals[i]));
    }
    SetRow(SchemeTable, n, scheme.conditionallyNetProduct);
    SetRow(SchemeTable, n + 1, x);
    // The corner below the final products and gross outputs stays empty, also
    // where a larger table filled it before.
    for (const int row : {n, n + 1})
        for (const int col : {n, n + 1})
            SchemeTable->setCell(col, row, {});
    // The order of the values must follow the headings set in the constructor: ΣX, ΣY, ΣZ, ΣZ −
    // ΣY.
    SetRow(TotalsTable, 0,
           {scheme.totalGrossOutput, scheme.totalFinalProduct, scheme.totalConditionallyNetProduct,
            scheme.netMinusFinal});
    CheckLine->setText(QString::fromStdString(
        report::TotalsCheckSentence(solution, Decimals(), DecimalSeparator())));
    std::vector<std::string> names;
    for (const QString& heading : Book().headings)
        names.push_back(heading.toStdString());
    CostChart->SetChart(
        report::CostStructureChart(names, solution, Decimals(), DecimalSeparator()));
    SalesChart->SetChart(
        report::SalesStructureChart(names, solution, Decimals(), DecimalSeparator()));
    // The new contents may have changed the table's width, and with it whether the charts still
    // fit beside it.
    Arrange();
}

void BalanceSchemePage::resizeEvent(QResizeEvent* event) {
    WorkbookPage::resizeEvent(event);
    Arrange();
}

void BalanceSchemePage::Arrange() {
    // A table that asks for 700 pixels needs a viewport of at least 1180 to keep the charts beside
    // it; at 1179 they go below.
    const bool room = viewport()->width() >= SchemeTable->sizeHint().width() + kChartsWidth;
    // Below the table the charts take the page's width, not the table's, so
    // that their end labels and legend stay in sight beside a wide table.
    const QMargins margins = widget()->layout()->contentsMargins();
    // At least the charts' own minimum: in a viewport of 300 pixels they still get 320, the
    // minimum width of a chart view.
    const int pageWidth = std::max(charts_->minimumSizeHint().width(),
                                   viewport()->width() - margins.left() - margins.right());
    // Below the table, equal minimum and maximum fix the width; beside it, both limits are lifted
    // so that the column's stretch decides. This comes before the early return because the page's
    // width can change while the charts stay in their cell.
    charts_->setMinimumWidth(room ? 0 : pageWidth);
    charts_->setMaximumWidth(room ? QWIDGETSIZE_MAX : pageWidth);
    const int row = room ? 0 : 1;
    const int column = room ? 1 : 0;
    int nowRow = 0, nowColumn = 0, rowSpan = 0, columnSpan = 0;
    arrangement_->getItemPosition(arrangement_->indexOf(charts_), &nowRow, &nowColumn, &rowSpan,
                                  &columnSpan);
    // Already in the right cell, so a resize does not take the charts out of the layout and put
    // them back for nothing.
    if (nowRow == row && nowColumn == column)
        return;
    arrangement_->removeWidget(charts_);
    arrangement_->addWidget(charts_, row, column, room ? Qt::Alignment() : Qt::AlignLeft);
    // Beside the table the charts' column takes the spare width; once it is empty it must claim
    // none.
    arrangement_->setColumnStretch(1, room ? 1 : 0);
}

} // namespace balance::ui
