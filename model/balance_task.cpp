/*
 * Works out all the results of a balance task from a single Jordan elimination, and converts
 * between tasks given by flows and tasks given by A and Y. Eliminated copies what the elimination
 * already holds, then Work adds the determinant, scheme, full costs, prices, criteria and
 * cofactors, where later parts read earlier ones. SolveBalanceTask lets a fault in that work
 * through, while SolveTask falls back to the elimination's own results. The scenario and price
 * functions start from a finished solution and leave it unchanged. Computed results pass through
 * Kept on their way into the structures.
 */
#include "balance_task.h"
#include "core_words.h"

#include "checked_numbers.h"
#include "jordan_elimination.h"
#include "number_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace balance {
namespace {

using Matrix = std::vector<std::vector<double>>;

double Unit(std::size_t i, std::size_t j) { return i == j ? 1.0 : 0.0; }

// Once a running sum is infinite or not a number it stays non-finite, so a single Kept at the end
// is enough to see it.
double Sum(const std::vector<double>& v) {
    double sum = 0.0;
    for (const double value : v) {
        sum += value;
    }
    return Kept(sum);
}

double ColumnSum(const Matrix& m, std::size_t j) {
    double sum = 0.0;
    for (const std::vector<double>& row : m) {
        sum += row[j];
    }
    return Kept(sum);
}

// m v, accumulated in column order as the solver finds X = SY.
std::vector<double> Product(const Matrix& m, const std::vector<double>& v) {
    std::vector<double> result(m.size(), 0.0);
    for (std::size_t i = 0; i < m.size(); ++i) {
        for (std::size_t j = 0; j < v.size(); ++j) {
            // Floating-point sums depend on their order, so changing this accumulation could
            // change the last digits of X in a scenario.
            result[i] = Kept(m[i][j] * v[j] + result[i]);
        }
    }
    return result;
}

// An n x n matrix in the corner of one of the solver's size, its other
// entries zero: the series takes up to kMaxSeriesTerms products, which run
// faster on entries held in place than on rows on the heap.
using Square = std::array<std::array<double, kSectorCapacity>, kSectorCapacity>;

Square Held(const Matrix& m) {
    // The braces zero the whole array, and copy then fills the n x n corner. copy checks no
    // bounds, so m must not exceed kSectorCapacity rows or columns.
    Square held{};
    for (std::size_t i = 0; i < m.size(); ++i) {
        std::ranges::copy(m[i], held[i].begin());
    }
    return held;
}

// Entry (i, j) of the product m q of two n x n matrices.
template <typename Rows>
double ProductEntry(const Rows& m, const Rows& q, std::size_t i, std::size_t j, std::size_t n) {
    // n is passed because a Square is larger than the task it holds; for a Matrix it is the real
    // size.
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        sum += m[i][k] * q[k][j];
    }
    return Kept(sum);
}

// Not inlined: inside the series' loop its largest went through memory at
// every entry, which took a third of the series' time.
[[gnu::noinline]] double Distance(const Square& m, const Square& q, std::size_t n) {
    double worst = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // The distance is the largest absolute difference of two entries, not a sum over them,
            // so one bad entry is enough to keep it large.
            worst = std::max(worst, Kept(std::abs(m[i][j] - q[i][j])));
        }
    }
    return worst;
}

// The steps as the elimination made them, with nothing computed.
JordanSolution Steps(const JordanElimination& elimination) {
    JordanSolution jordan;
    // There is one stage more than there are pivots: the first is E - A, stage k + 1 is the matrix
    // after pivot k, and the last is S.
    jordan.unitMinusA = elimination.stages.front();
    for (std::size_t k = 0; k < elimination.pivots.size(); ++k) {
        jordan.steps.push_back({elimination.pivots[k], elimination.stages[k + 1]});
    }
    jordan.s = elimination.stages.back();
    jordan.x = elimination.x;
    jordan.residual = elimination.residual;
    return jordan;
}

