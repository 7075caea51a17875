/*
 * An editable row of numbers with a line for problems below it, tied to the widgets that show
 * results computed from it. Start fills the row without reporting changes; a later edit calls
 * OnChange. ReadInto parses the row through Read and passes the numbers to the given function. If
 * either fails, ShowProblem writes the reason and disables the widgets in Results, and the next
 * successful ReadInto enables them again.
 */
#include "number_row.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "shown_text.h"
#include "string_grid.h"
#include "workbook_page.h"

#include "gross_output.h"
#include "number_texts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace balance::ui {

NumberRow::NumberRow(QWidget* parent, const QString& name)
    : QWidget(parent), Cells(MakeTable(this, name, true)), ProblemLine(MakeLabel(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Cells);
    column->addWidget(ProblemLine);
    // Two lines kept for the note whether it shows or not.
    ProblemLine->setMinimumHeight(2 * ProblemLine->fontMetrics().lineSpacing());
    ProblemLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // OnChange is looked up at each edit, so it can be set after construction or left empty.
    connect(Cells, &QTableWidget::itemChanged, this, [this] {
        RunHandler([this] {
            if (OnChange)
                OnChange();
        });
    });
}

void NumberRow::Start(const QString& heading, const QStringList& headings,
                      const std::vector<double>& values, bool percent) {
    // Filling the cells would otherwise call OnChange while the row is only partly written.
    const QSignalBlocker quiet(Cells);
    percent_ = percent;
    Cells->setColCount(int(headings.size()));
    Cells->setRows(1);
    Cells->setHorizontalHeaderLabels(headings);
    Cells->setVerticalHeaderLabels({heading});
    for (std::size_t j = 0; j < values.size(); ++j)
        Cells->setCell(int(j), 0, FullNumber(values[j]));
    ProblemLine->clear();
    ShowResultsMatching(true);
}

// Calls use only when every cell holds a number. An ArithmeticFault thrown by it becomes a note
// below the row and a result of false; other exceptions pass on to the caller.
bool NumberRow::ReadInto(const std::function<void(const std::vector<double>&)>& use) {
    const std::optional<std::vector<double>> values = Read();
    if (!values)
        return false;
    try {
        use(*values);
    } catch (const ArithmeticFault& fault) {
        ShowProblem(QString::fromUtf8(fault.what()));
        return false;
    }
    // Only now do the results belong to the row: reading alone is not enough, since use may still
    // fail.
    ShowResultsMatching(true);
    return true;
}

void NumberRow::ShowResultsMatching(bool matching) {
    for (QWidget* result : Results)
        result->setEnabled(matching);
}

// The numbers; none, with the first bad text named below the row.
std::optional<std::vector<double>> NumberRow::Read() {
    std::vector<double> values;
    for (int col = 0; col < Cells->colCount(); ++col) {
        const QString text = Cells->cell(col, 0);
        // Works on a copy, so that a problem note can quote the text as typed, with its percent
        // sign.
        QString number = text;
        // Only the sign is dropped and nothing is divided: "10%" is returned as 10, not 0.1.
        if (percent_ && number.endsWith(u'%'))
            number.chop(1); // "10%"; the blank of "10 %" reads as a trailing blank
        const QString sector = Cells->model()->headerData(col, Qt::Horizontal).toString();
        try {
            const FloatReading reading = StrToFloat(number.toStdString(), DecimalSeparator());
            if (reading.tooLarge) {
                // Both texts go into one arg() call, so a typed "5%2" is quoted as it stands and
                // its "%2" is not replaced by the sector.
                ShowProblem(
                    QStringLiteral("«%1» (%2) слишком велико").arg(ShownText(text, 40), sector));
                return std::nullopt;
            }
            values.push_back(reading.value);
        } catch (const ConversionError&) {
            ShowProblem(QStringLiteral("«%1» (%2) — не число").arg(ShownText(text, 40), sector));
            return std::nullopt;
        }
    }
    // Reached only when all columns could be read, so an old note stays until the whole row is
    // right.
    ProblemLine->clear();
    return values;
}

void NumberRow::ShowProblem(const QString& text) {
    // The added words tell the user that the greyed results come from the last valid numbers, so
    // the results must be disabled together with the note.
    ProblemLine->setText(text + QStringLiteral("; серым показан расчет по последним верным "
                                               "числам, он не соответствует строке."));
    ShowResultsMatching(false);
}

} // namespace balance::ui
