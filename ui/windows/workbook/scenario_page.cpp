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
    FinalProductRow = new NumberRow(nullptr);
    AddPart(FinalProductRow);
    ScenarioTable = AddTable();
    AddLabel(QStringLiteral("Обратная задача: задайте валовой продукт X′ — конечный продукт "
                            "Y′ = (E − A)X′"));
    GrossOutputRow = new NumberRow(nullptr);
    AddPart(GrossOutputRow);
    ReverseTable = AddTable();
    connect(FiguresButton, &QRadioButton::toggled, this,
            [this] { RunHandler([this] { FiguresButtonToggled(); }); });
    FinalProductRow->OnChange = [this] { FinalProductRowChange(); };
    GrossOutputRow->OnChange = [this] { GrossOutputRowChange(); };
}

void ScenarioPage::StartRows() {
    const BalanceSolution& solution = Book().solution;
    const bool percent = PercentButton->isChecked();
    FinalProductRow->Start(percent ? QStringLiteral("ΔY, %") : QStringLiteral("Y′"),
                           Book().headings,
                           percent ? std::vector<double>(solution.y.size()) : solution.y);
    scenario_ = SolveScenario(solution, solution.y);
    GrossOutputRow->Start(QStringLiteral("X′"), Book().headings, solution.jordan.x);
    reverse_ = FinalProductForGrossOutput(solution, solution.jordan.x);
    Asked().finalProduct.reset();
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
    StartRows();
    Fill();
}

// The row's figures as Y′: as they stand, or as changes of Y in percent.
void ScenarioPage::FinalProductRowChange() {
    if (FinalProductRow->ReadInto([this](const std::vector<double>& figures) {
            const BalanceSolution& solution = Book().solution;
            scenario_ = SolveScenario(solution, FiguresButton->isChecked()
                                                    ? figures
                                                    : FinalProductForChange(solution, figures));
            Asked().finalProduct = scenario_.finalProduct;
        }))
        Fill();
}

void ScenarioPage::GrossOutputRowChange() {
    if (GrossOutputRow->ReadInto([this](const std::vector<double>& grossOutput) {
            reverse_ = FinalProductForGrossOutput(Book().solution, grossOutput);
            Asked().grossOutput = grossOutput;
        }))
        Fill();
}

} // namespace balance::ui
