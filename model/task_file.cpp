/*
 * Turns the bytes of a task file into a Task and back, and lends its record, field and text
 * helpers to other tables. Reading decodes the bytes, takes the field separator from the first
 * line and cuts the text into records; ReadTaskFile then consumes them in a fixed order: the
 * header, which sets n, the n sector rows, and the keyword lines. Writing checks the shape of the
 * Task, gathers each line as plain texts, and checks and escapes them field by field. Both
 * directions share CheckLineFits, CheckSectorNumber and NumberSeparator, which keeps their rules
 * the same. A bad file or text ends in a TaskFileError, not in a partial result.
 */
#include "task_file.h"
#include "core_words.h"

#include "file_text.h"
#include "number_texts.h"
#include "utf8_text.h"

#include <algorithm>
#include <optional>

namespace balance {
namespace {

// The headings of the file's first line: the format's words, not sentences.
constexpr std::string_view kSectorHeading = "Отрасль";
// The two headings are written but not compared on reading: SectorCountOf goes by the number of
// fields in the header, so a file with other wording there still opens.
constexpr std::string_view kFinalProductHeading = "Конечный продукт";
// What a spreadsheet takes for the start of a formula.
constexpr std::string_view kFormulaStarts = "=+-@";

// One table serves both directions: ReadLine looks a kind up by its word, KeywordOf a word by its
// kind. A kind left out of it would be written with an empty keyword.
struct LineKeyword {
    TaskLine::Kind kind;
    std::string_view word;
};
// The keywords of the further lines: the format's words, not sentences.
constexpr LineKeyword kLineKeywords[] = {{TaskLine::Kind::Scenario, "Сценарий"},
                                         {TaskLine::Kind::Prices, "Цены"},
                                         {TaskLine::Kind::Resource, "Ресурс"},
                                         {TaskLine::Kind::Coefficient, "Коэффициент"},
                                         {TaskLine::Kind::Hints, "Подсказки"}};

// A changed coefficient's line: the word, i, j and the value.
constexpr std::size_t kCoefficientFields = 4;
// The hints' line: the word and whether they are shown.
constexpr std::size_t kHintsFields = 2;

std::string_view KeywordOf(TaskLine::Kind kind) {
    for (const LineKeyword& keyword : kLineKeywords) {
        if (keyword.kind == kind) {
            return keyword.word;
        }
    }
    return {};
}

using Field = TableField;
using Record = TableRecord;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Fields(std::size_t count) { return Counted(count, words::kFields); }

// For a fault of a whole line, where no single field can be named.
[[noreturn]] void Refuse(int line, std::string_view message) {
    throw TaskFileError(Fill(words::kAtLine, {std::to_string(line), message}));
}

[[noreturn]] void Refuse(int line, std::size_t field, std::string_view message) {
    throw TableFieldError(line, field, message);
}

// Takes an unsigned char on purpose: where char is signed, the bytes of a Cyrillic letter would be
// negative and pass for control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// "U+0001" for a control character.
std::string CodePoint(unsigned char c) {
    // Two digits are enough because control characters lie below 0x80: 0x1B gives 1 and B, so
    // "U+001B".
    constexpr std::string_view kHex = "0123456789ABCDEF";
    return std::string("U+00") + kHex[c >> 4] + kHex[c & 0xF];
}

// Why a text cannot stand in a field, or empty where it can: it must be valid
// UTF-8 with no control character but a tab or a line end inside quotes
// (`quoted`).
std::string TextFault(std::string_view text, bool quoted) {
    // Steps by whole characters, so the control test looks at first bytes only. A length of 0
    // means that no valid character starts at this place.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text, at);
        if (length == 0) {
            return std::string(words::kNotUtf8);
        }
        const auto c = static_cast<unsigned char>(text[at]);
        if (IsControl(c) && !(quoted && (c == '\t' || c == '\n' || c == '\r'))) {
            return Fill(words::kControlCharacter, {CodePoint(c)});
        }
        at += length;
    }
    return {};
}

// Text that is not UTF-8 is told from the other faults by its message, because it gets the further
// advice on how to save the file.
void CheckText(std::string_view text, bool quoted, int line, std::size_t field) {
    if (const std::string fault = TextFault(text, quoted); fault == words::kNotUtf8) {
        Refuse(line, field, Fill(words::kSaveAsUtf8, {fault}));
    } else if (!fault.empty()) {
        Refuse(line, field, fault);
    }
}

// Splits the file into records of fields, the way a spreadsheet writes them.
class Splitter {
public:
    // Keeps a view, so the bytes must outlive the Splitter; the fields it returns hold their own
    // text.
    Splitter(std::string_view bytes, char separator) : rest_(bytes), separator_(separator) {}

