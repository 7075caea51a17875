/*
 * Reads and writes two kinds of table file, a balance scheme and a square trade table, and turns
 * their cells into numbers. A reader drops blank records, takes the number of sectors or countries
 * n from the header's width, then checks each row's field count, name and cells in that order,
 * since each check relies on the one before. The writers lay out the same shape and refuse cells
 * that are neither numbers nor permitted unknowns. Tables keep their cells as text; CellsOf and
 * MatrixOf convert them, and need the decimal separator the texts were laid out under.
 */
#include "scheme_file.h"
#include "core_words.h"

#include "gross_output.h"
#include "number_texts.h"
#include "utf8_text.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace balance {
namespace {

// The headings the two tables' files fix: the formats' words, not sentences.
constexpr std::string_view kSectorHeading = "Отрасль";
constexpr std::string_view kFinalProductHeading = "Конечный продукт";
// Serves both as the last column's heading and as the name of the last totals row, so a change
// here alters the format in two places.
constexpr std::string_view kGrossOutputHeading = "Валовой продукт";
constexpr std::string_view kNetProductHeading = "Условно чистая продукция";
constexpr std::string_view kCountryHeading = "Страна";

std::string Fields(std::size_t count) { return Counted(count, words::kFields); }

// `field` counts from 1. A field can start on a later line than its record, so its own line is
// preferred; a missing field, one past the end, has none and falls back to the record's line.
[[noreturn]] void Refuse(const TableRecord& record, std::size_t field, std::string_view message) {
    const int line = field <= record.fields.size() ? record.fields[field - 1].line : record.line;
    throw TableFieldError(line, field, message);
}

// The records that are not blank, in order.
std::vector<TableRecord> FilledRecords(std::string_view bytes) {
    std::vector<TableRecord> records = ReadTableRecords(bytes);
    // After this a record's position no longer tells its line in the file; error places must come
    // from the line stored in the record.
    std::erase_if(records, IsBlankRecord);
    return records;
}

// A record of exactly `want` fields (empty ones at its end dropped first).
void CheckFieldCount(TableRecord& record, std::size_t want, std::string_view what) {
    // With `want` = 4, a record of 6 fields whose last two are empty passes, while one with text
    // in field 5 is refused there. Once this function returns, fields 0 to want - 1 can be
    // indexed.
    DropTrailingEmptyFields(record, want);
    if (record.fields.size() > want) {
        Refuse(record, want + 1, Fill(words::kExtraField, {Cited(record.fields[want].text), what}));
    }
    if (record.fields.size() < want) {
        Refuse(record, record.fields.size() + 1, Fill(words::kMissingField, {what}));
    }
}

// The names of a header: its first field the heading, then the names, then
// `after` further headings; `fieldCount` the sentence of a header too short or too long.
std::vector<std::string> HeaderNames(TableRecord& header, std::string_view heading,
                                     const std::vector<std::string_view>& after,
                                     std::string_view fieldCount) {
    // The limit is 0 here because n is not known yet: it follows from how many fields remain.
    DropTrailingEmptyFields(header, 0);
    const std::size_t fixed = 1 + after.size();
    const std::size_t fields = header.fields.size();
    // Must come before the lines below: it ensures that fields[0] exists and that the unsigned
    // fields - fixed cannot wrap. A scheme header has two headings after the names, so fixed is 3
    // and 6 fields mean n = 3.
    if (fields < fixed + kMinSectors || fields > fixed + kMaxSectors) {
        throw TableFieldError(
            header.line, 1,
            Fill(fieldCount, {Fields(fields), heading, std::to_string(kMinSectors),
                              std::to_string(kMaxSectors)}));
    }
    if (header.fields[0].text != heading) {
        Refuse(header, 1, Fill(words::kHeaderStart, {Cited(header.fields[0].text), heading}));
    }
    const std::size_t n = fields - fixed;
    // The closing headings follow the n names. For n = 3 they are at indices 4 and 5, reported as
    // fields 5 and 6.
    for (std::size_t k = 0; k < after.size(); ++k) {
        if (header.fields[1 + n + k].text != after[k]) {
            Refuse(header, 2 + n + k,
                   Fill(words::kHeadingHere, {Cited(header.fields[1 + n + k].text), after[k]}));
        }
    }
    std::vector<std::string> names;
    for (std::size_t k = 1; k <= n; ++k) {
        // Undoes the SpreadsheetText that the writers apply, so names survive a round trip.
        names.push_back(FromSpreadsheetText(header.fields[k].text));
    }
    return names;
}

// Compares in the decoded form, as header names are stored decoded, but cites the field as it
// stands in the file. `row` counts records that are not blank, the header being 1, so it can
// differ from the file's line.
void CheckRowName(const TableRecord& record, std::string_view expected, std::size_t row) {
    if (FromSpreadsheetText(record.fields[0].text) != expected) {
        Refuse(record, 1,
               Fill(words::kRowNameExpected,
                    {Cited(record.fields[0].text), std::to_string(row), Cited(expected)}));
    }
}

// A cell of a scheme: an unknown as written, or a number with the separator.
std::string SchemeCellText(const TableField& field, std::size_t number, char32_t decimalSeparator) {
    return IsUnknownMark(field.text) ? field.text
                                     : TableNumberText(field, number, decimalSeparator);
}

// The record at `at`; `missing` the sentence of a file that ends before it.
TableRecord NextRecord(const std::vector<TableRecord>& records, std::size_t at,
                       std::string_view missing) {
    if (at >= records.size()) {
        const int line = records.empty() ? 1 : records.back().line + 1;
        throw TaskFileError(Fill(words::kAtLine, {std::to_string(line), missing}));
    }
    // Returned by value, so callers can drop trailing fields from their record without altering
    // the list.
    return records[at];
}

std::vector<std::string> Numbered(std::string_view letter, std::size_t n) {
    std::vector<std::string> names;
    for (std::size_t k = 1; k <= n; ++k) {
        names.push_back(std::string(letter) + std::to_string(k));
    }
    return names;
}

// Throws std::invalid_argument and not a file error: wrong sizes are a mistake of the calling
// code, not of a file's content.
void CheckSizes(bool sized, const char* what) {
    if (!sized) {
        throw std::invalid_argument(what);
    }
}

// A number, or an unknown where one may stand, or its place refused.
void CheckWritable(const std::string& text, int line, std::size_t field, bool unknownAllowed) {
    if (!(unknownAllowed && IsUnknownMark(text))) {
        // Called only for its refusal: the text it returns is dropped, and the writers put the
        // cell out as it stands.
        TableNumberText({text, line}, field, U'.');
    }
}

// The tables keep no line numbers, so a refusal names the cell, such as X2. A number too large for
// a double gets the same message as a text that is no number.
double NumberOf(const std::string& text, const std::string& cell, char32_t decimalSeparator) {
    const std::optional<FloatReading> reading = TryStrToFloat(text, decimalSeparator);
    if (!reading || reading->tooLarge) {
        throw TaskFileError(Fill(words::kAtCell, {cell, Fill(words::kNotNumber, {Cited(text)})}));
    }
    return reading->value;
}

} // namespace

