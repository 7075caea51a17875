/*
 * Answers three separate questions about the worked solution: gross output for a new final
 * product, gross output for changed coefficients, and final product for a given gross output.
 * Their last good answers are kept in scenario_, changed_ and reverse_, and Fill only prints
 * these, so StartRows has to compute them before the first Fill. After an edit a handler solves
 * first and stores afterwards, so input that cannot be read or solved leaves the earlier answer on
 * the page. The questions in Asked() carry the accepted input on to other pages and back into
 * StartRows.
 */
#include "scenario_page.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "number_row.h"
#include "string_grid.h"

#include "number_texts.h"

#include <QLabel>
#include <QRadioButton>

namespace balance::ui {
namespace {

// Names the matrix the fault is about, since the fault's own text does not know that it came from
// the changed coefficients.
QString Singular(const ArithmeticFault& fault) {
    return QStringLiteral("E − A′: ") + QString::fromStdString(fault.what());
}

} // namespace

ScenarioPage::ScenarioPage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Задайте новый конечный продукт — валовой продукт X′ = SY′ "
                            "пересчитается при каждом изменении"));
    FiguresButton = new QRadioButton(QStringLiteral("Новый конечный продукт Y′"));
    PercentButton = new QRadioButton(QStringLiteral("Изменение конечного продукта, %"));
    // Checked before the toggled signal is connected below, so building the page does not run a
    // handler that needs a workbook.
    FiguresButton->setChecked(true);
    AddPart(FiguresButton);
    AddPart(PercentButton);
    FinalProductRow = new NumberRow(nullptr, QStringLiteral("Конечный продукт сценария"));
    AddPart(FinalProductRow);
    ScenarioTable = AddTable(QStringLiteral("Сценарий: Y′, X′, ΔX, ΔX %"));
    AddLabel(QStringLiteral("Изменённые коэффициенты прямых затрат: строка i, столбец j и новое "
                            "значение a_ij — валовой продукт X′ = (E − A′)⁻¹Y"));
    CoefficientsGrid = MakeTable(widget(), QStringLiteral("Изменённые коэффициенты"), true);
    AddPart(CoefficientsGrid);
    CoefficientsGrid->setColCount(3);
    CoefficientsGrid->setRows(kSectorCapacity);
    CoefficientsGrid->setHorizontalHeaderLabels(
        {QStringLiteral("i"), QStringLiteral("j"), QStringLiteral("a′_ij")});
    CoefficientsProblemLine = AddLabel();
    CoefficientsTable = AddTable(QStringLiteral("Изменённые коэффициенты: X′, ΔX"));
    AddLabel(QStringLiteral("Обратная задача: задайте валовой продукт X′ — конечный продукт "
                            "Y′ = (E − A)X′"));
    GrossOutputRow = new NumberRow(nullptr, QStringLiteral("Валовой продукт X′ обратной задачи"));
    AddPart(GrossOutputRow);
    ReverseTable = AddTable(QStringLiteral("Обратная задача: конечный продукт Y′"));
    // The two radio buttons exclude each other, so this one toggles on a switch in either
    // direction and a single connection covers both.
    connect(FiguresButton, &QRadioButton::toggled, this,
            [this] { RunHandler([this] { FiguresButtonToggled(); }); });
    FinalProductRow->OnChange = [this] { FinalProductRowChange(); };
    GrossOutputRow->OnChange = [this] { GrossOutputRowChange(); };
    connect(CoefficientsGrid, &QTableWidget::itemChanged, this,
            [this] { RunHandler([this] { CoefficientsGridChange(); }); });
    FinalProductRow->Results = {ScenarioTable};
    GrossOutputRow->Results = {ReverseTable};
}