// The determinant and the check of S.
void CheckInverse(JordanSolution& jordan) {
    const std::size_t n = jordan.s.size();
    // The determinant of E - A is the product of the pivots: 0.8 and 0.5 give 0.4.
    jordan.determinant = 1.0;
    for (const JordanStepRecord& step : jordan.steps) {
        jordan.determinant = Kept(jordan.determinant * step.pivot);
    }
    // Measures how far (E - A)S is from E by its worst entry. The maximum starts from what
    // inverseCheck already holds, so this expects a record fresh from Steps.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const double deviation =
                ProductEntry(jordan.unitMinusA, jordan.s, i, j, n) - Unit(i, j);
            jordan.inverseCheck = std::max(jordan.inverseCheck, Kept(std::abs(deviation)));
        }
    }
}

BalanceScheme Scheme(const Matrix& a, const std::vector<double>& y, const std::vector<double>& x) {
    const std::size_t n = a.size();
    BalanceScheme scheme;
    scheme.flows = Matrix(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // Column j is scaled by the output of the consuming sector j, not by that of the row.
            scheme.flows[i][j] = Kept(a[i][j] * x[j]);
        }
        // Row i's flows plus y_i should come back to X_i up to rounding, which makes the total a
        // check on X.
        scheme.rowTotals.push_back(Kept(Sum(scheme.flows[i]) + y[i]));
    }
    for (std::size_t j = 0; j < n; ++j) {
        scheme.intermediateConsumption.push_back(ColumnSum(scheme.flows, j));
        // Subtracts the column sum, what sector j buys, where the row total above adds up what
        // sector i sells.
        scheme.conditionallyNetProduct.push_back(Kept(x[j] - scheme.intermediateConsumption[j]));
    }
    scheme.totalGrossOutput = Sum(x);
    scheme.totalFinalProduct = Sum(y);
    scheme.totalConditionallyNetProduct = Sum(scheme.conditionallyNetProduct);
    // Total X equals all flows plus total Y, and also all flows plus total Z, so in exact
    // arithmetic this difference is zero; what remains is rounding.
    scheme.netMinusFinal = Kept(scheme.totalConditionallyNetProduct - scheme.totalFinalProduct);
    return scheme;
}

// Distances of the partial sums E + A + ... + A^K from S.
std::vector<double> SeriesDistances(const Matrix& aRows, const Matrix& sRows) {
    const std::size_t n = aRows.size();
    const Square a = Held(aRows);
    const Square s = Held(sRows);
    // Power starts as E, so the first distance is that of E alone and entry K belongs to the sum
    // up to A^K. For a diagonal A of 0.5, S has 2 on its diagonal and the distances run 1, 0.5,
    // 0.25.
    Square power{};
    for (std::size_t i = 0; i < n; ++i) {
        power[i][i] = 1.0;
    }
    Square partial = power;
    Square next = power;
    std::vector<double> distances;
    for (;;) {
        distances.push_back(Distance(s, partial, n));
        // The distance that meets the tolerance is stored before the return, so the list is never
        // empty; the cap on its length ends a series that converges slowly.
        if (distances.back() <= kSeriesTolerance ||
            distances.size() == static_cast<std::size_t>(kMaxSeriesTerms)) {
            return distances;
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                // The product needs the old power whole until its last entry is done, hence the
                // separate next. The swap then hands it over without a copy.
                next[i][j] = ProductEntry(power, a, i, j, n);
                partial[i][j] = Kept(partial[i][j] + next[i][j]);
            }
        }
        std::swap(power, next);
    }
}

FullCosts Costs(const Matrix& a, const Matrix& s, bool productive) {
    const std::size_t n = a.size();
    FullCosts costs;
    costs.s = s;
    costs.indirectCosts = Matrix(n, std::vector<double>(n));
    for (std::size_t j = 0; j < n; ++j) {
        // The sum of column j of S is the gross output of all sectors together that one unit of
        // final product j calls for.
        costs.multipliers.push_back(ColumnSum(s, j));
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // Taking E and A away from S leaves A^2 + A^3 + ... where the series converges: the
            // costs beyond the direct ones.
            costs.indirectCosts[i][j] = Kept(s[i][j] - Unit(i, j) - a[i][j]);
        }
    }
    // If the powers of A do not die out, the partial sums never settle on S, so the distances are
    // measured only for an A judged productive and stay empty otherwise.
    if (productive) {
        costs.seriesDistances = SeriesDistances(a, s);
    }
    return costs;
}

