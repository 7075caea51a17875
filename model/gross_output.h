#pragma once
// The static Leontief input-output (balance) model: X = (E - A)^-1 Y.
//
// The solver reads the data table as cell texts, (column, row) counted from 0:
// cell (j, i) with j < n holds a_ij, how much of sector i's product is used up
// to make one unit of sector j's output; cell (n, i) holds the final product
// y_i. It inverts E - A by n steps of Jordan elimination with the pivot always
// on the diagonal and returns the gross outputs as texts. It keeps no state.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace balance {

// The program's limit: every table has from kMinSectors to kMaxSectors sectors.
inline constexpr int kMinSectors = 2;
inline constexpr int kMaxSectors = 5;
// How many sectors the solver's fixed arrays hold, which bounds the limit.
inline constexpr int kSectorCapacity = 5;
static_assert(kMaxSectors <= kSectorCapacity);

// Whether n is within the limit.
constexpr bool IsSectorCount(int n) { return n >= kMinSectors && n <= kMaxSectors; }

// The limit in words, "2" + between + "5": SectorRange(" to ") is "2 to 5".
inline std::string SectorRange(const std::string& between) {
    return std::to_string(kMinSectors) + between + std::to_string(kMaxSectors);
}

using CellText = std::function<std::string(int column, int row)>;

// A cell of the table that does not convert or is too large for a double:
// words::kCoefficientInputError for a coefficient, words::kFinalProductInputError
// for a final product.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Floating point division by zero", "Invalid floating point operation" or
// "Floating point overflow", raised at the first operation that meets it.
class ArithmeticFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads all of A row by row, then Y; the first bad cell decides and no cell
// outside the n x (n + 1) table is read. Returns FloatToStr(x_i) for each
// sector. Throws std::invalid_argument, reading no cell, for n outside the limit.
std::vector<std::string> SolveGrossOutput(int n, const CellText& cellText,
                                          char32_t decimalSeparator);

// The numbers behind a result, indexed by sector from 0.
struct GrossOutputDetails {
    std::vector<std::vector<double>> a; // a[i][j] = a_ij as read
    std::vector<double> y;
    std::vector<std::vector<double>> s; // the full-cost matrix (E - A)^-1
    std::vector<double> x;
    std::vector<std::string> texts; // FloatToStr(x_i), as SolveGrossOutput gives them
    std::vector<double> pivots;     // pivots[k]: the diagonal pivot m_kk of Jordan step k
    // max over i of |((E - A)X - Y)_i| in unchecked arithmetic: it never fails,
    // and is infinite or NaN where the check itself overflows.
    double residual = 0.0;
};

// The same reading, elimination and failures as SolveGrossOutput, with the
// numbers the result was found from.
GrossOutputDetails SolveGrossOutputDetails(int n, const CellText& cellText,
                                           char32_t decimalSeparator);

} // namespace balance
