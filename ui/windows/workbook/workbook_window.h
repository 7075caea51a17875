#pragma once
// The workbook window ("Подробности расчета"), for learners: the workbook of
// the table last calculated, one page per tab as workbook_window.cpp lists
// them, from "Итоги" (summary_page.h) to "Продуктивность". "Знаков после
// запятой" sets the decimals of every tab. Not modal; its close button and
// Escape hide it; it may be resized, and each tab scrolls what does not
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
class QSpinBox;
class QTabWidget;

namespace balance::ui {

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
    QTabWidget* Tabs;              // one WorkbookPage per tab

    // The pages in the order of their tabs.
    QList<WorkbookPage*> Pages() const;
    // The page of type P.
    template <class P> P* Page() const {
        for (WorkbookPage* page : Pages())
            if (auto* found = dynamic_cast<P*>(page))
                return found;
        return nullptr;
    }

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
    void StartWorkbook(const QString& why);
    void AskedChange();

    std::optional<Calculation> details_; // while the workbook shows them worked whole
    std::optional<Workbook> workbook_;   // while the pages show it
};

} // namespace balance::ui
