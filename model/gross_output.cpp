#include "gross_output.h"
#include "core_words.h"

#include "jordan_elimination.h"
#include "number_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace balance {
namespace {

constexpr auto kCapacity = static_cast<std::size_t>(kSectorCapacity);

using Vector = std::array<double, kCapacity>;
using Matrix = std::array<Vector, kCapacity>;

// Checked arithmetic. Every value the solver holds is finite: the cells are
// read as finite doubles and every result is checked before it is kept. So a
// result that is infinite is an overflow, and the only way to a NaN is 0 / 0.
// The checks inline to a comparison each; the faults are raised out of line.
[[noreturn, gnu::cold, gnu::noinline]] void Fault(const char* message) {
    throw ArithmeticFault(message);
}

inline double Finite(double result) {
    if (std::isinf(result)) [[unlikely]] {
        Fault("Floating point overflow");
    }
    return result;
}

inline double Subtract(double a, double b) { return Finite(a - b); }

inline double Multiply(double a, double b) { return Finite(a * b); }

inline double Add(double a, double b) { return Finite(a + b); }

inline double Divide(double a, double b) {
    if (b == 0.0) [[unlikely]] {
        Fault(a == 0.0 ? "Invalid floating point operation" : "Floating point division by zero");
    }
    return Finite(a / b);
}

// The value of one cell; a text that does not convert, or whose value is too
// large for a double, ends the call with `message`.
double ReadCell(const CellText& cellText, std::size_t column, std::size_t row,
                char32_t decimalSeparator, std::string_view message) {
    const std::string text = cellText(static_cast<int>(column), static_cast<int>(row));
    const std::optional<FloatReading> reading = TryStrToFloat(text, decimalSeparator);
    if (!reading || reading->tooLarge) {
        throw InputError(std::string(message));
    }
    return reading->value;
}

// A row by row, a_ij from cell (j, i).
void ReadCoefficients(std::size_t n, const CellText& cellText, char32_t decimalSeparator,
                      Matrix& a) {
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            a[i][j] = ReadCell(cellText, j, i, decimalSeparator, words::kCoefficientInputError);
        }
    }
}

// y_i from cell (n, i).
void ReadFinalProducts(std::size_t n, const CellText& cellText, char32_t decimalSeparator,
                       Vector& y) {
    for (std::size_t i = 0; i < n; ++i) {
        y[i] = ReadCell(cellText, n, i, decimalSeparator, words::kFinalProductInputError);
    }
}

// M = E - A, into the n x n corner of m.
void UnitMinus(const Matrix& a, std::size_t n, Matrix& m) {
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            m[i][j] = Subtract(i == j ? 1.0 : 0.0, a[i][j]);
        }
    }
}

// One Jordan step on the diagonal pivot m_kk, taken as it is: no search for a
// larger pivot and no test against zero, so a zero pivot faults at the first
// division by it in row order.
void CheckedJordanStep(const Matrix& m, std::size_t n, std::size_t k, Matrix& t) {
    const double pivot = m[k][k];
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (i == k && j == k) {
                t[i][j] = Divide(1.0, pivot);
            } else if (i == k) {
                t[i][j] = Divide(-m[k][j], pivot);
            } else if (j == k) {
                t[i][j] = Divide(m[i][k], pivot);
            } else {
                t[i][j] = Subtract(m[i][j], Divide(Multiply(m[k][j], m[i][k]), pivot));
            }
        }
    }
}

