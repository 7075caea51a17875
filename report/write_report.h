#pragma once
// A report written to a file in any format of the table of report formats.

#include "report_formats.h"

#include <QString>

namespace balance::report {

// Writes the worked solution in `format` to `path`, whole or not at all.
// Throws ReportError. A paged format needs a QGuiApplication.
void WriteReport(ReportFormat format, const QString& path, const WorkedTask& worked,
                 const NumberStyle& style);

} // namespace balance::report
