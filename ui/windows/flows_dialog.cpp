#include "flows_dialog.h"

#include "decimal_separator.h"
#include "fault_report.h"
#include "shown_text.h"
#include "string_grid.h"
#include "workbook_page.h"

#include "number_texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace balance::ui {

namespace {

// A cell's text that does not give a number.
class BadCell : public std::runtime_error {
public:
    BadCell(const QString& message, int badCol, int badRow)
        : std::runtime_error(message.toStdString()), col(badCol), row(badRow) {}
    int col;
    int row;
};

constexpr int kNameLimit = 40;

} // namespace

TFlowsDialog::TFlowsDialog(QWidget* parent, const QStringList& names)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Label1(MakeLabel(this)), StringGrid1(MakeTable(this, true)),
      RadioButton1(new QRadioButton(QStringLiteral("Валовой продукт X"), this)),
      RadioButton2(new QRadioButton(QStringLiteral("Конечный продукт Y"), this)),
      Label2(MakeLabel(this)),
      ButtonBox1(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      headings_(SectorHeadings(names, kNameLimit)) {
    setWindowTitle(QStringLiteral("Коэффициенты из потоков"));
    Label1->setText(QStringLiteral("Потоки x_ij: сколько продукции отрасли i (строка) "
                                   "потребляет отрасль j (столбец). В последнем столбце:"));
    const int n = int(names.size());
    StringGrid1->setColCount(n + 1);
    StringGrid1->setRows(n);
    StringGrid1->setVerticalHeaderLabels(headings_);
    StringGrid1->setCurrentCell(0, 0);
    RadioButton1->setChecked(true);
    RadioButton1Toggled();
    Label2->hide();
    ButtonBox1->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(RadioButton1, &QRadioButton::toggled, this,
            [this] { RunHandler([this] { RadioButton1Toggled(); }); });
    connect(ButtonBox1, &QDialogButtonBox::accepted, this,
            [this] { RunHandler([this] { OKClick(); }); });
    connect(ButtonBox1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    for (QWidget* part : std::initializer_list<QWidget*>{Label1, RadioButton1, RadioButton2,
                                                         StringGrid1, Label2, ButtonBox1})
        column->addWidget(part);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void TFlowsDialog::RadioButton1Toggled() {
    StringGrid1->setHorizontalHeaderLabels(headings_ + QStringList{RadioButton1->isChecked()
                                                                       ? QStringLiteral("X")
                                                                       : QStringLiteral("Y")});
}

QString TFlowsDialog::CellName(int col, int row) const {
    const int n = StringGrid1->rowCount();
    if (col == n)
        return QStringLiteral("%1 отрасли «%2»")
            .arg(RadioButton1->isChecked() ? QStringLiteral("Валовой продукт X")
                                           : QStringLiteral("Конечный продукт Y"),
                 headings_[row]);
    return QStringLiteral("Поток x_%1%2 («%3» → «%4»)")
        .arg(QString::number(row + 1), QString::number(col + 1), headings_[row], headings_[col]);
}

double TFlowsDialog::Figure(int col, int row) const {
    const QString text = StringGrid1->cell(col, row);
    const QString shown = ShownText(text, kNameLimit);
    try {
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
void TFlowsDialog::OKClick() {
    const int n = StringGrid1->rowCount();
    const auto sectors = std::size_t(n);
    try {
        Matrix flows(sectors, std::vector<double>(sectors));
        std::vector<double> last(sectors);
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col)
                flows[std::size_t(row)][std::size_t(col)] = Figure(col, row);
            last[std::size_t(row)] = Figure(n, row);
        }
        try {
            task_ = RadioButton1->isChecked() ? TaskFromFlowsAndGrossOutput(flows, last)
                                              : TaskFromFlowsAndFinalProduct(flows, last);
        } catch (const GrossOutputNotPositive& failure) {
            throw BadCell(QStringLiteral("%1: %2").arg(CellName(n, failure.sector()),
                                                       QString::fromUtf8(failure.what())),
                          n, failure.sector());
        }
    } catch (const BadCell& bad) {
        Label2->setText(QString::fromUtf8(bad.what()));
        Label2->show();
        StringGrid1->setCurrentCell(bad.row, bad.col);
        StringGrid1->setFocus();
        return;
    } catch (const ArithmeticFault& fault) {
        Label2->setText(QString::fromUtf8(fault.what()));
        Label2->show();
        return;
    }
    accept();
}

} // namespace balance::ui
