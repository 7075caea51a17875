/*
 * Shows a finished calculation as a summary tab and six worked tabs, and hands it on as a report
 * to save or print. SetDetails fills the summary straight from the given numbers, then solves the
 * task again for the workbook that the other tabs share. StartWorkbook passes that workbook, or
 * null, to the pages and must follow each change of workbook_. details_ is set and cleared
 * together with it and decides whether a report can be made. The report starts from details_ and
 * takes in what the user has changed on the scenario, price and resource pages.
 */
#include "details_window.h"

#include "balance_scheme_page.h"
#include "classic_look.h"
#include "full_costs_page.h"
#include "jordan_steps_page.h"
#include "prices_page.h"
#include "resources_page.h"
#include "scenario_page.h"
#include "shown_text.h"
#include "string_grid.h"
#include "task_files.h"

#include "balance_task.h"
#include "productivity.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

namespace balance::ui {

namespace {

// A name in a heading or in the verdict shows at most this many characters.
constexpr int kHeadingLimit = 200;

// Sector i (from 0) in a sentence: "отрасль 2 «Сельское хозяйство»".
QString SectorInText(const QStringList& names, int sector) {
    const QString number = QStringLiteral("отрасль %1").arg(sector + 1);
    return names[sector].isEmpty()
               ? number
               : number + QStringLiteral(" «%1»").arg(ShownText(names[sector], kHeadingLimit));
}

// failingStep counts from 0 and is used only in the not productive case, where it picks both the
// sector's name and its pivot: failingStep 1 is told as step 2 with pivots[1]. The pivot is
// written in full, so that a tiny negative value does not look like zero.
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
                        FullNumber(details.numbers.pivots[std::size_t(verdict.failingStep)])) +
               help;
    // Leaves the switch for the sentence below it, which thus also ends the function on the path
    // without a verdict.
    case Productivity::NotApplicable:
        break;
    }
    return QStringLiteral("Вывод о продуктивности неприменим: в матрице A есть отрицательные "
                          "коэффициенты, а условие Хокинса — Саймона относится только к "
                          "матрицам A ≥ 0") +
           help;
}

} // namespace

// Works the solution out from the names and numbers alone, with nothing the user changed on the
// pages; WorkedReport lays those changes over it.
report::WorkedTask WorkedResult(const CalculationDetails& result) {
    std::vector<std::string> names;
    for (const QString& name : result.names)
        names.push_back(name.toStdString());
    return report::WorkResult(names, result.numbers);
}

