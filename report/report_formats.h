#pragma once
// The one table of report formats: each format's name for the batch command's
// --format, its file suffixes, the filter of the windows' save dialog, and
// whether it must go to a file. The save dialog, the batch command's options,
// its help and its errors all read this table; a new format is one row here
// and its writer.

#include "report_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace balance::report {

enum class ReportFormat { Text, Json, Html, Pdf, Xlsx, Odt, Docx };

struct ReportFormatInfo {
    ReportFormat format;
    std::string name;                  // "pdf"
    std::vector<std::string> suffixes; // the first is the one a name without a known suffix gets
    std::string filter;                // "PDF (*.pdf)"; empty where the windows do not offer it
    bool needsFile;                    // never written to standard output
    bool paged;                        // laid out on pages: needs a QGuiApplication for fonts
    bool isDefault;                    // the dialog's first choice
};

// Every format, in the order the batch command's help names them.
const std::vector<ReportFormatInfo>& ReportFormats();

const ReportFormatInfo& FormatInfo(ReportFormat format);
// The format of a --format name; none for another name.
const ReportFormatInfo* FormatNamed(std::string_view name);
// The format the windows offer for a file suffix ("PDF" as "pdf"); none for another.
const ReportFormatInfo* FormatOfSuffix(std::string_view suffix);
// The name typed into a save dialog that appends the chosen format's suffix to
// a name ending in another (Windows' own: "report.xlsx" with "PDF (*.pdf)"
// comes back as "report.xlsx.pdf"): `returned` without the chosen format's
// suffix where what is left ends in the suffix of another format the windows
// offer; otherwise `returned` as it is.
std::string TypedFileName(const std::string& returned, const ReportFormatInfo& chosen);
// The formats' names as words::kListLastOr lists them: text, json, html, pdf или xlsx.
std::string FormatNames();
// The names of those that need a file (or, with false, that do not), as
// words::kListLastAnd lists them: pdf и xlsx.
std::string NamesNeedingFile(bool needingFile = true);

// The bytes of a format written as text (text, JSON, HTML); std::invalid_argument
// for a paged or spreadsheet format.
std::string TextReport(ReportFormat format, const WorkedTask& worked, const NumberStyle& style);

} // namespace balance::report
