#pragma once
// Printing as a module of its own, which the windows load only when a report
// is printed: Qt Print Support is then never mapped into a program that
// prints none.

#include "report_document.h"

#include <string>
#include <vector>

class QWidget;

namespace balance::report {
enum class PrintOutcome { Printed, Cancelled, Failed };
} // namespace balance::report

// The module's one entry: PrintDocuments of print_report.h. Failed comes with
// the ReportError's text in `error`.
extern "C" balance::report::PrintOutcome
BalancePrintDocuments(QWidget* parent, const std::vector<balance::report::Document>& documents,
                      std::string& error) noexcept;

// Its name in the module.
inline constexpr const char* kPrintEntry = "BalancePrintDocuments";
using PrintEntry = decltype(&BalancePrintDocuments);
