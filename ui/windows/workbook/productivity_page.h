#pragma once
// "Продуктивность": every criterion of productivity with its figures — the
// column and row sums of A, the leading principal minors of E − A, the signs
// of S, the Frobenius number λ* with its polynomial and bracket, the Frobenius
// vector v, the series — and the one verdict, the same as on "Итоги".
//
// The page builds its captions and tables when first shown, so that a
// workbook opened on other tabs costs nothing for it.

#include "workbook_page.h"

namespace balance::ui {

class ProductivityPage : public WorkbookPage {
public:
    explicit ProductivityPage(QWidget* parent);

    // Each null until the page is first shown.
    QLabel* VerdictLine = nullptr;
    StringGrid* SumsTable = nullptr; // rows: column sums, row sums
    QLabel* SumsLine = nullptr;
    StringGrid* MinorsTable = nullptr; // one row: Δ1 … Δn of E − A
    QLabel* MinorsLine = nullptr;
    QLabel* FullCostsSignLine = nullptr;
    QLabel* FrobeniusLine = nullptr;            // the polynomial, the bracket and λ*
    StringGrid* FrobeniusVectorTable = nullptr; // one row: v
    QLabel* SeriesLine = nullptr;

protected:
    void Fill() override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
};

} // namespace balance::ui
