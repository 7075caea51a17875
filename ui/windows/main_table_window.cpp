#include "main_table_window.h"

#include "about_box.h"
#include "classic_look.h"
#include "decimal_separator.h"
#include "flows_dialog.h"
#include "gross_output_window.h"
#include "input_query.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "static_text.h"
#include "string_grid.h"
#include "task_files.h"

#include "number_texts.h"

#include <QMenuBar>
#include <QScopedValueRollback>

namespace balance::ui {

TForm1* Form1 = nullptr;
QString SectorCountText;

namespace {

int StrToInt(const QString& text) { return balance::StrToInt(text.toStdString()); }

} // namespace

TForm1::TForm1()
    : Form(kApplicationTitle, {536, 243}, ArialFont(15)), Panel1(new Panel(Client())),
      StringGrid1(new StringGrid(
          Panel1, 3, 2, {.rangeSelect = true, .editing = true, .scrollBarsAsNeeded = true})),
      StaticText1(new StaticText(Panel1, QStringLiteral("Отрасль"))),
      StaticText2(new StaticText(Panel1, QStringLiteral("Произ- водство"))),
      StringGrid3(new StringGrid(Panel1, 1, 2, {.rangeSelect = true})),
      StringGrid2(new StringGrid(Panel1, 2, 1, {})),
      StaticText3(new StaticText(Panel1, QStringLiteral("Потребление"))),
      StaticText4(new StaticText(Panel1, QStringLiteral("Конечный продукт"))),
      Panel2(new PanelButton(Panel1, QStringLiteral("Рассчет"))),
      Panel3(new PanelButton(Panel1, QStringLiteral("Выход"))), MainMenu1(new QMenuBar(this)) {
    Panel1->setGeometry(0, 0, 537, 241);
    Panel1->setBevelOuter(BevelCut::Lowered);
    Panel1->setBevelInner(BevelCut::Raised);
    StaticText1->setGeometry(3, 8, 136, 49);
    StaticText2->setGeometry(3, 56, 73, 50);
    StaticText3->setGeometry(139, 8, 130, 25);
    StaticText4->setGeometry(268, 8, 66, 48);
    StaticText4->setFont(ArialFont(13));
    StringGrid3->setGeometry(76, 57, 65, 50);
    StringGrid2->setGeometry(139, 31, 130, 25);
    StringGrid1->setGeometry(139, 56, 195, 50);
    StringGrid2->setFont(TimesFont(11));
    StringGrid3->setFont(TimesFont(11));
    StringGrid1->setFont(ArialFont(15));
    Panel2->setGeometry(320, 200, 97, 33);
    Panel3->setGeometry(424, 200, 97, 33);
    connect(Panel2, &PanelButton::clicked, this, &TForm1::Panel2Click);
    connect(Panel3, &PanelButton::clicked, this, &TForm1::Panel3Click);
    StringGrid1->OnCellHint = [this](int col, int row) { return DataCellHint(col, row); };
    // The name headings are cut at their 64 pixels: a tooltip shows a name whole.
    StringGrid3->OnCellHint = [this](int col, int row) { return StringGrid3->cell(col, row); };
    StringGrid2->OnCellHint = [this](int col, int row) { return StringGrid2->cell(col, row); };
    CreateFlowsCommand();
    setTabOrder(StringGrid1, StringGrid3);
    setTabOrder(StringGrid3, StringGrid2);
    StringGrid1->setFocus();
    CreateMenu();
    CreateTaskActions();
    AddShortcut({QKeySequence(QStringLiteral("F9")), QKeySequence(QStringLiteral("Ctrl+Return")),
                 QKeySequence(QStringLiteral("Ctrl+Enter"))},
                &TForm1::Panel2Shortcut);
    NameForScreenReaders();
}

void TForm1::NameForScreenReaders() {
    StringGrid1->setAccessibleName(QStringLiteral("Коэффициенты прямых затрат и конечный продукт"));
    StringGrid3->setAccessibleName(QStringLiteral("Производство"));
    StringGrid2->setAccessibleName(QStringLiteral("Потребление"));
}

// The sector names as the headings screen readers give with the cells.
void TForm1::HeadTablesForScreenReaders() {
    const int n = StringGrid3->rowCount();
    for (int sector = 0; sector < n; ++sector) {
        const QString number = QStringLiteral("Отрасль %1").arg(sector + 1);
        StringGrid1->setRowHeading(sector, StringGrid3->cell(0, sector));
        StringGrid1->setColumnHeading(sector, StringGrid2->cell(sector, 0));
        StringGrid3->setRowHeading(sector, number);
        StringGrid2->setColumnHeading(sector, number);
    }
    StringGrid1->setColumnHeading(n, QStringLiteral("Конечный продукт"));
    StringGrid3->setColumnHeading(0, QStringLiteral("Производство"));
    StringGrid2->setRowHeading(0, QStringLiteral("Потребление"));
}

void TForm1::CreateMenu() {
    N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
    N2 = N1->addAction(QStringLiteral("Новая таблица"));
    N5 = N1->addAction(QStringLiteral("Выход"));
    N3 = MainMenu1->addMenu(QStringLiteral("Справка"));
    N4 = N3->addAction(QStringLiteral("Справка"));
    N6 = N3->addAction(QStringLiteral("О программе"));
    connect(N2, &QAction::triggered, this, Handler(&TForm1::N2Click));
    connect(N5, &QAction::triggered, this, Handler(&TForm1::N5Click));
    connect(N4, &QAction::triggered, this, Handler(&TForm1::N4Click));
    connect(N6, &QAction::triggered, this, Handler(&TForm1::N6Click));
    SetMainMenu(MainMenu1);
}

void TForm1::FormCreate() {
    GridClean(StringGrid3);
    GridClean(StringGrid2);
    GridClean(StringGrid1);
    ApplyColours();
    AskSectorCount();
}

void TForm1::GridClean(StringGrid* grid) { grid->clean(); }

void TForm1::ApplyColours() {
    Panel1->setColor(PanelBlue);
    for (StaticText* text : {StaticText1, StaticText2, StaticText3, StaticText4})
        text->setColor(HeaderAqua);
    StringGrid3->setColor(HeaderAqua);
    StringGrid2->setColor(HeaderAqua);
    Panel2->setColor(ButtonLilac);
    Panel3->setColor(ButtonLilac);
    Form3->ApplyWindowColour();
    Form2->ApplyWindowColour();
    Form3->ApplyControlColours();
    Form2->ApplyControlColours();
}

// The count prompt with "2" proposed. True for a confirmed count from
// kMinSectors to kMaxSectors, which SectorCount then holds; a confirmed text
// that is not an integer fails at the first test.
bool TForm1::PromptSectorCount() {
    SectorCountText = QStringLiteral("2");
    SectorCount = kMinSectors;
    if (!InputQuery(QStringLiteral("Отрасли экономики"),
                    QStringLiteral("Введите, пожалуйста, количество отраслей (2-5)"),
                    SectorCountText))
        return false;
    SectorCount = 0;
    if (StrToInt(SectorCountText) < kMinSectors || StrToInt(SectorCountText) > kMaxSectors)
        return false;
    SectorCount = StrToInt(SectorCountText);
    return true;
}

// The count prompt of start-up: a text that is not an integer gives the
// program's own message; a cancelled prompt or a count out of range leaves the
// design layout. The names window comes up in every case.
void TForm1::AskSectorCount() {
    try {
        Panel1->hide();
        if (PromptSectorCount())
            ApplySectorLayout(SectorCount);
    } catch (...) {
        ShowErrorDialog(QStringLiteral("Ошибка ввода"));
    }
    Form2->ShowFieldPanel();
    Form2->show();
}

// Every grid column takes 65 pixels and every row 25.
void TForm1::ApplySectorLayout(int n) {
    StaticText3->resize(65 * n, StaticText3->height());
    StringGrid2->resize(65 * n, StringGrid2->height());
    StringGrid2->setColCount(n);
    StaticText4->move(268 + 65 * (n - 2), StaticText4->y());
    StaticText2->resize(StaticText2->width(), 25 * n);
    StringGrid3->resize(StringGrid3->width(), 25 * n);
    StringGrid3->setRows(n);
    StringGrid1->resize(65 * (n + 1), 25 * n);
    StringGrid1->setColCount(n + 1);
    StringGrid1->setRows(n);
    Form2->ShowNameFields(n);
}

// The names confirmed by the last OK of the names window go into the headings
// and the name column of the gross-output window.
void TForm1::FormShow() {
    if (restoring_)
        return;
    // A count text that is not an integer fails here as it did in the prompt.
    const int n = StrToInt(SectorCountText);
    if (n >= kMinSectors && n <= kMaxSectors) {
        QStringList names;
        for (int sector = 1; sector <= n; ++sector) {
            names << Form2->ConfirmedName(sector);
            StringGrid3->setCell(0, sector - 1, names.back());
            StringGrid2->setCell(sector - 1, 0, names.back());
        }
        emit namesCopied(names);
    }
    HeadTablesForScreenReaders();
    Panel1->show();
}

void TForm1::ShowTable() {
    Panel1->show();
    show();
}

void TForm1::FormClose() { emit closing(); }

// New table. A cancelled or rejected count leaves everything as it was and
// brings this window back.
void TForm1::N2Click() {
    const QString countTextBefore = SectorCountText;
    const int countBefore = SectorCount;
    const bool panelBefore = !Panel1->isHidden();
    hide();
    Panel1->hide();
    bool accepted = false;
    try {
        accepted = PromptSectorCount();
    } catch (const ConversionError& failure) {
        ReportFault(failure);
    }
    if (!accepted) {
        RestoreBeforeNewTable(countTextBefore, countBefore, panelBefore);
        return;
    }
    emit detailsOutdated(QStringLiteral("Начата новая таблица: подробности появятся после ее "
                                        "расчета."));
    const int n = SectorCount;
    ApplySectorLayout(n);
    for (int column = 0; column <= n; ++column)
        for (int row = 0; row < n; ++row)
            StringGrid1->setCell(column, row, {});
    Form2->ShowFocused();
}

void TForm1::RestoreBeforeNewTable(const QString& countText, int count, bool panelVisible) {
    SectorCountText = countText;
    SectorCount = count;
    const QScopedValueRollback<bool> quiet(restoring_, true);
    show();
    Panel1->setVisible(panelVisible);
}

void TForm1::N4Click() { emit helpAsked(); }

void TForm1::N5Click() { close(); }

void TForm1::N6Click() { ShowAboutBox(this); }

// Calculate: the table's texts as they are now, an edited cell included.
void TForm1::Panel2Click() {
    // Until this calculation succeeds, the details describe no table on the screen.
    emit detailsOutdated(QStringLiteral("Расчет таблицы не удался: подробности появятся после "
                                        "успешного расчета."));
    const int n = SectorCount;
    if (n == 0) {
        ShowErrorDialog(QStringLiteral("Ошибка ввода"));
        return;
    }
    Calculation result;
    try {
        result.solved = SolveTask(
            n, [this](int column, int row) { return StringGrid1->cell(column, row).toStdString(); },
            DecimalSeparator());
    } catch (const InputError& failure) {
        ShowErrorDialog(QString::fromStdString(failure.what()));
        return;
    }
    for (int row = 0; row < n; ++row)
        result.names << StringGrid3->cell(0, row);
    emit calculated(result);
    hide();
}

void TForm1::Panel3Click() { close(); }

// F9 and Ctrl+Enter: "Рассчет" as a click gives it, while it is shown.
void TForm1::Panel2Shortcut() {
    if (Panel2->isVisible())
        Panel2->Click();
}

// The meaning of a cell of the data table, with the names of its sectors.
QString TForm1::DataCellHint(int col, int row) const {
    const QString producer = StringGrid3->cell(0, row);
    if (col == StringGrid1->colCount() - 1)
        return QStringLiteral("y_%1: конечный продукт отрасли «%2»")
            .arg(QString::number(row + 1), producer);
    return QStringLiteral(
               "a_%1%2: затраты продукции отрасли «%3» на единицу продукции отрасли «%4»")
        .arg(QString::number(row + 1), QString::number(col + 1), producer,
             StringGrid2->cell(col, 0));
}

void TForm1::CreateFlowsCommand() {
    N7 = new QAction(QStringLiteral("Коэффициенты из потоков…"), StringGrid1);
    connect(N7, &QAction::triggered, this, Handler(&TForm1::N7Click));
    StringGrid1->addAction(N7);
}

// The coefficients and final products of a table of flows replace the
// table's texts only once the dialog's OK has found them.
void TForm1::N7Click() {
    QStringList names;
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        names << StringGrid3->cell(0, row);
    TFlowsDialog dialog(this, names);
    if (dialog.exec() == QDialog::Accepted)
        WriteTask(dialog.Task());
}

void TForm1::WriteTask(const TaskFromFlows& task) {
    const int n = int(task.y.size());
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col)
            StringGrid1->setCell(col, row, FullNumber(task.a[std::size_t(row)][std::size_t(col)]));
        StringGrid1->setCell(n, row, FullNumber(task.y[std::size_t(row)]));
    }
}

