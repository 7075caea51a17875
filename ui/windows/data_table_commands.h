#pragma once
// The commands the data table's context menu adds to the table window: task
// files ("Открыть задачу…", Ctrl+O; "Сохранить задачу…", Ctrl+S), the
// coefficients from a table of flows ("Коэффициенты из потоков…"), a balance
// scheme with holes ("Восстановить таблицу баланса…") and the model of
// international trade ("Модель международной торговли…").

#include "flows_dialog.h"
#include "scheme_file.h"
#include "trade_dialog.h"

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
    QAction* RestoreSchemeAction;
    QAction* TradeAction;
    QAction* OpenTaskAction;
    QAction* SaveTaskAction;

private:
    void FlowsActionClick();
    void RestoreSchemeActionClick();
    void TradeActionClick();
    QStringList RowNames() const;
    void OpenTaskActionClick();
    void SaveTaskActionClick();
    void WriteTask(const TaskFromFlows& task);

    StringGrid* data_;
    StringGrid* rowHeadings_;
    std::function<void(const Task&)> layOut_;
    FlowsEntries flowsEntries_; // what the flows dialog held when last closed
    SchemeTable schemeEntries_; // and the scheme's and the trade's dialogs
    TradeEntries tradeEntries_;
    std::vector<TaskLine> lines_;
};

} // namespace balance::ui