void ScenarioPage::StartRows() {
    const BalanceSolution& solution = Book().solution;
    const bool percent = PercentButton->isChecked();
    // A percent row starts from zero change, which means Y itself, so an earlier Y′ must not be
    // picked up by value_or below.
    if (percent)
        Asked().finalProduct.reset();
    // The task's own scenario, where it gives one, else Y itself.
    const std::vector<double> finalProduct = Asked().finalProduct.value_or(solution.y);
    // In percent mode the row starts with one 0 per sector, in figures mode with Y′. Either way
    // scenario_ below is solved for the final product that the row stands for.
    FinalProductRow->Start(
        percent ? QStringLiteral("ΔY, %") : QStringLiteral("Y′"), Book().headings,
        percent ? std::vector<double>(solution.y.size()) : finalProduct, percent);
    scenario_ = SolveScenario(solution, finalProduct);
    GrossOutputRow->Start(QStringLiteral("X′"), Book().headings, solution.jordan.x);
    // The reverse task starts from the solution's own X, so its first answer is Y again, within
    // rounding. Unlike the other two questions it is not restored from Asked().
    reverse_ = FinalProductForGrossOutput(solution, solution.jordan.x);
    Asked().grossOutput.reset();
    // The task's own changed coefficients, where it has them for this table.
    const std::vector<CoefficientChange>& changes = Asked().coefficients;
    // Filling the grid would otherwise run CoefficientsGridChange cell by cell on half-written
    // rows. That handler also assigns to Asked().coefficients, the very list that changes refers
    // to here.
    const QSignalBlocker quiet(CoefficientsGrid);
    for (int row = 0; row < CoefficientsGrid->rowCount(); ++row) {
        const bool given = std::size_t(row) < changes.size();
        const CoefficientChange change = given ? changes[std::size_t(row)] : CoefficientChange{};
        // Sectors are stored from 0 and shown from 1, so row 0 and column 2 appear as 1 and 3.
        // Grid rows past the end of the list are emptied, which removes texts left from another
        // table.
        CoefficientsGrid->setCell(0, row, given ? QString::number(change.row + 1) : QString());
        CoefficientsGrid->setCell(1, row, given ? QString::number(change.column + 1) : QString());
        CoefficientsGrid->setCell(2, row, given ? FullNumber(change.value) : QString());
    }
    CoefficientsProblemLine->clear();
    CoefficientsTable->setEnabled(true);
    // Emptied before solving, so that after a fault no answer for a previous table remains and
    // Fill hides the coefficients table.
    changed_.reset();
    try {
        if (!changes.empty())
            changed_ = SolveCoefficientChange(solution, changes);
    } catch (const ArithmeticFault& error) {
        ShowCoefficientsProblem(Singular(error));
    }
}

// Leaves changed_ alone: the table is greyed but keeps showing whatever answer is still held.
void ScenarioPage::ShowCoefficientsProblem(const QString& problem) {
    CoefficientsProblemLine->setText(problem);
    CoefficientsTable->setEnabled(false);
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
        // A sector with no percentage to give has an empty optional here and gets a dash.
        ScenarioTable->setCell(int(i), 3, percent ? Shown(*percent) : QStringLiteral("—"));
    }
    // With no accepted changes there is nothing to compare, so the table is hidden instead of
    // being shown empty.
    CoefficientsTable->setVisible(changed_.has_value());
    if (changed_) {
        CoefficientsTable->setColCount(n);
        CoefficientsTable->setRows(2);
        CoefficientsTable->setHorizontalHeaderLabels(Book().headings);
        CoefficientsTable->setVerticalHeaderLabels({QStringLiteral("X′"), QStringLiteral("ΔX")});
        SetRow(CoefficientsTable, 0, changed_->x);
        SetRow(CoefficientsTable, 1, changed_->change);
    }
    ReverseTable->setColCount(n);
    ReverseTable->setRows(1);
    ReverseTable->setHorizontalHeaderLabels(Book().headings);
    ReverseTable->setVerticalHeaderLabels({QStringLiteral("Y′")});
    SetRow(ReverseTable, 0, reverse_);
}

