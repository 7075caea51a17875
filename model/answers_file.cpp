/*
 * Turns the bytes of a learner's answers into a flat list of values in file order. ReadAnswersFile
 * decodes the text, walks it line by line, splits a line into fields, resolves the first to a Key
 * and sends the rest through NumberFromField. That function and the public ReadWrittenNumber share
 * one parser, WrittenNumberOf, and differ in how they report a bad number. A refusal is thrown at
 * the first problem, so a caller gets the whole list or an exception, and no state outlives a
 * call.
 */
#include "answers_file.h"
#include "core_words.h"

#include "file_text.h"
#include "gross_output.h"
#include "task_file.h"
#include "utf8_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace balance {
namespace {

constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92"; // U+2212, as PDF keys print it
constexpr int kMaxDecimals = 15;

// For trouble that belongs to no single field: text that cannot be decoded, or a file without
// values.
[[noreturn]] void Refuse(int line, std::string_view message) {
    throw AnswersFileError(Fill(words::kAtLine, {std::to_string(line), message}));
}

// The field is counted from 1 with the key as field 1, so callers holding an index from 0 add one.
[[noreturn]] void Refuse(int line, std::size_t field, std::string_view message) {
    throw AnswersFileError(
        Fill(words::kAtField, {std::to_string(line), std::to_string(field), message}));
}

// Strips plain spaces only; tabs and no-break spaces stay. The result is a view into the caller's
// text and lives no longer than it.
std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// What a key asks for: the quantity, and the row of S or x from 0.
struct Key {
    Quantity quantity;
    std::optional<int> row;
};

// Whole keys are compared first, then a prefix with a row number. Case matters: "X" is the gross
// output and "x1" a row of flows, so neither "X1" nor a bare "x" is a key.
std::optional<Key> KeyFromText(std::string_view text, int n) {
    for (const Quantity quantity :
         {Quantity::GrossOutput, Quantity::ConditionallyNetProduct, Quantity::Determinant,
          Quantity::Prices, Quantity::ScenarioChange, Quantity::FrobeniusNumber,
          Quantity::LeadingMinors}) {
        if (text == KeyOf(quantity)) {
            return Key{quantity, std::nullopt};
        }
    }
    for (const Quantity quantity : {Quantity::FullCosts, Quantity::Flows}) {
        const std::string_view key = KeyOf(quantity);
        // the row's number, as many digits as it has: S12 is row 12 where there is one
        static_assert(kSectorCapacity < 100, "a row's number has at most two digits");
        // The min keeps substr from throwing when the text is shorter than the key, as for a line
        // that begins with its separator.
        const std::string_view digits = text.substr(std::min(key.size(), text.size()));
        // Refusing a leading zero leaves each row one spelling (S1, not S01) and rules out row 0;
        // the limit of two digits keeps stoi within range.
        if (text.starts_with(key) && !digits.empty() && digits.size() <= 2 &&
            digits.front() != '0' &&
            std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            const int row = std::stoi(std::string(digits)) - 1;
            // With n = 3, "S3" gives row 2, while "S4" gives row 3 and falls through to no key.
            if (row < n) {
                return Key{quantity, row};
            }
        }
    }
    return std::nullopt;
}

std::string KnownKeys(int n) { return Fill(words::kKnownKeys, {std::to_string(n)}); }

// The number of a text as a learner writes it, whatever its decimals and size.
std::optional<WrittenNumber> WrittenNumberOf(std::string_view text) {
    bool negative = false;
    if (text.starts_with('-') || text.starts_with('+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (text.starts_with(kUnicodeMinus)) {
        negative = true;
        text.remove_prefix(kUnicodeMinus.size());
    }
    const std::size_t separator = text.find_first_of(".,");
    std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    const auto digits = [](std::string_view part) {
        return std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    // The digit test passes on an empty part, so emptiness is tested apart: ".5" is a number, but
    // "5.", "." and a lone sign are not.
    if (!digits(whole) || !digits(fraction) || (whole.empty() && fraction.empty()) ||
        (separator != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    // For a whole part of zeros only, find_first_not_of gives npos and the min removes them all;
    // the "0" is put back when the text is built.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    WrittenNumber number;
    number.decimals = static_cast<int>(fraction.size());
    // A zero loses its minus: "-0,00" is kept as "0.00", still with 2 decimals.
    const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string_view::npos;
    number.text = std::string(negative && !zero ? "-" : "") +
                  std::string(whole.empty() ? "0" : whole) +
                  (fraction.empty() ? "" : "." + std::string(fraction));
    // from_chars knows only "." as the separator, which is why the text is normalized before it is
    // parsed.
    const auto [end, error] =
        std::from_chars(number.text.data(), number.text.data() + number.text.size(), number.value);
    // On a range error from_chars leaves the value untouched at 0.0, so infinity marks it for the
    // callers' isfinite tests.
    if (error != std::errc()) {
        number.value = INFINITY; // beyond a double
    }
    return number;
}

WrittenNumber NumberFromField(std::string_view text, int line, std::size_t field) {
    if (text.empty()) {
        Refuse(line, field, words::kEmptyValue);
    }
    // Digit groups are taken out here and not in the parser, so ReadWrittenNumber does not accept
    // them. The messages below cite the field as it was written.
    const std::optional<WrittenNumber> number = WrittenNumberOf(WithoutDigitGroups(text));
    if (!number) {
        Refuse(line, field, Fill(words::kNotNumber, {Cited(text)}));
    }
    if (number->decimals > kMaxDecimals) {
        Refuse(line, field,
               Fill(words::kTooManyDecimals,
                    {Cited(text),
                     Counted(static_cast<std::size_t>(kMaxDecimals), words::kDecimalsGenitive)}));
    }
    if (!std::isfinite(number->value)) {
        Refuse(line, field, Fill(words::kTooLargeNumber, {Cited(text)}));
    }
    return *number;
}

std::vector<std::string_view> Fields(std::string_view line) {
    // Whichever of tab and ';' comes first separates the whole line; the other is then ordinary
    // text, so a ';' after a tab stays inside its field. A line with neither is one field.
    const std::size_t first = line.find_first_of("\t;");
    const char separator = first == std::string_view::npos ? '\t' : line[first];
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t end = line.find(separator);
        fields.push_back(Trimmed(line.substr(0, end)));
        if (end == std::string_view::npos) {
            break;
        }
        line.remove_prefix(end + 1);
    }
    // Only empty fields at the end go, and the key always stays: "X;1;2;3;;" has four fields. An
    // empty field in the middle is left for NumberFromField to refuse.
    while (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back(); // a spreadsheet's empty cells at the end
    }
    return fields;
}

} // namespace

std::string_view KeyOf(Quantity quantity) {
    switch (quantity) {
    case Quantity::GrossOutput:
        return "X";
    case Quantity::FullCosts:
        return "S";
    case Quantity::Flows:
        return "x";
    case Quantity::ConditionallyNetProduct:
        return "Z";
    case Quantity::Determinant:
        return "det";
    case Quantity::Prices:
        return "p";
    case Quantity::ScenarioChange:
        return "dX";
    case Quantity::FrobeniusNumber:
        return "lambda";
    case Quantity::LeadingMinors:
        return "M";
    }
    return "?";
}

std::optional<WrittenNumber> ReadWrittenNumber(std::string_view text) {
    std::optional<WrittenNumber> number = WrittenNumberOf(text);
    // Too many decimals and a value out of range give the same empty result as text that is no
    // number; the reason is not told.
    if (number && (number->decimals > kMaxDecimals || !std::isfinite(number->value))) {
        return std::nullopt;
    }
    return number;
}

std::string NameOf(const GivenValue& value) {
    // the indices side by side, one digit each: S12 is s_12
    static_assert(kMaxSectors <= 9);
    std::string name(KeyOf(value.quantity));
    for (const int k : value.index) {
        name += std::to_string(k + 1);
    }
    return name;
}

std::vector<GivenValue> ReadAnswersFile(std::string_view fileBytes, int sectorCount) {
    if (sectorCount < kMinSectors || sectorCount > kMaxSectors) {
        throw std::invalid_argument("ReadAnswersFile: 2 to 5 sectors");
    }
    if (fileBytes.size() > kMaxTaskFileBytes) {
        throw AnswersFileError(
            Fill(words::kAnswersFileTooLarge, {std::to_string(fileBytes.size())}));
    }
    std::string fileText;
    try {
        fileText = FileText(fileBytes);
    } catch (const Utf16Error& error) {
        Refuse(error.line(), Fill(words::kNotAnswersText, {error.what()}));
    }
    // The views below, fields included, point into fileText, which therefore has to stay alive and
    // unchanged through the loop.
    std::string_view bytes = fileText;
    std::vector<GivenValue> values;
    // Keys without a row are stored under row 0. That cannot clash with S1 or x1, because the
    // quantity is part of the map's key.
    std::map<std::pair<Quantity, int>, int> lines; // where each key was given
    for (int line = 1; !bytes.empty(); ++line) {
        std::string_view text = bytes.substr(0, bytes.find('\n'));
        // The one extra character is the line feed; the min covers a last line that has none.
        bytes.remove_prefix(std::min(text.size() + 1, bytes.size()));
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        // A skipped line still advances the counter, so messages give the line as an editor shows
        // it.
        if (Trimmed(text).empty() || Trimmed(text).starts_with('#')) {
            continue;
        }
        const std::vector<std::string_view> fields = Fields(text);
        // Every field is checked before any is cited, so no message quotes unprintable bytes.
        for (std::size_t field = 0; field < fields.size(); ++field) {
            if (!IsPrintableUtf8(fields[field])) {
                Refuse(line, field + 1, Fill(words::kNotAnswersText, {words::kNotUtf8OrControl}));
            }
        }
        const std::optional<Key> key = KeyFromText(fields[0], sectorCount);
        if (!key) {
            Refuse(line, 1, Fill(words::kUnknownKey, {Cited(fields[0]), KnownKeys(sectorCount)}));
        }
        // try_emplace leaves an existing entry alone, so on a repeated key given->second is the
        // line where it first stood.
        const auto [given, first] = lines.try_emplace({key->quantity, key->row.value_or(0)}, line);
        if (!first) {
            Refuse(line, 1,
                   Fill(words::kKeyGivenTwice, {Cited(fields[0]), std::to_string(given->second)}));
        }
        const bool single =
            key->quantity == Quantity::Determinant || key->quantity == Quantity::FrobeniusNumber;
        const std::size_t want = single ? 1 : static_cast<std::size_t>(sectorCount);
        const std::string count = Counted(want, words::kValues);
        // The key takes one field, so want + 1 are expected. With 3 sectors "X;1;2;3;4" has five,
        // and field 5, the "4", is refused.
        if (fields.size() > want + 1) {
            Refuse(line, want + 2,
                   Fill(words::kExtraValue, {Cited(fields[want + 1]), Cited(fields[0]), count}));
        }
        // Names the place where the next value should stand: "X;1;2" with 3 sectors is refused at
        // field 4.
        if (fields.size() < want + 1) {
            Refuse(line, fields.size() + 1,
                   Fill(words::kMissingValueOfKey, {Cited(fields[0]), count}));
        }
        for (std::size_t k = 0; k < want; ++k) {
            GivenValue value;
            value.quantity = key->quantity;
            if (key->row) {
                value.index = {*key->row, static_cast<int>(k)};
            } else if (!single) {
                value.index = {static_cast<int>(k)};
            }
            value.number = NumberFromField(fields[k + 1], line, k + 2);
            value.line = line;
            values.push_back(std::move(value));
        }
    }
    // Reached when the file is empty or holds only blank lines and comments; there is no better
    // line to name than the first.
    if (values.empty()) {
        Refuse(1, words::kNoAnswers);
    }
    return values;
}

} // namespace balance
