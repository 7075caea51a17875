#pragma once
// The linear model of international trade. In the structural matrix A of n
// countries a_ij is the share of country j's budget spent on the goods of
// country i, so every column of A sums to 1. Trade is balanced when each
// country earns what it spends, AX = X: the budgets (national incomes) X are a
// solution of (A - E)X = 0, found by Jordan elimination with one free unknown
// and scaled to a given total.

#include <optional>
#include <stdexcept>
#include <vector>

namespace balance {

// A structural matrix that is no matrix of trade, or whose budgets are not
// determined up to their scale. what() names the place, e.g. «Столбец 2:
// сумма долей 0,9, а должна быть 1».
class TradeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Budgets with more than one free unknown: trade falls apart into groups of
// countries that do not trade with each other.
class TradeNotDetermined : public TradeError {
public:
    using TradeError::TradeError;
};

// How far a column's sum may lie from 1.
inline constexpr double kTradeColumnTolerance = 1e-9;

// One step of the elimination on A - E: the pivot's place and the matrix after it.
struct TradeStep {
    int row = 0;                      // counted from 0, after any exchange of rows
    int column = 0;                   // the unknown the step leaves its row to
    std::optional<int> exchangedWith; // the row brought up to the pivot's place
    std::vector<std::vector<double>> matrix;
};

struct TradeSolution {
    std::vector<double> columnSums;
    std::vector<std::vector<double>> unitDifference; // A - E, where the steps start
    std::vector<TradeStep> steps;
    int freeUnknown = 0; // the budget the others are expressed by, from 0
    // The budgets of the free unknown = 1: X_i = shareOfFree[i] · X_free.
    std::vector<double> shareOfFree;
    double total = 1.0;          // the budgets' sum asked for
    std::vector<double> budgets; // X, summing to total
    // Each country's earnings from trade, the i-th entry of AX: equal to its
    // budget (within the tolerance) is trade without deficit for it.
    std::vector<double> earnings;
    std::vector<bool> withoutDeficit;
};

// Throws TradeError for a negative share or a column whose sum is not 1 (by
// the column's number), TradeNotDetermined for budgets with more than one
// free unknown, and TradeError for
// a total that is not a positive finite number; std::invalid_argument for a
// matrix that is not square within the program's limit or not finite.
// The total defaults to 1, so that the budgets are shares.
TradeSolution SolveTrade(const std::vector<std::vector<double>>& a,
                         std::optional<double> total = std::nullopt);

} // namespace balance
