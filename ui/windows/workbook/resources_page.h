#pragma once
// "Ресурсы": labour, capital or any other resource the sectors use, up to
// kMaxResources of them. Each editable row holds a resource's name and its
// direct coefficients r_j per unit of X_j, typed under the user's decimal
// separator; a row that cannot be taken is named beside it, and its last good
// figures stay in the results and in the workbook's questions. The results, by
// resource and sector: the full coefficients rS and the needs r_j · X_j, then
// each resource's total rX and its change rSΔY for the scenario asked in
// "Сценарий" (followed each time the page is shown). The rows are the task
// file's «Ресурс» lines: they stay with the table from one Calculate to the next.

#include "workbook_page.h"

#include "resource_costs.h"
#include "task_file.h"

#include <optional>

class QPushButton;

namespace balance::ui {

class ResourceRow;

class ResourcesPage : public WorkbookPage {
public:
    explicit ResourcesPage(QWidget* parent);

    // The rows of a task's «Ресурс» lines, in place of those there are.
    void SetLines(const std::vector<TaskLine>& lines);
    // The rows as «Ресурс» lines of their last good figures.
    std::vector<TaskLine> Lines() const;
    // The last good figures of each row.
    std::vector<Resource> LastResources() const;
    QPushButton* AddButton;   // "Добавить ресурс"
    QList<ResourceRow*> Rows; // one per resource
    StringGrid* CostsTable;   // rows: rS and r_j·X_j of each resource; columns: sectors
    StringGrid* TotalsTable;  // rows: resources; columns: rX, rSΔY

protected:
    void StartRows() override;
    void Fill() override;
    void showEvent(QShowEvent* event) override;

private:
    void AddButtonClick();
    ResourceRow* AddRow(const QString& name, const QStringList& texts);
    void RemoveRow(ResourceRow* row);
    void RowChange(ResourceRow* row);

    QWidget* rowsBox_;
};

// One resource: its name and coefficients in one editable row, the problem
// beside it, and a button that takes the row away.
class ResourceRow : public QWidget {
public:
    explicit ResourceRow(QWidget* parent);

    StringGrid* Cells;         // column 0 the name, then one column per sector
    QLabel* ProblemLine;       // the problem, if any
    QPushButton* RemoveButton; // "Удалить"

    // The last good figures, or none before the first.
    const std::optional<Resource>& Last() const { return last_; }
    // Reads the row as resource `index` of its page; on a bad text names it
    // beside the row and keeps the last good figures.
    void Read(int index);
    // After the figures could not be worked (an overflow): says so beside the row.
    void ShowFault(const QString& fault);

private:
    std::optional<Resource> last_;
};

} // namespace balance::ui