    bool AtEnd() const { return rest_.empty(); }

    // NextField leaves the rest empty or starting with a separator or a line end, so the one
    // character taken here is what ended the field. A text ending in a separator, "a;", gives two
    // fields, the second empty. A final line end leaves nothing behind and so makes no extra
    // record.
    Record Next() {
        Record record{{}, line_};
        for (;;) {
            Field field = NextField(record.fields.size() + 1);
            record.fields.push_back(std::move(field));
            if (rest_.empty()) {
                return record;
            }
            const char end = rest_.front();
            rest_.remove_prefix(1);
            if (end == '\n') {
                ++line_;
                return record;
            }
        }
    }

private:
    Field NextField(std::size_t number) {
        Field field{{}, line_};
        // A quote matters just at the start of a field; further in, as in a"b, it is an ordinary
        // character.
        if (!rest_.empty() && rest_.front() == '"') {
            ReadQuoted(field, number);
        } else {
            const std::size_t end = rest_.find_first_of(std::string{separator_, '\n'});
            std::string_view text = rest_.substr(0, end);
            rest_.remove_prefix(text.size());
            // Drops the first half of a "\r\n" line end, or a "\r" closing the file. Elsewhere in
            // an unquoted field a "\r" stays and CheckText refuses it as a control character.
            if (text.ends_with('\r') && (rest_.empty() || rest_.front() == '\n')) {
                text.remove_suffix(1);
            }
            CheckText(text, false, field.line, number);
            field.text = text;
        }
        return field;
    }

    // Each pass takes the text up to the next quote; a second quote right behind it stands for one
    // quote and the field goes on. From "a""b" the passes take a, a quote and b, which gives a"b.
    void ReadQuoted(Field& field, std::size_t number) {
        rest_.remove_prefix(1);
        for (;;) {
            const std::size_t quote = rest_.find('"');
            if (quote == std::string_view::npos) {
                // Names the line where the field began. By now line_ may have moved on past line
                // ends inside the quotes.
                Refuse(field.line, number, words::kQuoteNotClosed);
            }
            const std::string_view part = rest_.substr(0, quote);
            // Line ends inside quotes count too, otherwise messages about later records would name
            // lines too early.
            line_ += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
            field.text += part;
            rest_.remove_prefix(quote + 1);
            if (rest_.empty() || rest_.front() != '"') {
                break;
            }
            field.text += '"'; // "" inside quotes
            rest_.remove_prefix(1);
        }
        CheckText(field.text, true, field.line, number);
        if (rest_ == "\r" || rest_.starts_with("\r\n")) {
            rest_.remove_prefix(1);
        }
        // Keeps the promise Next relies on: after a field comes a separator, a line end or
        // nothing.
        if (!rest_.empty() && rest_.front() != separator_ && rest_.front() != '\n') {
            Refuse(field.line, number, words::kTextAfterQuote);
        }
    }

    std::string_view rest_;
    char separator_;
    int line_ = 1;
};

// Empty fields at the end of a record, down to `keep` fields, are dropped.
void DropTrailingEmpty(Record& record, std::size_t keep) {
    while (record.fields.size() > keep && record.fields.back().text.empty()) {
        record.fields.pop_back();
    }
}

bool IsBlank(const Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const Field& field) { return field.text.empty(); });
}

// The decimal separators of numbers in a task file: those of every regional
// setting, so that a table typed under any of them saves and opens again.
constexpr struct {
    char32_t separator;
    std::string_view utf8;
} kNumberSeparators[] = {{U'.', "."}, {U',', ","}, {U'\u066B', "\u066B"}};

// Where a number's decimal separator lies in its text.
struct SeparatorPlace {
    // Bytes, not characters: "." takes one and U+066B takes two.
    std::size_t at;     // std::string::npos for a number without one
    std::size_t length; // its length in bytes
};