// The scroll area and the pages start without a parent and get one from addTab. The labels and
// tables of the summary start under ScrollBox1 and move to its content widget when the layout
// there takes them in.
TFormDetails::TFormDetails()
    : Form(QStringLiteral("Подробности расчета"), {160, 120}, ArialFont(15)),
      Label5(new QLabel(QStringLiteral("Знаков после запятой"), Client())),
      SpinEdit1(new QSpinBox(Client())),
      Button1(new QPushButton(QStringLiteral("Сохранить отчёт…"), Client())),
      Button2(new QPushButton(QStringLiteral("Печать…"), Client())), Label6(MakeLabel(Client())),
      PageControl1(new QTabWidget(Client())), ScrollBox1(new QScrollArea),
      Label1(MakeLabel(ScrollBox1)), StringGrid1(MakeTable(ScrollBox1)),
      Label2(MakeLabel(ScrollBox1)), StringGrid2(MakeTable(ScrollBox1)),
      Label3(MakeLabel(ScrollBox1)), Label4(MakeLabel(ScrollBox1)),
      TabSheet2(new BalanceSchemePage(nullptr)), TabSheet3(new JordanStepsPage(nullptr)),
      TabSheet4(new FullCostsPage(nullptr)), TabSheet5(new ScenarioPage(nullptr)),
      TabSheet6(new PricesPage(nullptr)), resourcesPage(new ResourcesPage(nullptr)) {
    // Unlike the program's other windows, this one may be resized.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Size limits hold for each widget by itself, so both the window and its client area need them
    // lifted; otherwise the inner one would still hold the outer one back. QWIDGETSIZE_MAX is Qt's
    // value for no upper limit.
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
    // Lets the content widget grow with the viewport; scroll bars appear once it no longer fits.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    PageControl1->addTab(ScrollBox1, QStringLiteral("Итоги"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Схема баланса"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Решение по шагам"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Полные затраты"));
    PageControl1->addTab(TabSheet5, QStringLiteral("Сценарий"));
    PageControl1->addTab(TabSheet6, QStringLiteral("Цены"));
    PageControl1->addTab(resourcesPage, QStringLiteral("Ресурсы"));
    // The resources page asks for the scenario at the moment it needs it, so it gets the latest
    // one. The reference points into the scenario page, hence the explicit return type: without it
    // the lambda would return a copy.
    resourcesPage->CurrentScenario = [this]() -> const Scenario& {
        return TabSheet5->LastScenario();
    };

    // Range and value are set before the signal is connected, so building the window does not run
    // SpinEdit1Change.
    SpinEdit1->setRange(0, 15);
    SpinEdit1->setValue(3);
    SpinEdit1->setToolTip(QStringLiteral("Знаков после запятой в числах всех листов, кроме "
                                         "«Итоги»: там числа показаны полностью"));
    connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this,
            Handler(&TFormDetails::SpinEdit1Change));
    connect(Button1, &QPushButton::clicked, this, Handler(&TFormDetails::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Handler(&TFormDetails::Button2Click));
    Label6->hide();
    auto* decimals = new QHBoxLayout;
    decimals->addWidget(Label5);
    decimals->addWidget(SpinEdit1);
    decimals->addStretch();
    // The report's buttons below the tabs, so that a narrow window keeps the
    // decimals readable.
    auto* report = new QHBoxLayout;
    report->addStretch();
    report->addWidget(Button1);
    report->addWidget(Button2);
    auto* fill = new QVBoxLayout(Client());
    fill->setContentsMargins(0, 4, 0, 0);
    fill->addLayout(decimals);
    fill->addWidget(Label6);
    // The stretch factor gives the tabs the height that the other rows do not need.
    fill->addWidget(PageControl1, 1);
    fill->addLayout(report);

    Label1->setText(QStringLiteral("Матрица полных затрат S = (E − A)^−1: s_ij — валовый выпуск "
                                   "отрасли i на единицу конечного продукта отрасли j"));
    Label2->setText(QStringLiteral("Мультипликатор выпуска отрасли j — сумма столбца j матрицы "
                                   "S; валовый продукт X = SY"));
    StringGrid2->setColCount(2);
    StringGrid2->setHorizontalHeaderLabels(
        {QStringLiteral("Мультипликатор"), QStringLiteral("Валовый продукт")});
}

// Adds the scroll bar's width to both sides of the summary, so that a bar in one direction does
// not force one in the other. The tab bar sets the least width: a summary of 500 with a bar of 17
// and a tab bar of 600 gives max(517, 600) + 8 = 608.
QSize TFormDetails::sizeHint() const {
    const int bar = ScrollBox1->verticalScrollBar()->sizeHint().width();
    const QSize summary = ScrollBox1->widget()->sizeHint() + QSize(bar, bar);
    const int above = SpinEdit1->sizeHint().height() + PageControl1->tabBar()->sizeHint().height();
    const int below = Button1->sizeHint().height() + 6;
    return {std::max(summary.width(), PageControl1->tabBar()->sizeHint().width()) + 8,
            summary.height() + above + below + 12};
}

void TFormDetails::ShowDetails(const CalculationDetails& details) {
    SetDetails(details);
    show();
    raise();
    activateWindow();
}

// The summary is filled before the solving that may throw, so after an ArithmeticFault it still
// shows its numbers while the other tabs are emptied and Label6 tells why.
void TFormDetails::SetDetails(const CalculationDetails& details) {
    SetSummary(details);
    QString why;
    try {
        workbook_ = Workbook{SolveBalanceTask(details.numbers.a, details.numbers.y),
                             SectorHeadings(details.names, kHeadingLimit)};
        // Kept only after the solving has succeeded, since a set details_ enables the report
        // buttons.
        details_ = details;
    } catch (const ArithmeticFault& fault) {
        workbook_.reset();
        details_.reset();
        why =
            QStringLiteral("Листы после «Итоги» не построены: ") + QString::fromUtf8(fault.what());
    }
    StartWorkbook(why);
}

// Hides the contents of the summary instead of clearing them; SetSummary shows them again with new
// texts.
void TFormDetails::Empty(const QString& why) {
    ScrollBox1->widget()->hide();
    workbook_.reset();
    details_.reset();
    StartWorkbook(why);
}

