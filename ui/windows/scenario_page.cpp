/*
 * Answers two questions against the solved table: the gross output for a new final product, and
 * the final product for a given gross output. Each row's handler stores its result in scenario_ or
 * reverse_ and records the request in Asked(); Fill then writes both tables from these members.
 * StartRows returns both to the solved figures and clears the requests.
 */
#include "scenario_page.h"

#include "fault_report.h"
#include "number_row.h"
#include "string_grid.h"

#include <QLabel>
#include <QRadioButton>

namespace balance::ui {

ScenarioPage::ScenarioPage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Задайте новый конечный продукт — валовой продукт X′ = SY′ "
                            "пересчитается при каждом изменении"));
    RadioButton1 = new QRadioButton(QStringLiteral("Новый конечный продукт Y′"));
    RadioButton2 = new QRadioButton(QStringLiteral("Изменение конечного продукта, %"));
    // Checked before the signal is connected, so the handler does not run while Row2 and the
    // tables are still to be created.
    RadioButton1->setChecked(true);
    AddPart(RadioButton1);
    AddPart(RadioButton2);
    Row1 = new NumberRow(nullptr);
    AddPart(Row1);
    StringGrid1 = AddTable();
    AddLabel(QStringLiteral("Обратная задача: задайте валовой продукт X′ — конечный продукт "
                            "Y′ = (E − A)X′"));
    Row2 = new NumberRow(nullptr);
    AddPart(Row2);
    StringGrid2 = AddTable();
    // The signal comes both when the button is checked and when it is unchecked, so this one
    // connection serves a switch in either direction.
    connect(RadioButton1, &QRadioButton::toggled, this,
            [this] { RunHandler([this] { RadioButton1Toggled(); }); });
    Row1->OnChange = [this] { Row1Change(); };
    Row2->OnChange = [this] { Row2Change(); };
}

void ScenarioPage::StartRows() {
    const BalanceSolution& solution = Book().solution;
    const bool percent = RadioButton2->isChecked();
    // In percent mode the vector is value-initialised: 3 sectors start as 0, 0, 0. Either way the
    // figures mean an unchanged Y, which is why the scenario below is solved from solution.y in
    // both modes.
    Row1->Start(percent ? QStringLiteral("ΔY, %") : QStringLiteral("Y′"), Book().headings,
                percent ? std::vector<double>(solution.y.size()) : solution.y);
    scenario_ = SolveScenario(solution, solution.y);
    Row2->Start(QStringLiteral("X′"), Book().headings, solution.jordan.x);
    reverse_ = FinalProductForGrossOutput(solution, solution.jordan.x);
    Asked().finalProduct.reset();
    Asked().grossOutput.reset();
}

void ScenarioPage::Fill() {
    const int n = int(Book().headings.size());
    StringGrid1->setColCount(n);
    StringGrid1->setRows(4);
    StringGrid1->setHorizontalHeaderLabels(Book().headings);
    StringGrid1->setVerticalHeaderLabels({QStringLiteral("Y′"), QStringLiteral("X′"),
                                          QStringLiteral("ΔX"), QStringLiteral("ΔX, %")});
    SetRow(StringGrid1, 0, scenario_.finalProduct);
    SetRow(StringGrid1, 1, scenario_.grossOutput);
    SetRow(StringGrid1, 2, scenario_.change);
    // A sector's percentage may be absent, which SetRow's plain numbers cannot express, so this
    // row is written cell by cell with a dash for an empty value.
    for (std::size_t i = 0; i < scenario_.changePercent.size(); ++i) {
        const std::optional<double>& percent = scenario_.changePercent[i];
        StringGrid1->setCell(int(i), 3, percent ? Shown(*percent) : QStringLiteral("—"));
    }
    StringGrid2->setColCount(n);
    StringGrid2->setRows(1);
    StringGrid2->setHorizontalHeaderLabels(Book().headings);
    StringGrid2->setVerticalHeaderLabels({QStringLiteral("Y′")});
    SetRow(StringGrid2, 0, reverse_);
}

// The row starts again from Y, or from no change at all.
void ScenarioPage::RadioButton1Toggled() {
    // This restarts the X′ row as well, and clears both recorded requests.
    StartRows();
    Fill();
}

// The row's figures as Y′: as they stand, or as changes of Y in percent.
void ScenarioPage::Row1Change() {
    if (Row1->ReadInto([this](const std::vector<double>& figures) {
            const BalanceSolution& solution = Book().solution;
            scenario_ = SolveScenario(solution, RadioButton1->isChecked()
                                                    ? figures
                                                    : FinalProductForChange(solution, figures));
            // Taken from the scenario and not from the figures, which may be percentages: the
            // request is kept as Y′ in either mode.
            Asked().finalProduct = scenario_.finalProduct;
        }))
        Fill();
}

// Independent of the first row: scenario_ stays as it is, although Fill writes both tables again.
void ScenarioPage::Row2Change() {
    if (Row2->ReadInto([this](const std::vector<double>& grossOutput) {
            reverse_ = FinalProductForGrossOutput(Book().solution, grossOutput);
            Asked().grossOutput = grossOutput;
        }))
        Fill();
}

} // namespace balance::ui