// Task files: the data table's context menu opens and saves them.
void TForm1::CreateTaskActions() {
    N8 = new QAction(QStringLiteral("Открыть задачу…"), StringGrid1);
    N9 = new QAction(QStringLiteral("Сохранить задачу…"), StringGrid1);
    N8->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    N9->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    for (QAction* action : {N8, N9}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        StringGrid1->addAction(action);
    }
    connect(N8, &QAction::triggered, this, Handler(&TForm1::N8Click));
    connect(N9, &QAction::triggered, this, Handler(&TForm1::N9Click));
}

void TForm1::N8Click() {
    if (const std::optional<Task> task = OpenTask(this))
        LayOutTask(*task);
}

// The table as it stands: the names of the headings and every cell's text.
void TForm1::N9Click() {
    Task task;
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        task.names.push_back(StringGrid3->cell(0, row).toStdString());
        task.cells.emplace_back();
        for (int column = 0; column < StringGrid1->colCount(); ++column)
            task.cells.back().push_back(StringGrid1->cell(column, row).toStdString());
    }
    SaveTask(this, task);
}

// An opened task: the layout of "Новая таблица", its names as if confirmed in
// the names window, its cells, and the table window shown with them.
void TForm1::LayOutTask(const Task& task) {
    const int n = task.sectorCount();
    emit detailsOutdated(QStringLiteral("Открыта другая задача: подробности появятся после ее "
                                        "расчета."));
    SectorCountText = QString::number(n);
    SectorCount = n;
    ApplySectorLayout(n);
    QStringList names;
    for (const std::string& name : task.names)
        names << QString::fromStdString(name);
    Form2->ConfirmNames(names);
    for (int row = 0; row < n; ++row)
        for (int column = 0; column <= n; ++column)
            StringGrid1->setCell(
                column, row,
                QString::fromStdString(task.cells[std::size_t(row)][std::size_t(column)]));
    if (isVisible())
        FormShow();
    else
        show();
}

} // namespace balance::ui
