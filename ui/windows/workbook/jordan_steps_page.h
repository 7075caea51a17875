#pragma once
// "Решение по шагам": how E − A is inverted by Jordan elimination — E − A, the
// working matrix after each step with that step's pivot marked, det(E − A) as
// the product of the pivots, S, the check (E − A)S = E, and X = SY written out
// for the first sector.

#include "workbook_page.h"

#include <array>

namespace balance::ui {

class JordanStepsPage : public WorkbookPage {
public:
    explicit JordanStepsPage(QWidget* parent);

    StringGrid* UnitMinusATable; // E − A
    // Step k: its caption and the matrix after it; those beyond the sectors hidden.
    QLabel* StepRuleLine; // the rule of a step, above the steps
    std::array<QLabel*, kMaxSectors> StepLabels;
    std::array<StringGrid*, kMaxSectors> StepGrids;
    QLabel* DeterminantLine;  // det(E − A)
    StringGrid* InverseTable; // S
    QLabel* CheckLine;        // the check
    QLabel* FirstOutputLine;  // X = SY for the first sector

protected:
    void Fill() override;

private:
    void FillStep(std::size_t k);
};

} // namespace balance::ui
