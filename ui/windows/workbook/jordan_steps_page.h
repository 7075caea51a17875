#pragma once
// "Решение по шагам": how E − A is inverted by Jordan elimination — E − A, the
// working matrix after each step with that step's pivot marked, det(E − A) as
// the product of the pivots, S, the check (E − A)S = E, and X = SY written out
// for the first sector. Beside it the second road, by the algebraic
// complements: det(E − A) by expansion, the minors M_ij (for n ≤ 3 each one's
// determinant written out), the cofactors C_ij = (−1)^(i+j) M_ij and
// S = Cᵀ / det(E − A), checked against Jordan's S.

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
    QLabel* DeterminantLine;          // det(E − A)
    StringGrid* InverseTable;         // S
    QLabel* CheckLine;                // the check
    QLabel* FirstOutputLine;          // X = SY for the first sector
    QLabel* CofactorDeterminantLine;  // det(E − A) by expansion along the first row
    StringGrid* MinorsTable;          // M_ij
    QLabel* MinorsWorkLine;           // for n ≤ 3 each M_ij written out; empty otherwise
    StringGrid* CofactorsTable;       // C_ij
    StringGrid* CofactorInverseTable; // S = Cᵀ / det(E − A)
    QLabel* CofactorCheckLine;        // against Jordan's S

protected:
    void Fill() override;

private:
    void FillStep(std::size_t k);
    void FillCofactors();
    // "M_12 = m_21·m_33 − m_23·m_31 = …" for a minor of order 2 (n = 3), or
    // "M_12 = m_21 = …" (n = 2).
    QString MinorWork(std::size_t i, std::size_t j) const;
};

} // namespace balance::ui
