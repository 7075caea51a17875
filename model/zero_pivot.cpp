#include "zero_pivot.h"
#include "core_words.h"

#include "jordan_elimination.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace balance {
namespace {

// Whether m is singular: Gaussian elimination with the largest pivot of each
// column, in long double, and a determinant within the rounding of the
// entries of the largest one Hadamard's bound allows (the product of the rows'
// lengths). So a matrix of decimal entries that is singular as the user typed
// it counts as singular, though its doubles are a rounding away from it.
bool Singular(const std::vector<std::vector<double>>& rows) {
    const std::size_t n = rows.size();
    std::vector<std::vector<long double>> m(n);
    long double bound = 1.0L;
    for (std::size_t i = 0; i < n; ++i) {
        m[i].assign(rows[i].begin(), rows[i].end());
        long double length = 0.0L;
        for (const long double v : m[i]) {
            length += v * v;
        }
        bound *= std::sqrt(length);
    }
    long double det = 1.0L;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i) {
            if (std::fabs(m[i][k]) > std::fabs(m[pivot][k])) {
                pivot = i;
            }
        }
        std::swap(m[k], m[pivot]);
        det *= m[k][k];
        if (m[k][k] == 0.0L) {
            return true;
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const long double factor = m[i][k] / m[k][k];
            for (std::size_t j = k; j < n; ++j) {
                m[i][j] -= factor * m[k][j];
            }
        }
    }
    const long double roundingOfEntries =
        16.0L * static_cast<long double>(n) * std::numeric_limits<double>::epsilon();
    return std::fabs(det) <= roundingOfEntries * bound;
}

} // namespace

std::optional<ZeroPivot> FindZeroPivot(int n, const CellText& cellText, char32_t decimalSeparator) {
    const std::optional<ZeroPivotStep> stop = FindZeroPivotStep(n, cellText, decimalSeparator);
    if (!stop) {
        return std::nullopt;
    }
    return ZeroPivot{stop->step, Singular(stop->unitMinusA)};
}

std::string ZeroPivotSentence(int n, const CellText& cellText, char32_t decimalSeparator,
                              const std::vector<std::string>& names) {
    const std::optional<ZeroPivot> zero = FindZeroPivot(n, cellText, decimalSeparator);
    if (!zero) {
        return {};
    }
    const std::size_t k = zero->step;
    const std::string number = std::to_string(k + 1);
    const std::string sector =
        k < names.size() && !names[k].empty() ? Fill(words::kInGuillemets, {names[k]}) : number;
    return Fill(words::kZeroPivot,
                {number, sector,
                 zero->singular ? words::kZeroPivotSingular : words::kZeroPivotWithoutSwap});
}

} // namespace balance
