#pragma once
// "Сценарий": how the gross outputs answer new final products Y′, given as
// figures or as a change in percent per sector: X′ = SY′, ΔX and ΔX in percent.
// Below it changed coefficients: rows of i, j and a new a_ij, X′ = (E − A′)⁻¹Y
// and ΔX; and the reverse task: the final products Y′ = (E − A)X′ that given
// gross outputs X′ leave over.

#include "workbook_page.h"

#include "coefficient_change.h"

#include <optional>

class QRadioButton;

namespace balance::ui {

class NumberRow;

class ScenarioPage : public WorkbookPage {
public:
    explicit ScenarioPage(QWidget* parent);

    QRadioButton* FiguresButton; // the row holds Y′
    QRadioButton* PercentButton; // the row holds the change of Y in percent
    NumberRow* FinalProductRow;
    StringGrid* ScenarioTable; // rows Y′, X′, ΔX, ΔX %; columns: the sectors
    // Rows of i, j (from 1) and the new a_ij; a row left empty changes nothing.
    StringGrid* CoefficientsGrid;
    QLabel* CoefficientsProblemLine; // the first row that cannot be read
    StringGrid* CoefficientsTable;   // rows X′, ΔX; columns: the sectors
    NumberRow* GrossOutputRow;       // X′ of the reverse task
    StringGrid* ReverseTable;        // one row: Y′ = (E − A)X′

protected:
    void StartRows() override;
    void Fill() override;

private:
    void FiguresButtonToggled();
    void FinalProductRowChange();
    void GrossOutputRowChange();
    void CoefficientsGridChange();
    void ShowCoefficientsProblem(const QString& problem);

    Scenario scenario_;                          // of the last good Y′
    std::vector<double> reverse_;                // Y′ of the last good X′
    std::optional<ChangedCoefficients> changed_; // of the last good rows, while any
};

} // namespace balance::ui
