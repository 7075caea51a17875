#include "balance_scheme_page.h"

#include "decimal_separator.h"
#include "explanations.h"
#include "string_grid.h"

#include <QLabel>

namespace balance::ui {

BalanceSchemePage::BalanceSchemePage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Межотраслевые потоки x_ij = a_ij · X_j: строка i — отрасль-"
                            "производитель, столбец j — отрасль-потребитель"));
    SchemeTable = AddTable(QStringLiteral("Схема межотраслевого баланса"));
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
    SchemeTable->setColCount(n + 2);
    SchemeTable->setRows(n + 2);
    const QString net = QStringLiteral("Условно чистая продукция");
    const QString gross = QStringLiteral("Валовой продукт");
    SchemeTable->setHorizontalHeaderLabels(Book().headings +
                                           QStringList{QStringLiteral("Конечный продукт"), gross});
    SchemeTable->setVerticalHeaderLabels(Book().headings + QStringList{net, gross});
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        SetRow(SchemeTable, int(i), scheme.flows[i]);
        SchemeTable->setCell(n, int(i), Shown(solution.y[i]));
        SchemeTable->setCell(n + 1, int(i), Shown(scheme.rowTotals[i]));
    }
    SetRow(SchemeTable, n, scheme.conditionallyNetProduct);
    SetRow(SchemeTable, n + 1, x);
    SetRow(TotalsTable, 0,
           {scheme.totalGrossOutput, scheme.totalFinalProduct, scheme.totalConditionallyNetProduct,
            scheme.netMinusFinal});
    CheckLine->setText(
        QString::fromStdString(report::TotalsCheckSentence(solution, DecimalSeparator())));
}

} // namespace balance::ui
