#pragma once
// The workbook window ("Подробности расчета"), for learners: the workbook of
// the table last calculated. Its tabs: "Итоги" (the full-cost matrix S with the
// sector names on both sides, the output multipliers, the gross outputs in
// full, the residual and whether A is productive), "Схема баланса", "Решение
// по шагам", "Полные затраты", "Сценарий", "Цены", "Проверка" (check_page.h),
// "Ресурсы" and "Продуктивность" (every criterion with the Frobenius number).
// "Знаков после запятой" sets the decimals of the worked tabs; "Итоги" shows
// its numbers in full, as the result window does. Not modal; its close button
// and Escape hide it; it may be resized, and each tab scrolls what does not
// fit. It opens as large as its largest tab needs, within the screen's free
// area; tab titles too long for the width are shortened, with the full title
// as their tooltip.
//
// The window always belongs to the table it describes: it follows each
// successful Calculate, and is emptied, with one line saying why, when its
// table leaves the screen.

#include "form.h"

#include "calculation.h"
#include "workbook_page.h"
#include "worked_task.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;

namespace balance::ui {

class BalanceSchemePage;
class CheckPage;
class FullCostsPage;
class JordanStepsPage;
class PricesPage;
class ProductivityPage;
class ResourcesPage;
class ScenarioPage;
class StringGrid;

// The report of a result with the user's questions; ArithmeticFault where its
// solution is not whole.
report::WorkedTask WorkedResult(const Calculation& result, const report::Questions& questions);

class WorkbookWindow : public Form {
public:
    WorkbookWindow();

    // Fills the window with the details, numbers written with the decimal
    // separator in force.
    void SetDetails(const Calculation& details);
    // The same, then the window shown in front.
    void ShowDetails(const Calculation& details);
    // No numbers at all, and `why` in their place.
    void Empty(const QString& why);

    // Room for all of the contents of every tab and for every tab title.
    QSize sizeHint() const override;

    // The task's further lines as the workbook holds them: its scenario row
    // ("Сценарий", ΔY = Y′ − Y) and its value added ("Цены") where the user or
    // the task's file has set them, its resources, then its changed
    // coefficients ("Коэффициент") and, for a test, "Подсказки нет".
    std::vector<TaskLine> TaskLines() const;
    // Run with TaskLines() after the workbook starts on a result and after
    // each change of its scenario or prices.
    std::function<void(const std::vector<TaskLine>&)> OnTaskLinesChange;

    QLabel* DecimalsLabel;         // "Знаков после запятой"
    QSpinBox* DecimalsBox;         // the decimals, 0 to 15
    QPushButton* SaveReportButton; // "Сохранить отчёт…"
    QPushButton* PrintButton;      // "Печать…"
    QLabel* ReasonLine;            // why the window shows nothing, while it does not
    QTabWidget* Tabs;
    QScrollArea* SummaryTab; // the tab "Итоги"
    QLabel* FullCostsCaption;
    StringGrid* FullCostsTable; // S: row i producing sector i, column j consuming sector j
    QLabel* MultipliersCaption;
    StringGrid* MultipliersTable; // per sector: its multiplier, its gross output
    QLabel* ResidualLine;         // the residual
    QLabel* VerdictLine;          // the productivity verdict
    BalanceSchemePage* SchemeTab;
    JordanStepsPage* StepsTab;
    FullCostsPage* CostsTab;
    ScenarioPage* ScenarioTab;
    PricesPage* PricesTab;
    CheckPage* CheckTab; // "Проверка": the learner's own answers checked
    ResourcesPage* ResourcesTab;
    ProductivityPage* ProductivityTab; // built when first shown

protected:
    // The size hint within the screen's free area, room for the window's frame kept.
    void SizeForFirstShowing() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DecimalsBoxChange();
    void SaveReportButtonClick();
    void PrintButtonClick();
    report::WorkedTask WorkedReport() const;
    // "Итоги" from the calculation last shown, with the decimals.
    void FillSummary();
    void StartWorkbook(const QString& why);
    void AskedChange();
    QList<WorkbookPage*> Pages() const;

    std::optional<Calculation> summary_; // while "Итоги" shows it
    std::optional<Calculation> details_; // while the workbook shows them
    std::optional<Workbook> workbook_;
};

} // namespace balance::ui
