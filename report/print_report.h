#pragma once
// Reports on a printer, through Qt's print dialog and the paged writer.

#include "report_document.h"

#include <vector>

class QWidget;

namespace balance::report {

// Asks for a printer with Qt's print dialog over `parent` and prints the
// documents on it as paged_report.h lays them out, with the report's margins,
// or the printer's own least margins where they are wider. Gives false when
// the dialog is cancelled. Throws ReportError, on Windows also when no printer
// is installed.
bool PrintDocuments(QWidget* parent, const std::vector<Document>& documents);

} // namespace balance::report
