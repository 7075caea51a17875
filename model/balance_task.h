#pragma once
// The whole worked solution of a balance task, as a course task asks for it:
// the Jordan steps that invert E - A, the balance scheme of the flows, the full
// and indirect costs, how X answers a new final product, how prices answer the
// value added, A and Y from a table of flows, and the one rounding every view
// of these tables uses.
//
// Indices count sectors from 0. A matrix is a vector of rows; row i belongs to
// producing sector i and column j to consuming sector j, as a_ij in the data
// table. The solution comes from the same reading of the table and the same
// elimination as SolveGrossOutputDetails, so its A, Y, pivots, S and X are the
// very numbers of the result window. Nothing is rounded here: RoundForDisplay
// is for showing a number only.
//
// Failures are those of SolveGrossOutput: InputError for a cell, and
// ArithmeticFault at the same point of the elimination. Everything computed
// after X (the check, the flows, the series, the prices, a scenario) holds
// finite numbers only: a value beyond the range of a double raises
// ArithmeticFault("Floating point overflow") instead of being kept as INF or NAN.
// Numbers handed in by a caller must be finite and sized for the task; anything
// else is a programming error and raises std::invalid_argument.

#include "cofactors.h"
#include "gross_output.h"
#include "productivity.h"
#include "productivity_criteria.h"

#include <optional>
#include <string>
#include <vector>

