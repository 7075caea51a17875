#include "main_table_window.h"

#include "about_box.h"
#include "application.h"
#include "classic_look.h"
#include "data_table_commands.h"
#include "data_table_readers.h"
#include "decimal_separator.h"
#include "fault_report.h"
#include "gross_output_window.h"
#include "input_query.h"
#include "panel_button.h"
#include "pasted_text.h"
#include "sector_names_window.h"
#include "static_text.h"
#include "string_grid.h"
#include "task_files.h"

#include "number_texts.h"
#include "task_file.h"
#include "zero_pivot.h"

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
    StringGrid1->OnCellHint = [this](int col, int row) {
        return DataCellHint({StringGrid1, StringGrid3, StringGrid2}, col, row);
    };
    StringGrid1->OnPasteText = PastedText;
    // The name headings are cut at their 64 pixels: a tooltip shows a name whole.
    StringGrid3->OnCellHint = [this](int col, int row) { return StringGrid3->cell(col, row); };
    StringGrid2->OnCellHint = [this](int col, int row) { return StringGrid2->cell(col, row); };
    TableCommands = new DataTableCommands(StringGrid1, StringGrid3,
                                          [this](const Task& task) { LayOutTask(task); });
    setTabOrder(StringGrid1, StringGrid3);
    setTabOrder(StringGrid3, StringGrid2);
    StringGrid1->setFocus();
    CreateMenu();
    AddShortcut({QKeySequence(QStringLiteral("F9")), QKeySequence(QStringLiteral("Ctrl+Return")),
                 QKeySequence(QStringLiteral("Ctrl+Enter"))},
                &TForm1::Panel2Shortcut);
    NameForScreenReaders({StringGrid1, StringGrid3, StringGrid2});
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
    if (Application::Instance()->TaskFileArgument().isEmpty())
        AskSectorCount();
}

void TForm1::OpenStartTask() {
    if (const std::optional<Task> task = ReadTask(Application::Instance()->TaskFileArgument()))
        LayOutTask(*task);
    else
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
                    QStringLiteral("Введите, пожалуйста, количество отраслей (%1)")
                        .arg(QString::fromStdString(SectorRange("-"))),
                    QStringLiteral("Количество отраслей"), SectorCountText))
        return false;
    SectorCount = 0;
    if (!IsSectorCount(StrToInt(SectorCountText)))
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
    if (IsSectorCount(n)) {
        QStringList names;
        for (int sector = 1; sector <= n; ++sector) {
            names << Form2->ConfirmedName(sector);
            StringGrid3->setCell(0, sector - 1, names.back());
            StringGrid2->setCell(sector - 1, 0, names.back());
        }
        emit namesCopied(names);
    }
    HeadForScreenReaders({StringGrid1, StringGrid3, StringGrid2});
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
    TableCommands->SetTaskLines({});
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
        result.solved = SolveTask(n, DataCells(), DecimalSeparator());
    } catch (const InputError& failure) {
        ShowErrorDialog(QString::fromStdString(failure.what()));
        return;
    } catch (const ArithmeticFault& fault) {
        // The fault report shows the arithmetic's own text, from here rather
        // than through the button's signal; the workbook says why.
        if (const QString why = ZeroPivotReason(n, fault); !why.isEmpty())
            emit detailsOutdated(why);
        ReportFault(fault);
        return;
    }
    for (int row = 0; row < n; ++row)
        result.names << StringGrid3->cell(0, row);
    result.lines = TableCommands->TaskLines();
    emit calculated(result);
    hide();
}

CellText TForm1::DataCells() const {
    return [this](int column, int row) { return StringGrid1->cell(column, row).toStdString(); };
}

// For a zero pivot, the fault's text with the step, the sector and whether
// E − A is singular; empty for any other fault.
QString TForm1::ZeroPivotReason(int n, const ArithmeticFault& fault) const {
    std::vector<std::string> names;
    for (int row = 0; row < n; ++row)
        names.push_back(StringGrid3->cell(0, row).toStdString());
    const std::string why = ZeroPivotSentence(n, DataCells(), DecimalSeparator(), names);
    if (why.empty())
        return {};
    return QStringLiteral("Расчет таблицы не удался: ") +
           FaultText(QString::fromUtf8(fault.what())) + u' ' + QString::fromStdString(why);
}

void TForm1::Panel3Click() { close(); }

// F9 and Ctrl+Enter: "Рассчет" as a click gives it, while it is shown.
void TForm1::Panel2Shortcut() {
    if (Panel2->isVisible())
        Panel2->Click();
}

// An opened task, by "Открыть задачу…" or at start: the layout of "Новая
// таблица", its names as if confirmed in the names window, its cells, its
// further lines, and the table window shown with them.
void TForm1::LayOutTask(const Task& task) {
    const int n = task.sectorCount();
    emit detailsOutdated(QStringLiteral("Открыта другая задача: подробности появятся после ее "
                                        "расчета."));
    TableCommands->SetTaskLines(task.lines);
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
