#pragma once
// "Сценарий": how the gross outputs answer new final products Y′, given as
// figures or as a change in percent per sector: X′ = SY′, ΔX and ΔX in percent.
// Below it the reverse task: the final products Y′ = (E − A)X′ that given gross
// outputs X′ leave over.

#include "workbook_page.h"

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
    NumberRow* GrossOutputRow; // X′ of the reverse task
    StringGrid* ReverseTable;  // one row: Y′ = (E − A)X′

protected:
    void StartRows() override;
    void Fill() override;

private:
    void FiguresButtonToggled();
    void FinalProductRowChange();
    void GrossOutputRowChange();

    Scenario scenario_;           // of the last good Y′
    std::vector<double> reverse_; // Y′ of the last good X′
};

} // namespace balance::ui