// v_j = Z_j / X_j = (X_j - sum over i of a_ij X_j) / X_j = 1 - sum over i of a_ij.
std::vector<double> DefaultValueAdded(const Matrix& a) {
    std::vector<double> v;
    for (std::size_t j = 0; j < a.size(); ++j) {
        // A column of A with 0.3 and 0.2 leaves 0.5. The result is negative when a column adds up
        // to more than 1, and that is not refused here.
        v.push_back(Kept(1.0 - ColumnSum(a, j)));
    }
    return v;
}

// What the elimination itself gives: A, Y, the verdict and the steps.
BalanceSolution Eliminated(const JordanElimination& elimination) {
    BalanceSolution solution;
    solution.a = elimination.a;
    solution.y = elimination.y;
    GrossOutputDetails details;
    details.a = elimination.a;
    details.pivots = elimination.pivots;
    solution.productivity = JudgeProductivity(details);
    solution.jordan = Steps(elimination);
    return solution;
}

// Everything after X, each number checked.
void Work(BalanceSolution& solution) {
    // Eliminated must have run before: the steps, S, X and the productivity verdict read below
    // come from it. A fault part way leaves the solution half filled, which SolveTask has to undo.
    CheckInverse(solution.jordan);
    solution.scheme = Scheme(solution.a, solution.y, solution.jordan.x);
    solution.costs = Costs(solution.a, solution.jordan.s,
                           solution.productivity.productivity == Productivity::Productive);
    // With the default value added, S^T v is 1 for every sector in exact arithmetic, so these are
    // the base prices that a changed v is compared with.
    solution.prices = SolvePrices(solution, DefaultValueAdded(solution.a));
    solution.criteria = JudgeByEveryCriterion(solution.a, solution.jordan.s);
    solution.cofactors = SolveByCofactors(solution.jordan.unitMinusA, solution.jordan.s);
}

BalanceSolution Worked(const JordanElimination& elimination) {
    BalanceSolution solution = Eliminated(elimination);
    Work(solution);
    return solution;
}

std::size_t Sectors(const Matrix& flows) {
    const std::size_t n = flows.size();
    // The size is cut to one past the capacity before the cast, so a huge one cannot wrap around
    // to a valid int.
    if (!IsSectorCount(static_cast<int>(std::min<std::size_t>(n, kSectorCapacity + 1)))) {
        throw std::invalid_argument("the number of sectors must be from " + SectorRange(" to "));
    }
    // PerSector is called for its check alone and its result is dropped; the flows have to be
    // square before they are indexed by sector.
    for (const std::vector<double>& row : flows) {
        PerSector(row, n, "a row of flows");
    }
    return n;
}

// a_ij = x_ij / X_j, each X_j checked before the first division.
TaskFromFlows Coefficients(const Matrix& flows, const std::vector<double>& x,
                           const std::vector<double>& y) {
    // Written as !(value > 0.0) so that a NaN is caught along with zero and negative outputs,
    // since every comparison with NaN is false.
    const auto notPositive = std::ranges::find_if(x, [](double value) { return !(value > 0.0); });
    if (notPositive != x.end()) {
        throw GrossOutputNotPositive(static_cast<int>(notPositive - x.begin()));
    }
    TaskFromFlows task{Matrix(x.size(), std::vector<double>(x.size())), y, x};
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = 0; j < x.size(); ++j) {
            // Divides by the output of the column's sector: a flow of 20 into a sector with output
            // 100 gives 0.2. This is the inverse of the step in Scheme.
            task.a[i][j] = Kept(flows[i][j] / x[j]);
        }
    }
    return task;
}

