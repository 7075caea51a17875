/*
 * Works two linked questions: which gross outputs answer a new final product, and which final
 * product given gross outputs leave over. StartRows sets both rows to their starting figures and
 * solves for them; the edit handlers solve again for what is typed, and Fill draws only the kept
 * scenario_ and reverse_. The final product row holds either figures or percentages, as the radio
 * buttons say, but the workbook's question is stored as figures in both cases.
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
    FiguresButton = new QRadioButton(QStringLiteral("Новый конечный продукт Y′"));
    PercentButton = new QRadioButton(QStringLiteral("Изменение конечного продукта, %"));
    FiguresButton->setChecked(true);
    AddPart(FiguresButton);
    AddPart(PercentButton);
    FinalProductRow = new NumberRow(nullptr, QStringLiteral("Конечный продукт сценария"));
    AddPart(FinalProductRow);
    ScenarioTable = AddTable(QStringLiteral("Сценарий: Y′, X′, ΔX, ΔX %"));
    AddLabel(QStringLiteral("Обратная задача: задайте валовой продукт X′ — конечный продукт "
                            "Y′ = (E − A)X′"));
    GrossOutputRow = new NumberRow(nullptr, QStringLiteral("Валовой продукт X′ обратной задачи"));
    AddPart(GrossOutputRow);
    ReverseTable = AddTable(QStringLiteral("Обратная задача: конечный продукт Y′"));
    // One connection serves both buttons: radio buttons of one parent exclude each other, so
    // choosing either toggles this one. It is made after setChecked above, so the handler does not
    // run during construction, when there is no workbook to read.
    connect(FiguresButton, &QRadioButton::toggled, this,
            [this] { RunHandler([this] { FiguresButtonToggled(); }); });
    FinalProductRow->OnChange = [this] { FinalProductRowChange(); };
    GrossOutputRow->OnChange = [this] { GrossOutputRowChange(); };
    FinalProductRow->Results = {ScenarioTable};
    GrossOutputRow->Results = {ReverseTable};
}

void ScenarioPage::StartRows() {
    const BalanceSolution& solution = Book().solution;
    const bool percent = PercentButton->isChecked();
    // In percentages the row starts from no change, so a scenario kept in the questions would not
    // match it and is dropped; the solving below then uses Y itself.
    if (percent)
        Asked().finalProduct.reset();
    // The task's own scenario, where it gives one, else Y itself.
    const std::vector<double> finalProduct = Asked().finalProduct.value_or(solution.y);
    // The vector built from a size alone holds zeros, one per sector: the row of "no change".
    FinalProductRow->Start(
        percent ? QStringLiteral("ΔY, %") : QStringLiteral("Y′"), Book().headings,
        percent ? std::vector<double>(solution.y.size()) : finalProduct, percent);
    scenario_ = SolveScenario(solution, finalProduct);
    GrossOutputRow->Start(QStringLiteral("X′"), Book().headings, solution.jordan.x);
    reverse_ = FinalProductForGrossOutput(solution, solution.jordan.x);
    Asked().grossOutput.reset();
}

void ScenarioPage::Fill() {
    const int n = int(Book().headings.size());
    ScenarioTable->setColCount(n);
    ScenarioTable->setRows(4);
    ScenarioTable->setHorizontalHeaderLabels(Book().headings);
    ScenarioTable->setVerticalHeaderLabels({QStringLiteral("Y′"), QStringLiteral("X′"),
                                            QStringLiteral("ΔX"), QStringLiteral("ΔX, %")});
    SetRow(ScenarioTable, 0, scenario_.finalProduct);
    SetRow(ScenarioTable, 1, scenario_.grossOutput);
    SetRow(ScenarioTable, 2, scenario_.change);
    for (std::size_t i = 0; i < scenario_.changePercent.size(); ++i) {
        // A sector without a percentage for its change is shown as a dash rather than a number.
        const std::optional<double>& percent = scenario_.changePercent[i];
        ScenarioTable->setCell(int(i), 3, percent ? Shown(*percent) : QStringLiteral("—"));
    }
    ReverseTable->setColCount(n);
    ReverseTable->setRows(1);
    ReverseTable->setHorizontalHeaderLabels(Book().headings);
    ReverseTable->setVerticalHeaderLabels({QStringLiteral("Y′")});
    SetRow(ReverseTable, 0, reverse_);
}

// The row starts again from Y, or from no change at all.
void ScenarioPage::FiguresButtonToggled() {
    // This has to come before StartRows, which would otherwise take the old scenario as the
    // starting row when the user goes back to figures.
    Asked().finalProduct.reset();
    StartRows();
    AskedChanged();
    Fill();
}

// The row's figures as Y′: as they stand, or as changes of Y in percent.
void ScenarioPage::FinalProductRowChange() {
    if (FinalProductRow->ReadInto([this](const std::vector<double>& figures) {
            const BalanceSolution& solution = Book().solution;
            // The row's mode is asked at each edit, so the same typed 10 is a final product of 10
            // under the first button and a change of 10 percent under the second.
            scenario_ = SolveScenario(solution, FiguresButton->isChecked()
                                                    ? figures
                                                    : FinalProductForChange(solution, figures));
            // Taken from the solved scenario, not from the row, so that a row of percentages also
            // leaves Y′ in figures for the other pages and the report.
            Asked().finalProduct = scenario_.finalProduct;
        })) {
        AskedChanged();
        Fill();
    }
}

void ScenarioPage::GrossOutputRowChange() {
    if (GrossOutputRow->ReadInto([this](const std::vector<double>& grossOutput) {
            reverse_ = FinalProductForGrossOutput(Book().solution, grossOutput);
            Asked().grossOutput = grossOutput;
        }))
        Fill();
}

} // namespace balance::ui
