/*
 * Checks the user's answers against the solution of the current book, one grid per quantity. Any
 * edit of a cell runs Fill, which reads all grids through TypedAnswers, has CheckAnswers judge the
 * numbers, and then marks every cell and writes the count and the slips found. Answers from a file
 * are first written into the cells by SetAnswers and then take the same path. Code that changes
 * cells itself blocks the grid's signals, since itemChanged would start Fill again.
 */
#include "check_page.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "grid_cell_delegate.h"
#include "string_grid.h"
#include "task_files.h"

#include "answer_check.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace balance::ui {
namespace {

// Mark takes 0 for "no colour". qRgb sets full opacity, so none of these values can be 0.
constexpr QRgb kRightColour = qRgb(198, 239, 206);
constexpr QRgb kWrongColour = qRgb(255, 199, 206);
constexpr QRgb kNoNumberColour = qRgb(255, 235, 156);

// Together with IsSingle this settles a grid's shape: n by n for a matrix, one cell for a single
// number, otherwise one row of n. For 3 sectors that is 9, 1 or 3 cells.
bool IsMatrix(Quantity quantity) {
    return quantity == Quantity::FullCosts || quantity == Quantity::Flows;
}

bool IsSingle(Quantity quantity) {
    return quantity == Quantity::Determinant || quantity == Quantity::FrobeniusNumber;
}

// The cell of a value's index: (column, row).
QPoint CellOf(const GivenValue& value) {
    if (value.index.empty())
        return {0, 0};
    if (value.index.size() == 1)
        return {value.index[0], 0};
    return {value.index[1], value.index[0]};
}

// The user's separator as "." for the reading of a number.
std::string WithPoint(const QString& text) {
    // Only the user's separator is replaced, so a point typed by hand stays valid: with a comma as
    // the separator, both "0,5" and "0.5" become "0.5".
    QString point = text.trimmed();
    point.replace(QString::fromUcs4(std::u32string(1, DecimalSeparator()).data(), 1),
                  QStringLiteral("."));
    return point.toStdString();
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

} // namespace

CheckPage::CheckPage(QWidget* parent) : WorkbookPage(parent) {
    AddLabel(QStringLiteral("Впишите свои ответы — каждое число проверяется сразу: оно верно, "
                            "если равно точному значению, округлённому до тех же знаков после "
                            "запятой. Или загрузите их из файла: по строке на величину, ключ "
                            "(X, S1 … Sn, x1 … xn, Z, det, p, lambda, M) и значения через "
                            "табуляцию или «;»."));
    LoadAnswersButton = new QPushButton(QStringLiteral("Загрузить ответы…"));
    LoadAnswersButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AddPart(LoadAnswersButton);
    GrossOutputTable = AddAnswerGrid(QStringLiteral("Валовой продукт X"), Quantity::GrossOutput);
    FullCostsTable =
        AddAnswerGrid(QStringLiteral("Матрица полных затрат S = (E − A)^−1"), Quantity::FullCosts);
    FlowsTable =
        AddAnswerGrid(QStringLiteral("Межотраслевые потоки x_ij = a_ij · x_j"), Quantity::Flows);
    NetProductTable = AddAnswerGrid(QStringLiteral("Условно чистая продукция Z"),
                                    Quantity::ConditionallyNetProduct);
    DeterminantTable =
        AddAnswerGrid(QStringLiteral("Определитель det(E − A)"), Quantity::Determinant);
    PricesTable = AddAnswerGrid(QStringLiteral("Цены p = Sᵀv"), Quantity::Prices);
    MinorsTable = AddAnswerGrid(QStringLiteral("Главные миноры E − A порядков 1 … n"),
                                Quantity::LeadingMinors);
    FrobeniusNumberTable =
        AddAnswerGrid(QStringLiteral("Число Фробениуса λ* матрицы A"), Quantity::FrobeniusNumber);
    CountLine = AddLabel();
    SlipsLine = AddLabel();
    connect(LoadAnswersButton, &QPushButton::clicked, this,
            [this] { RunHandler([this] { LoadAnswersButtonClick(); }); });
}

// Adds the caption and an editable grid, and records the grid with its quantity in grids_, where
// the later steps find it. The hints start empty and get their size in Fill.
StringGrid* CheckPage::AddAnswerGrid(const QString& caption, Quantity quantity) {
    AddLabel(caption);
    StringGrid* grid = MakeTable(widget(), caption, true);
    AddPart(grid);
    grids_.push_back({quantity, grid, {}});
    // The handler keeps the position and not a reference, because grids_ grows with the next grid
    // and may move its elements.
    const std::size_t k = grids_.size() - 1;
    grid->OnCellHint = [this, k](int col, int row) {
        const AnswerGrid& answers = grids_[k];
        // Hints lie row by row: with 3 columns, column 1 of row 2 is entry 2 · 3 + 1 = 7. The
        // bound matters before the first Fill, when there are no hints yet.
        const auto at = std::size_t(row * answers.grid->colCount() + col);
        return at < answers.hints.size() ? answers.hints[at] : QString();
    };
    connect(grid, &QTableWidget::itemChanged, this,
            [this] { RunHandler([this] { GridChange(); }); });
    return grid;
}

// Gives each grid the shape and headings for the book's sectors and empties its cells, so answers
// typed before are lost. Fill is not run here.
void CheckPage::StartRows() {
    const int n = int(Book().headings.size());
    for (AnswerGrid& answers : grids_) {
        // Without this, each cell emptied below would start a check of grids that are only partly
        // set up.
        const QSignalBlocker quiet(answers.grid);
        const int cols = IsSingle(answers.quantity) ? 1 : n;
        const int rows = IsMatrix(answers.quantity) ? n : 1;
        answers.grid->setColCount(cols);
        answers.grid->setRows(rows);
        // Room in every cell for a number and its mark, however short the
        // sector names above it.
        answers.grid->horizontalHeader()->setMinimumSectionSize(
            answers.grid->fontMetrics().horizontalAdvance(QStringLiteral("−1234,5678 ✓")));
        if (answers.quantity == Quantity::Determinant) {
            answers.grid->setHorizontalHeaderLabels({QStringLiteral("det")});
        } else if (answers.quantity == Quantity::FrobeniusNumber) {
            answers.grid->setHorizontalHeaderLabels({QStringLiteral("λ*")});
        } else if (answers.quantity == Quantity::LeadingMinors) {
            QStringList orders;
            for (int k = 1; k <= n; ++k)
                orders << QStringLiteral("Δ%1").arg(k);
            answers.grid->setHorizontalHeaderLabels(orders);
        } else {
            answers.grid->setHorizontalHeaderLabels(Book().headings);
        }
        const QString key = Text(std::string(KeyOf(answers.quantity)));
        // A grid of one row is headed by the key that stands for its quantity.
        answers.grid->setVerticalHeaderLabels(IsMatrix(answers.quantity) ? Book().headings
                                                                         : QStringList{key});
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                answers.grid->setCell(col, row, {});
    }
    changesSkipped_ = 0;
}

// Collects the cells that read as numbers, with indexes from 0. Blank cells and texts that are no
// number are left out; Fill tells these two apart by itself.
std::vector<GivenValue> CheckPage::TypedAnswers() {
    std::vector<GivenValue> answers;
    for (AnswerGrid& grid : grids_) {
        for (int row = 0; row < grid.grid->rowCount(); ++row) {
            for (int col = 0; col < grid.grid->colCount(); ++col) {
                const QString text = grid.grid->cell(col, row);
                if (text.trimmed().isEmpty())
                    continue;
                const std::optional<WrittenNumber> number = ReadWrittenNumber(WithPoint(text));
                if (!number)
                    continue;
                GivenValue value;
                value.quantity = grid.quantity;
                if (IsMatrix(grid.quantity))
                    value.index = {row, col};
                else if (!IsSingle(grid.quantity))
                    value.index = {col};
                value.number = *number;
                answers.push_back(std::move(value));
            }
        }
    }
    return answers;
}

// Colours one cell and stores its sign and hint. Row and column change places here, because
// QTableWidget::item takes the row first while the page's own calls give the column first. The
// hints must already have the grid's size.
void CheckPage::Mark(AnswerGrid& answers, int col, int row, QRgb colour, const QString& mark,
                     const QString& hint) {
    QTableWidgetItem* cell = answers.grid->item(row, col);
    if (colour == 0)
        cell->setData(Qt::BackgroundRole, QVariant());
    else
        cell->setData(Qt::BackgroundRole, QBrush(QColor(colour)));
    cell->setData(kCellMarkRole, mark);
    answers.hints[std::size_t(row * answers.grid->colCount() + col)] = hint;
}

void CheckPage::Fill() {
    const BalanceSolution& solution = Book().solution;
    CheckedQuestions questions;
    questions.valueAdded = Book().questions.valueAdded;
    questions.hints = Book().questions.hints;
    const std::vector<GivenValue> typed = TypedAnswers();
    const char32_t separator = DecimalSeparator();
    const AnswersCheck check = CheckAnswers(solution, questions, typed, separator);
    // First pass: every cell that is not blank is marked as no number. The next loop replaces the
    // mark where a number was checked, so "?" remains only on texts that gave no checked value.
    for (AnswerGrid& answers : grids_) {
        const QSignalBlocker quiet(answers.grid);
        answers.hints.assign(std::size_t(answers.grid->rowCount() * answers.grid->colCount()), {});
        for (int row = 0; row < answers.grid->rowCount(); ++row) {
            for (int col = 0; col < answers.grid->colCount(); ++col) {
                const bool empty = answers.grid->cell(col, row).trimmed().isEmpty();
                Mark(answers, col, row, empty ? 0 : kNoNumberColour, empty ? QString() : "?",
                     empty ? QString()
                           : QStringLiteral("Не число: впишите число с «,» или «.», без "
                                            "пробелов и степеней"));
            }
        }
    }
    for (const CheckedValue& value : check.values) {
        // The result is used without a test for the end, which relies on each checked quantity
        // coming from one of these grids through TypedAnswers.
        const auto grid = std::find_if(grids_.begin(), grids_.end(), [&](const AnswerGrid& g) {
            return g.quantity == value.given.quantity;
        });
        const QPoint cell = CellOf(value.given);
        const QSignalBlocker quiet(grid->grid);
        Mark(*grid, cell.x(), cell.y(), value.right ? kRightColour : kWrongColour,
             value.right ? QStringLiteral("✓") : QStringLiteral("✗"),
             Text(NameOf(value.given)) + QStringLiteral(": ") + Text(value.verdict(separator)));
    }
    for (AnswerGrid& answers : grids_)
        answers.grid->viewport()->update();
    // With nothing checked, the line asks for answers instead of saying "0 из 0".
    QString count =
        check.values.empty()
            ? QStringLiteral("Впишите ответы в клетки или загрузите их из файла.")
            : QStringLiteral("Верно %1 из %2.").arg(check.right).arg(check.values.size());
    // The number stays through later edits, as only StartRows sets it back to 0.
    if (changesSkipped_ > 0)
        count += QStringLiteral(" Значения dX из файла (%1) здесь не проверяются: проверьте их "
                                "командой leontief-report --check.")
                     .arg(changesSkipped_);
    CountLine->setText(count);
    QStringList slips;
    for (const FoundSlip& slip : check.slips)
        slips << Text(slip.sentence);
    SlipsLine->setText(slips.join(u'\n'));
    SlipsLine->setVisible(!slips.isEmpty());
}

void CheckPage::GridChange() { Fill(); }

// Checks again at each showing, against the book as it is then. Without a book there is no
// solution for Fill to read.
void CheckPage::showEvent(QShowEvent* event) {
    WorkbookPage::showEvent(event);
    RunHandler([this] {
        if (HasBook())
            Fill();
    });
}

void CheckPage::SetAnswers(const std::vector<GivenValue>& answers) {
    // Clears the cells first, so the page holds the file's answers alone and not a mix with those
    // typed before. It also resets the count of skipped changes, which the loop below adds to.
    StartRows();
    for (const GivenValue& value : answers) {
        // This quantity has no grid on the page, so its values are counted for the note in Fill.
        // The search below would not find a grid for them.
        if (value.quantity == Quantity::ScenarioChange) {
            ++changesSkipped_;
            continue;
        }
        const auto grid = std::find_if(grids_.begin(), grids_.end(), [&](const AnswerGrid& g) {
            return g.quantity == value.quantity;
        });
        const QPoint cell = CellOf(value);
        // Keeps each written cell from starting a check of its own; the one Fill after the loop
        // checks them all.
        const QSignalBlocker quiet(grid->grid);
        grid->grid->setCell(cell.x(), cell.y(),
                            Text(WrittenText(value.number, DecimalSeparator())));
    }
    Fill();
}

void CheckPage::LoadAnswersButtonClick() {
    // When the dialog is cancelled or the file is refused, the answers already in the grids stay.
    if (const std::optional<std::vector<GivenValue>> answers =
            OpenAnswers(this, int(Book().headings.size())))
        SetAnswers(*answers);
}

} // namespace balance::ui
