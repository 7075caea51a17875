/*
 * Lets the user type or open a matrix of trade shares, solves it for the budgets and shows the
 * result with its steps. The cells and the total stay text until "Рассчитать": Entries gathers
 * them, MatrixOf turns the shares into numbers in solved_, and SolveTrade fills solution_. These
 * two members feed Report, from which both the steps view and the saved report are made. An empty
 * solution_ means there is nothing to report, and the report button is enabled only after a
 * solution has been shown.
 */
#include "trade_dialog.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "shown_text.h"
#include "string_grid.h"
#include "table_tasks_report.h"
#include "task_files.h"
#include "workbook_page.h"

#include "number_texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balance::ui {
namespace {

// Given to SectorHeadings for the grids' headings and to ShownText for a wrong total quoted in the
// message. Entries and Report take the names from names_ instead, without this limit.
constexpr int kNameLimit = 40;

} // namespace

// The number of names fixes the size of both grids for the dialog's life: the matrix is n by n and
// the budgets table has n rows. Later code relies on this when it uses a grid row as an index into
// names_ and into the solution's vectors.
TradeDialog::TradeDialog(QWidget* parent, const QStringList& names, const TradeEntries& entries)
    : TableTaskDialog(parent, Sentence(report::words::kTradeTitle)), Caption(MakeLabel(this)),
      MatrixGrid(MakeTable(this, Sentence(report::words::kTradeMatrix), true)),
      TotalEdit(new QLineEdit(this)),
      SolveButton(new QPushButton(QStringLiteral("Рассчитать"), this)),
      OpenButton(new QPushButton(QStringLiteral("Открыть…"), this)),
      SaveButton(new QPushButton(QStringLiteral("Сохранить…"), this)),
      SaveReportButton(new QPushButton(QStringLiteral("Сохранить отчёт…"), this)),
      ProblemLine(MakeProblemLine()),
      BudgetsGrid(MakeTable(this, Sentence(report::words::kBudgets))),
      StepsView(MakeStepsView(QStringLiteral("Шаги метода Жордана"))), Buttons(MakeCloseButtons()),
      names_(names) {
    Caption->setText(QStringLiteral(
        "a_ij — доля бюджета страны j (столбец), которую она тратит на товары страны i "
        "(строка); сумма каждого столбца равна 1. «Рассчитать» находит бюджеты X из "
        "(A − E)X = 0."));
    TotalEdit->setAccessibleName(QStringLiteral("Сумма бюджетов"));
    SaveReportButton->setEnabled(false);
    SolveButton->setDefault(true);

    const int n = int(names.size());
    const QStringList headings = SectorHeadings(names, kNameLimit);
    MatrixGrid->setColCount(n);
    MatrixGrid->setRows(n);
    MatrixGrid->setHorizontalHeaderLabels(headings);
    MatrixGrid->setVerticalHeaderLabels(headings);
    const QStringList results{Sentence(report::words::kBudget), Sentence(report::words::kEarnings),
                              Sentence(report::words::kTrade)};
    BudgetsGrid->setColCount(int(results.size()));
    BudgetsGrid->setRows(n);
    BudgetsGrid->setHorizontalHeaderLabels(results);
    BudgetsGrid->setVerticalHeaderLabels(headings);
    for (int k = 0; k < n; ++k) {
        for (StringGrid* grid : {MatrixGrid, BudgetsGrid})
            grid->setRowHeading(k, headings[k]);
        MatrixGrid->setColumnHeading(k, headings[k]);
    }
    for (int k = 0; k < int(results.size()); ++k)
        BudgetsGrid->setColumnHeading(k, results[k]);
    MatrixGrid->setCurrentCell(0, 0);
    // Entries kept from a table with another number of sectors do not fit this grid, so their
    // matrix is dropped. Their total is still taken over below.
    if (entries.matrix.countryCount() == n)
        Fill(entries.matrix);
    // With no total kept, the budgets are found for a sum of 1, that is, as shares of the whole.
    TotalEdit->setText(entries.total.isEmpty() ? QStringLiteral("1") : entries.total);

    OnClick(SolveButton, [this] { SolveButtonClick(); });
    OnClick(OpenButton, [this] { OpenButtonClick(); });
    OnClick(SaveButton, [this] { SaveButtonClick(); });
    OnClick(SaveReportButton, [this] { SaveReportButtonClick(); });

    auto* total = new QFormLayout;
    total->addRow(QStringLiteral("Сумма бюджетов:"), TotalEdit);
    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {SolveButton, OpenButton, SaveButton, SaveReportButton})
        commands->addWidget(button);
    commands->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(Caption);
    column->addWidget(MatrixGrid);
    column->addLayout(total);
    column->addLayout(commands);
    column->addWidget(ProblemLine);
    column->addWidget(BudgetsGrid);
    column->addWidget(StepsView);
    column->addWidget(Buttons);
}

