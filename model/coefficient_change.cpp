/*
 * Turns the texts of a row, a column and a value into a checked change of one coefficient, merges
 * lists of such changes and solves the task again with them in place. Row and column are counted
 * from 1 in the texts and from 0 once read, so the merging and the solving work on indices only. A
 * bad text ends in InputError naming the place a_i,j, a bad number handed in directly in
 * std::invalid_argument. The solution passed in stays as it was: the changes go into a copy of its
 * A.
 */
#include "coefficient_change.h"
#include "core_words.h"

#include "checked_numbers.h"
#include "number_texts.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace balance {
namespace {

// Never returns, which is what lets callers use the tested value right after the call, as with the
// optional reading below.
[[noreturn]] void Refuse(const std::string& place, const std::string& why) {
    throw InputError(Fill(words::kCoefficientRefused, {place, why}));
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A sector's number from 1 to n, as a whole number written in digits.
int SectorOf(const std::string& text, int n, const std::string& place) {
    int sector = 0;
    bool digits = !text.empty() && text.size() <= 2;
    for (const char c : text) {
        digits = digits && c >= '0' && c <= '9';
        sector = sector * 10 + (c - '0');
    }
    if (!digits) {
        Refuse(place, Fill(words::kSectorNumberWritten, {Quoted(text), std::to_string(n)}));
    }
    // Leading zeros pass: "07" reads as 7 and gives index 6 when n is at least 7. "0" is made of
    // digits, so it is refused here and not above.
    if (sector < 1 || sector > n) {
        Refuse(place,
               Fill(words::kNoSuchSector, {Quoted(text), std::to_string(sector),
                                           Counted(static_cast<std::size_t>(n), words::kSectors)}));
    }
    return sector - 1;
}

} // namespace

CoefficientChange ReadCoefficientChange(const std::string& row, const std::string& column,
                                        const std::string& value, int n,
                                        char32_t decimalSeparator) {
    const std::string place = "a_" + row + "," + column;
    CoefficientChange change;
    change.row = SectorOf(row, n, place);
    change.column = SectorOf(column, n, place);
    const std::optional<FloatReading> reading = TryStrToFloat(value, decimalSeparator);
    if (!reading || reading->tooLarge) {
        Refuse(place, Fill(words::kNotNumber, {Quoted(value)}));
    }
    change.value = reading->value;
    return change;
}

std::vector<CoefficientChange> TaskCoefficientChanges(const std::vector<TaskLine>& lines, int n,
                                                      char32_t decimalSeparator) {
    std::vector<CoefficientChange> changes;
    for (const TaskLine& line : lines) {
        if (line.kind == TaskLine::Kind::Coefficient && FitsSectors(line, n)) {
            // Laid over one at a time, so the list holds each a_ij once: a_23 = 0.2, a_11 = 0.5,
            // a_23 = 0.4 leaves a_23 = 0.4 first and a_11 second.
            changes = Overlaid(std::move(changes),
                               {ReadCoefficientChange(line.label, line.values[0], line.values[1], n,
                                                      decimalSeparator)});
        }
    }
    return changes;
}

std::vector<CoefficientChange> Overlaid(std::vector<CoefficientChange> earlier,
                                        const std::vector<CoefficientChange>& later) {
    for (const CoefficientChange& change : later) {
        // The search covers entries added by this same loop, so repeats within `later` collapse
        // too.
        const auto same = std::find_if(earlier.begin(), earlier.end(), [&](const auto& other) {
            return other.row == change.row && other.column == change.column;
        });
        if (same != earlier.end()) {
            *same = change;
        } else {
            earlier.push_back(change);
        }
    }
    return earlier;
}

ChangedCoefficients SolveCoefficientChange(const BalanceSolution& solution,
                                           const std::vector<CoefficientChange>& changes) {
    ChangedCoefficients changed;
    changed.a = solution.a;
    const auto n = static_cast<int>(solution.a.size());
    for (const CoefficientChange& change : changes) {
        // Checked before the casts below, where a negative index would turn into a huge one.
        if (change.row < 0 || change.row >= n || change.column < 0 || change.column >= n ||
            !std::isfinite(change.value)) {
            throw std::invalid_argument("a changed coefficient must lie inside the task and be "
                                        "finite");
        }
        changed.a[static_cast<std::size_t>(change.row)][static_cast<std::size_t>(change.column)] =
            change.value;
    }
    // Works the whole task anew and keeps only X, so an overflow in a later part, such as the
    // prices, also ends the call.
    changed.x = SolveBalanceTask(changed.a, solution.y).jordan.x;
    for (std::size_t i = 0; i < changed.x.size(); ++i) {
        changed.change.push_back(Kept(changed.x[i] - solution.jordan.x[i]));
    }
    return changed;
}

} // namespace balance