void TFormDetails::StartWorkbook(const QString& why) {
    Label6->setText(why);
    Label6->setVisible(!why.isEmpty());
    Button1->setEnabled(details_.has_value());
    Button2->setEnabled(details_.has_value());
    // The pages get the address of the object inside workbook_, not of a local copy. After a reset
    // they have to be started with null, or a page that kept the address would point to a workbook
    // that is gone.
    for (WorkbookPage* page : Pages())
        page->Start(workbook_ ? &*workbook_ : nullptr, SpinEdit1->value());
}

// Leaves the summary alone, as its numbers do not depend on the decimals.
void TFormDetails::SpinEdit1Change() {
    for (WorkbookPage* page : Pages())
        page->SetDecimals(SpinEdit1->value());
}

// The report of the workbook as it stands: its decimals, and the scenario,
// the reverse task and the prices where the user has changed their rows.
report::WorkedTask TFormDetails::WorkedReport() const {
    // Needs details_ to be set; both callers test it first.
    report::WorkedTask worked = WorkedResult(*details_);
    const BalanceSolution& solution = worked.solution;
    // An exact comparison is meant: a final product the user has not touched equals the solution's
    // own bit for bit, and then the report gets no scenario. The reverse task and the value added
    // below are tested in the same way.
    if (TabSheet5->LastScenario().finalProduct != solution.y)
        worked.scenario = TabSheet5->LastScenario();
    if (TabSheet5->LastReverseGrossOutput() != solution.jordan.x) {
        worked.reverseGrossOutput = TabSheet5->LastReverseGrossOutput();
        worked.reverseFinalProduct = TabSheet5->LastReverseFinalProduct();
    }
    // Comes after the scenario has been decided, because the resources are worked out against it
    // when there is one.
    worked.resources =
        worked.scenario ? SolveResources(solution, resourcesPage->LastResources(), *worked.scenario)
                        : SolveResources(solution, resourcesPage->LastResources());
    // The prices are taken over in either case; the flag only records whether their value added
    // differs from the solution's.
    worked.prices = TabSheet6->LastPrices();
    worked.valueAddedGiven = worked.prices.valueAdded != solution.prices.valueAdded;
    return worked;
}

void TFormDetails::Button1Click() {
    if (details_)
        SaveReport(this, WorkedReport(), SpinEdit1->value());
}

void TFormDetails::Button2Click() {
    if (details_)
        PrintReport(this, WorkedReport(), SpinEdit1->value());
}

// Start and SetDecimals reach a page only through this list, so a new worked tab has to be added
// here as well as to PageControl1. The summary is no WorkbookPage and stays out.
QList<WorkbookPage*> TFormDetails::Pages() const {
    return {TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheet6, resourcesPage};
}

void TFormDetails::SetSummary(const CalculationDetails& details) {
    const GrossOutputDetails& numbers = details.numbers;
    const int n = int(numbers.s.size());
    const QStringList headings = SectorHeadings(details.names, kHeadingLimit);
    // Undoes the hiding done by Empty.
    ScrollBox1->widget()->show();
    StringGrid1->setColCount(n);
    StringGrid1->setRows(n);
    StringGrid1->setHorizontalHeaderLabels(headings);
    StringGrid1->setVerticalHeaderLabels(headings);
    StringGrid2->setRows(n);
    StringGrid2->setVerticalHeaderLabels(headings);
    for (std::size_t j = 0; j < std::size_t(n); ++j) {
        // Summed down column j while its cells are written, hence the outer loop over columns.
        // With S = (1.5 0.5; 0.25 1.5) the multipliers are 1.5 + 0.25 = 1.75 and 0.5 + 1.5 = 2.
        // setCell takes the column first, so s[i][j] goes to (j, i).
        double multiplier = 0.0;
        for (std::size_t i = 0; i < std::size_t(n); ++i) {
            StringGrid1->setCell(int(j), int(i), FullNumber(numbers.s[i][j]));
            multiplier += numbers.s[i][j];
        }
        StringGrid2->setCell(0, int(j), FullNumber(multiplier));
        StringGrid2->setCell(1, int(j), FullNumber(numbers.x[j]));
    }
    Label3->setText(QStringLiteral("Невязка max |(E − A)X − Y| = ") + FullNumber(numbers.residual));
    Label4->setText(VerdictSentence(details));
}

} // namespace balance::ui
