#pragma once
// The details window, for learners: the workbook of the table last calculated.
// Its tabs: "Итоги" (the full-cost matrix S with the sector names on both
// sides, the output multipliers, the gross outputs in full, the residual and
// whether A is productive), "Схема баланса", "Решение по шагам", "Полные
// затраты", "Сценарий", "Цены" and "Ресурсы". "Знаков после запятой" sets the decimals of
// the worked tabs; "Итоги" shows its numbers in full, as the result window
// does. Not modal; its close button hides it; it may be resized, and each tab
// scrolls what does not fit.
//
// The window always belongs to the table it describes: it follows each
// successful Calculate, and is emptied, with one line saying why, when its
// table leaves the screen.

#include "form.h"

#include "gross_output.h"
#include "workbook_page.h"
#include "worked_task.h"

#include <QStringList>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;

namespace balance::ui {

class BalanceSchemePage;
class FullCostsPage;
class JordanStepsPage;
class PricesPage;
class ResourcesPage;
class ScenarioPage;
class StringGrid;

// What a successful Calculate found, with the names of its sectors.
struct CalculationDetails {
    QStringList names; // as the row headings of the table window held them
    GrossOutputDetails numbers;
};

// The report of a result: its worked solution with the default prices.
report::WorkedTask WorkedResult(const CalculationDetails& result);

class TFormDetails : public Form {
public:
    TFormDetails();

    // Fills the window with the details, numbers written with the decimal
    // separator in force.
    void SetDetails(const CalculationDetails& details);
    // The same, then the window shown in front.
    void ShowDetails(const CalculationDetails& details);
    // No numbers at all, and `why` in their place.
    void Empty(const QString& why);

    // Room for all of the contents of "Итоги"; the first showing bounds it by the screen.
    QSize sizeHint() const override;

    QLabel* Label5;       // "Знаков после запятой"
    QSpinBox* SpinEdit1;  // the decimals, 0 to 15
    QPushButton* Button1; // "Сохранить отчёт…"
    QPushButton* Button2; // "Печать…"
    QLabel* Label6;       // why the window shows nothing, while it does not
    QTabWidget* PageControl1;
    QScrollArea* ScrollBox1; // the tab "Итоги"
    QLabel* Label1;
    StringGrid* StringGrid1; // S: row i producing sector i, column j consuming sector j
    QLabel* Label2;
    StringGrid* StringGrid2; // per sector: its multiplier, its gross output
    QLabel* Label3;          // the residual
    QLabel* Label4;          // the productivity verdict
    BalanceSchemePage* TabSheet2;
    JordanStepsPage* TabSheet3;
    FullCostsPage* TabSheet4;
    ScenarioPage* TabSheet5;
    PricesPage* TabSheet6;
    ResourcesPage* resourcesPage;

private:
    void SpinEdit1Change();
    void Button1Click();
    void Button2Click();
    report::WorkedTask WorkedReport() const;
    void SetSummary(const CalculationDetails& details);
    void StartWorkbook(const QString& why);
    QList<WorkbookPage*> Pages() const;

    std::optional<CalculationDetails> details_; // while the workbook shows them
    std::optional<Workbook> workbook_;
};

} // namespace balance::ui
