/*
 * Wraps PrintDocuments for a caller across a C boundary: the entry is noexcept, so a
 * std::exception is caught here and becomes Failed plus a text, while true and false become
 * Printed and Cancelled.
 */
#include "print_plugin.h"

#include "print_report.h"

#include <QtGlobal>

using balance::report::PrintOutcome;

extern "C" Q_DECL_EXPORT PrintOutcome
BalancePrintDocuments(QWidget* parent, const std::vector<balance::report::Document>& documents,
                      std::string& error) noexcept {
    try {
        return balance::report::PrintDocuments(parent, documents) ? PrintOutcome::Printed
                                                                  : PrintOutcome::Cancelled;
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    return PrintOutcome::Failed;
}
