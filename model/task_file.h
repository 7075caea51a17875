#pragma once
// The task file: the data table as a UTF-8 text that a spreadsheet opens as is.
//
//   Отрасль <TAB> name_1 <TAB> ... <TAB> name_n <TAB> Конечный продукт
//   name_1  <TAB> a_11   <TAB> ... <TAB> a_1n   <TAB> y_1
//   ...
//   name_n  <TAB> a_n1   <TAB> ... <TAB> a_nn   <TAB> y_n
//
// and after the sector rows the further questions of the task, each a line of
// a keyword, a label and n values:
//
//   Сценарий <TAB> ΔY   <TAB> d_1 ... d_n    the scenario's change of Y
//   Цены     <TAB> v    <TAB> v_1 ... v_n    value added per unit, for the prices
//   Ресурс   <TAB> name <TAB> r_1 ... r_n    direct coefficients of a resource
//
// with at most one scenario, one price line and kMaxResources resources, and
// any number of changed coefficients, each a line of four fields:
//
//   Коэффициент <TAB> i <TAB> j <TAB> value  a_ij of A' (i, j from 1 to n)
//
// and at most one line of two fields that makes the task a test:
//
//   Подсказки <TAB> нет                     the check shows no right value
//                                           («да» keeps them, as without the line)
//
// Writing keeps every text exactly as the table holds it. Reading also takes
// what spreadsheets write: a byte-order mark, CRLF line ends, ';' between the
// fields when the first line has no tab (CSV under Russian settings), fields in
// double quotes with "" inside, blank lines and empty fields at the end, and
// ".", "," or "٫" (U+066B, the Arabic separator) as the decimal separator of a
// number: the separators of every regional setting, with digit groups separated
// by no-break spaces ("1 200,5", joined in the cell); besides UTF-8, the
// "Unicode text" of a spreadsheet (UTF-16 with its byte-order mark) and a text
// in Windows-1251 (what a spreadsheet under Russian settings writes as CSV). A
// spreadsheet's own workbook (XLSX, ODS, XLS) is refused by its first bytes
// with the advice to save the sheet as text. Anything else is refused with a
// message that names the line and the field, both counted from 1.