// The place of the decimal separator under which a text reads as a number, or
// nullopt for a text that is no number under any of them.
std::optional<SeparatorPlace> NumberSeparator(const std::string& text) {
    // The separators are tried in the order of the table and the first under which the text reads
    // as a number wins. For a number without a separator, find returns npos, which CellFromField
    // takes as nothing to replace.
    for (const auto& [separator, utf8] : kNumberSeparators) {
        if (TryStrToFloat(text, separator)) {
            return SeparatorPlace{text.find(utf8), utf8.size()};
        }
    }
    return std::nullopt;
}

// The text of a cell as the table takes it: empty, or a number under the
// user's decimal separator, its digit groups joined.
std::string CellFromField(const Field& field, std::size_t number, const std::string& separator) {
    // An empty cell is allowed here and means one not filled in; ReadLine, which needs each value,
    // tests for it beforehand.
    if (field.text.empty()) {
        return {};
    }
    std::string text = WithoutDigitGroups(field.text);
    const std::optional<SeparatorPlace> place = NumberSeparator(text);
    if (!place) {
        // Cites the field as it stands in the file, not the text with its digit groups joined, so
        // that the user can find it.
        Refuse(field.line, number, Fill(words::kNotNumber, {Cited(field.text)}));
    }
    if (place->at != std::string::npos) {
        // For a user whose separator is ".", "1,5" has its place at 1 with length 1 and becomes
        // "1.5".
        text.replace(place->at, place->length, separator);
    }
    return text;
}

// Trims the caller's header as a side effect. A heading stands at either end of the names, so five
// fields mean three sectors.
int SectorCountOf(Record& header) {
    DropTrailingEmpty(header, 0);
    const std::size_t fields = header.fields.size();
    const auto min = static_cast<std::size_t>(kMinSectors) + 2;
    const auto max = static_cast<std::size_t>(kMaxSectors) + 2;
    if (fields < min || fields > max) {
        Refuse(header.line, Fill(words::kTaskHeaderFields,
                                 {Fields(fields), std::to_string(min), std::to_string(max),
                                  std::to_string(kMinSectors), std::to_string(kMaxSectors)}));
    }
    return static_cast<int>(fields) - 2;
}

// Appends to task.cells[sector], which must be there and empty, and needs all the names to be read
// before. The width is checked first, as everything after it indexes fields up to n + 1.
void ReadRow(Record& record, int sector, const std::string& separator, Task& task) {
    const auto n = static_cast<std::size_t>(task.sectorCount());
    const std::size_t want = n + 2;
    // Keeps n + 2 fields even when they are empty, so a row whose last cells are not filled in
    // still has its full width.
    DropTrailingEmpty(record, want);
    if (record.fields.size() > want) {
        Refuse(record.fields[want].line, want + 1,
               Fill(words::kExtraField, {Cited(record.fields[want].text),
                                         Fill(words::kTaskRowFields, {Fields(want)})}));
    }
    if (record.fields.size() < want) {
        Refuse(record.line, record.fields.size() + 1,
               Fill(words::kMissingField, {Fill(words::kTaskRowFieldsNamed, {Fields(want)})}));
    }
    const auto i = static_cast<std::size_t>(sector);
    const Field& name = record.fields[0];
    // The names in the task have already lost the apostrophe put in for spreadsheets, so this one
    // must lose it too before they are compared.
    if (FromSpreadsheetText(name.text) != task.names[i]) {
        Refuse(name.line, 1,
               Fill(words::kRowNameDiffers,
                    {Cited(name.text), std::to_string(sector + 1), Cited(task.names[i])}));
    }
    std::vector<std::string>& row = task.cells[i];
    // Takes n + 1 cells, the flows and the final product. The name occupies field 0 and messages
    // count fields from 1, hence column + 1 to index and column + 2 to report.
    for (std::size_t column = 0; column <= n; ++column) {
        row.push_back(CellFromField(record.fields[column + 1], column + 2, separator));
    }
}

constexpr std::string_view kZipStart = "PK\x03\x04";                            // XLSX, ODS
constexpr std::string_view kCompoundStart = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"; // XLS