// Takes the cells as trimmed text without reading them as numbers, so an unfinished or wrong
// matrix can also be kept for the next opening or handed to the file writer.
TradeEntries TradeDialog::Entries() const {
    TradeEntries entries{{}, TotalEdit->text()};
    for (int row = 0; row < MatrixGrid->rowCount(); ++row) {
        entries.matrix.names.push_back(names_[row].toStdString());
        entries.matrix.rows.emplace_back();
        for (int col = 0; col < MatrixGrid->colCount(); ++col)
            entries.matrix.rows.back().push_back(
                MatrixGrid->cell(col, row).trimmed().toStdString());
    }
    return entries;
}

// Copies the texts into the cells, column first in setCell but row first in the table. The matrix
// must have as many countries as the grid has rows; both callers compare the counts before the
// call.
void TradeDialog::Fill(const TradeTable& matrix) {
    for (int row = 0; row < matrix.countryCount(); ++row)
        for (int col = 0; col < matrix.countryCount(); ++col)
            MatrixGrid->setCell(
                col, row, QString::fromStdString(matrix.rows[std::size_t(row)][std::size_t(col)]));
}

// Needs solution_ to be set, as it is dereferenced here. It uses solved_ and not the cells, so a
// report saved after the user edits or opens another matrix still shows the matrix that the
// budgets belong to.
report::Document TradeDialog::Report() const {
    std::vector<std::string> countries;
    for (const QString& name : names_)
        countries.push_back(name.toStdString());
    return report::TradeReport(countries, solved_, *solution_, {kReportDigits, DecimalSeparator()});
}

void TradeDialog::SolveButtonClick() {
    const TradeEntries entries = Entries();
    // The old solution goes before anything can throw. After a refused total or matrix the report
    // button is therefore off and solution_ is empty, even if solved_ has already taken the new
    // matrix.
    solution_.reset();
    SaveReportButton->setEnabled(false);
    try {
        const std::optional<FloatReading> total =
            TryStrToFloat(entries.total.trimmed().toStdString(), DecimalSeparator());
        // A number too large to be held is refused with the same message as a text that is no
        // number.
        if (!total || total->tooLarge)
            throw TradeError("Сумма бюджетов «" +
                             ShownText(entries.total, kNameLimit).toStdString() + "» — не число");
        solved_ = MatrixOf(entries.matrix, DecimalSeparator());
        solution_ = SolveTrade(solved_, total->value);
    } catch (const std::runtime_error& error) { // TaskFileError, TradeError
        ProblemLine->setText(QString::fromStdString(error.what()));
        ProblemLine->show();
        return;
    }
    ProblemLine->hide();
    const TradeSolution& trade = *solution_;
    // Rounds to the decimals that Report uses, so that the table and the steps below it agree: one
    // third shows 3 decimals in both.
    const auto shown = [](double value) {
        return QString::fromStdString(RoundForDisplay(value, kReportDigits, DecimalSeparator()));
    };
    // Row i of the table, entry i of each vector of the solution and names_[i] are the same
    // country.
    for (int i = 0; i < MatrixGrid->rowCount(); ++i) {
        const auto k = std::size_t(i);
        BudgetsGrid->setCell(0, i, shown(trade.budgets[k]));
        BudgetsGrid->setCell(1, i, shown(trade.earnings[k]));
        BudgetsGrid->setCell(2, i,
                             Sentence(trade.withoutDeficit[k] ? report::words::kWithoutDeficit
                                                              : report::words::kWithDeficit));
    }
    BudgetsGrid->resizeColumnsToContents();
    BudgetsGrid->updateGeometry();
    layout()->activate(); // the grid as wide as its texts now, not at the next event

    // The elimination and the budgets' shares, as the report words them.
    StepsView->setPlainText(StepsText(Report(), [](const std::string& heading) {
        // Only the end of the heading is compared, so a section is found whatever stands before
        // these words.
        return heading.ends_with(report::words::kTradeJordan);
    }));
    // Enabled last, once solution_ and solved_ belong together and the result is on show.
    SaveReportButton->setEnabled(true);
}

void TradeDialog::OpenButtonClick() {
    OpenTableFile(this, QStringLiteral("Открыть матрицу торговли"),
                  QStringLiteral("Матрица не открыта"), [this](const std::string& bytes) {
                      const TradeTable matrix = ReadTradeFile(bytes, DecimalSeparator());
                      // Checked before Fill, so a refused file leaves the cells as they were: a
                      // matrix of 4 countries is not put into a grid of 3. The exception goes to
                      // OpenTableFile, which shows the message.
                      if (matrix.countryCount() != int(names_.size()))
                          throw TaskFileError("в матрице " + std::to_string(matrix.countryCount()) +
                                              " стран, а в таблице " +
                                              std::to_string(names_.size()) + " отраслей");
                      Fill(matrix);
                  });
}

void TradeDialog::SaveButtonClick() {
    // Saves what the cells hold now, whether or not it has been solved.
    SaveTableFile(this, QStringLiteral("Сохранить матрицу торговли"),
                  QStringLiteral("Матрица не сохранена"),
                  [this] { return WriteTradeFile(Entries().matrix); });
}

void TradeDialog::SaveReportButtonClick() {
    if (solution_)
        SaveDocument(this, Report(), QString::fromStdString(report::kTradeTitle));
}

} // namespace balance::ui
