#pragma once
// "Схема баланса": the four quadrants of the balance as one table — the flows
// between the sectors, the final and gross products beside them, the
// conditionally net products and gross outputs below — with the totals and
// the check that the conditionally net products add up to the final products.

#include "workbook_page.h"

namespace balance::ui {

class BalanceSchemePage : public WorkbookPage {
public:
    explicit BalanceSchemePage(QWidget* parent);

    // Rows: producing sectors, "Условно чистая продукция", "Валовой продукт";
    // columns: consuming sectors, "Конечный продукт", "Валовой продукт".
    StringGrid* SchemeTable;
    StringGrid* TotalsTable; // one row: ΣX, ΣY, ΣZ, ΣZ − ΣY
    QLabel* CheckLine;       // the check

protected:
    void Fill() override;
};

} // namespace balance::ui