#include "gross_output.h"

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace balance {

// A task file is at most 1 MB; a larger one is refused before it is read whole.
inline constexpr std::size_t kMaxTaskFileBytes = 1024 * 1024;

// At most this many resource lines in a task.
inline constexpr int kMaxResources = 5;

// A question of the task beyond X, from a line after the sector rows.
struct TaskLine {
    enum class Kind { Scenario, Prices, Resource, Coefficient, Hints };
    Kind kind = Kind::Scenario;
    // "ΔY", "v" or the resource's name, as written; a coefficient's row i;
    // kNoHints or kHints
    std::string label;
    // n numbers, as texts laid out like the cells; a coefficient's column j and
    // value; none for the hints
    std::vector<std::string> values;
    bool operator==(const TaskLine&) const = default;
};

// The data table of n sectors as texts, with the task's further lines.
struct Task {
    std::vector<std::string> names; // names[i]: the name of sector i
    // cells[i]: the texts of row i, a_i1 ... a_in and then y_i (n + 1 texts)
    std::vector<std::vector<std::string>> cells;
    std::vector<TaskLine> lines; // in the order of the file

    int sectorCount() const { return static_cast<int>(names.size()); }
    // The data table's cell (column, row), as the solver reads it.
    CellText cellText() const;
    bool operator==(const Task&) const = default;
};

// The labels of the line of hints: the format's words, not sentences.
inline constexpr std::string_view kNoHints = "нет";
inline constexpr std::string_view kHints = "да";

// Whether a further line belongs to a table of n sectors: n values, or for a
// changed coefficient i and j from 1 to n; the hints fit any.
bool FitsSectors(const TaskLine& line, int n);

// A task file that cannot be read, or a table that cannot be written as one.
// what() names the place: the line, or the line and the field (words::kAtField).
class TaskFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// «Файл больше 1 МБ: <size> байт» for a size above kMaxTaskFileBytes.
void CheckTaskFileSize(std::size_t bytes);

// The bytes of a task file from a stream that may have no size (standard
// input): at most kMaxTaskFileBytes + 1 of them are read, and more than
// kMaxTaskFileBytes is refused.
std::string ReadTaskBytes(std::istream& in);

// A file written for a spreadsheet begins with the byte-order mark, by which
// Excel knows UTF-8, and ends its lines as the platform does (CRLF on
// Windows); its readers take either line end, with or without the mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
#ifdef _WIN32
inline constexpr std::string_view kSpreadsheetLineEnd = "\r\n";
#else
inline constexpr std::string_view kSpreadsheetLineEnd = "\n";
#endif

// The task a file's bytes hold. A number's ".", "," or "٫" becomes
// decimalSeparator, so the texts are laid into the table as the user reads
// numbers; an empty cell stays empty, while every value of a further line must
// be a number. Throws TaskFileError.
Task ReadTaskFile(std::string_view bytes, char32_t decimalSeparator);

// Why a name (of a sector or a resource) cannot be written into a task file, or
// empty where it can: bytes that are not UTF-8, or a control character other
// than a tab or a line end.
std::string NameFault(std::string_view name);

// A text a spreadsheet shows as text, never runs as a formula: one that begins
// with "=", "+", "-" or "@", after any "'", gets a "'" before it. Reading a task
// file takes that "'" away again.
std::string SpreadsheetText(std::string_view text);
// A text read from such a field as it was written: one "'" less before what
// begins like a formula.
std::string FromSpreadsheetText(std::string_view text);

// A text as a field of a tab-separated line: in quotes, with "" for a quote,
// where it holds a tab, a line end or a quote, so that a spreadsheet reads it
// as it stands.
std::string FieldOfText(const std::string& text);

// The file of a task for a spreadsheet (kByteOrderMark first, kSpreadsheetLineEnd
// after each line), tab-separated; a text holding a tab, a line end or a double
// quote goes into quotes, and every name, heading and label is written as
// SpreadsheetText. Throws TaskFileError, naming the
// line and the field the file would have, for a table the reading would refuse:
// a cell that is neither empty nor a number, a further line's value that is no
// number, a coefficient's i or j that is no sector, a control character in a text, an empty
// resource name, a second scenario, price or hints line, hints neither kNoHints nor kHints,
// more than kMaxResources resources, a file
// larger than kMaxTaskFileBytes.
std::string WriteTaskFile(const Task& task);

// The program's other tables in text files (balance schemes, trade matrices)
// are read as a task file is: its encodings, its size limit, its field
// separator by the first line, its quotes. A field with the line it starts on.
struct TableField {
    std::string text;
    int line = 0; // from 1
};

struct TableRecord {
    std::vector<TableField> fields;
    int line = 0;
};

// Every record of a table's file, blank ones too. Throws TaskFileError.
std::vector<TableRecord> ReadTableRecords(std::string_view fileBytes);
bool IsBlankRecord(const TableRecord& record);
// Empty fields at the end of a record dropped, down to `keep` fields.
void DropTrailingEmptyFields(TableRecord& record, std::size_t keep);

// «Строка 3, поле 4: <message>».
TaskFileError TableFieldError(int line, std::size_t field, std::string_view message);

// A field that must be a number (field number `number` of its line), written
// with decimalSeparator, as a task file's cell; empty stays empty. Throws
// TaskFileError naming its place otherwise.
std::string TableNumberText(const TableField& field, std::size_t number, char32_t decimalSeparator);

// One line of a table's file: the texts tab-separated, in quotes where they
// hold a tab, a line end or a quote, and kSpreadsheetLineEnd. Throws TaskFileError for a
// control character or bytes that are not UTF-8, naming line and field.
std::string WriteTableLine(const std::vector<std::string>& texts, int lineNumber);

} // namespace balance
