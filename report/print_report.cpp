/*
 * Shows the print dialog, then sets the accepted printer to the resolution and margins of the
 * paged layout before PaintDocuments draws on it.
 */
#include "print_report.h"

#include "paged_report.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace balance::report {

bool PrintDocuments(QWidget* parent, const std::vector<Document>& documents) {
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    printer.setResolution(kPageResolution);
    // Whatever margins the printer offers first.
    QPageLayout layout = printer.pageLayout();
    // minimumMargins answers in the layout's units, so millimetres must be set before it is
    // compared with ReportMargins.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF report = ReportMargins();
    // The wider margin wins on each side: a printer minimum of 25 against a report margin of 20
    // gives 25.
    layout.setMargins({std::max(least.left(), report.left()), std::max(least.top(), report.top()),
                       std::max(least.right(), report.right()),
                       std::max(least.bottom(), report.bottom())});
    printer.setFullPage(false);
    printer.setPageLayout(layout);
    PaintDocuments(printer, documents);
    return true;
}

} // namespace balance::report
