#pragma once
// "Цены": how prices answer the value added per unit of output v:
// p = (E − Aᵀ)^−1 v, and each price's change in percent against 1. The row of v
// starts from the table's own value added Z_j / X_j, under which every price is 1.

#include "workbook_page.h"

namespace balance::ui {

class NumberRow;

class PricesPage : public WorkbookPage {
public:
    explicit PricesPage(QWidget* parent);

    NumberRow* ValueAddedRow; // v
    StringGrid* PricesTable;  // rows p and the change in percent; columns: the sectors

protected:
    void StartRows() override;
    void Fill() override;

private:
    void ValueAddedRowChange();

    Prices prices_; // of the last good v
};

} // namespace balance::ui