bool IsUnknownMark(std::string_view text) {
    if (text.empty() || text == "?") {
        return true;
    }
    // one letter, Latin or Cyrillic
    if (text.size() == 1) {
        const char c = text[0];
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    // The length test rules out two one-byte characters, such as "12", before the bytes are
    // decoded.
    if (text.size() == 2 && Utf8Length(text, 0) == 2) {
        const auto lead = static_cast<unsigned char>(text[0]);
        const auto tail = static_cast<unsigned char>(text[1]);
        // Joins the five low bits of the lead byte to the six of the tail: D1 85 gives 0x11 << 6 |
        // 0x05 = 0x445, the Cyrillic х.
        const char32_t c = static_cast<char32_t>(((lead & 0x1F) << 6) | (tail & 0x3F));
        // Ё and ё lie outside the continuous range from А to я, so they are tested apart.
        return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё';
    }
    return false;
}

// Each row has n + 2 cells: the n flows, the final product and the gross output. The two totals
// rows have n cells each.
SchemeTable UnknownScheme(const std::vector<std::string>& names) {
    const std::size_t n = names.size();
    return {names, std::vector<std::vector<std::string>>(n, std::vector<std::string>(n + 2, "?")),
            std::vector<std::string>(n, "?"), std::vector<std::string>(n, "?")};
}

// For n = 3 the file has six filled records: a header of 6 fields, three sector rows of 6 and two
// totals rows of 4.
SchemeTable ReadSchemeFile(std::string_view bytes, char32_t decimalSeparator) {
    std::vector<TableRecord> records = FilledRecords(bytes);
    TableRecord header = NextRecord(records, 0, words::kFileEndsBeforeHeader);
    SchemeTable scheme;
    scheme.names = HeaderNames(header, kSectorHeading, {kFinalProductHeading, kGrossOutputHeading},
                               words::kSchemeHeaderFields);
    const std::size_t n = scheme.names.size();
    for (std::size_t i = 0; i < n; ++i) {
        TableRecord record = NextRecord(records, 1 + i, words::kFileEndsBeforeSectorRow);
        CheckFieldCount(record, n + 3, Fill(words::kSchemeRowFields, {Fields(n + 3)}));
        CheckRowName(record, scheme.names[i], 2 + i);
        std::vector<std::string>& row = scheme.rows.emplace_back();
        for (std::size_t k = 1; k <= n + 2; ++k) {
            // Field 0 is the row's name, so cells start at k = 1; the number handed on counts from
            // 1, hence k + 1.
            row.push_back(SchemeCellText(record.fields[k], k + 1, decimalSeparator));
        }
    }
    // The order here is the order of the rows in the file. WriteSchemeFile holds the same list and
    // must keep the same order, or its files would not read back.
    const std::pair<std::string_view, std::vector<std::string>*> totals[] = {
        {kNetProductHeading, &scheme.z}, {kGrossOutputHeading, &scheme.columnX}};
    std::size_t at = 1 + n;
    for (const auto& [heading, values] : totals) {
        TableRecord record =
            NextRecord(records, at, Fill(words::kFileEndsBeforeTotalsRow, {heading}));
        // A totals row is shorter than a sector row. Where it has been padded to the full width
        // with empty cells, CheckFieldCount drops the padding.
        CheckFieldCount(record, n + 1, Fill(words::kTotalsRowFields, {heading, Fields(n + 1)}));
        CheckRowName(record, heading, at + 1);
        for (std::size_t k = 1; k <= n; ++k) {
            values->push_back(SchemeCellText(record.fields[k], k + 1, decimalSeparator));
        }
        ++at;
    }
    // `at` is now n + 3, the number of records a scheme has; blank ones were dropped earlier, so
    // whatever stands here has content.
    if (at < records.size()) {
        Refuse(records[at], 1,
               Fill(words::kLineAfterTotals,
                    {Cited(records[at].fields[0].text), kGrossOutputHeading}));
    }
    return scheme;
}

std::string WriteSchemeFile(const SchemeTable& scheme) {
    const auto n = static_cast<std::size_t>(scheme.sectorCount());
    // Everything below indexes by n without further tests, so all parts are measured before the
    // first line is written.
    CheckSizes(IsSectorCount(scheme.sectorCount()) && scheme.rows.size() == n &&
                   scheme.z.size() == n && scheme.columnX.size() == n &&
                   std::all_of(scheme.rows.begin(), scheme.rows.end(),
                               [n](const auto& row) { return row.size() == n + 2; }),
               "WriteSchemeFile: parts of different sizes");
    std::vector<std::string> header{std::string(kSectorHeading)};
    for (const std::string& name : scheme.names) {
        header.push_back(SpreadsheetText(name));
    }
    header.emplace_back(kFinalProductHeading);
    header.emplace_back(kGrossOutputHeading);
    std::string file = std::string(kByteOrderMark) + WriteTableLine(header, 1);
    int line = 2;
    for (std::size_t i = 0; i < n; ++i, ++line) {
        std::vector<std::string> texts{SpreadsheetText(scheme.names[i])};
        for (std::size_t k = 0; k < n + 2; ++k) {
            // Field 1 is the name and k counts from 0, hence k + 2. A refusal throws, so no partly
            // built file is returned.
            CheckWritable(scheme.rows[i][k], line, k + 2, true);
            texts.push_back(scheme.rows[i][k]);
        }
        file += WriteTableLine(texts, line);
    }
    const std::pair<std::string_view, const std::vector<std::string>*> totals[] = {
        {kNetProductHeading, &scheme.z}, {kGrossOutputHeading, &scheme.columnX}};
    for (const auto& [heading, values] : totals) {
        std::vector<std::string> texts{std::string(heading)};
        for (std::size_t k = 0; k < n; ++k) {
            CheckWritable((*values)[k], line, k + 2, true);
            texts.push_back((*values)[k]);
        }
        file += WriteTableLine(texts, line++);
    }
    return file;
}

// The scheme's parts must already have the sizes that ReadSchemeFile and UnknownScheme give, as
// they are indexed without a test. Every unknown mark becomes an empty cell, so "?" and a letter
// can no longer be told apart.
SchemeCells CellsOf(const SchemeTable& scheme, char32_t decimalSeparator) {
    const auto n = static_cast<std::size_t>(scheme.sectorCount());
    SchemeCells cells = EmptyScheme(scheme.sectorCount());
    const auto cell = [decimalSeparator](const std::string& text,
                                         const std::string& name) -> SchemeCell {
        if (IsUnknownMark(text)) {
            return std::nullopt;
        }
        return NumberOf(text, name, decimalSeparator);
    };
    const std::vector<std::string> y = Numbered("y", n), x = Numbered("X", n), z = Numbered("Z", n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // Row first, then column: i = 0 and j = 1 are named x12.
            cells.flows[i][j] =
                cell(scheme.rows[i][j], "x" + std::to_string(i + 1) + std::to_string(j + 1));
        }
        cells.y[i] = cell(scheme.rows[i][n], y[i]);
        // The gross output appears twice, at the end of row i and in the last totals row. Both are
        // kept, and both are named X with the sector's number in a refusal.
        cells.rowX[i] = cell(scheme.rows[i][n + 1], x[i]);
        cells.z[i] = cell(scheme.z[i], z[i]);
        cells.columnX[i] = cell(scheme.columnX[i], x[i]);
    }
    return cells;
}

