/*
 * Offers a single row of numbers for editing, with a label beside it for problems. Start fills the
 * row silently, and later cell changes call OnChange. ReadInto then parses the whole row and
 * passes the numbers on only if every cell is valid.
 */
#include "number_row.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "shown_text.h"
#include "string_grid.h"
#include "workbook_page.h"

#include "gross_output.h"
#include "number_texts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace balance::ui {

NumberRow::NumberRow(QWidget* parent)
    : QWidget(parent), StringGrid1(MakeTable(this, true)), Label1(MakeLabel(this)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(StringGrid1);
    line->addWidget(Label1, 1);
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this] {
        RunHandler([this] {
            if (OnChange)
                OnChange();
        });
    });
}

void NumberRow::Start(const QString& heading, const QStringList& headings,
                      const std::vector<double>& values) {
    // Setting cells emits itemChanged, which would otherwise call OnChange on a half-filled row.
    const QSignalBlocker quiet(StringGrid1);
    StringGrid1->setColCount(int(headings.size()));
    StringGrid1->setRows(1);
    StringGrid1->setHorizontalHeaderLabels(headings);
    StringGrid1->setVerticalHeaderLabels({heading});
    for (std::size_t j = 0; j < values.size(); ++j)
        StringGrid1->setCell(int(j), 0, FullNumber(values[j]));
    Label1->clear();
}

bool NumberRow::ReadInto(const std::function<void(const std::vector<double>&)>& use) {
    const std::optional<std::vector<double>> values = Read();
    if (!values)
        return false;
    try {
        // Read has already cleared the label, so a fault raised here puts its own message there.
        // Exceptions of other types pass through to the caller.
        use(*values);
    } catch (const ArithmeticFault& fault) {
        ShowProblem(QString::fromUtf8(fault.what()));
        return false;
    }
    return true;
}

// The numbers; none, with the first bad text named beside the row.
std::optional<std::vector<double>> NumberRow::Read() {
    std::vector<double> values;
    // Stops at the first bad cell: with 1, abc and xyz, the message names abc and its column
    // heading, and xyz is not examined.
    for (int col = 0; col < StringGrid1->colCount(); ++col) {
        const QString text = StringGrid1->cell(col, 0);
        const QString sector = StringGrid1->model()->headerData(col, Qt::Horizontal).toString();
        try {
            const FloatReading reading = StrToFloat(text.toStdString(), DecimalSeparator());
            // An oversized number comes back as a flag, not as a ConversionError, so it needs its
            // own test and message.
            if (reading.tooLarge) {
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
    Label1->clear();
    return values;
}

// The added ending tells the user that earlier figures are still displayed, so a caller must leave
// its last calculation in place when ReadInto returns false.
void NumberRow::ShowProblem(const QString& text) {
    Label1->setText(text + QStringLiteral("; показан расчет по последним верным числам."));
}

} // namespace balance::ui
