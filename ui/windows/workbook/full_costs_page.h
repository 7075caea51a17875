#pragma once
// "Полные затраты": the full costs S, the indirect costs S − E − A, the output
// multipliers, and how fast the series E + A + A² + … approaches S.

#include "workbook_page.h"

namespace balance::ui {

class FullCostsPage : public WorkbookPage {
public:
    explicit FullCostsPage(QWidget* parent);

    StringGrid* FullCostsTable;     // S
    StringGrid* IndirectCostsTable; // S − E − A
    StringGrid* MultipliersTable;   // one row: the multipliers
    StringGrid* SeriesTable;        // the series: K, distance
    QLabel* SeriesLine;             // how many terms reach the tolerance

protected:
    void Fill() override;
};

} // namespace balance::ui
