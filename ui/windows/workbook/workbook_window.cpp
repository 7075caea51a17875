#include "workbook_window.h"

#include "balance_scheme_page.h"
#include "check_page.h"
#include "classic_look.h"
#include "decimal_separator.h"
#include "explanations.h"
#include "full_costs_page.h"
#include "jordan_steps_page.h"
#include "prices_page.h"
#include "productivity_page.h"
#include "resources_page.h"
#include "scenario_page.h"
#include "shown_text.h"
#include "string_grid.h"
#include "task_files.h"

#include "productivity.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <array>

namespace balance::ui {

namespace {

// A name in a heading or in the verdict shows at most this many characters.
constexpr int kHeadingLimit = 200;

// The tabs' titles, each with a shorter form and an abbreviation for windows
// too narrow for the longer ones.
struct TabTitle {
    QString full;
    QString brief;
    QString least;
};
const std::array<TabTitle, 9> kTabTitles{
    {{QStringLiteral("Итоги"), QStringLiteral("Итоги"), QStringLiteral("Итоги")},
     {QStringLiteral("Схема баланса"), QStringLiteral("Схема"), QStringLiteral("Схема")},
     {QStringLiteral("Решение по шагам"), QStringLiteral("Шаги"), QStringLiteral("Шаги")},
     {QStringLiteral("Полные затраты"), QStringLiteral("Затраты"), QStringLiteral("Затр.")},
     {QStringLiteral("Сценарий"), QStringLiteral("Сценарий"), QStringLiteral("Сцен.")},
     {QStringLiteral("Цены"), QStringLiteral("Цены"), QStringLiteral("Цены")},
     {QStringLiteral("Проверка"), QStringLiteral("Проверка"), QStringLiteral("Пров.")},
     {QStringLiteral("Ресурсы"), QStringLiteral("Ресурсы"), QStringLiteral("Рес.")},
     {QStringLiteral("Продуктивность"), QStringLiteral("Продуктивн."), QStringLiteral("Прод.")}}};

// The width of the tab bar with every full title, whichever form it shows now.
int FullTitlesWidth(const QTabBar* bar) {
    int width = bar->sizeHint().width();
    for (int tab = 0; tab < bar->count(); ++tab)
        width += bar->fontMetrics().horizontalAdvance(kTabTitles[std::size_t(tab)].full) -
                 bar->fontMetrics().horizontalAdvance(bar->tabText(tab));
    return width;
}

// Every tab's title in the form given.
void ShowTitles(QTabWidget* tabs, QString TabTitle::*form) {
    for (int tab = 0; tab < tabs->count(); ++tab)
        tabs->setTabText(tab, kTabTitles[std::size_t(tab)].*form);
}

// The verdict as the report gives it, names cut as the headings cut them, and
// where to read more.
QString VerdictText(const Calculation& details) {
    std::vector<std::string> names;
    for (const QString& name : details.names)
        names.push_back(ShownText(name, kHeadingLimit).toStdString());
    return QString::fromStdString(
               report::VerdictSentence(details.solved.solution, names, DecimalSeparator())) +
           QStringLiteral("; о продуктивности см. окно «Справка».");
}

} // namespace

report::WorkedTask WorkedResult(const Calculation& result, const report::Questions& questions) {
    std::vector<std::string> names;
    for (const QString& name : result.names)
        names.push_back(name.toStdString());
    return report::WorkSolved(names, result.solved, questions);
}

WorkbookWindow::WorkbookWindow()
    : Form(QStringLiteral("Подробности расчета"), {160, 120}, ArialFont(15)),
      DecimalsLabel(new QLabel(QStringLiteral("Знаков после запятой"), Client())),
      DecimalsBox(new QSpinBox(Client())),
      SaveReportButton(new QPushButton(QStringLiteral("Сохранить отчёт…"), Client())),
      PrintButton(new QPushButton(QStringLiteral("Печать…"), Client())),
      ReasonLine(MakeLabel(Client())), Tabs(new QTabWidget(Client())), SummaryTab(new QScrollArea),
      FullCostsCaption(MakeLabel(SummaryTab)),
      FullCostsTable(MakeTable(SummaryTab, QStringLiteral("Матрица полных затрат S"))),
      MultipliersCaption(MakeLabel(SummaryTab)),
      MultipliersTable(MakeTable(SummaryTab, QStringLiteral("Мультипликаторы и валовой продукт"))),
      ResidualLine(MakeLabel(SummaryTab)), VerdictLine(MakeLabel(SummaryTab)),
      SchemeTab(new BalanceSchemePage(nullptr)), StepsTab(new JordanStepsPage(nullptr)),
      CostsTab(new FullCostsPage(nullptr)), ScenarioTab(new ScenarioPage(nullptr)),
      PricesTab(new PricesPage(nullptr)), CheckTab(new CheckPage(nullptr)),
      ResourcesTab(new ResourcesPage(nullptr)), ProductivityTab(new ProductivityPage(nullptr)) {
    // Unlike the program's other windows, this one may be resized.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    for (QWidget* widget : {static_cast<QWidget*>(this), Client()}) {
        widget->setMinimumSize(160, 120);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    SetColor(this, PanelBlue);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (QWidget* part :
         std::initializer_list<QWidget*>{FullCostsCaption, FullCostsTable, MultipliersCaption,
                                         MultipliersTable, ResidualLine, VerdictLine})
        column->addWidget(part);
    column->addStretch();
    SummaryTab->setWidget(content);
    SummaryTab->setWidgetResizable(true);
    SummaryTab->setFrameShape(QFrame::NoFrame);
    const QList<QWidget*> tabs{SummaryTab, SchemeTab, StepsTab,     CostsTab,       ScenarioTab,
                               PricesTab,  CheckTab,  ResourcesTab, ProductivityTab};
    for (int tab = 0; tab < tabs.size(); ++tab) {
        Tabs->addTab(tabs[tab], kTabTitles[std::size_t(tab)].full);
        Tabs->setTabToolTip(tab, kTabTitles[std::size_t(tab)].full);
        // Screen readers say the full title whatever form the tab shows.
        Tabs->tabBar()->setAccessibleTabName(tab, kTabTitles[std::size_t(tab)].full);
    }
    // Titles are shortened by their forms below, never cut by Qt.
    Tabs->setElideMode(Qt::ElideNone);
    for (WorkbookPage* page : Pages())
        page->OnAskedChange = [this] { AskedChange(); };

    DecimalsBox->setRange(0, 15);
    DecimalsBox->setAccessibleName(QStringLiteral("Знаков после запятой"));
    DecimalsBox->setValue(3);
    DecimalsBox->setToolTip(QStringLiteral("Знаков после запятой в числах всех листов"));
    connect(DecimalsBox, qOverload<int>(&QSpinBox::valueChanged), this,
            Handler(&WorkbookWindow::DecimalsBoxChange));
    connect(SaveReportButton, &QPushButton::clicked, this,
            Handler(&WorkbookWindow::SaveReportButtonClick));
    connect(PrintButton, &QPushButton::clicked, this, Handler(&WorkbookWindow::PrintButtonClick));
    ReasonLine->hide();
    auto* decimals = new QHBoxLayout;
    decimals->addWidget(DecimalsLabel);
    decimals->addWidget(DecimalsBox);
    decimals->addStretch();
    // The report's buttons below the tabs, so that a narrow window keeps the
    // decimals readable.
    auto* report = new QHBoxLayout;
    report->addStretch();
    report->addWidget(SaveReportButton);
    report->addWidget(PrintButton);
    auto* fill = new QVBoxLayout(Client());
    fill->setContentsMargins(0, 4, 0, 0);
    fill->addLayout(decimals);
    fill->addWidget(ReasonLine);
    fill->addWidget(Tabs, 1);
    fill->addLayout(report);

    FullCostsCaption->setText(
        QStringLiteral("Матрица полных затрат S = (E − A)^−1: s_ij — валовой выпуск "
                       "отрасли i на единицу конечного продукта отрасли j"));
    MultipliersCaption->setText(
        QStringLiteral("Мультипликатор выпуска отрасли j — сумма столбца j матрицы "
                       "S; валовой продукт X = SY"));
    MultipliersTable->setColCount(2);
    MultipliersTable->setHorizontalHeaderLabels(
        {QStringLiteral("Мультипликатор"), QStringLiteral("Валовой продукт")});
}

QSize WorkbookWindow::sizeHint() const {
    QSize content = SummaryTab->widget()->sizeHint();
    for (const WorkbookPage* page : Pages())
        content = content.expandedTo(page->widget()->sizeHint());
    const int bar = SummaryTab->verticalScrollBar()->sizeHint().width();
    content += QSize(bar, bar);
    const int above = DecimalsBox->sizeHint().height() + Tabs->tabBar()->sizeHint().height() +
                      (ReasonLine->isVisibleTo(this) ? ReasonLine->sizeHint().height() : 0);
    const int below = SaveReportButton->sizeHint().height() + 6;
    return {std::max(content.width(), FullTitlesWidth(Tabs->tabBar())) + 8,
            content.height() + above + below + 12};
}

void WorkbookWindow::SizeForFirstShowing() {
    // The tables of the tabs not yet shown size their columns to their texts
    // and lay out their headings now.
    for (StringGrid* grid : findChildren<StringGrid*>()) {
        grid->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
        grid->layOutHeadings();
    }
    // The layouts of the tabs not yet shown take the new sizes now, up to the
    // pages, so that no tab widens the window when it is first shown.
    for (QWidget* widget : findChildren<QWidget*>()) {
        widget->ensurePolished();
        widget->updateGeometry();
    }
    // The window is as wide as the full titles want, where the screen has room.
    ShowTitles(Tabs, &TabTitle::full);
    // The title bar and borders the window manager adds, before it has told them.
    const QSize frame(16, 48);
    resize(sizeHint().boundedTo(screen()->availableGeometry().size() - frame));
}

void WorkbookWindow::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The longest forms of the titles that fit; on a screen too small even for
    // the abbreviations, those with scroll buttons, the current tab in sight.
    Tabs->tabBar()->setUsesScrollButtons(false);
    for (QString TabTitle::*form : {&TabTitle::full, &TabTitle::brief, &TabTitle::least}) {
        ShowTitles(Tabs, form);
        if (Tabs->tabBar()->sizeHint().width() <= Tabs->width())
            return;
    }
    Tabs->tabBar()->setUsesScrollButtons(true);
}

void WorkbookWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        Form::keyPressEvent(event);
}

void WorkbookWindow::ShowDetails(const Calculation& details) {
    SetDetails(details);
    show();
    raise();
    activateWindow();
}

void WorkbookWindow::SetDetails(const Calculation& details) {
    summary_ = details;
    FillSummary();
    const std::string& unworked = details.solved.unworked;
    workbook_.reset();
    details_.reset();
    if (unworked.empty()) {
        workbook_ = Workbook{
            details.solved.solution, SectorHeadings(details.names, kHeadingLimit),
            report::QuestionsOfLines(details.lines, details.solved.solution, DecimalSeparator())};
        details_ = details;
        // The task's resources, where it has them for this table; otherwise
        // the rows typed before follow the new table by themselves.
        const std::size_t n = details.solved.solution.y.size();
        const auto resourceOfTable = [n](const TaskLine& line) {
            return line.kind == TaskLine::Kind::Resource && line.values.size() == n;
        };
        if (std::ranges::any_of(details.lines, resourceOfTable))
            ResourcesTab->SetLines(details.lines);
    }
    StartWorkbook(unworked.empty() ? QString()
                                   : QStringLiteral("Листы после «Итоги» не построены: ") +
                                         QString::fromStdString(unworked));
}

void WorkbookWindow::Empty(const QString& why) {
    SummaryTab->widget()->hide();
    summary_.reset();
    workbook_.reset();
    details_.reset();
    StartWorkbook(why);
}

