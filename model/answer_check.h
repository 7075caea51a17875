#pragma once
// A learner's own answers checked against the worked solution of the task,
// value by value, and the classic slips that explain the wrong ones.
//
// A value is right when it is the exact value rounded, half away from zero, to
// the decimals the learner wrote: for 212.1212... "212,12", "212,121" and
// "212" are right, "212,13" is not. Only where the exact value lies within
// 1e-9 of a rounding boundary (212.125 computed as 212.12499999999997) is a
// value one unit in the last written place away right too, so that "212,12"
// and "212,13" both are. A value written with more digits than the 15
// significant ones the result window shows (the double's own 17 digits, say)
// is judged at those 15: 249,47540983606558 is right for the X shown as
// 249,475409836066, and a wrong one is told that value.
//
// A slip is named when its own answers, worked through to every quantity it
// touches, give every value the learner wrote at the learner's decimals of
// each quantity that has a wrong value: X from a rounded S is named beside a
// right S and right prices. Of slips that give the same, the one that changes
// fewer quantities is named (p = Sv rather than (E - A^T)^-1 taken for S), and
// its sentence speaks of the quantity of the first wrong value. The slips: S
// rounded to 1 ... 4 decimals before X = SY, X = (E - A^T)^-1 Y, flows
// a_ij * y_j, flows from the transposed A, Z_j summed along row j, prices
// p = Sv instead of S^T v, E - A with the signs off its diagonal turned, and
// the leading minors taken of A instead of E - A. None is named when every
// value is right. A Frobenius number asked of an A with a negative
// coefficient, where it is not defined, is never right.

#include "answers_file.h"
#include "balance_task.h"
#include "task_file.h"

#include <optional>
#include <string>
#include <vector>

namespace balance {

// Whether `given` is the exact value at its decimals, as above. A value that is
// not finite is never matched.
bool IsRightAt(double exact, const WrittenNumber& given);

// The number as written, under the decimal separator: "775,50".
std::string WrittenText(const WrittenNumber& number, char32_t decimalSeparator);

struct CheckedValue {
    GivenValue given;
    double exact = 0.0; // the value it answers, unrounded
    bool right = false;
    bool hints = true; // whether the learner may be shown the right value
    // The exact value at the learner's decimals: "775,51".
    std::string expected(char32_t decimalSeparator) const;
    // «верно», or «неверно, должно быть 775,51»; without hints only «неверно».
    std::string verdict(char32_t decimalSeparator) const;
};

// What the task asks beside X, S, the flows, Z and det, one entry per sector.
struct CheckedQuestions {
    // v of the prices; without it the solution's default v_j = 1 - sum over i of a_ij
    std::optional<std::vector<double>> valueAdded;
    std::optional<std::vector<double>> finalProductChange; // dY of the scenario, if it has one
    // False for a test: the check names the slips but shows no right value.
    bool hints = true;
};

// The questions of a task file's further lines: the value added of its «Цены»
// line, the change of Y of its «Сценарий» line and whether its «Подсказки» line
// leaves the hints out. The lines' texts are read
// under decimalSeparator, as the task was read. Throws TaskFileError for a text
// that is no number (lines not read from a file).
CheckedQuestions QuestionsOf(const std::vector<TaskLine>& lines, char32_t decimalSeparator);

enum class Slip {
    RoundedFullCosts,       // S rounded before X = SY
    TransposedInverse,      // X = (E - A^T)^-1 Y
    FlowsFromFinalProduct,  // x_ij = a_ij * y_j
    FlowsFromTransposedA,   // x_ij = a_ji * X_j
    NetProductAlongRow,     // Z_j = X_j - sum over k of x_jk
    PricesWithoutTranspose, // p = Sv
    SignOfA,                // E + A off the diagonal
    MinorsOfA,              // the leading minors of A instead of E - A
};

struct FoundSlip {
    Slip slip = Slip::RoundedFullCosts;
    int decimals = 0; // RoundedFullCosts: the decimals S was rounded to
    // One Russian sentence, with the first wrong value as the slip gives it:
    // «Похоже, S округлена до 3 знаков до умножения на Y: так получается
    // 775,40 вместо 775,51»; without hints it ends at «775,40».
    std::string sentence;
};

struct AnswersCheck {
    std::vector<CheckedValue> values; // in the order given
    int right = 0;                    // how many are right
    std::vector<FoundSlip> slips;     // empty when every value is right
};

// A wrong answer a slip gives for one value, with the slip's words for it,
// «Похоже, S округлена до 2 знаков до умножения на Y.»: for a quiz that answers
// a learner's slip in its own words.
struct SlipAnswer {
    Slip slip = Slip::RoundedFullCosts;
    int decimals = 0; // RoundedFullCosts: the decimals S was rounded to
    double value = 0.0;
    std::string sentence;
};

// The exact value of one answer a task asks for (`quantity` and `index` as
// an answers file gives them, sectors from 0) and what each slip that
// touches it gives there instead, in the order the checker tries them.
struct AnswerWithSlips {
    double exact = 0.0;
    std::vector<SlipAnswer> slips;
};
AnswerWithSlips AnswerAndSlips(const BalanceSolution& solution, const CheckedQuestions& questions,
                               Quantity quantity, const std::vector<int>& index);

// Checks every answer against the solution. Throws AnswersFileError naming the
// line of a dX when the questions have no scenario, and std::invalid_argument
// for questions not sized for the task.
AnswersCheck CheckAnswers(const BalanceSolution& solution, const CheckedQuestions& questions,
                          const std::vector<GivenValue>& answers, char32_t decimalSeparator);

} // namespace balance