TradeTable ReadTradeFile(std::string_view bytes, char32_t decimalSeparator) {
    std::vector<TableRecord> records = FilledRecords(bytes);
    TableRecord header = NextRecord(records, 0, words::kFileEndsBeforeHeader);
    TradeTable trade;
    // With no headings after the names only the first field is fixed, so a header of 4 fields
    // means 3 countries.
    trade.names = HeaderNames(header, kCountryHeading, {}, words::kTradeHeaderFields);
    const std::size_t n = trade.names.size();
    for (std::size_t i = 0; i < n; ++i) {
        TableRecord record = NextRecord(records, 1 + i, words::kFileEndsBeforeCountryRow);
        CheckFieldCount(record, n + 1, Fill(words::kCountryRowFields, {Fields(n + 1)}));
        CheckRowName(record, trade.names[i], 2 + i);
        std::vector<std::string>& row = trade.rows.emplace_back();
        for (std::size_t k = 1; k <= n; ++k) {
            // A share cannot be left unknown as a scheme's cell can; the empty field is caught
            // here to get its own message.
            if (record.fields[k].text.empty()) {
                Refuse(record, k + 1, words::kNoShare);
            }
            row.push_back(TableNumberText(record.fields[k], k + 1, decimalSeparator));
        }
    }
    // Records 0 to n are the header and the countries; a filled one after them is refused, not
    // ignored.
    if (1 + n < records.size()) {
        Refuse(records[1 + n], 1,
               Fill(words::kLineAfterCountries,
                    {Cited(records[1 + n].fields[0].text), Counted(n, words::kCountries)}));
    }
    return trade;
}

