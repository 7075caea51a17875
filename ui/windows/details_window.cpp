#include "details_window.h"

#include "classic_look.h"
#include "decimal_separator.h"
#include "shown_text.h"
#include "string_grid.h"

#include "number_texts.h"
#include "productivity.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace balance::ui {

namespace {

// A name in a heading or in the verdict shows at most this many characters.
constexpr int kHeadingLimit = 200;

QString Number(double value) {
    return QString::fromStdString(FloatToStr(value, DecimalSeparator()));
}

// Sector i (from 0) in a sentence: "отрасль 2 «Сельское хозяйство»".
QString SectorInText(const QStringList& names, int sector) {
    const QString number = QStringLiteral("отрасль %1").arg(sector + 1);
    return names[sector].isEmpty()
               ? number
               : number + QStringLiteral(" «%1»").arg(ShownText(names[sector], kHeadingLimit));
}

QString VerdictSentence(const CalculationDetails& details) {
    const QString help = QStringLiteral("; о продуктивности см. окно «Справка».");
    const ProductivityVerdict verdict = JudgeProductivity(details.numbers);
    switch (verdict.productivity) {
    case Productivity::Productive:
        return QStringLiteral("Матрица A продуктивна: ведущие элементы всех шагов исключения "
                              "Жордана положительны (условие Хокинса — Саймона)") +
               help;
    case Productivity::NotProductive:
        return QStringLiteral("Матрица A не продуктивна: ведущий элемент шага %1 исключения "
                              "Жордана (%2) равен %3, а условие Хокинса — Саймона требует, "
                              "чтобы все они были положительны")
                   .arg(QString::number(verdict.failingStep + 1),
                        SectorInText(details.names, verdict.failingStep),
                        Number(details.numbers.pivots[std::size_t(verdict.failingStep)])) +
               help;
    case Productivity::NotApplicable:
        break;
    }
    return QStringLiteral("Вывод о продуктивности неприменим: в матрице A есть отрицательные "
                          "коэффициенты, а условие Хокинса — Саймона относится только к "
                          "матрицам A ≥ 0") +
           help;
}

// A grid that shows all of its cells, with headings on both sides and columns
// as wide as their texts, inside the window's scrolling area.
StringGrid* MakeTable(QWidget* parent) {
    auto* grid = new StringGrid(parent, 0, 0, {.rangeSelect = true, .sunkenBorder = true});
    grid->horizontalHeader()->show();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->verticalHeader()->show();
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return grid;
}

QLabel* MakeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TFormDetails::TFormDetails()
    : Form(QStringLiteral("Подробности расчета"), {160, 120}, ArialFont(15)),
      ScrollBox1(new QScrollArea(Client())), Label1(MakeLabel(ScrollBox1)),
      StringGrid1(MakeTable(ScrollBox1)), Label2(MakeLabel(ScrollBox1)),
      StringGrid2(MakeTable(ScrollBox1)), Label3(MakeLabel(ScrollBox1)),
      Label4(MakeLabel(ScrollBox1)) {
    // Unlike the program's other windows, this one may be resized.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    for (QWidget* widget : {static_cast<QWidget*>(this), Client()}) {
        widget->setMinimumSize(160, 120);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    SetColor(this, PanelBlue);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (QWidget* part :
         std::initializer_list<QWidget*>{Label1, StringGrid1, Label2, StringGrid2, Label3, Label4})
        column->addWidget(part);
    column->addStretch();
    ScrollBox1->setWidget(content);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    auto* fill = new QVBoxLayout(Client());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(ScrollBox1);

    Label1->setText(QStringLiteral("Матрица полных затрат S = (E − A)^−1: s_ij — валовый выпуск "
                                   "отрасли i на единицу конечного продукта отрасли j"));
    Label2->setText(QStringLiteral("Мультипликатор выпуска отрасли j — сумма столбца j матрицы "
                                   "S; валовый продукт X = SY"));
    StringGrid2->setColCount(2);
    StringGrid2->setHorizontalHeaderLabels(
        {QStringLiteral("Мультипликатор"), QStringLiteral("Валовый продукт")});
}

QSize TFormDetails::sizeHint() const {
    const int bar = ScrollBox1->verticalScrollBar()->sizeHint().width();
    return ScrollBox1->widget()->sizeHint() + QSize(bar, bar);
}

void TFormDetails::ShowDetails(const CalculationDetails& details) {
    SetDetails(details);
    show();
    raise();
    activateWindow();
}

void TFormDetails::SetDetails(const CalculationDetails& details) {
    const GrossOutputDetails& numbers = details.numbers;
    const int n = int(numbers.s.size());
    QStringList headings;
    for (int i = 0; i < n; ++i)
        headings << (details.names[i].isEmpty() ? QString::number(i + 1)
                                                : ShownText(details.names[i], kHeadingLimit));
    StringGrid1->setColCount(n);
    StringGrid1->setRows(n);
    StringGrid1->setHorizontalHeaderLabels(headings);
    StringGrid1->setVerticalHeaderLabels(headings);
    StringGrid2->setRows(n);
    StringGrid2->setVerticalHeaderLabels(headings);
    for (std::size_t j = 0; j < std::size_t(n); ++j) {
        double multiplier = 0.0;
        for (std::size_t i = 0; i < std::size_t(n); ++i) {
            StringGrid1->setCell(int(j), int(i), Number(numbers.s[i][j]));
            multiplier += numbers.s[i][j];
        }
        StringGrid2->setCell(0, int(j), Number(multiplier));
        StringGrid2->setCell(1, int(j), Number(numbers.x[j]));
    }
    Label3->setText(QStringLiteral("Невязка max |(E − A)X − Y| = ") + Number(numbers.residual));
    Label4->setText(VerdictSentence(details));
}

} // namespace balance::ui
