#pragma once
// "Схема баланса": the four quadrants of the balance as one table — the flows
// between the sectors, the final and gross products beside them, the
// conditionally net products and gross outputs below — with the totals and
// the check that the conditionally net products add up to the final products;
// beside the table (below it where the page is too narrow for both), the two
// charts of what each gross output is made of and where it goes.

#include "workbook_page.h"

class QGridLayout;

namespace balance::ui {

class BalanceChartView;

class BalanceSchemePage : public WorkbookPage {
public:
    explicit BalanceSchemePage(QWidget* parent);

    // Rows: producing sectors, "Условно чистая продукция", "Валовой продукт";
    // columns: consuming sectors, "Конечный продукт", "Валовой продукт".
    StringGrid* SchemeTable;
    StringGrid* TotalsTable;      // one row: ΣX, ΣY, ΣZ, ΣZ − ΣY
    QLabel* CheckLine;            // the check
    BalanceChartView* CostChart;  // X_j split into x_ij by supplier i and Z_j
    BalanceChartView* SalesChart; // X_i split into x_ij by buyer j and y_i

protected:
    void Fill() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The charts beside the table where the page has room for both, or below it.
    void Arrange();

    QGridLayout* arrangement_;
    QWidget* charts_;
};

} // namespace balance::ui
