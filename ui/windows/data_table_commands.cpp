/*
 * Builds the five actions of the data grid's context menu and runs what each one starts: a dialog
 * over the sector names, or the reading or writing of a task file. Results of the flows and scheme
 * dialogs go through WriteTask into the grid's cells, while an opened task is handed to the
 * owner's callback. What was typed into a dialog is kept in this object, so the next opening
 * starts from it. Sector names come from the separate heading grid, whose rows have to match the
 * data rows.
 */
#include "data_table_commands.h"

#include "fault_report.h"
#include "flows_dialog.h"
#include "scheme_restore_dialog.h"
#include "string_grid.h"
#include "task_files.h"
#include "workbook_page.h"

#include "balance_task.h"
#include "task_file.h"

#include <QAction>

#include <utility>

namespace balance::ui {

// The data grid is the parent of this object and of its actions, so they are destroyed with it;
// the heading grid is only pointed to and has to live as long.
DataTableCommands::DataTableCommands(StringGrid* data, StringGrid* rowHeadings,
                                     std::function<void(const Task&)> layOut)
    : QObject(data), FlowsAction(new QAction(QStringLiteral("Коэффициенты из потоков…"), data)),
      RestoreSchemeAction(new QAction(QStringLiteral("Восстановить таблицу баланса…"), data)),
      TradeAction(new QAction(QStringLiteral("Модель международной торговли…"), data)),
      OpenTaskAction(new QAction(QStringLiteral("Открыть задачу…"), data)),
      SaveTaskAction(new QAction(QStringLiteral("Сохранить задачу…"), data)), data_(data),
      rowHeadings_(rowHeadings), layOut_(std::move(layOut)) {
    OpenTaskAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    SaveTaskAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    for (QAction* action : {FlowsAction, RestoreSchemeAction, TradeAction})
        data->addAction(action);
    for (QAction* action : {OpenTaskAction, SaveTaskAction}) {
        // With this context the keys work while the data grid or a child widget of it has the
        // focus, not from elsewhere in the window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        data->addAction(action);
    }
    connect(FlowsAction, &QAction::triggered, this,
            [this] { RunHandler([this] { FlowsActionClick(); }); });
    connect(RestoreSchemeAction, &QAction::triggered, this,
            [this] { RunHandler([this] { RestoreSchemeActionClick(); }); });
    connect(TradeAction, &QAction::triggered, this,
            [this] { RunHandler([this] { TradeActionClick(); }); });
    connect(OpenTaskAction, &QAction::triggered, this,
            [this] { RunHandler([this] { OpenTaskActionClick(); }); });
    connect(SaveTaskAction, &QAction::triggered, this,
            [this] { RunHandler([this] { SaveTaskActionClick(); }); });
}

QStringList DataTableCommands::RowNames() const {
    QStringList names;
    for (int row = 0; row < data_->rowCount(); ++row)
        names << rowHeadings_->cell(0, row);
    return names;
}

// The coefficients and final products of a table of flows replace the
// table's texts only once the dialog's OK has found them.
void DataTableCommands::FlowsActionClick() {
    FlowsDialog dialog(data_->window(), RowNames(), flowsEntries_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Taken before the outcome is looked at, so a cancelled dialog keeps its entries too.
    flowsEntries_ = dialog.Entries();
    if (accepted)
        WriteTask(dialog.Task());
}

// A restored scheme's A and Y replace the table's texts only when the learner
// asks for it ("Перенести в таблицу").
void DataTableCommands::RestoreSchemeActionClick() {
    SchemeRestoreDialog dialog(data_->window(), RowNames(), schemeEntries_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    schemeEntries_ = dialog.Entries();
    if (!accepted)
        return;
    const RestoredScheme& restored = dialog.Restored();
    TaskFromFlows task;
    // Copies the scheme's cells into plain numbers; each dereference needs a value in its cell, so
    // this runs only after the dialog was accepted.
    for (std::size_t i = 0; i < restored.y.size(); ++i) {
        task.a.emplace_back();
        for (const SchemeCell& a : restored.a[i])
            task.a.back().push_back(*a);
        task.y.push_back(*restored.y[i]);
    }
    WriteTask(task);
}

void DataTableCommands::TradeActionClick() {
    TradeDialog dialog(data_->window(), RowNames(), tradeEntries_);
    dialog.exec();
    tradeEntries_ = dialog.Entries();
}

// Writes A into the first n columns and y into column n, one sector per row. With two sectors, row
// 0 receives a[0][0], a[0][1] and y[0] in columns 0, 1 and 2. The grid is not resized, so it must
// already have n rows and n + 1 columns.
void DataTableCommands::WriteTask(const TaskFromFlows& task) {
    const int n = int(task.y.size());
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col)
            data_->setCell(col, row, FullNumber(task.a[std::size_t(row)][std::size_t(col)]));
        data_->setCell(n, row, FullNumber(task.y[std::size_t(row)]));
    }
}

void DataTableCommands::OpenTaskActionClick() {
    // Without a task the window keeps its present layout and texts.
    if (const std::optional<Task> task = OpenTask(data_->window()))
        layOut_(*task);
}

// The table as it stands: the names of the headings and every cell's text.
void DataTableCommands::SaveTaskActionClick() {
    Task task;
    for (int row = 0; row < data_->rowCount(); ++row) {
        task.names.push_back(rowHeadings_->cell(0, row).toStdString());
        task.cells.emplace_back();
        for (int column = 0; column < data_->colCount(); ++column)
            task.cells.back().push_back(data_->cell(column, row).toStdString());
    }
    // Lines of another sector count (kept from before a new layout) do not fit.
    for (const TaskLine& line : lines_)
        if (FitsSectors(line, int(task.names.size())))
            task.lines.push_back(line);
    SaveTask(data_->window(), task);
}

} // namespace balance::ui