// The file's text in UTF-8, as FileText decodes it. A spreadsheet's own
// workbook is refused with the way out.
std::string TextOfFile(std::string_view bytes) {
    // Looked for before decoding, because a workbook is binary and would otherwise be refused with
    // a message about its encoding or characters.
    if (bytes.starts_with(kZipStart) || bytes.starts_with(kCompoundStart)) {
        throw TaskFileError(std::string(words::kSpreadsheetWorkbook));
    }
    try {
        return FileText(bytes);
    } catch (const Utf16Error& error) {
        // Turned into a TaskFileError, so a caller that catches this one type learns of a decoding
        // fault as well.
        Refuse(error.line(), Fill(words::kSaveAsUtf8, {error.what()}));
    }
}

// «Сценарий», for messages.
std::string Guillemets(std::string_view text) { return Fill(words::kInGuillemets, {text}); }

// A further line may follow those already read: one scenario, one price line,
// kMaxResources resources, each resource named, any changed coefficients and
// one line of hints, kNoHints or kHints.
void CheckLineFits(const std::vector<TaskLine>& earlier, const TaskLine& line, int lineNumber) {
    // The line being checked must not be among the earlier ones yet, or it would count itself and
    // a first scenario would be refused as a second.
    const auto same = std::count_if(earlier.begin(), earlier.end(),
                                    [&](const TaskLine& other) { return other.kind == line.kind; });
    const std::string keyword = Guillemets(KeywordOf(line.kind));
    if (line.kind == TaskLine::Kind::Resource) {
        if (line.label.empty()) {
            Refuse(lineNumber, 2, words::kResourceWithoutName);
        }
        // Counts the resources before this one, so exactly kMaxResources of them pass.
        if (same >= kMaxResources) {
            Refuse(lineNumber, 1,
                   Fill(words::kTooManyLines, {keyword, std::to_string(kMaxResources)}));
        }
    } else if (line.kind != TaskLine::Kind::Coefficient && same > 0) {
        Refuse(lineNumber, 1, Fill(words::kSecondLine, {keyword}));
    }
    if (line.kind == TaskLine::Kind::Hints && line.label != kNoHints && line.label != kHints) {
        Refuse(lineNumber, 2,
               Fill(words::kHintsWord, {Cited(line.label), keyword, kNoHints, kHints}));
    }
}

// The fields a further line of `kind` has for n sectors.
std::size_t FieldsOfLine(TaskLine::Kind kind, std::size_t n) {
    switch (kind) {
    case TaskLine::Kind::Coefficient:
        return kCoefficientFields;
    case TaskLine::Kind::Hints:
        return kHintsFields;
    default:
        // The keyword, the label and one value for each sector: five fields for three sectors.
        return n + 2;
    }
}

// A changed coefficient's i or j: a sector's number from 1 to n.
bool IsSectorNumber(const std::string& text, std::size_t n) {
    // These tests also guard the conversion after them: std::stoul throws on a text without digits
    // and on one too long for its type. "07" passes as 7, while "0" and "+1" do not.
    const bool digits = !text.empty() && text.size() <= 2 &&
                        std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    return digits && std::stoul(text) >= 1 && std::stoul(text) <= n;
}

void CheckSectorNumber(const std::string& text, std::size_t n, int line, std::size_t field) {
    if (!IsSectorNumber(text, n)) {
        Refuse(line, field, Fill(words::kSectorNumberOfLine, {Quoted(text), std::to_string(n)}));
    }
}

