#pragma once
// "Итоги": the full-cost matrix S with the sector names on both sides, the
// output multipliers, the gross outputs, the residual and whether A is
// productive. Unlike the other pages it shows a solution whose parts after X
// are not built, as far as it goes: the multipliers' column stays empty.

#include "workbook_page.h"

namespace balance::ui {

class SummaryPage : public WorkbookPage {
public:
    explicit SummaryPage(QWidget* parent);

    QLabel* FullCostsCaption;
    StringGrid* FullCostsTable; // S: row i producing sector i, column j consuming sector j
    QLabel* MultipliersCaption;
    StringGrid* MultipliersTable; // per sector: its multiplier, its gross output
    QLabel* ResidualLine;         // the residual
    QLabel* VerdictLine;          // the productivity verdict

protected:
    bool ShowsUnworked() const override { return true; }
    void Fill() override;
};

} // namespace balance::ui
