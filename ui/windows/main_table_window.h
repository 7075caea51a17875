#pragma once
// Form1, the main table window: the data table of direct cost coefficients and
// final products, its headings, Calculate and Exit, and the main menu. Its
// creation colours the windows and asks for the sector count; its show handler
// copies the sector names into the headings.

#include "calculation.h"
#include "form.h"

class QAction;
class QMenu;
class QMenuBar;

namespace balance {
struct Task;
}

namespace balance::ui {

class DataTableCommands;
class Panel;
class PanelButton;
class StaticText;
class StringGrid;

inline const QString kApplicationTitle =
    QStringLiteral("Zizuve Riruvoved udedizorizodiva dovedaroz");

// The sector count as last entered in the count prompt.
extern QString SectorCountText;

class TForm1 : public Form {
    Q_OBJECT
public:
    TForm1();

    // Asks for the sector count, unless the command line names a task file:
    // then OpenStartTask() is for the start-up to call once the windows are
    // joined.
    void FormCreate() override;
    // The task file of the command line laid out and this window shown with
    // it, as "Открыть задачу…" does; a file that cannot be read gives its
    // message, then the count prompt of start-up.
    void OpenStartTask();
    // No current cell and no selection in the grid.
    void GridClean(StringGrid* grid);
    // The table's panel made visible, then the window shown.
    void ShowTable();

    // SectorCountText as a number: the count the table is laid out for, from
    // kMinSectors to kMaxSectors, or 0 after a confirmed text that is none.
    int SectorCount = kMinSectors;

    Panel* Panel1;
    StringGrid* StringGrid1; // the data table: a_ij in (j, i), y_i in (n, i)
    StaticText* StaticText1;
    StaticText* StaticText2;
    StringGrid* StringGrid3; // row headings
    StringGrid* StringGrid2; // column headings
    StaticText* StaticText3;
    StaticText* StaticText4;
    PanelButton* Panel2;
    PanelButton* Panel3;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N2;
    QAction* N5;
    QMenu* N3;
    QAction* N4;
    QAction* N6;
    // The data table's task files and coefficients from flows.
    DataTableCommands* TableCommands;

signals:
    // The names just copied into the headings, for the gross-output window.
    void namesCopied(const QStringList& names);
    // A successful Calculate, for the gross-output window to show.
    void calculated(const Calculation& result);
    // The details of the last result no longer describe the table, for this reason.
    void detailsOutdated(const QString& why);
    void helpAsked();
    void closing();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void CreateMenu();
    void ApplyColours();
    void AskSectorCount();
    bool PromptSectorCount();
    void ApplySectorLayout(int n);
    void RestoreBeforeNewTable(const QString& countText, int count, bool panelVisible);
    void N2Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void Panel2Click();
    CellText DataCells() const;
    QString ZeroPivotReason(int n, const ArithmeticFault& fault) const;
    void Panel3Click();
    void Panel2Shortcut();
    void LayOutTask(const Task& task);

    bool restoring_ = false;
};

extern TForm1* Form1;

} // namespace balance::ui
