#include "productivity_criteria.h"

#include "checked_numbers.h"
#include "cofactors.h"
#include "gross_output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>

namespace balance {
namespace {

constexpr double kNegligible = 1e-18;

bool AllBelowOne(const std::vector<double>& sums) {
    return std::ranges::all_of(sums, [](double sum) { return sum < 1.0; });
}

std::vector<double> CharacteristicPolynomial(const Matrix& a) {
    const std::size_t n = a.size();
    std::vector<double> polynomial(n + 1, 0.0);
    polynomial[0] = 1.0;
    for (unsigned chosen = 1; chosen < 1U << n; ++chosen) {
        const auto order = static_cast<std::size_t>(std::popcount(chosen));
        const double minor = PartDeterminant(a, chosen, chosen);
        polynomial[order] = Kept(polynomial[order] + (order % 2 == 0 ? minor : -minor));
    }
    return polynomial;
}

// Solves (lambda E - A)x = rhs by Gaussian elimination without exchanging
// rows, or gives none where a pivot is not positive. Every pivot is positive
// exactly when every leading principal minor of lambda E - A is, which for
// A >= 0 is when lambda > lambda*; the solution is then >= 0 for rhs >= 0.
std::optional<std::vector<double>> SolveShifted(const Matrix& a, double lambda,
                                                std::vector<double> rhs) {
    const std::size_t n = a.size();
    std::array<std::array<double, kSectorCapacity>, kSectorCapacity> m{};
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            m[i][j] = (i == j ? lambda : 0.0) - a[i][j];
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (!(m[k][k] > 0.0)) {
            return std::nullopt;
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const double factor = m[i][k] / m[k][k];
            for (std::size_t j = k; j < n; ++j) {
                m[i][j] -= factor * m[k][j];
            }
            rhs[i] -= factor * rhs[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        for (std::size_t j = k + 1; j < n; ++j) {
            rhs[k] -= m[k][j] * rhs[j];
        }
        rhs[k] /= m[k][k];
    }
    return rhs;
}

// v >= 0 with sum 1 and (lambda* E - A)v = 0, by inverse iteration from
// `above`, just above lambda*.
std::vector<double> FrobeniusVector(const Matrix& a, double above) {
    const std::size_t n = a.size();
    std::vector<double> v(n, 1.0 / static_cast<double>(n));
    for (int iteration = 0; iteration < 3; ++iteration) {
        const std::optional<std::vector<double>> next = SolveShifted(a, above, v);
        const double total = next ? std::accumulate(next->begin(), next->end(), 0.0) : 0.0;
        if (!(total > 0.0) || !std::isfinite(total)) {
            break;
        }
        for (std::size_t i = 0; i < n; ++i) {
            v[i] = std::max(0.0, (*next)[i]) / total;
        }
    }
    return v;
}

FrobeniusRoot Frobenius(const Matrix& a, const std::vector<double>& columnSums) {
    FrobeniusRoot root;
    root.polynomial = CharacteristicPolynomial(a);
    const auto [smallest, largest] = std::ranges::minmax(columnSums);
    root.lowerBound = smallest;
    root.upperBound = largest;
    // lambda* is in [smallest, largest]; keep `below` <= lambda* < `above`.
    double below = smallest;
    double above = std::nextafter(largest, INFINITY);
    // Halving ends where the bracket is one step of a double wide, or far
    // below the scale of A's sums (lambda* = 0 would halve down to the
    // smallest doubles).
    const double floor = kNegligible * std::max(1.0, largest);
    const std::vector<double> ones(a.size(), 1.0);
    while (above - below > floor) {
        const double middle = below + (above - below) / 2.0;
        if (middle <= below || middle >= above) {
            break;
        }
        (SolveShifted(a, middle, ones) ? above : below) = middle;
    }
    root.number = below;
    root.vector = FrobeniusVector(a, above);
    return root;
}

} // namespace

bool ProductivityCriteria::columnSumsBelowOne() const { return AllBelowOne(columnSums); }

bool ProductivityCriteria::rowSumsBelowOne() const { return AllBelowOne(rowSums); }

bool ProductivityCriteria::leadingMinorsPositive() const {
    return std::ranges::all_of(leadingMinors, [](double minor) { return minor > 0.0; });
}

ProductivityCriteria JudgeByEveryCriterion(const Matrix& a, const Matrix& s) {
    const std::size_t n = a.size();
    ProductivityCriteria criteria;
    criteria.columnSums.assign(n, 0.0);
    criteria.rowSums.assign(n, 0.0);
    Matrix unitMinusA = a;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            criteria.rowSums[i] = Kept(criteria.rowSums[i] + a[i][j]);
            criteria.columnSums[j] = Kept(criteria.columnSums[j] + a[i][j]);
            unitMinusA[i][j] = Kept((i == j ? 1.0 : 0.0) - a[i][j]);
        }
    }
    for (std::size_t order = 1; order <= n; ++order) {
        const unsigned leading = (1U << order) - 1;
        criteria.leadingMinors.push_back(PartDeterminant(unitMinusA, leading, leading));
    }
    criteria.fullCostsNonNegative =
        !s.empty() && std::ranges::all_of(s, [](const std::vector<double>& row) {
            return std::ranges::all_of(row, [](double value) { return value >= 0.0; });
        });
    const bool nonNegative = std::ranges::all_of(a, [](const std::vector<double>& row) {
        return std::ranges::all_of(row, [](double value) { return value >= 0.0; });
    });
    if (nonNegative) {
        criteria.frobenius = Frobenius(a, criteria.columnSums);
    }
    return criteria;
}

} // namespace balance