// Reads one line after the sector rows. The task's names must be complete, as n sets the width,
// and the lines before it must already be in task.lines. The line is added at the very end, once
// every check has passed.
void ReadLine(Record& record, const std::string& separator, Task& task) {
    const auto n = static_cast<std::size_t>(task.sectorCount());
    // Keeping one field makes the access to fields[0] valid. As trailing empty fields go, a value
    // left out at the end of the line is reported as a missing field and one left out in the
    // middle as a missing value.
    DropTrailingEmpty(record, 1);
    const Field& keyword = record.fields[0];
    const auto known = std::find_if(std::begin(kLineKeywords), std::end(kLineKeywords),
                                    [&](const LineKeyword& k) { return k.word == keyword.text; });
    if (known == std::end(kLineKeywords)) {
        Refuse(keyword.line, 1,
               Fill(words::kLineAfterSectors, {Cited(keyword.text), Counted(n, words::kSectors)}));
    }
    const std::size_t want = FieldsOfLine(known->kind, n);
    const std::string quoted = Guillemets(known->word);
    std::string what;
    switch (known->kind) {
    case TaskLine::Kind::Coefficient:
        what = Fill(words::kCoefficientLineFields, {quoted, Fields(want)});
        break;
    case TaskLine::Kind::Hints:
        what = Fill(words::kHintsLineFields, {quoted, Fields(want), kNoHints, kHints});
        break;
    default:
        what = Fill(words::kValuesLineFields, {quoted, Fields(want), Counted(n, words::kValues)});
    }
    if (record.fields.size() > want) {
        Refuse(record.fields[want].line, want + 1,
               Fill(words::kExtraField, {Cited(record.fields[want].text), what}));
    }
    if (record.fields.size() < want) {
        Refuse(record.line, record.fields.size() + 1, Fill(words::kMissingField, {what}));
    }
    // For a coefficient the label is i, and the values are j and the number: the fields 2, 3 and
    // 0.15 after the keyword give the label "2" and the values "3" and "0.15".
    TaskLine line{known->kind, FromSpreadsheetText(record.fields[1].text), {}};
    CheckLineFits(task.lines, line, record.line);
    for (std::size_t k = 2; k < want; ++k) {
        const Field& field = record.fields[k];
        // Needed because CellFromField lets an empty text through, which is right for a sector row
        // but not here.
        if (field.text.empty()) {
            Refuse(field.line, k + 1, Fill(words::kMissingValue, {what}));
        }
        line.values.push_back(CellFromField(field, k + 1, separator));
    }
    // Comes after the loop because j is the first of the values read there.
    if (line.kind == TaskLine::Kind::Coefficient) {
        CheckSectorNumber(line.label, n, record.fields[1].line, 2);
        CheckSectorNumber(line.values[0], n, record.fields[2].line, 3);
    }
    task.lines.push_back(std::move(line));
}

} // namespace

