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

    QRadioButton* RadioButton1; // the row holds Y′
    QRadioButton* RadioButton2; // the row holds the change of Y in percent
    NumberRow* Row1;
    StringGrid* StringGrid1; // rows Y′, X′, ΔX, ΔX %; columns: the sectors
    NumberRow* Row2;         // X′ of the reverse task
    StringGrid* StringGrid2; // one row: Y′ = (E − A)X′

protected:
    void StartRows() override;
    void Fill() override;

private:
    void RadioButton1Toggled();
    void Row1Change();
    void Row2Change();

    Scenario scenario_;           // of the last good Y′
    std::vector<double> reverse_; // Y′ of the last good X′
};

} // namespace balance::ui
