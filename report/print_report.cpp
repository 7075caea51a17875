#include "print_report.h"

#include "paged_report.h"
#include "report_words.h"
#include "save_file.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace balance::report {

bool PrintDocuments(QWidget* parent, const std::vector<Document>& documents) {
#ifdef Q_OS_WIN
    // Windows' print dialog does not open without a printer and says nothing;
    // Qt's own dialog elsewhere still prints into a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        throw ReportError(std::string(words::kNoPrinter));
    }
#endif
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    printer.setResolution(kPageResolution);
    // Whatever margins the printer offers first.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF report = ReportMargins();
    layout.setMargins({std::max(least.left(), report.left()), std::max(least.top(), report.top()),
                       std::max(least.right(), report.right()),
                       std::max(least.bottom(), report.bottom())});
    printer.setFullPage(false);
    printer.setPageLayout(layout);
    PaintDocuments(printer, documents);
    return true;
}

} // namespace balance::report
