#include "workbook_window.h"

#include "balance_scheme_page.h"
#include "check_page.h"
#include "classic_look.h"
#include "decimal_separator.h"
#include "full_costs_page.h"
#include "jordan_steps_page.h"
#include "prices_page.h"
#include "productivity_page.h"
#include "resources_page.h"
#include "scenario_page.h"
#include "shown_text.h"
#include "string_grid.h"
#include "summary_page.h"
#include "task_files.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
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

// A tab of the workbook: its title, a shorter form and an abbreviation for
// windows too narrow for the longer ones, what makes its page, and the name a
// screen reader says, where not the full title.
struct WorkbookTab {
    QString full;
    QString brief;
    QString least;
    WorkbookPage* (*make)();
    QString accessibleName = {};
};

template <class P> WorkbookPage* MakePage() { return new P(nullptr); }

// The tabs in their order; a new tab is one line here and its page.
const auto kWorkbookTabs = std::to_array<WorkbookTab>({
    {QStringLiteral("Итоги"), QStringLiteral("Итоги"), QStringLiteral("Итоги"),
     MakePage<SummaryPage>},
    {QStringLiteral("Схема баланса"), QStringLiteral("Схема"), QStringLiteral("Схема"),
     MakePage<BalanceSchemePage>},
    {QStringLiteral("Решение по шагам"), QStringLiteral("Шаги"), QStringLiteral("Шаги"),
     MakePage<JordanStepsPage>},
    {QStringLiteral("Полные затраты"), QStringLiteral("Затраты"), QStringLiteral("Затр."),
     MakePage<FullCostsPage>},
    {QStringLiteral("Сценарий"), QStringLiteral("Сценарий"), QStringLiteral("Сцен."),
     MakePage<ScenarioPage>},
    {QStringLiteral("Цены"), QStringLiteral("Цены"), QStringLiteral("Цены"), MakePage<PricesPage>},
    {QStringLiteral("Проверка"), QStringLiteral("Проверка"), QStringLiteral("Пров."),
     MakePage<CheckPage>},
    {QStringLiteral("Ресурсы"), QStringLiteral("Ресурсы"), QStringLiteral("Рес."),
     MakePage<ResourcesPage>},
    {QStringLiteral("Продуктивность"), QStringLiteral("Продуктивн."), QStringLiteral("Прод."),
     MakePage<ProductivityPage>},
});

// The width of the tab bar with every full title, whichever form it shows now.
int FullTitlesWidth(const QTabBar* bar) {
    int width = bar->sizeHint().width();
    for (int tab = 0; tab < bar->count(); ++tab)
        width += bar->fontMetrics().horizontalAdvance(kWorkbookTabs[std::size_t(tab)].full) -
                 bar->fontMetrics().horizontalAdvance(bar->tabText(tab));
    return width;
}

// Every tab's title in the form given.
void ShowTitles(QTabWidget* tabs, QString WorkbookTab::*form) {
    for (int tab = 0; tab < tabs->count(); ++tab)
        tabs->setTabText(tab, kWorkbookTabs[std::size_t(tab)].*form);
}

} // namespace

// Names go into the report whole, without the cut that headings and the verdict get.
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
      ReasonLine(MakeLabel(Client())), Tabs(new QTabWidget(Client())) {
    // Unlike the program's other windows, this one may be resized.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    for (QWidget* widget : {static_cast<QWidget*>(this), Client()}) {
        widget->setMinimumSize(160, 120);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    SetColor(this, PanelBlue);

    for (const WorkbookTab& kind : kWorkbookTabs) {
        WorkbookPage* page = kind.make();
        const int tab = Tabs->addTab(page, kind.full);
        Tabs->setTabToolTip(tab, kind.full);
        // Screen readers say the full title whatever form the tab shows.
        Tabs->tabBar()->setAccessibleTabName(
            tab, kind.accessibleName.isEmpty() ? kind.full : kind.accessibleName);
        page->OnAskedChange = [this] { AskedChange(); };
    }
    // Titles are shortened by their forms below, never cut by Qt.
    Tabs->setElideMode(Qt::ElideNone);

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
}

QSize WorkbookWindow::sizeHint() const {
    QSize content;
    for (const WorkbookPage* page : Pages())
        content = content.expandedTo(page->widget()->sizeHint());
    const int bar = Pages().front()->verticalScrollBar()->sizeHint().width();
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
    ShowTitles(Tabs, &WorkbookTab::full);
    // The title bar and borders the window manager adds, before it has told them.
    const QSize frame(16, 48);
    resize(sizeHint().boundedTo(screen()->availableGeometry().size() - frame));
}

void WorkbookWindow::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The longest forms of the titles that fit; on a screen too small even for
    // the abbreviations, those with scroll buttons, the current tab in sight.
    Tabs->tabBar()->setUsesScrollButtons(false);
    for (QString WorkbookTab::*form :
         {&WorkbookTab::full, &WorkbookTab::brief, &WorkbookTab::least}) {
        ShowTitles(Tabs, form);
        if (Tabs->tabBar()->sizeHint().width() <= Tabs->width())
            return;
    }
    Tabs->tabBar()->setUsesScrollButtons(true);
}

void WorkbookWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes the window; with a modifier held it goes to Form like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        Form::keyPressEvent(event);
}

void WorkbookWindow::ShowDetails(const Calculation& details) {
    // The content is set before the window is shown, so it does not appear with the previous
    // calculation.
    SetDetails(details);
    show();
    raise();
    activateWindow();
}

void WorkbookWindow::SetDetails(const Calculation& details) {
    const BalanceSolution& solution = details.solved.solution;
    const std::string& unworked = details.solved.unworked;
    workbook_.reset();
    details_.reset();
    QStringList names;
    for (const QString& name : details.names)
        names << ShownText(name, kHeadingLimit);
    workbook_ = Workbook{solution, SectorHeadings(details.names, kHeadingLimit),
                         unworked.empty()
                             ? report::QuestionsOfLines(details.lines, solution, DecimalSeparator())
                             : report::Questions{},
                         names, unworked.empty()};
    if (unworked.empty()) {
        details_ = details;
        // The task's resources, where it has them for this table; otherwise
        // the rows typed before follow the new table by themselves.
        const std::size_t n = solution.y.size();
        const auto resourceOfTable = [n](const TaskLine& line) {
            return line.kind == TaskLine::Kind::Resource && line.values.size() == n;
        };
        if (std::ranges::any_of(details.lines, resourceOfTable))
            Page<ResourcesPage>()->SetLines(details.lines);
    }
    StartWorkbook(unworked.empty() ? QString()
                                   : QStringLiteral("Листы после «Итоги» не построены: ") +
                                         QString::fromStdString(unworked));
}

void WorkbookWindow::Empty(const QString& why) {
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
    if (details_)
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
    const std::vector<TaskLine> resources = Page<ResourcesPage>()->Lines();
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
    // The summary is not among these pages and goes on showing full numbers.
    for (WorkbookPage* page : Pages())
        page->SetDecimals(DecimalsBox->value());
}

// The report of the workbook as it stands: the scenario, the reverse task and
// the prices the user has asked in its rows.
report::WorkedTask WorkbookWindow::WorkedReport() const {
    // Both optionals are dereferenced unchecked: callers test details_ first, and workbook_ is set
    // whenever details_ is.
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
    QList<WorkbookPage*> pages;
    for (int tab = 0; tab < Tabs->count(); ++tab)
        pages << static_cast<WorkbookPage*>(Tabs->widget(tab));
    return pages;
}

} // namespace balance::ui
