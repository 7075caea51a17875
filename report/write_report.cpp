/*
 * Sends a worked solution to the writer of the chosen format: the paged and office writers make
 * the file at the path themselves, while the text formats are built in memory and saved here in
 * one step.
 */
#include "write_report.h"

#include "docx_report.h"
#include "office_report.h"
#include "paged_report.h"
#include "save_file.h"
#include "xlsx_report.h"

namespace balance::report {

void WriteReport(ReportFormat format, const QString& path, const WorkedTask& worked,
                 const NumberStyle& style) {
    switch (format) {
    case ReportFormat::Pdf:
        WritePdf(path, {WorkedSolution(worked, style)}, QString::fromStdString(kReportTitle));
        return;
    case ReportFormat::Xlsx:
        WriteXlsx(path, worked, style.digits);
        return;
    case ReportFormat::Odt:
        WriteOdt(path, {WorkedSolution(worked, style)}, QString::fromStdString(kReportTitle));
        return;
    case ReportFormat::Docx:
        WriteDocx(path, {WorkedSolution(worked, style)}, QString::fromStdString(kReportTitle));
        return;
    // These leave the switch for the shared save below; each case above returns before it.
    case ReportFormat::Text:
    case ReportFormat::Json:
    case ReportFormat::Html:
        break;
    }
    SaveFileAtomically(path, QByteArray::fromStdString(TextReport(format, worked, style)));
}

} // namespace balance::report
