#pragma once
// The commands the data table's context menu adds to the table window: task
// files ("Открыть задачу…", Ctrl+O; "Сохранить задачу…", Ctrl+S) and the
// coefficients from a table of flows ("Коэффициенты из потоков…").

#include "flows_dialog.h"

#include <QObject>

#include <functional>

class QAction;

#include "task_file.h"

namespace balance {
struct Task;
struct TaskFromFlows;
} // namespace balance

namespace balance::ui {

class StringGrid;

class DataTableCommands : public QObject {
public:
    // The commands of `data`, whose rows `rowHeadings` names; an opened task
    // goes to `layOut`, which lays out the window for it and sets its lines.
    DataTableCommands(StringGrid* data, StringGrid* rowHeadings,
                      std::function<void(const Task&)> layOut);

    // The task's further lines: those of the file last opened, or as the
    // workbook last held them; "Сохранить задачу…" writes them after the rows.
    const std::vector<TaskLine>& TaskLines() const { return lines_; }
    void SetTaskLines(const std::vector<TaskLine>& lines) { lines_ = lines; }

    QAction* FlowsAction;
    QAction* OpenTaskAction;
    QAction* SaveTaskAction;

private:
    void FlowsActionClick();
    void OpenTaskActionClick();
    void SaveTaskActionClick();
    void WriteTask(const TaskFromFlows& task);

    StringGrid* data_;
    StringGrid* rowHeadings_;
    std::function<void(const Task&)> layOut_;
    FlowsEntries flowsEntries_; // what the flows dialog held when last closed
    std::vector<TaskLine> lines_;
};

} // namespace balance::ui