// The row starts again from Y, or from no change at all.
void ScenarioPage::FiguresButtonToggled() {
    // Cleared first, because StartRows would otherwise open the figures row with the Y′ last
    // accepted in percent. StartRows serves the whole page, so the reverse row returns to X too
    // and the coefficient rows are written again from the accepted changes.
    Asked().finalProduct.reset();
    StartRows();
    AskedChanged();
    Fill();
}

// The row's figures as Y′: as they stand, or as changes of Y in percent.
void ScenarioPage::FinalProductRowChange() {
    if (FinalProductRow->ReadInto([this](const std::vector<double>& figures) {
            const BalanceSolution& solution = Book().solution;
            // Percentages are turned into figures before solving: a Y of 200 with a change of 10
            // becomes 220.
            scenario_ = SolveScenario(solution, FiguresButton->isChecked()
                                                    ? figures
                                                    : FinalProductForChange(solution, figures));
            // The question keeps Y′ as figures in both modes, so its readers need not know which
            // button is checked. It is set after the solve, so figures that make the solve throw
            // are not recorded.
            Asked().finalProduct = scenario_.finalProduct;
        })) {
        AskedChanged();
        Fill();
    }
}

// The rows' changes, each row read whole or left empty; the first that cannot
// be read, or an E − A′ that cannot be inverted, is named and the last good
// figures stay, greyed.
void ScenarioPage::CoefficientsGridChange() {
    // Reads the whole grid again on each edit, as one changed cell can complete or break a row.
    // The new list is built aside, and both changed_ and the question are replaced only when every
    // row has been read and the system solved.
    const int n = int(Book().headings.size());
    std::vector<CoefficientChange> changes;
    try {
        for (int row = 0; row < CoefficientsGrid->rowCount(); ++row) {
            const QString i = CoefficientsGrid->cell(0, row).trimmed();
            const QString j = CoefficientsGrid->cell(1, row).trimmed();
            const QString value = CoefficientsGrid->cell(2, row).trimmed();
            // Only a row with all three cells blank is skipped. One filled in part goes on to the
            // reader, so a row still being typed can be reported as a problem.
            if (i.isEmpty() && j.isEmpty() && value.isEmpty())
                continue;
            changes = Overlaid(std::move(changes),
                               {ReadCoefficientChange(i.toStdString(), j.toStdString(),
                                                      value.toStdString(), n, DecimalSeparator())});
        }
        // Stays empty when all rows are blank. That is a valid result: it clears changed_, empties
        // the question and makes Fill hide the table.
        std::optional<ChangedCoefficients> changed;
        if (!changes.empty())
            changed = SolveCoefficientChange(Book().solution, changes);
        changed_ = changed;
    } catch (const InputError& error) {
        ShowCoefficientsProblem(QString::fromStdString(error.what()) +
                                QStringLiteral("; показан расчет по последним верным числам."));
        // Returning here leaves Asked().coefficients at the last accepted list, which is also what
        // StartRows would write back into the grid.
        return;
    } catch (const ArithmeticFault& error) {
        ShowCoefficientsProblem(Singular(error));
        return;
    }
    // Reached only after a good read and solve, so this undoes what ShowCoefficientsProblem did on
    // an earlier edit.
    CoefficientsProblemLine->clear();
    CoefficientsTable->setEnabled(true);
    Asked().coefficients = changes;
    AskedChanged();
    Fill();
}

void ScenarioPage::GrossOutputRowChange() {
    if (GrossOutputRow->ReadInto([this](const std::vector<double>& grossOutput) {
            // Solved before the figures are stored as the question, so a failed solve leaves the
            // stored one as it was.
            reverse_ = FinalProductForGrossOutput(Book().solution, grossOutput);
            Asked().grossOutput = grossOutput;
        }))
        Fill();
}

} // namespace balance::ui