void WorkbookWindow::StartWorkbook(const QString& why) {
    ReasonLine->setText(why);
    ReasonLine->setVisible(!why.isEmpty());
    SaveReportButton->setEnabled(details_.has_value());
    PrintButton->setEnabled(details_.has_value());
    for (WorkbookPage* page : Pages())
        page->Start(workbook_ ? &*workbook_ : nullptr, DecimalsBox->value());
    if (workbook_)
        AskedChange();
}

void WorkbookWindow::AskedChange() {
    if (OnTaskLinesChange)
        OnTaskLinesChange(TaskLines());
}

std::vector<TaskLine> WorkbookWindow::TaskLines() const {
    if (!details_ || !workbook_)
        return {};
    const report::Questions& asked = workbook_->questions;
    const std::vector<double>& y = workbook_->solution.y;
    const auto texts = [](const std::vector<double>& values) {
        std::vector<std::string> result;
        for (const double value : values)
            result.push_back(FullNumber(value).toStdString());
        return result;
    };
    std::vector<TaskLine> lines;
    if (asked.finalProduct) {
        std::vector<double> change = *asked.finalProduct;
        for (std::size_t i = 0; i < change.size(); ++i)
            change[i] -= y[i];
        lines.push_back({TaskLine::Kind::Scenario, "ΔY", texts(change)});
    }
    if (asked.valueAdded)
        lines.push_back({TaskLine::Kind::Prices, "v", texts(*asked.valueAdded)});
    const std::vector<TaskLine> resources = ResourcesTab->Lines();
    lines.insert(lines.end(), resources.begin(), resources.end());
    for (const CoefficientChange& change : asked.coefficients)
        lines.push_back({TaskLine::Kind::Coefficient,
                         std::to_string(change.row + 1),
                         {std::to_string(change.column + 1), texts({change.value}).front()}});
    if (!asked.hints)
        lines.push_back({TaskLine::Kind::Hints, std::string(kNoHints), {}});
    return lines;
}

