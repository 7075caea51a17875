#pragma once
// A changed coefficient of direct costs: "a_23 fell to 0.2 — how does the gross
// output change?". A' is A with one or more a_ij replaced, X' = (E - A')^-1 Y
// for the task's own Y, and ΔX = X' - X.
//
// Indices count from 0; texts and messages count sectors from 1, as the data
// table's headings do.

#include "balance_task.h"
#include "gross_output.h"
#include "task_file.h"

#include <string>
#include <vector>

namespace balance {

// a_ij becomes `value`.
struct CoefficientChange {
    int row = 0;    // i
    int column = 0; // j
    double value = 0.0;
    bool operator==(const CoefficientChange&) const = default;
};

struct ChangedCoefficients {
    std::vector<std::vector<double>> a; // A'
    std::vector<double> x;              // X' = (E - A')^-1 Y
    std::vector<double> change;         // ΔX = X' - X
};

// The change that texts of i, j (whole numbers from 1) and the value (read by
// StrToFloat under decimalSeparator) give for n sectors. Refused with its
// place as InputError: words::kCoefficientRefused with the place a_i,j and
// why (a sector's number out of 1 … n, a value that is no number).
CoefficientChange ReadCoefficientChange(const std::string& row, const std::string& column,
                                        const std::string& value, int n, char32_t decimalSeparator);

// The changes of a task's «Коэффициент» lines for n sectors, in their order, a
// later one of the same a_ij in the earlier one's place (the other lines, and
// those of other sectors, passed over); their texts are laid out under
// decimalSeparator.
std::vector<CoefficientChange> TaskCoefficientChanges(const std::vector<TaskLine>& lines, int n,
                                                      char32_t decimalSeparator);

// `earlier` with `later` laid over it: a later change of the same a_ij takes
// the earlier one's place, the others follow in their order.
std::vector<CoefficientChange> Overlaid(std::vector<CoefficientChange> earlier,
                                        const std::vector<CoefficientChange>& later);

// A' and X' for the solution's A and Y. Each change lies inside the task and
// its value is finite (std::invalid_argument otherwise). The elimination of
// E - A' raises ArithmeticFault as the table's does.
ChangedCoefficients SolveCoefficientChange(const BalanceSolution& solution,
                                           const std::vector<CoefficientChange>& changes);

} // namespace balance