std::string FieldOfText(const std::string& text) {
    // A semicolon needs no quotes: lines are written with tabs, and the reader prefers the tab
    // wherever the first line has one.
    if (text.find_first_of("\t\r\n\"") == std::string::npos) {
        return text;
    }
    std::string escaped;
    for (const char c : text) {
        escaped += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return Quoted(escaped);
}

// Tabs and line ends are allowed in a name, since FieldOfText puts quotes around a text that holds
// them.
std::string NameFault(std::string_view name) { return TextFault(name, true); }

// Puts one apostrophe before a text that a spreadsheet would take for a formula, looking past
// those it already has. "=A" becomes "'=A" and "'=A" becomes "''=A", so that reading can take
// exactly one off and get the same text back; "'abc" is left alone.
std::string SpreadsheetText(std::string_view text) {
    const std::size_t start = text.find_first_not_of('\'');
    return start != std::string_view::npos &&
                   kFormulaStarts.find(text[start]) != std::string_view::npos
               ? "'" + std::string(text)
               : std::string(text);
}

// The inverse of SpreadsheetText. A start above 0 means there is an apostrophe to take off; a text
// made up of apostrophes alone, or one with no formula sign behind them, stays as it is.
std::string FromSpreadsheetText(std::string_view text) {
    const std::size_t start = text.find_first_not_of('\'');
    return start > 0 && start != std::string_view::npos &&
                   kFormulaStarts.find(text[start]) != std::string_view::npos
               ? std::string(text.substr(1))
               : std::string(text);
}

// Checks and quotes the texts but adds no apostrophe; a caller that wants protection from formulas
// applies SpreadsheetText itself.
std::string WriteTableLine(const std::vector<std::string>& texts, int lineNumber) {
    std::string line;
    for (std::size_t field = 0; field < texts.size(); ++field) {
        CheckText(texts[field], true, lineNumber, field + 1);
        line += (field > 0 ? "\t" : "") + FieldOfText(texts[field]);
    }
    return line.append(kSpreadsheetLineEnd);
}

// Tests the number of values and, for a coefficient, both sector numbers. The size comes first
// because values[0] is read after it. Whether the values read as numbers is not looked at.
bool FitsSectors(const TaskLine& line, int n) {
    const auto sectors = static_cast<std::size_t>(n);
    if (line.kind == TaskLine::Kind::Coefficient) {
        return line.values.size() == 2 && IsSectorNumber(line.label, sectors) &&
               IsSectorNumber(line.values[0], sectors);
    }
    if (line.kind == TaskLine::Kind::Hints) {
        return line.values.empty();
    }
    return line.values.size() == sectors;
}

// The function returned refers to this Task, which must therefore outlive it and stay where it is.
// It takes the column first, while cells is indexed by row first, and it checks no bounds.
CellText Task::cellText() const {
    return [this](int column, int row) {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
}

void CheckTaskFileSize(std::size_t bytes) {
    if (bytes > kMaxTaskFileBytes) {
        throw TaskFileError(Fill(words::kTaskFileTooLarge, {std::to_string(bytes)}));
    }
}

std::string ReadTaskBytes(std::istream& in) {
    // One byte beyond the limit is asked for: getting it proves the stream too long without
    // reading the rest, while a stream of exactly the limit still passes.
    std::string bytes(kMaxTaskFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream shorter than the buffer ends the read early; gcount tells how much of it arrived.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxTaskFileBytes) {
        throw TaskFileError(std::string(words::kTaskStreamTooLarge));
    }
    return bytes;
}

// The size is checked before decoding, so an oversized file costs no further work. An empty text
// is refused, so the result holds at least one record, which ReadTaskFile relies on when it takes
// the header.
std::vector<TableRecord> ReadTableRecords(std::string_view fileBytes) {
    CheckTaskFileSize(fileBytes.size());
    const std::string text = TextOfFile(fileBytes);
    const std::string_view bytes = text;
    if (bytes.empty()) {
        Refuse(1, words::kEmptyTaskFile);
    }
    const std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
    // The first line decides for the whole file, and a single tab in it outweighs any semicolons.
    // The comma is not a candidate, so decimal commas do not split numbers.
    const char fieldSeparator = firstLine.find('\t') == std::string_view::npos ? ';' : '\t';
    Splitter splitter(bytes, fieldSeparator);
    std::vector<TableRecord> records;
    while (!splitter.AtEnd()) {
        records.push_back(splitter.Next());
    }
    return records;
}

// Builds the error and leaves the throwing to the caller.
TaskFileError TableFieldError(int line, std::size_t field, std::string_view message) {
    return TaskFileError(
        Fill(words::kAtField, {std::to_string(line), std::to_string(field), message}));
}

std::string TableNumberText(const TableField& field, std::size_t number,
                            char32_t decimalSeparator) {
    return CellFromField(field, number, Utf8(decimalSeparator));
}

void DropTrailingEmptyFields(TableRecord& record, std::size_t keep) {
    DropTrailingEmpty(record, keep);
}

bool IsBlankRecord(const TableRecord& record) { return IsBlank(record); }

Task ReadTaskFile(std::string_view fileBytes, char32_t decimalSeparator) {
    const std::vector<TableRecord> records = ReadTableRecords(fileBytes);
    const std::string separator = Utf8(decimalSeparator);
    auto next = records.begin();
    // A copy, because SectorCountOf trims it and the records are const.
    Record header = *next++;
    const int n = SectorCountOf(header);
    Task task;
    for (int j = 1; j <= n; ++j) {
        // Fields 1 to n hold the names; field 0 and field n + 1 are the headings.
        task.names.push_back(FromSpreadsheetText(header.fields[static_cast<std::size_t>(j)].text));
    }
    task.cells.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (next == records.end()) {
            Refuse(header.line + i + 1,
                   Fill(words::kFileEndsBeforeSectorRows, {std::to_string(n)}));
        }
        Record record = *next++;
        ReadRow(record, i, separator, task);
    }
    for (; next != records.end(); ++next) {
        Record record = *next;
        // Blank lines are skipped after the sector rows only; one among those rows is taken for a
        // row and goes through the checks of ReadRow.
        if (!IsBlank(record)) {
            ReadLine(record, separator, task);
        }
    }
    return task;
}

std::string WriteTaskFile(const Task& task) {
    const auto n = static_cast<std::size_t>(task.sectorCount());
    // A task of the wrong shape is the calling code's mistake and throws std::invalid_argument,
    // unlike a text the file cannot hold, which is a TaskFileError. The loops below index by n and
    // depend on this.
    if (!IsSectorCount(task.sectorCount()) || task.cells.size() != n ||
        std::any_of(task.cells.begin(), task.cells.end(),
                    [n](const std::vector<std::string>& row) { return row.size() != n + 1; }) ||
        std::any_of(task.lines.begin(), task.lines.end(), [n](const TaskLine& line) {
            // The 2 stands for the keyword and the label, which are not among the values: a
            // coefficient line has 4 - 2 = 2 values and a hints line none.
            return line.values.size() != FieldsOfLine(line.kind, n) - 2;
        })) {
        throw std::invalid_argument("WriteTaskFile: a table of " + SectorRange(" to ") +
                                    " sectors needs n rows of n + 1 texts and further lines of "
                                    "n values");
    }
    // Each line's texts, and from which field on they are numbers.
    struct Line {
        std::vector<std::string> texts;
        std::size_t firstNumber;
        bool numbersRequired;
    };
    // The header has n + 2 fields, so a first number at n + 2 lies past its end and every field is
    // treated as text.
    std::vector<Line> lines(1, Line{{}, n + 2, false});
    lines[0].texts.emplace_back(kSectorHeading);
    lines[0].texts.insert(lines[0].texts.end(), task.names.begin(), task.names.end());
    lines[0].texts.emplace_back(kFinalProductHeading);
    for (std::size_t i = 0; i < n; ++i) {
        Line& row = lines.emplace_back(Line{{task.names[i]}, 1, false});
        row.texts.insert(row.texts.end(), task.cells[i].begin(), task.cells[i].end());
    }
    std::vector<TaskLine> written;
    for (const TaskLine& line : task.lines) {
        // The line is not in lines yet, hence the + 1 for its number. It joins written after the
        // check, so it is held against its predecessors alone.
        CheckLineFits(written, line, static_cast<int>(lines.size()) + 1);
        written.push_back(line);
        const bool coefficient = line.kind == TaskLine::Kind::Coefficient;
        const int lineNumber = static_cast<int>(lines.size()) + 1;
        // In a coefficient line the numbers begin at field 1, as its label is i; in the others
        // field 1 is a text. Values are required here, whereas a sector row may have empty cells.
        Line& further = lines.emplace_back(
            Line{{std::string(KeywordOf(line.kind)), line.label}, coefficient ? 1U : 2U, true});
        further.texts.insert(further.texts.end(), line.values.begin(), line.values.end());
        if (coefficient) {
            CheckSectorNumber(line.label, n, lineNumber, 2);
            CheckSectorNumber(line.values[0], n, lineNumber, 3);
        }
    }
    // The mark tells a spreadsheet that the bytes are UTF-8; without it Cyrillic names may open
    // garbled.
    std::string file(kByteOrderMark);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const Line& texts = lines[line];
        for (std::size_t field = 0; field < texts.texts.size(); ++field) {
            const bool number = field >= texts.firstNumber;
            const std::string& given = texts.texts[field];
            const int lineNumber = static_cast<int>(line) + 1;
            // Checked as a quoted text, since FieldOfText quotes it when needed. The fault is thus
            // found in the text as given, before anything is added to it.
            CheckText(given, true, lineNumber, field + 1);
            if (number && (texts.numbersRequired || !given.empty()) && !NumberSeparator(given)) {
                Refuse(lineNumber, field + 1, Fill(words::kNotNumber, {Cited(given)}));
            }
            // Numbers go out without the apostrophe: "-5" would become "'-5", and CellFromField
            // does not take it off on reading.
            const std::string text = number ? given : SpreadsheetText(given);
            file += field > 0 ? "\t" : "";
            file += FieldOfText(text);
        }
        file += kSpreadsheetLineEnd;
    }
    // Measured on the finished bytes, with quotes, apostrophes and the mark included, because
    // ReadTableRecords applies the same limit when the file is opened again.
    if (file.size() > kMaxTaskFileBytes) {
        throw TaskFileError(Fill(words::kTaskFileWouldBeTooLarge, {std::to_string(file.size())}));
    }
    return file;
}

} // namespace balance
