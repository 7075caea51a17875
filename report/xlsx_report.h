#pragma once
// The worked solution as a spreadsheet workbook: one sheet «Решение» holding
// the data as values and every result as a live formula over the data cells
// (MINVERSE, MMULT, SUM...), each with its value cached, so that the workbook
// shows the numbers at once and recomputes when A or Y is changed in it.

#include "worked_task.h"

#include <QString>

namespace balance::report {

// Writes the workbook, numbers shown with `digits` decimals. Throws ReportError.
void WriteXlsx(const QString& path, const WorkedTask& worked, int digits);

} // namespace balance::report