void WorkbookWindow::DecimalsBoxChange() {
    if (summary_)
        FillSummary();
    for (WorkbookPage* page : Pages())
        page->SetDecimals(DecimalsBox->value());
}

// The report of the workbook as it stands: the scenario, the reverse task and
// the prices the user has asked in its rows.
report::WorkedTask WorkbookWindow::WorkedReport() const {
    return WorkedResult(*details_, workbook_->questions);
}

void WorkbookWindow::SaveReportButtonClick() {
    if (details_)
        SaveReport(this, WorkedReport(), DecimalsBox->value());
}

void WorkbookWindow::PrintButtonClick() {
    if (details_)
        PrintReport(this, WorkedReport(), DecimalsBox->value());
}

QList<WorkbookPage*> WorkbookWindow::Pages() const {
    return {SchemeTab, StepsTab, CostsTab,     ScenarioTab,
            PricesTab, CheckTab, ResourcesTab, ProductivityTab};
}

void WorkbookWindow::FillSummary() {
    const Calculation& details = *summary_;
    const int decimals = DecimalsBox->value();
    const BalanceSolution& solution = details.solved.solution;
    const int n = int(solution.jordan.s.size());
    const QStringList headings = SectorHeadings(details.names, kHeadingLimit);
    SummaryTab->widget()->show();
    FullCostsTable->setColCount(n);
    FullCostsTable->setRows(n);
    FullCostsTable->setHorizontalHeaderLabels(headings);
    FullCostsTable->setVerticalHeaderLabels(headings);
    MultipliersTable->setRows(n);
    MultipliersTable->setVerticalHeaderLabels(headings);
    const std::vector<double>& multipliers = solution.costs.multipliers;
    for (std::size_t j = 0; j < std::size_t(n); ++j) {
        for (std::size_t i = 0; i < std::size_t(n); ++i)
            FullCostsTable->setCell(int(j), int(i),
                                    RoundedNumber(solution.jordan.s[i][j], decimals));
        // An unworked solution has no multipliers: their column stays empty.
        MultipliersTable->setCell(0, int(j),
                                  j < multipliers.size() ? RoundedNumber(multipliers[j], decimals)
                                                         : QString());
        MultipliersTable->setCell(1, int(j), RoundedNumber(solution.jordan.x[j], decimals));
    }
    ResidualLine->setText(
        QString::fromStdString(report::ResidualSentence(solution, decimals, DecimalSeparator())));
    VerdictLine->setText(VerdictText(details));
}

} // namespace balance::ui
