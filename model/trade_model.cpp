/*
 * Refuses bad input in a fixed order (shape, negative shares, total, column sums) before
 * eliminating on A - E, so the first fault found decides the exception. The elimination saves the
 * matrix after each pivot and collects the columns that found none. The single free column then
 * gives the other budgets, which are scaled to the total and multiplied by the untouched A to get
 * the earnings.
 */
#include "trade_model.h"
#include "core_words.h"

#include "gross_output.h"
#include "number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <string>

namespace balance {
namespace {

// A pivot smaller than this is taken for zero: the shares are at most 1.
constexpr double kPivotTolerance = 1e-12;

std::string Number(double value) { return FloatToStr(value, U','); }

// A wrong shape or a non-finite entry is std::invalid_argument, a negative share a TradeError. The
// widths must be checked first, because the loops below index every row up to n.
void CheckMatrix(const std::vector<std::vector<double>>& a) {
    const auto n = a.size();
    if (!IsSectorCount(static_cast<int>(n)) ||
        std::any_of(a.begin(), a.end(), [n](const auto& row) {
            return row.size() != n ||
                   std::any_of(row.begin(), row.end(), [](double v) { return !std::isfinite(v); });
        })) {
        throw std::invalid_argument("SolveTrade: not a square finite matrix within the limit");
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (a[i][j] < 0.0) {
                throw TradeError(
                    Fill(words::kNegativeShare,
                         {std::to_string(i + 1), std::to_string(j + 1), Number(a[i][j])}));
            }
        }
    }
}

} // namespace

// For A = {{0.5, 0.25}, {0.5, 0.75}} and total 3, the one step leaves {{1, -0.5}, {0, 0}}. Column
// 1 is free, shareOfFree is {0.5, 1} with sum 1.5, and the budgets are {1, 2}.
TradeSolution SolveTrade(const std::vector<std::vector<double>>& a, std::optional<double> total) {
    CheckMatrix(a);
    // Written as a negation so that NaN is refused along with zero, negative and infinite totals.
    if (total && !(std::isfinite(*total) && *total > 0.0)) {
        throw TradeError(Fill(words::kBudgetsNotPositive, {Number(*total)}));
    }
    const std::size_t n = a.size();
    TradeSolution solution;
    solution.total = total.value_or(1.0);
    for (std::size_t j = 0; j < n; ++j) {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            sum += a[i][j];
        }
        solution.columnSums.push_back(sum);
        // Columns of A that sum to 1 make the rows of A - E add up to zero, and this dependence is
        // what leaves an unknown free.
        if (std::abs(sum - 1.0) > kTradeColumnTolerance) {
            throw TradeError(Fill(words::kSharesSumNotOne, {std::to_string(j + 1), Number(sum)}));
        }
    }

    std::vector<std::vector<double>> m = a;
    for (std::size_t i = 0; i < n; ++i) {
        m[i][i] -= 1.0;
    }
    solution.unitDifference = m;

    // Jordan elimination column by column: a column with no pivot left is a
    // free unknown, and there must be exactly one.
    std::vector<std::size_t> pivotColumn(n, n); // of each row
    std::vector<std::size_t> freeColumns;
    std::size_t row = 0;
    for (std::size_t c = 0; c < n; ++c) {
        // the diagonal's pivot where it is not zero, as a learner takes it;
        // otherwise the largest below it
        std::size_t best = row;
        // The condition looks at m[row][c] itself, so a usable diagonal ends the search at once.
        // With row == n, k < n fails before that row is read.
        for (std::size_t k = row + 1; k < n && std::abs(m[row][c]) <= kPivotTolerance; ++k) {
            if (std::abs(m[k][c]) > std::abs(m[best][c])) {
                best = k;
            }
        }
        // row == n has to be tested first, since best is then n too and m[best] would lie outside
        // the matrix. A free column does not advance row, so the next column tries the same row.
        if (row == n || std::abs(m[best][c]) <= kPivotTolerance) {
            freeColumns.push_back(c);
            continue;
        }
        TradeStep step{static_cast<int>(row), static_cast<int>(c), std::nullopt, {}};
        // An exchange only reorders equations. The unknowns keep their columns, so nothing has to
        // be undone at the end.
        if (best != row) {
            std::swap(m[row], m[best]);
            step.exchangedWith = static_cast<int>(best);
        }
        const double pivot = m[row][c];
        for (double& value : m[row]) {
            value /= pivot;
        }
        m[row][c] = 1.0;
        for (std::size_t k = 0; k < n; ++k) {
            // Rows above the pivot are cleared as well, which makes back substitution needless.
            // The factor is copied first because the inner loop overwrites m[k][c]; the exact 0
            // stored afterwards removes any rounding remainder.
            if (k != row && m[k][c] != 0.0) {
                const double factor = m[k][c];
                for (std::size_t l = 0; l < n; ++l) {
                    m[k][l] -= factor * m[row][l];
                }
                m[k][c] = 0.0;
            }
        }
        step.matrix = m;
        solution.steps.push_back(std::move(step));
        pivotColumn[row] = c;
        ++row;
    }
    if (freeColumns.size() != 1) {
        throw TradeNotDetermined(Fill(words::kBudgetsNotDetermined,
                                      {Counted(freeColumns.size(), words::kFreeUnknowns)}));
    }
    const std::size_t free = freeColumns.front();
    solution.freeUnknown = static_cast<int>(free);
    solution.shareOfFree.assign(n, 0.0);
    solution.shareOfFree[free] = 1.0;
    // One free column means n - 1 pivots, in rows 0 to n - 2; the last row has none and its
    // pivotColumn is still n. Row r reads X_p + m[r][free] · X_free = 0, hence the minus.
    for (std::size_t r = 0; r + 1 < n; ++r) {
        solution.shareOfFree[pivotColumn[r]] = -m[r][free];
    }
    const double sum =
        std::accumulate(solution.shareOfFree.begin(), solution.shareOfFree.end(), 0.0);
    for (double share : solution.shareOfFree) {
        solution.budgets.push_back(share / sum * solution.total);
    }
    for (std::size_t i = 0; i < n; ++i) {
        double earned = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            earned += a[i][j] * solution.budgets[j];
        }
        solution.earnings.push_back(earned);
        // The allowance is absolute for budgets up to 1 and relative above: 1e-9 for 0.3, but 1e-6
        // for 1000. Earning more than the budget also counts as no deficit.
        solution.withoutDeficit.push_back(
            earned >= solution.budgets[i] -
                          kTradeColumnTolerance * std::max(1.0, std::abs(solution.budgets[i])));
    }
    return solution;
}

} // namespace balance
