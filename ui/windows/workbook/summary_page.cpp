/*
 * Prints the finished solution and takes no input: matrix S, the multipliers beside X, and two
 * sentences on the residual and the productivity of A. The constructor lays the parts out once,
 * and Fill rewrites their contents for each workbook or change of decimals.
 */
#include "summary_page.h"

#include "decimal_separator.h"
#include "explanations.h"
#include "report_words.h"
#include "string_grid.h"

#include <QLabel>

namespace balance::ui {

// Members are initialised in the order the class declares them, and each AddLabel or AddTable
// appends to the page, so that declaration order is also the order from top to bottom.
SummaryPage::SummaryPage(QWidget* parent)
    : WorkbookPage(parent), FullCostsCaption(AddLabel(Sentence(report::words::kFullCostsMeaning))),
      FullCostsTable(AddTable(QStringLiteral("Матрица полных затрат S"))),
      MultipliersCaption(
          AddLabel(QStringLiteral("Мультипликатор выпуска отрасли j — сумма столбца j матрицы "
                                  "S; валовой продукт X = SY"))),
      MultipliersTable(AddTable(QStringLiteral("Мультипликаторы и валовой продукт"))),
      ResidualLine(AddLabel()), VerdictLine(AddLabel()) {
    MultipliersTable->setColCount(2);
    MultipliersTable->setHorizontalHeaderLabels(
        {QStringLiteral("Мультипликатор"), QStringLiteral("Валовой продукт")});
}

void SummaryPage::Fill() {
    const BalanceSolution& solution = Book().solution;
    // The size comes from S itself, and X is read to the same length.
    const int n = int(solution.jordan.s.size());
    FullCostsTable->setColCount(n);
    FullCostsTable->setRows(n);
    FullCostsTable->setHorizontalHeaderLabels(Book().headings);
    FullCostsTable->setVerticalHeaderLabels(Book().headings);
    MultipliersTable->setRows(n);
    MultipliersTable->setVerticalHeaderLabels(Book().headings);
    const std::vector<double>& multipliers = solution.costs.multipliers;
    for (std::size_t j = 0; j < std::size_t(n); ++j) {
        for (std::size_t i = 0; i < std::size_t(n); ++i)
            FullCostsTable->setCell(int(j), int(i), Shown(solution.jordan.s[i][j]));
        // An unworked solution has no multipliers: their column stays empty.
        MultipliersTable->setCell(0, int(j),
                                  j < multipliers.size() ? Shown(multipliers[j]) : QString());
        MultipliersTable->setCell(1, int(j), Shown(solution.jordan.x[j]));
    }
    const char32_t separator = DecimalSeparator();
    ResidualLine->setText(
        QString::fromStdString(report::ResidualSentence(solution, Decimals(), separator)));
    // The verdict as the report gives it, and where to read more.
    std::vector<std::string> names;
    for (const QString& name : Book().names)
        names.push_back(name.toStdString());
    VerdictLine->setText(
        QString::fromStdString(report::VerdictSentence(solution, names, separator)) +
        QStringLiteral("; о продуктивности см. окно «Справка»."));
}

} // namespace balance::ui