// The same step with the same operations in the same order for each entry,
// unchecked, and no branch per entry; true where every entry is finite.
bool UncheckedJordanStep(const Matrix& m, std::size_t n, std::size_t k, Matrix& t) {
    const double pivot = m[k][k];
    const Vector& pivotRow = m[k];
    bool finite = true;
    for (std::size_t i = 0; i < n; ++i) {
        Vector& row = t[i];
        if (i == k) {
            for (std::size_t j = 0; j < k; ++j) {
                row[j] = -pivotRow[j] / pivot;
            }
            row[k] = 1.0 / pivot;
            for (std::size_t j = k + 1; j < n; ++j) {
                row[j] = -pivotRow[j] / pivot;
            }
        } else {
            const double factor = m[i][k];
            for (std::size_t j = 0; j < k; ++j) {
                row[j] = m[i][j] - pivotRow[j] * factor / pivot;
            }
            row[k] = factor / pivot;
            for (std::size_t j = k + 1; j < n; ++j) {
                row[j] = m[i][j] - pivotRow[j] * factor / pivot;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            finite &= std::isfinite(row[j]);
        }
    }
    return finite;
}

// Step k from the working matrix m into t. Every value the solver holds is
// finite, so with a nonzero pivot an entry whose operations overflowed
// anywhere ends infinite or NaN. The unchecked step stands where every entry
// is finite; otherwise the checked step raises the first fault in row order,
// as it does for a zero pivot.
void JordanStep(const Matrix& m, std::size_t n, std::size_t k, Matrix& t) {
    if (m[k][k] == 0.0 || !UncheckedJordanStep(m, n, k, t)) [[unlikely]] {
        CheckedJordanStep(m, n, k, t);
    }
}

// x_i = sum over j of s_ij * y_j, accumulated in column order.
Vector Product(const Matrix& s, const Vector& y, std::size_t n) {
    Vector x{};
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            x[i] = Add(Multiply(s[i][j], y[j]), x[i]);
        }
    }
    return x;
}

// Everything one solution holds. pivots[k] is m_kk at the start of step k.
struct Solution {
    std::size_t n = 0;
    Matrix a{};
    Vector y{};
    Matrix s{};
    Vector x{};
    Vector pivots{};
};

// stages[0] is E - A and stages[k + 1] the working matrix after step k.
using Stages = std::array<Matrix, kCapacity + 1>;

// From the solution's A and Y on; with `stages`, it keeps every working matrix.
void Eliminate(Solution& solution, Stages* stages) {
    // The steps go back and forth between the two matrices; the entries
    // outside the n x n corner stay zero in both.
    Matrix other{};
    Matrix* m = &solution.s;
    Matrix* t = &other;
    UnitMinus(solution.a, solution.n, *m);
    for (std::size_t k = 0; k < solution.n; ++k) {
        if (stages != nullptr) {
            (*stages)[k] = *m;
        }
        solution.pivots[k] = (*m)[k][k];
        JordanStep(*m, solution.n, k, *t);
        std::swap(m, t);
    }
    // After the n-th step the working matrix holds S = (E - A)^-1.
    if (m != &solution.s) {
        solution.s = *m;
    }
    if (stages != nullptr) {
        (*stages)[solution.n] = solution.s;
    }
    solution.x = Product(solution.s, solution.y, solution.n);
}

std::size_t Sectors(int n) {
    if (!IsSectorCount(n)) {
        throw std::invalid_argument("the number of sectors must be from " + SectorRange(" to "));
    }
    return static_cast<std::size_t>(n);
}

Solution Read(int n, const CellText& cellText, char32_t decimalSeparator) {
    Solution solution;
    solution.n = Sectors(n);
    ReadCoefficients(solution.n, cellText, decimalSeparator, solution.a);
    ReadFinalProducts(solution.n, cellText, decimalSeparator, solution.y);
    return solution;
}

Solution Solve(int n, const CellText& cellText, char32_t decimalSeparator) {
    Solution solution = Read(n, cellText, decimalSeparator);
    Eliminate(solution, nullptr);
    return solution;
}

std::vector<std::string> Texts(const Solution& solution, char32_t decimalSeparator) {
    std::vector<std::string> texts;
    texts.reserve(solution.n);
    for (std::size_t i = 0; i < solution.n; ++i) {
        texts.push_back(FloatToStr(solution.x[i], decimalSeparator));
    }
    return texts;
}

