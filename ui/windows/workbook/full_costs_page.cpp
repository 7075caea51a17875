/*
 * Lays out a tab of cost tables and fills it from figures the solution already holds, calculating
 * nothing itself. The constructor creates the captions and grids once and sets what no task
 * changes, such as the series table's two columns; Fill resizes and rewrites the rest from Book(),
 * so it can run again for another solution.
 */
#include "full_costs_page.h"

#include "decimal_separator.h"
#include "explanations.h"
#include "report_words.h"
#include "string_grid.h"

#include <QHeaderView>
#include <QLabel>

namespace balance::ui {

FullCostsPage::FullCostsPage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(Sentence(report::words::kFullCostsMeaning));
    FullCostsTable = AddTable(QStringLiteral("Полные затраты S"));
    AddLabel(QStringLiteral("Косвенные затраты S − E − A: полные затраты без самой единицы "
                            "продукта и без прямых затрат"));
    IndirectCostsTable = AddTable(QStringLiteral("Косвенные затраты S − E − A"));
    AddLabel(Sentence(report::words::kMultiplierMeaning));
    MultipliersTable = AddTable(QStringLiteral("Мультипликаторы выпуска"));
    AddLabel(QStringLiteral("Ряд E + A + A² + … + A^K: расстояние max |S − (E + A + … + A^K)|"));
    SeriesTable = AddTable(QStringLiteral("Ряд E + A + A² + …"));
    SeriesTable->setColCount(2);
    SeriesTable->setHorizontalHeaderLabels({QStringLiteral("K"), QStringLiteral("Расстояние")});
    SeriesTable->verticalHeader()->hide();
    SeriesLine = AddLabel();
}

void FullCostsPage::Fill() {
    const BalanceSolution& solution = Book().solution;
    const FullCosts& costs = solution.costs;
    SetMatrix(FullCostsTable, costs.s);
    SetMatrix(IndirectCostsTable, costs.indirectCosts);
    MultipliersTable->setColCount(int(costs.multipliers.size()));
    MultipliersTable->setRows(1);
    MultipliersTable->setHorizontalHeaderLabels(Book().headings);
    MultipliersTable->setVerticalHeaderLabels({QStringLiteral("Мультипликатор")});
    SetRow(MultipliersTable, 0, costs.multipliers);
    // Row k is the distance after the terms up to A^k, so K counts from 0: three distances give
    // rows 0, 1 and 2, and row 0 measures E alone. setCell takes the column before the row.
    SeriesTable->setRows(int(costs.seriesDistances.size()));
    for (std::size_t k = 0; k < costs.seriesDistances.size(); ++k) {
        SeriesTable->setCell(0, int(k), QString::number(k));
        SeriesTable->setCell(1, int(k), Shown(costs.seriesDistances[k]));
    }
    // With no distances the grid would be a bare header, so it is hidden; the sentence below is
    // set either way.
    SeriesTable->setVisible(!costs.seriesDistances.empty());
    SeriesLine->setText(
        QString::fromStdString(report::SeriesSentence(Book().solution, DecimalSeparator())));
}

} // namespace balance::ui
