/*
 * Lets the user type a square table of flows with one extra column, and turns it into coefficients
 * and final products when OK is pressed. The radio buttons decide whether that column is read as
 * gross outputs or final products, which changes its heading, the cell names in messages and the
 * core function called. OKClick reads the cells through Figure, and failures travel as exceptions
 * back to OKClick, which shows them in the problem line. The task is stored and the dialog
 * accepted only when the whole table has been converted and solved.
 */
#include "flows_dialog.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "shown_text.h"
#include "string_grid.h"
#include "workbook_page.h"

#include "number_texts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace balance::ui {

namespace {

// A cell's text that does not give a number.
class BadCell : public std::runtime_error {
public:
    // The message is held as UTF-8, which OKClick turns back into a QString for the problem line.
    BadCell(const QString& message, int badCol, int badRow)
        : std::runtime_error(message.toStdString()), col(badCol), row(badRow) {}
    int col;
    int row;
};

constexpr int kNameLimit = 40;

} // namespace

FlowsDialog::FlowsDialog(QWidget* parent, const QStringList& names, const FlowsEntries& entries)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Caption(MakeLabel(this)), FlowsTable(MakeTable(this, QStringLiteral("Потоки x_ij"), true)),
      GrossOutputButton(new QRadioButton(QStringLiteral("Валовой продукт X"), this)),
      FinalProductButton(new QRadioButton(QStringLiteral("Конечный продукт Y"), this)),
      ProblemLine(MakeLabel(this)),
      Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      headings_(SectorHeadings(names, kNameLimit)) {
    setWindowTitle(QStringLiteral("Коэффициенты из потоков"));
    Caption->setText(QStringLiteral("Потоки x_ij: сколько продукции отрасли i (строка) "
                                    "потребляет отрасль j (столбец). В последнем столбце:"));
    const int n = int(names.size());
    FlowsTable->setColCount(n + 1);
    FlowsTable->setRows(n);
    FlowsTable->setVerticalHeaderLabels(headings_);
    // Ten digits in the table's font plus 12 pixels is the least width of a column.
    FlowsTable->horizontalHeader()->setMinimumSectionSize(
        FlowsTable->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    FlowsTable->setCurrentCell(0, 0);
    // Entries made for another number of sectors are dropped as a whole, the choice between X and
    // Y included.
    const bool earlier = entries.cells.size() == n;
    for (int row = 0; earlier && row < n; ++row)
        for (int col = 0; col <= n && col < entries.cells[row].size(); ++col)
            FlowsTable->setCell(col, row, entries.cells[row][col]);
    GrossOutputButton->setChecked(!(earlier && entries.finalProducts));
    FinalProductButton->setChecked(earlier && entries.finalProducts);
    // Called by hand because the toggled signal is connected only further down; without it the
    // columns would start without their sector headings.
    GrossOutputButtonToggled();
    ProblemLine->hide();
    Buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // One button is enough to listen to: the two share a parent and exclude each other, so
    // choosing Y also toggles the X button.
    connect(GrossOutputButton, &QRadioButton::toggled, this,
            [this] { RunHandler([this] { GrossOutputButtonToggled(); }); });
    connect(Buttons, &QDialogButtonBox::accepted, this,
            [this] { RunHandler([this] { OKClick(); }); });
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    for (QWidget* part : std::initializer_list<QWidget*>{
             Caption, GrossOutputButton, FinalProductButton, FlowsTable, ProblemLine, Buttons})
        column->addWidget(part);
    // The dialog follows its size hint, so it grows when the hidden problem line appears, and the
    // user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

FlowsEntries FlowsDialog::Entries() const {
    FlowsEntries entries{{}, FinalProductButton->isChecked()};
    for (int row = 0; row < FlowsTable->rowCount(); ++row) {
        entries.cells.append(QStringList());
        for (int col = 0; col < FlowsTable->colCount(); ++col)
            entries.cells.back() << FlowsTable->cell(col, row);
    }
    return entries;
}

void FlowsDialog::GrossOutputButtonToggled() {
    // The sum is a temporary list of n + 1 headings; headings_ itself keeps one entry per sector,
    // as the row labels and CellName need.
    FlowsTable->setHorizontalHeaderLabels(headings_ + QStringList{GrossOutputButton->isChecked()
                                                                      ? QStringLiteral("X")
                                                                      : QStringLiteral("Y")});
}

// Column n holds X or Y and is named by its sector alone; the other columns are flows, numbered
// from 1 with the row first. Column 1 of row 0 in a table of three sectors is x_12.
QString FlowsDialog::CellName(int col, int row) const {
    const int n = FlowsTable->rowCount();
    if (col == n)
        return QStringLiteral("%1 отрасли «%2»")
            .arg(GrossOutputButton->isChecked() ? QStringLiteral("Валовой продукт X")
                                                : QStringLiteral("Конечный продукт Y"),
                 headings_[row]);
    return QStringLiteral("Поток x_%1%2 («%3» → «%4»)")
        .arg(QString::number(row + 1), QString::number(col + 1), headings_[row], headings_[col]);
}

double FlowsDialog::Figure(int col, int row) const {
    const QString text = FlowsTable->cell(col, row);
    const QString shown = ShownText(text, kNameLimit);
    try {
        // The text is read with the decimal separator in force. An over-large number is reported
        // through a flag and not as a ConversionError, so it gets a message of its own.
        const FloatReading reading = StrToFloat(text.toStdString(), DecimalSeparator());
        if (reading.tooLarge)
            throw BadCell(QStringLiteral("%1: «%2» слишком велико").arg(CellName(col, row), shown),
                          col, row);
        return reading.value;
    } catch (const ConversionError&) {
        throw BadCell(QStringLiteral("%1: «%2» — не число").arg(CellName(col, row), shown), col,
                      row);
    }
}

// A problem is named by its cell, which becomes the current one; the dialog
// stays open and the data table keeps its texts.
void FlowsDialog::OKClick() {
    const int n = FlowsTable->rowCount();
    const auto sectors = std::size_t(n);
    try {
        Matrix flows(sectors, std::vector<double>(sectors));
        std::vector<double> last(sectors);
        // Cells are read row by row with the last column closing each row, so the first bad cell
        // in that order is the one reported.
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col)
                flows[std::size_t(row)][std::size_t(col)] = Figure(col, row);
            last[std::size_t(row)] = Figure(n, row);
        }
        try {
            task_ = GrossOutputButton->isChecked() ? TaskFromFlowsAndGrossOutput(flows, last)
                                                   : TaskFromFlowsAndFinalProduct(flows, last);
        } catch (const GrossOutputNotPositive& failure) {
            // The core knows only the sector, so its failure is rethrown as a BadCell in the last
            // column; the outer handler then treats it like a text that does not convert.
            throw BadCell(QStringLiteral("%1: %2").arg(CellName(n, failure.sector()),
                                                       QString::fromUtf8(failure.what())),
                          n, failure.sector());
        }
    } catch (const BadCell& bad) {
        ProblemLine->setText(QString::fromUtf8(bad.what()));
        ProblemLine->show();
        // The row goes first here, while cell and setCell take the column first.
        FlowsTable->setCurrentCell(bad.row, bad.col);
        FlowsTable->setFocus();
        return;
    } catch (const ArithmeticFault& fault) {
        // This failure carries no cell, so the current cell and the focus stay where they are.
        ProblemLine->setText(QString::fromUtf8(fault.what()));
        ProblemLine->show();
        return;
    }
    accept();
}

} // namespace balance::ui
