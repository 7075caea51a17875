#pragma once
// A learner's answers to a task, one quantity a line, as a text in the
// encodings a task file may have (UTF-8, UTF-16 with its byte-order mark,
// Windows-1251; see FileText):
//
//   # blank lines and lines starting with '#' are skipped
//   X <TAB> 775,51 <TAB> 510,2 <TAB> 729,59
//   S1 <TAB> 2,041 <TAB> 0,612 <TAB> 1,020
//   det;0,196
//
// A line holds a key, then its values, separated by tabs or else by ';' (the
// first of the two in the line), each number with "." or "," as its decimal
// separator and its whole part perhaps in digit groups separated by no-break
// spaces ("1 200,5", see WithoutDigitGroups). Keys, for n sectors: X (n
// values), S1 ... Sn (the rows of S), x1 ... xn (the rows of the flows x_ij), Z
// (n values), det (one value), p (n prices), dX (n values: the change of X for
// the task's scenario), lambda (one value: the Frobenius number of A), M (n
// values: the leading principal minors of E - A, orders 1 ... n). Any subset,
// in any order, each key once. Anything else is refused with the line and the
// field, both counted from 1 (words::kAtField).

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace balance {

// What a value answers.
enum class Quantity {
    GrossOutput,             // X
    FullCosts,               // S
    Flows,                   // x_ij
    ConditionallyNetProduct, // Z
    Determinant,             // det(E - A)
    Prices,                  // p
    ScenarioChange,          // dX
    FrobeniusNumber,         // lambda*
    LeadingMinors,           // the leading principal minors of E - A
};

// The key of a quantity in an answers file and in reports: "X", "S", "x",
// "Z", "det", "p", "dX", "lambda", "M" (the rows of S and x carry their number after it).
std::string_view KeyOf(Quantity quantity);

// A number as the learner wrote it.
struct WrittenNumber {
    double value = 0.0;
    int decimals = 0; // digits after the separator, 0 to 15
    std::string text; // the number with "." and no leading zeros: "-775.50", "0.5", "212"
    bool operator==(const WrittenNumber&) const = default;
};

// A number as a learner writes it: an optional sign ("-", "+" or "−"), digits,
// and "." or "," with the digits after it, at most 15 of them; nothing else,
// no blanks. None for any other text, or one beyond the range of a double.
std::optional<WrittenNumber> ReadWrittenNumber(std::string_view text);

// One value of an answers file.
struct GivenValue {
    Quantity quantity = Quantity::GrossOutput;
    // Sectors from 0: {} for det and lambda, {i} for X, Z, p, dX and M (the
    // minor of order i + 1), {i, j} for S and x.
    std::vector<int> index;
    WrittenNumber number;
    int line = 0; // where it stands, from 1
    bool operator==(const GivenValue&) const = default;
};

// The value's name as a learner reads it: "X2", "S12", "x31", "det" (sectors
// from 1).
std::string NameOf(const GivenValue& value);

// An answers file that cannot be read; what() names the line and the field.
class AnswersFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The values of an answers file for a task of sectorCount sectors (2 to 5), in
// the order of the file. A file of more than kMaxTaskFileBytes, or with no
// value at all, is refused too. Throws AnswersFileError.
std::vector<GivenValue> ReadAnswersFile(std::string_view bytes, int sectorCount);

} // namespace balance