std::vector<double> Entries(const Vector& v, std::size_t n) {
    return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<std::vector<double>> Entries(const Matrix& m, std::size_t n) {
    std::vector<std::vector<double>> rows;
    for (std::size_t i = 0; i < n; ++i) {
        rows.push_back(Entries(m[i], n));
    }
    return rows;
}

// max over i of |((E - A)X - Y)_i|; a NaN anywhere makes it NaN.
double Residual(const Solution& solution) {
    double worst = 0.0;
    for (std::size_t i = 0; i < solution.n; ++i) {
        double r = -solution.y[i];
        for (std::size_t j = 0; j < solution.n; ++j) {
            r += ((i == j ? 1.0 : 0.0) - solution.a[i][j]) * solution.x[j];
        }
        if (std::isnan(r)) {
            return r;
        }
        worst = std::max(worst, std::abs(r));
    }
    return worst;
}

} // namespace

std::vector<std::string> SolveGrossOutput(int n, const CellText& cellText,
                                          char32_t decimalSeparator) {
    return Texts(Solve(n, cellText, decimalSeparator), decimalSeparator);
}

GrossOutputDetails SolveGrossOutputDetails(int n, const CellText& cellText,
                                           char32_t decimalSeparator) {
    const Solution solution = Solve(n, cellText, decimalSeparator);
    return {Entries(solution.a, solution.n),
            Entries(solution.y, solution.n),
            Entries(solution.s, solution.n),
            Entries(solution.x, solution.n),
            Texts(solution, decimalSeparator),
            Entries(solution.pivots, solution.n),
            Residual(solution)};
}

namespace {

double FiniteNumber(double value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("a coefficient or final product is not finite");
    }
    return value;
}

// A and Y from ready numbers, checked as the table's reading would leave them.
Solution Given(const std::vector<std::vector<double>>& a, const std::vector<double>& y) {
    Solution solution;
    // Any size beyond the capacity is refused as one past it.
    solution.n = Sectors(static_cast<int>(std::min(a.size(), kCapacity + 1)));
    if (y.size() != solution.n) {
        throw std::invalid_argument("the final products must have one entry per sector");
    }
    for (std::size_t i = 0; i < solution.n; ++i) {
        if (a[i].size() != solution.n) {
            throw std::invalid_argument("the coefficients must form a square matrix");
        }
        for (std::size_t j = 0; j < solution.n; ++j) {
            solution.a[i][j] = FiniteNumber(a[i][j]);
        }
        solution.y[i] = FiniteNumber(y[i]);
    }
    return solution;
}

JordanElimination Eliminated(Solution& solution) {
    Stages stages{};
    Eliminate(solution, &stages);
    JordanElimination elimination{
        Entries(solution.a, solution.n),      Entries(solution.y, solution.n), {},
        Entries(solution.pivots, solution.n), Entries(solution.x, solution.n), Residual(solution)};
    for (std::size_t k = 0; k <= solution.n; ++k) {
        elimination.stages.push_back(Entries(stages[k], solution.n));
    }
    return elimination;
}

} // namespace

JordanElimination EliminateTable(int n, const CellText& cellText, char32_t decimalSeparator) {
    Solution solution = Read(n, cellText, decimalSeparator);
    return Eliminated(solution);
}

std::optional<ZeroPivotStep> FindZeroPivotStep(int n, const CellText& cellText,
                                               char32_t decimalSeparator) {
    const Solution solution = Read(n, cellText, decimalSeparator);
    Matrix unitMinusA{};
    UnitMinus(solution.a, solution.n, unitMinusA);
    Matrix m = unitMinusA;
    Matrix work{};
    try {
        for (std::size_t k = 0; k < solution.n; ++k) {
            if (m[k][k] == 0.0) {
                return ZeroPivotStep{Entries(unitMinusA, solution.n), k};
            }
            JordanStep(m, solution.n, k, work);
            m = work;
        }
    } catch (const ArithmeticFault&) {
        // An overflow before any zero pivot.
    }
    return std::nullopt;
}

JordanElimination EliminateNumbers(const std::vector<std::vector<double>>& a,
                                   const std::vector<double>& y) {
    Solution solution = Given(a, y);
    return Eliminated(solution);
}

} // namespace balance
