#pragma once
// "Полные затраты": the full costs S, the indirect costs S − E − A, the output
// multipliers, and how fast the series E + A + A² + … approaches S.

#include "workbook_page.h"

namespace balance::ui {

class FullCostsPage : public WorkbookPage {
public:
    explicit FullCostsPage(QWidget* parent);

    StringGrid* StringGrid1; // S
    StringGrid* StringGrid2; // S − E − A
    StringGrid* StringGrid3; // one row: the multipliers
    StringGrid* StringGrid4; // the series: K, distance
    QLabel* Label5;          // how many terms reach the tolerance

protected:
    void Fill() override;

private:
    QString SeriesSentence() const;
};

} // namespace balance::ui