// The separator as FloatToStr writes it, which also refuses a bad one.
std::string SeparatorText(char32_t decimalSeparator) {
    const std::string half = FloatToStr(0.5, decimalSeparator); // "0" separator "5"
    // Takes whatever stands between the two digits, since the separator may be longer than one
    // char.
    return half.substr(1, half.size() - 2);
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Carries from the right: "199" becomes "200". Only when all digits were 9 does the loop run
    // out, and "99" then grows to "100".
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

// The message counts sectors from 1, while sector_ keeps the index from 0.
GrossOutputNotPositive::GrossOutputNotPositive(int sector)
    : InputError(Fill(words::kGrossOutputNotPositive, {std::to_string(sector + 1)})),
      sector_(sector) {}

BalanceSolution SolveBalanceTask(int n, const CellText& cellText, char32_t decimalSeparator) {
    return Worked(EliminateTable(n, cellText, decimalSeparator));
}

BalanceSolution SolveBalanceTask(const std::vector<std::vector<double>>& a,
                                 const std::vector<double>& y) {
    return Worked(EliminateNumbers(a, y));
}

SolvedTask SolveTask(int n, const CellText& cellText, char32_t decimalSeparator) {
    // Stands outside the try, so a fault in the elimination itself goes to the caller; only the
    // work after X has a fallback.
    const JordanElimination elimination = EliminateTable(n, cellText, decimalSeparator);
    SolvedTask solved{Eliminated(elimination), {}};
    try {
        Work(solved.solution);
    } catch (const ArithmeticFault& fault) {
        // Work may have filled some parts before the fault, so the solution is built anew rather
        // than returned half done; unworked tells why the rest is absent.
        solved.solution = Eliminated(elimination);
        solved.unworked = fault.what();
    }
    return solved;
}

std::vector<std::string> GrossOutputTexts(const BalanceSolution& solution,
                                          char32_t decimalSeparator) {
    std::vector<std::string> texts;
    for (const double x : solution.jordan.x) {
        texts.push_back(FloatToStr(x, decimalSeparator));
    }
    return texts;
}

Scenario SolveScenario(const BalanceSolution& solution,
                       const std::vector<double>& newFinalProduct) {
    const std::vector<double>& x = solution.jordan.x;
    Scenario scenario;
    scenario.finalProduct = PerSector(newFinalProduct, x.size(), "the new final products");
    // S depends on A alone, so a new Y needs one product and no second elimination.
    scenario.grossOutput = Product(solution.jordan.s, scenario.finalProduct);
    for (std::size_t i = 0; i < x.size(); ++i) {
        scenario.change.push_back(Kept(scenario.grossOutput[i] - x[i]));
        // A sector with no output before has no percentage, which also avoids a division by zero.
        // From 200 to 250 the change is 50, or 25 percent.
        scenario.changePercent.push_back(
            x[i] == 0.0 ? std::nullopt
                        : std::optional<double>(Kept(Kept(scenario.change[i] / x[i]) * 100.0)));
    }
    return scenario;
}

std::vector<double> FinalProductForChange(const BalanceSolution& solution,
                                          const std::vector<double>& changePercent) {
    const std::vector<double>& y = solution.y;
    std::vector<double> finalProduct;
    for (std::size_t i = 0;
         const double change : PerSector(changePercent, y.size(), "the changes")) {
        // The changes are percentages of the old Y: 50 with a change of 10 becomes about 55, and
        // -100 gives 0.
        finalProduct.push_back(Kept(y[i] * Kept(1.0 + change / 100.0)));
        ++i;
    }
    return finalProduct;
}

std::vector<double> FinalProductForGrossOutput(const BalanceSolution& solution,
                                               const std::vector<double>& grossOutput) {
    // The reverse of X = SY is Y = (E - A)X, so nothing has to be solved. An entry may come out
    // negative when the wanted outputs do not cover the flows between sectors.
    const Matrix& unitMinusA = solution.jordan.unitMinusA;
    return Product(unitMinusA, PerSector(grossOutput, unitMinusA.size(), "the gross outputs"));
}

Prices SolvePrices(const BalanceSolution& solution, const std::vector<double>& valueAdded) {
    const Matrix& s = solution.jordan.s;
    Prices prices;
    prices.valueAdded = PerSector(valueAdded, s.size(), "the value added");
    for (std::size_t j = 0; j < s.size(); ++j) {
        double price = 0.0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // i runs down column j of S, which makes this S^T v; running along the row would give
            // Sv, other prices unless S is symmetric.
            price = Kept(s[i][j] * prices.valueAdded[i] + price);
        }
        prices.prices.push_back(price);
        // Prices are measured against a base of 1, so 1.05 is a rise of about 5 percent.
        prices.changePercent.push_back(Kept(Kept(price - 1.0) * 100.0));
    }
    return prices;
}

