#pragma once
// The reading and elimination behind SolveGrossOutput, open to the worked
// solution of balance_task.h: one path, so both give the same numbers and the
// same failures. For the core's own use.

#include "gross_output.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace balance {

struct JordanElimination {
    std::vector<std::vector<double>> a; // a[i][j] = a_ij
    std::vector<double> y;
    // stages[0] is E - A, stages[k + 1] the working matrix after Jordan step k;
    // the last is S = (E - A)^-1.
    std::vector<std::vector<std::vector<double>>> stages;
    std::vector<double> pivots; // pivots[k]: m_kk at the start of step k
    std::vector<double> x;      // X = SY
    double residual = 0.0;      // as GrossOutputDetails::residual
};

// The reading, elimination and failures of SolveGrossOutput.
JordanElimination EliminateTable(int n, const CellText& cellText, char32_t decimalSeparator);

// The same elimination from ready numbers: a is n x n and y has n entries, with
// n within the limit and every number finite; otherwise std::invalid_argument.
JordanElimination EliminateNumbers(const std::vector<std::vector<double>>& a,
                                   const std::vector<double>& y);

// The table's E - A and the first Jordan step whose diagonal pivot is exactly
// zero; none where the elimination goes through or overflows first.
struct ZeroPivotStep {
    std::vector<std::vector<double>> unitMinusA; // E - A
    std::size_t step = 0;
};
std::optional<ZeroPivotStep> FindZeroPivotStep(int n, const CellText& cellText,
                                               char32_t decimalSeparator);

} // namespace balance
