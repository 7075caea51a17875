#pragma once
// What one successful Calculate found: the table solved once by the core, with
// the names of its sectors. The result window shows its X, the workbook and the
// reports work from the same solution.

#include "balance_task.h"
#include "task_file.h"

#include <QStringList>

namespace balance::ui {

struct Calculation {
    QStringList names; // as the row headings of the table window held them
    SolvedTask solved;
    // The further lines of the task (its scenario, prices, resources): from the
    // file it was opened from, then as the workbook's rows last held them.
    std::vector<TaskLine> lines;
};

} // namespace balance::ui