std::string WriteTradeFile(const TradeTable& trade) {
    const auto n = static_cast<std::size_t>(trade.countryCount());
    CheckSizes(IsSectorCount(trade.countryCount()) && trade.rows.size() == n &&
                   std::all_of(trade.rows.begin(), trade.rows.end(),
                               [n](const auto& row) { return row.size() == n; }),
               "WriteTradeFile: a matrix of n rows of n shares");
    std::vector<std::string> header{std::string(kCountryHeading)};
    for (const std::string& name : trade.names) {
        header.push_back(SpreadsheetText(name));
    }
    std::string file = std::string(kByteOrderMark) + WriteTableLine(header, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const int line = static_cast<int>(i) + 2;
        std::vector<std::string> texts{SpreadsheetText(trade.names[i])};
        for (std::size_t k = 0; k < n; ++k) {
            if (trade.rows[i][k].empty()) {
                throw TableFieldError(line, k + 2, words::kNoShare);
            }
            // With unknowns not allowed, "?" or a single letter goes to the number check like
            // other text.
            CheckWritable(trade.rows[i][k], line, k + 2, false);
            texts.push_back(trade.rows[i][k]);
        }
        file += WriteTableLine(texts, line);
    }
    return file;
}

// The result takes the shape of the rows as they stand; being square is not tested here. The entry
// in row 1, column 2 is named a12 in a refusal.
std::vector<std::vector<double>> MatrixOf(const TradeTable& trade, char32_t decimalSeparator) {
    std::vector<std::vector<double>> a;
    for (std::size_t i = 0; i < trade.rows.size(); ++i) {
        std::vector<double>& row = a.emplace_back();
        for (std::size_t j = 0; j < trade.rows[i].size(); ++j) {
            row.push_back(NumberOf(trade.rows[i][j],
                                   "a" + std::to_string(i + 1) + std::to_string(j + 1),
                                   decimalSeparator));
        }
    }
    return a;
}

} // namespace balance