namespace balance {

// One step of the Jordan elimination.
struct JordanStepRecord {
    double pivot = 0.0;                      // m_kk at the start of the step
    std::vector<std::vector<double>> matrix; // the working matrix M after the step
};

// The inversion of E - A and the gross outputs.
struct JordanSolution {
    std::vector<std::vector<double>> unitMinusA; // E - A, the matrix before the first step
    std::vector<JordanStepRecord> steps;         // steps[k]: Jordan step k, one per sector
    double determinant = 0.0;                    // det(E - A), the product of the pivots
    std::vector<std::vector<double>> s;          // S = (E - A)^-1, the matrix after the last step
    double inverseCheck = 0.0;                   // max over i, j of |((E - A)S - E)_ij|
    std::vector<double> x;                       // the gross outputs X = SY
    // max over i of |((E - A)X - Y)_i|, the residual of SolveGrossOutputDetails
    // and like it in unchecked arithmetic: infinite or NaN where the check
    // itself overflows, the one number here that may be.
    double residual = 0.0;
};

// The balance scheme, its four quadrants in numbers.
struct BalanceScheme {
    std::vector<std::vector<double>> flows;      // x_ij = a_ij * X_j
    std::vector<double> intermediateConsumption; // [j]: sum over i of x_ij, column j
    std::vector<double> conditionallyNetProduct; // Z_j = X_j - sum over i of x_ij
    std::vector<double> rowTotals;               // [i]: sum over j of x_ij, plus y_i
    double totalGrossOutput = 0.0;               // sum of X
    double totalFinalProduct = 0.0;              // sum of Y
    double totalConditionallyNetProduct = 0.0;   // sum of Z
    double netMinusFinal = 0.0;                  // sum of Z - sum of Y, 0 up to rounding
};

// Full and indirect costs.
struct FullCosts {
    std::vector<std::vector<double>> s;             // the full costs S, as in JordanSolution
    std::vector<double> multipliers;                // [j]: sum over i of s_ij, column j of S
    std::vector<std::vector<double>> indirectCosts; // S - E - A
    // The series E + A + A^2 + ... approaching S: seriesDistances[K] is
    // max over i, j of |S - (A^0 + ... + A^K)|_ij, for K = 0, 1, ... up to the
    // first K whose distance is at most kSeriesTolerance, and at most
    // kMaxSeriesTerms entries. Empty unless A is productive (JudgeProductivity);
    // with a negative coefficient the series is not shown either.
    std::vector<double> seriesDistances;
};

inline constexpr double kSeriesTolerance = 0.001;
inline constexpr int kMaxSeriesTerms = 1000;

// Prices p = (E - A^T)^-1 v = S^T v for value added v per unit of output.
struct Prices {
    std::vector<double> valueAdded;    // v
    std::vector<double> prices;        // p_j = sum over i of s_ij * v_i
    std::vector<double> changePercent; // (p_j - 1) * 100, against the price 1
};

// The worked solution of one task.
struct BalanceSolution {
    std::vector<std::vector<double>> a; // a[i][j] = a_ij as read
    std::vector<double> y;              // the final products as read
    ProductivityVerdict productivity;   // JudgeProductivity of A
    JordanSolution jordan;
    BalanceScheme scheme;
    FullCosts costs;
    // Under the default value added v_j = Z_j / X_j, which is 1 - sum over i of
    // a_ij; it is computed in that form, so that it exists also where X_j = 0.
    // Every p_j is then 1 up to rounding.
    Prices prices;
    ProductivityCriteria criteria; // every criterion of productivity, with lambda*
    CofactorSolution cofactors;    // S by the algebraic complements of E - A
};

// Reads the table exactly as SolveGrossOutputDetails does (same cells, order,
// messages and faults) and works the whole solution from it.
BalanceSolution SolveBalanceTask(int n, const CellText& cellText, char32_t decimalSeparator);

// The same for ready numbers: a is n x n and y has n entries, n within the
// limit, all finite. The elimination and its faults are those of the table's.
BalanceSolution SolveBalanceTask(const std::vector<std::vector<double>>& a,
                                 const std::vector<double>& y);

// A table solved once, as Calculate solves it: the reading and elimination of
// SolveGrossOutput (its InputError and ArithmeticFault), then the worked
// solution from that very elimination, so that the result window, the workbook
// and the reports show the same numbers. A number of the worked solution beyond
// the range of a double does not undo the calculation: `unworked` then holds
// the fault's message and `solution` only A, Y, the verdict and, of `jordan`,
// E - A, the steps, S, X and the residual.
struct SolvedTask {
    BalanceSolution solution;
    std::string unworked; // empty where the solution is whole
};

SolvedTask SolveTask(int n, const CellText& cellText, char32_t decimalSeparator);

// FloatToStr(x_i) for each sector: the texts SolveGrossOutput gives for the same table.
std::vector<std::string> GrossOutputTexts(const BalanceSolution& solution,
                                          char32_t decimalSeparator);

// A scenario, X' = SY' for new final products Y'.
struct Scenario {
    std::vector<double> finalProduct; // Y'
    std::vector<double> grossOutput;  // X' = SY'
    std::vector<double> change;       // X' - X
    // (X'_i - X_i) / X_i * 100; none where X_i is 0.
    std::vector<std::optional<double>> changePercent;
};

// newFinalProduct has one finite entry per sector.
Scenario SolveScenario(const BalanceSolution& solution, const std::vector<double>& newFinalProduct);

// The final products Y'_i = y_i * (1 + change_i / 100) for a change of Y in
// percent, one finite entry per sector.
std::vector<double> FinalProductForChange(const BalanceSolution& solution,
                                          const std::vector<double>& changePercent);

// The reverse task: the final products Y' = (E - A)X' that given gross outputs
// X' (one finite entry per sector) leave over.
std::vector<double> FinalProductForGrossOutput(const BalanceSolution& solution,
                                               const std::vector<double>& grossOutput);

// Prices with a given value added per unit of output (one finite entry per sector).
Prices SolvePrices(const BalanceSolution& solution, const std::vector<double>& valueAdded);

// The task behind a table of flows.
struct TaskFromFlows {
    std::vector<std::vector<double>> a; // a_ij = x_ij / X_j
    std::vector<double> y;              // the final products
    std::vector<double> x;              // the gross outputs the coefficients were found with
};

// A gross output that is zero or negative. sector() counts from 0; the message
// names the sector by its number from 1 (words::kGrossOutputNotPositive).
class GrossOutputNotPositive : public InputError {
public:
    explicit GrossOutputNotPositive(int sector);
    int sector() const { return sector_; }

private:
    int sector_;
};

// From flows (n x n, x_ij: sector i's product used by sector j) and the gross
// outputs X_j: y_i = X_i - sum over j of x_ij. Throws GrossOutputNotPositive
// for the first sector j whose X_j is not positive, before any division.
TaskFromFlows TaskFromFlowsAndGrossOutput(const std::vector<std::vector<double>>& flows,
                                          const std::vector<double>& grossOutput);

// From flows and the final products y_i: X_i = sum over j of x_ij + y_i, then
// as above.
TaskFromFlows TaskFromFlowsAndFinalProduct(const std::vector<std::vector<double>>& flows,
                                           const std::vector<double>& finalProduct);

// Value written in fixed notation with `decimals` digits after the
// separator (0 to 15; with 0 there is no separator), rounded half away from
// zero as textbooks round: the 15 significant digits FloatToStr writes are
// rounded, so 2.675 gives "2.68", -0.125 with 2 digits "-0.13", and a
// determinant of 0.3425 computed as 0.34249999999999997 "0.343". A value that
// rounds to zero is written without a sign. Digits are never grouped. Throws
// std::invalid_argument for a value that is not finite, `decimals` outside
// 0..15, or a separator FloatToStr refuses.
std::string RoundForDisplay(double value, int decimals, char32_t decimalSeparator);

} // namespace balance
