/*
 * Answers questions about report formats from one static table and makes the bytes of those that
 * are text. Lookups by format, name or suffix return references or pointers into that table, so
 * their results stay valid after the call and the caller does not free them. The lists of names
 * walk the same rows and share one joining helper, while TypedFileName sets the suffix a user
 * typed against the format chosen in the dialog.
 */
#include "report_formats.h"

#include "json_report.h"
#include "report_words.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace balance::report {
namespace {

// Folds ASCII letters alone, whatever the locale; the bytes of Cyrillic letters in UTF-8 pass
// unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return lower;
}

// "a, b, c" and the last name after them as `lastAfter` puts it.
std::string Listed(const std::vector<std::string>& names, std::string_view lastAfter) {
    if (names.size() < 2) {
        return names.empty() ? "" : names.front();
    }
    std::string text = names.front();
    // Stops short of the last name, which goes into place {2}: of a, b, c the loop makes "a, b",
    // and kListLastOr then gives "a, b или c".
    for (std::size_t k = 1; k + 1 < names.size(); ++k) {
        text += ", " + names[k];
    }
    return Fill(lastAfter, {text, names.back()});
}

} // namespace

const std::vector<ReportFormatInfo>& ReportFormats() {
    static const std::vector<ReportFormatInfo> formats{
        // format, name, suffixes, filter, needs a file, paged, the dialog's choice
        {ReportFormat::Text, "text", {"txt"}, std::string(words::kTextFilter), false, false, false},
        {ReportFormat::Json, "json", {"json"}, "", false, false, false},
        {ReportFormat::Html, "html", {"html", "htm"}, "HTML (*.html *.htm)", false, false, false},
        {ReportFormat::Pdf, "pdf", {"pdf"}, "PDF (*.pdf)", true, true, true},
        {ReportFormat::Xlsx, "xlsx", {"xlsx"}, std::string(words::kXlsxFilter), true, false, false},
        {ReportFormat::Odt, "odt", {"odt"}, std::string(words::kOdtFilter), true, true, false},
        {ReportFormat::Docx, "docx", {"docx"}, std::string(words::kDocxFilter), true, true, false},
    };
    return formats;
}

const ReportFormatInfo& FormatInfo(ReportFormat format) {
    // The search result is dereferenced without a check, so each enumerator must have its row in
    // the table.
    return *std::ranges::find(ReportFormats(), format, &ReportFormatInfo::format);
}

const ReportFormatInfo* FormatNamed(std::string_view name) {
    const auto& formats = ReportFormats();
    const auto found = std::ranges::find(formats, name, &ReportFormatInfo::name);
    return found == formats.end() ? nullptr : &*found;
}

const ReportFormatInfo* FormatOfSuffix(std::string_view suffix) {
    const std::string lower = Lower(suffix);
    for (const ReportFormatInfo& info : ReportFormats()) {
        // A row with an empty filter is passed over: "json" gives null here, although FormatNamed
        // finds it.
        if (!info.filter.empty() &&
            std::ranges::find(info.suffixes, lower) != info.suffixes.end()) {
            return &info;
        }
    }
    return nullptr;
}

std::string TypedFileName(const std::string& returned, const ReportFormatInfo& chosen) {
    const auto suffixAt = [](std::string_view name) -> std::optional<std::size_t> {
        const std::size_t dot = name.rfind('.');
        // A dot before a path separator belongs to a folder: "out.d/report" has no suffix.
        if (dot == std::string_view::npos ||
            name.find_first_of("/\\", dot) != std::string_view::npos) {
            return std::nullopt;
        }
        return dot;
    };
    const std::optional<std::size_t> appended = suffixAt(returned);
    if (!appended || std::ranges::find(chosen.suffixes, Lower(returned.substr(*appended + 1))) ==
                         chosen.suffixes.end()) {
        return returned;
    }
    const std::string typed = returned.substr(0, *appended);
    const std::optional<std::size_t> own = suffixAt(typed);
    const ReportFormatInfo* typedFormat = own ? FormatOfSuffix(typed.substr(*own + 1)) : nullptr;
    // With PDF chosen, "report.xlsx.pdf" leaves "report.xlsx", which is returned;
    // "report.json.pdf" stays whole, as json has no filter, and so does "report.pdf", where
    // "report" has no suffix of its own.
    return typedFormat != nullptr && typedFormat->format != chosen.format ? typed : returned;
}

std::string FormatNames() {
    std::vector<std::string> names;
    for (const ReportFormatInfo& info : ReportFormats()) {
        names.push_back(info.name);
    }
    return Listed(names, words::kListLastOr);
}

std::string NamesNeedingFile(bool needingFile) {
    std::vector<std::string> names;
    for (const ReportFormatInfo& info : ReportFormats()) {
        if (info.needsFile == needingFile) {
            names.push_back(info.name);
        }
    }
    return Listed(names, words::kListLastAnd);
}

std::string TextReport(ReportFormat format, const WorkedTask& worked, const NumberStyle& style) {
    switch (format) {
    case ReportFormat::Text:
        return ToText({WorkedSolution(worked, style)});
    case ReportFormat::Json:
        return JsonReport(worked);
    case ReportFormat::Html:
        return ToHtml({WorkedSolution(worked, style)}, kReportTitle);
    // Named one by one with no default, so that a compiler's switch warning can point out a new
    // enumerator.
    case ReportFormat::Pdf:
    case ReportFormat::Xlsx:
    case ReportFormat::Odt:
    case ReportFormat::Docx:
        break;
    }
    throw std::invalid_argument("a paged or spreadsheet report is not text");
}

} // namespace balance::report