TaskFromFlows TaskFromFlowsAndGrossOutput(const std::vector<std::vector<double>>& flows,
                                          const std::vector<double>& grossOutput) {
    const std::vector<double>& x = PerSector(grossOutput, Sectors(flows), "the gross outputs");
    std::vector<double> y;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // What is left of the output after row i's flows is its final product: 100 with flows 20
        // and 30 leaves 50. A negative remainder is passed on, not refused here.
        y.push_back(Kept(x[i] - Sum(flows[i])));
    }
    return Coefficients(flows, x, y);
}

TaskFromFlows TaskFromFlowsAndFinalProduct(const std::vector<std::vector<double>>& flows,
                                           const std::vector<double>& finalProduct) {
    const std::vector<double>& y = PerSector(finalProduct, Sectors(flows), "the final products");
    std::vector<double> x;
    for (std::size_t i = 0; i < y.size(); ++i) {
        // Here the output is the sum: flows 20 and 30 with a final product of 50 give 100.
        // Coefficients still refuses an output that is not positive, which negative entries can
        // cause.
        x.push_back(Kept(Sum(flows[i]) + y[i]));
    }
    return Coefficients(flows, x, y);
}

std::string RoundForDisplay(double value, int decimals, char32_t decimalSeparator) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("only a finite value can be shown");
    }
    if (decimals < 0 || decimals > 15) {
        throw std::invalid_argument("the number of decimals must be from 0 to 15");
    }
    // Fetched even when decimals is 0 and no separator is written, so a bad one is refused in
    // every case.
    const std::string separator = SeparatorText(decimalSeparator);
    // The value as the result window writes it, then rounded half away from zero.
    const ShownDigits decimal = FloatToStrDigits(value);
    // The digits of value * 10^decimals left of its point, and whether to round up.
    const int kept = decimal.exponent + decimals;
    std::string digits = "0";
    // Nothing to round, only zeros to add: 775.5 at 3 decimals has digits "7755" and kept 6,
    // giving "775500" and so 775.500.
    if (kept >= static_cast<int>(decimal.digits.size())) {
        digits = decimal.digits +
                 std::string(static_cast<std::size_t>(kept) - decimal.digits.size(), '0');
    } else if (kept >= 0) {
        const auto cut = static_cast<std::size_t>(kept);
        // 212.125 at 2 decimals keeps five digits, "21212"; the next is 5, so they become "21213"
        // and the text 212.13. Looking at one digit is enough for half away from zero. A negative
        // kept means less than a tenth of the last place, and digits stays "0".
        digits += decimal.digits.substr(0, cut);
        if (decimal.digits[cut] >= '5') {
            Increment(digits);
        }
    }
    const auto width = static_cast<std::size_t>(decimals) + 1;
    // Guarantees a digit before the separator: 0.006 at 2 decimals rounds to "1", is padded to
    // "001" and shown as 0.01.
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    const std::size_t leading = digits.find_first_not_of('0');
    // Drops leading zeros but never below width. If all digits are zero, leading is npos and the
    // min falls back to the second bound.
    digits.erase(0, std::min(leading, digits.size() - width));
    // The sign is kept only if a nonzero digit survived the rounding: -0.004 at 2 decimals is
    // shown as 0.00.
    std::string text = decimal.negative && leading != std::string::npos ? "-" : "";
    text += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        text += separator + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    }
    return text;
}

} // namespace balance
