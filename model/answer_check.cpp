/*
 * Judges a learner's written answers to a balance task and looks for one slip that would explain
 * the wrong ones. The task's lines become questions, which are completed with the solution's own
 * value added and checked before anything is computed. From the solution come the right answers,
 * and beside them a full set of answers for each known slip, so that both are looked up and
 * compared in the same way. A value is judged at the decimals it was written with. A slip is named
 * only when it reproduces the learner's values, and of several that do, those touching fewer
 * quantities are preferred.
 */
#include "answer_check.h"
#include "core_words.h"

#include "number_texts.h"
#include "utf8_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace balance {
namespace {

using Matrix = std::vector<std::vector<double>>;

// Measured in units of the answer itself; IsRightAt multiplies it by the power of ten of the
// judged decimals before comparing.
constexpr double kBoundaryTolerance = 1e-9;
// Roundings of S to 1, 2, 3 and 4 decimals are each tried as a slip of their own.
constexpr int kMaxRoundedDecimals = 4;
constexpr int kShownDigits = 15; // significant digits of FloatToStr

// Every answer a task asks for, under the right working or under a slip.
struct Expected {
    // The vectors are indexed by sector and the matrices by row, then column, from zero; `minors`
    // holds the minor of order k at k - 1.
    Matrix s;
    std::vector<double> x;
    Matrix flows;
    std::vector<double> z;
    double det = 0.0;
    std::vector<double> p;
    std::vector<double> dX; // empty without a scenario
    double lambda = NAN;    // NAN where A has a negative coefficient
    std::vector<double> minors;
};

// What the criteria of productivity answer: lambda* and the leading minors.
void Criteria(const BalanceSolution& solution, Expected& e) {
    // Both are copied from the solution, so a set of slipped answers keeps the right criteria
    // unless its maker overwrites them. A NAN lambda can't be matched, as IsRightAt refuses an
    // exact value that is not finite.
    const ProductivityCriteria& criteria = solution.criteria;
    e.lambda = criteria.frobenius ? criteria.frobenius->number : NAN;
    e.minors = criteria.leadingMinors;
}

// The k-th index of a value, used directly as a subscript: it must be zero-based and not negative,
// as the cast would turn -1 into a huge number.
std::size_t At(const GivenValue& value, std::size_t k) {
    return static_cast<std::size_t>(value.index[k]);
}

// Looks up the entry that a given value refers to, in the right answers or in a slip's. Nothing is
// checked here: the indices must be in range, and a ScenarioChange needs a scenario, since dX is
// empty otherwise. Both public callers refuse that case first.
double ValueOf(const Expected& expected, const GivenValue& value) {
    switch (value.quantity) {
    case Quantity::GrossOutput:
        return expected.x[At(value, 0)];
    case Quantity::FullCosts:
        return expected.s[At(value, 0)][At(value, 1)];
    case Quantity::Flows:
        return expected.flows[At(value, 0)][At(value, 1)];
    case Quantity::ConditionallyNetProduct:
        return expected.z[At(value, 0)];
    case Quantity::Determinant:
        return expected.det;
    case Quantity::Prices:
        return expected.p[At(value, 0)];
    case Quantity::ScenarioChange:
        return expected.dX[At(value, 0)];
    case Quantity::FrobeniusNumber:
        return expected.lambda;
    case Quantity::LeadingMinors:
        return expected.minors[At(value, 0)];
    }
    // Reached only by a value outside the enumeration; NAN then counts as wrong in IsRightAt.
    return NAN;
}

// m v; with `transposed`, m^T v.
std::vector<double> Product(const Matrix& m, const std::vector<double>& v, bool transposed) {
    // m must be square and v as long as its side, because the result takes its length from m and
    // the inner loop its length from v.
    std::vector<double> result(m.size(), 0.0);
    for (std::size_t i = 0; i < m.size(); ++i) {
        for (std::size_t j = 0; j < v.size(); ++j) {
            result[i] += (transposed ? m[j][i] : m[i][j]) * v[j];
        }
    }
    return result;
}

// Square matrices only: the side is taken from the number of rows for both dimensions.
Matrix Transposed(const Matrix& m) {
    Matrix t(m.size(), std::vector<double>(m.size()));
    for (std::size_t i = 0; i < m.size(); ++i) {
        for (std::size_t j = 0; j < m.size(); ++j) {
            t[i][j] = m[j][i];
        }
    }
    return t;
}

// x_ij = c_ij * w_j.
Matrix FlowsOf(const Matrix& c, const std::vector<double>& w) {
    Matrix flows = c;
    for (auto& row : flows) {
        for (std::size_t j = 0; j < row.size(); ++j) {
            // The weight belongs to the column, the consuming sector: c_12 = 0.3 with w_2 = 200
            // gives a flow of 60. The slips reuse this with Y in place of X, or with the
            // transposed A in place of A.
            row[j] *= w[j];
        }
    }
    return flows;
}

// Z_j = X_j - the sum of column j of the flows, or of row j `alongRow`.
std::vector<double> NetProductOf(const std::vector<double>& x, const Matrix& flows,
                                 bool alongRow = false) {
    std::vector<double> z = x;
    for (std::size_t j = 0; j < x.size(); ++j) {
        for (std::size_t k = 0; k < x.size(); ++k) {
            z[j] -= alongRow ? flows[j][k] : flows[k][j];
        }
    }
    return z;
}

// The answers of a learner who works on from the matrix s taken for S.
Expected FromInverse(const BalanceSolution& solution, const CheckedQuestions& questions,
                     const Matrix& s, double det) {
    // Only S and the determinant come from the slip. Flows use the true A with the slipped X, and
    // the criteria stay right, so the error spreads just as far as a wrong S carries it.
    // `valueAdded` must be set, which Asked sees to.
    Expected e;
    e.s = s;
    e.x = Product(s, solution.y, false);
    e.flows = FlowsOf(solution.a, e.x);
    e.z = NetProductOf(e.x, e.flows);
    e.det = det;
    // Prices are p = S^T v, hence the transposed product, while X and dX multiply S itself.
    e.p = Product(s, *questions.valueAdded, true);
    if (questions.finalProductChange) {
        e.dX = Product(s, *questions.finalProductChange, false);
    }
    Criteria(solution, e);
    return e;
}

// The reference answers, taken from the solver's own results and not recomputed through
// FromInverse. `valueAdded` must be set here as well; dX stays empty without a scenario, and the
// callers test for that emptiness.
Expected Right(const BalanceSolution& solution, const CheckedQuestions& questions) {
    Expected e;
    e.s = solution.jordan.s;
    e.x = solution.jordan.x;
    e.flows = solution.scheme.flows;
    e.z = solution.scheme.conditionallyNetProduct;
    e.det = solution.jordan.determinant;
    e.p = SolvePrices(solution, *questions.valueAdded).prices;
    if (questions.finalProductChange) {
        std::vector<double> y = solution.y;
        for (std::size_t i = 0; i < y.size(); ++i) {
            // The questions give the change of Y, but SolveScenario is handed the whole new Y: 100
            // with a change of 5 goes in as 105.
            y[i] += (*questions.finalProductChange)[i];
        }
        e.dX = SolveScenario(solution, y).change;
    }
    Criteria(solution, e);
    return e;
}

// E - A with the signs off the diagonal turned: the inverse of E - A' for
// a'_ij = -a_ij off the diagonal; none where that matrix is singular.
std::optional<Expected> WithTurnedSigns(const BalanceSolution& solution,
                                        const CheckedQuestions& questions) {
    Matrix a = solution.a;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < a.size(); ++j) {
            // With a_12 = 0.3, E - A holds -0.3 there; the turned a_12 = -0.3 makes it +0.3. The
            // diagonal keeps its sign, so 1 - a_ii is unchanged.
            a[i][j] = i == j ? a[i][j] : -a[i][j];
        }
    }
    try {
        const BalanceSolution turned = SolveBalanceTask(a, solution.y);
        // The original solution is passed, not `turned`: the learner's slip lies in the inverse,
        // and the flows after it are still worked from the true A.
        return FromInverse(solution, questions, turned.jordan.s, turned.jordan.determinant);
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

// S rounded to `decimals`, told of the quantity worked from it.
std::string RoundedFullCosts(int decimals, Quantity quantity) {
    // The wording depends on the quantity: S itself is told as rounded, while a later quantity is
    // told as worked from a rounded S, with the factor that S was multiplied by. Flows and net
    // product name Y, since they go through X = SY.
    const std::string places =
        Counted(static_cast<std::size_t>(decimals), words::kDecimalsGenitive);
    if (quantity == Quantity::FullCosts) {
        return Fill(words::kFullCostsRounded, {places});
    }
    // what the rounded S multiplies
    const std::string_view factor = quantity == Quantity::Prices           ? "v"
                                    : quantity == Quantity::ScenarioChange ? "ΔY"
                                                                           : "Y";
    return Fill(words::kFullCostsRoundedBefore, {places, factor});
}

// What a slip did, told of the quantity its example is of.
std::string_view Done(Slip slip, Quantity quantity) {
    switch (slip) {
    case Slip::RoundedFullCosts: // told with its decimals by RoundedFullCosts
        return {};
    case Slip::TransposedInverse:
        switch (quantity) {
        case Quantity::FullCosts:
            return words::kFullCostsTransposed;
        case Quantity::Flows:
            return words::kFlowsTransposed;
        case Quantity::ConditionallyNetProduct:
            return words::kNetProductTransposed;
        case Quantity::Prices: // (E − Aᵀ)⁻¹ taken for S gives p = Sv
            return words::kPricesWithoutTranspose;
        case Quantity::ScenarioChange:
            return words::kScenarioChangeTransposed;
        default:
            return words::kGrossOutputTransposed;
        }
    case Slip::FlowsFromFinalProduct:
        return quantity == Quantity::Flows ? words::kFlowsFromFinalProduct
                                           : words::kNetProductFromFinalProduct;
    case Slip::FlowsFromTransposedA:
        return quantity == Quantity::Flows ? words::kFlowsFromTransposedA
                                           : words::kNetProductFromTransposedA;
    case Slip::NetProductAlongRow:
        return words::kNetProductAlongRow;
    case Slip::PricesWithoutTranspose:
        return words::kPricesWithoutTranspose;
    case Slip::SignOfA:
        return words::kSignOfA;
    case Slip::MinorsOfA:
        return words::kMinorsOfA;
    }
    return {};
}

// The slip's sentence up to its example, told of the quantity the example is
// of: the first wrong value.
std::string Opening(Slip slip, int decimals, Quantity quantity) {
    // No full stop is added, because CheckAnswers fits the example in after this text, while
    // AnswerAndSlips closes it with a stop at once.
    return Fill(words::kSeems,
                {slip == Slip::RoundedFullCosts ? RoundedFullCosts(decimals, quantity)
                                                : std::string(Done(slip, quantity))});
}

// A set of quantities, one bit each.
using Quantities = unsigned;

// Distinct quantities get distinct bits as long as the enumeration's values stay below the width
// of unsigned; sets are then joined with | and compared with &.
constexpr Quantities Bit(Quantity quantity) { return 1u << static_cast<unsigned>(quantity); }

// What a wrong S reaches: S itself and all that is worked from it. The determinant and the
// criteria are left out.
constexpr Quantities kInverseAndAfter =
    Bit(Quantity::FullCosts) | Bit(Quantity::GrossOutput) | Bit(Quantity::Flows) |
    Bit(Quantity::ConditionallyNetProduct) | Bit(Quantity::Prices) | Bit(Quantity::ScenarioChange);

// The quantities a slip changes.
Quantities Touched(Slip slip) {
    // Must agree with what Candidates alters for each slip: AnswerAndSlips offers a slip only for
    // the quantities listed here, and CheckAnswers ranks slips by these sets. A new slip needs an
    // entry here, in Done and in Candidates.
    switch (slip) {
    case Slip::RoundedFullCosts:
    case Slip::TransposedInverse:
        return kInverseAndAfter;
    case Slip::FlowsFromFinalProduct:
    case Slip::FlowsFromTransposedA:
        return Bit(Quantity::Flows) | Bit(Quantity::ConditionallyNetProduct);
    case Slip::NetProductAlongRow:
        return Bit(Quantity::ConditionallyNetProduct);
    case Slip::PricesWithoutTranspose:
        return Bit(Quantity::Prices);
    case Slip::SignOfA:
        return kInverseAndAfter | Bit(Quantity::Determinant);
    case Slip::MinorsOfA:
        return Bit(Quantity::LeadingMinors);
    }
    return 0;
}

// Each slip with the answers it gives.
struct Candidate {
    // `decimals` counts only for RoundedFullCosts. `expected` is empty where the slip gives no
    // answers, as with a singular matrix of turned signs, so it must be tested before use.
    Slip slip;
    int decimals = 0;
    std::optional<Expected> expected;
};

std::vector<Candidate> Candidates(const BalanceSolution& solution,
                                  const CheckedQuestions& questions, const Expected& right) {
    std::vector<Candidate> candidates;
    for (int decimals = 1; decimals <= kMaxRoundedDecimals; ++decimals) {
        Matrix s = solution.jordan.s;
        for (auto& row : s) {
            for (double& value : row) {
                // Rounding goes through the same text routine that judges the answers, so the
                // rounded S follows the same rule for halves. The point is fixed to '.', the only
                // one from_chars reads.
                const std::string text = RoundForDisplay(value, decimals, U'.');
                std::from_chars(text.data(), text.data() + text.size(), value);
            }
        }
        candidates.push_back(
            {Slip::RoundedFullCosts, decimals, FromInverse(solution, questions, s, right.det)});
    }
    candidates.push_back({Slip::TransposedInverse, 0,
                          FromInverse(solution, questions, Transposed(right.s), right.det)});
    // From here on most slips copy the right answers and overwrite just what the slip changes.
    // Flows from Y also spoil the net product, which is still taken from the right X but with the
    // wrong flows subtracted.
    Expected fromY = right;
    fromY.flows = FlowsOf(solution.a, solution.y);
    fromY.z = NetProductOf(right.x, fromY.flows);
    candidates.push_back({Slip::FlowsFromFinalProduct, 0, fromY});
    Expected fromAT = right;
    fromAT.flows = FlowsOf(Transposed(solution.a), right.x);
    fromAT.z = NetProductOf(right.x, fromAT.flows);
    candidates.push_back({Slip::FlowsFromTransposedA, 0, fromAT});
    Expected alongRow = right;
    alongRow.z = NetProductOf(right.x, right.flows, true);
    candidates.push_back({Slip::NetProductAlongRow, 0, alongRow});
    Expected pricesS = right;
    pricesS.p = Product(right.s, *questions.valueAdded, false);
    candidates.push_back({Slip::PricesWithoutTranspose, 0, pricesS});
    candidates.push_back({Slip::SignOfA, 0, WithTurnedSigns(solution, questions)});
    Expected minorsOfA = right;
    for (std::size_t order = 1; order <= solution.a.size(); ++order) {
        // A mask of the first `order` rows and columns: order 3 gives binary 111, that is 7. The
        // minors are those of A itself, where the right ones belong to the solution's criteria.
        const unsigned leading = (1U << order) - 1;
        minorsOfA.minors[order - 1] = PartDeterminant(solution.a, leading, leading);
    }
    candidates.push_back({Slip::MinorsOfA, 0, minorsOfA});
    return candidates;
}

// The decimals a value is judged at: those written, but none beyond the 15
// significant digits of the exact value that the result window shows, which
// are all that its double holds for sure.
int JudgedDecimals(double exact, int decimals) {
    if (!std::isfinite(exact) || exact == 0) {
        return decimals;
    }
    // An exponent of 3 leaves at most 12 decimals, so a value written with 14 is judged at 12 and
    // one written with 2 at 2. A large exponent would go below zero and is held at 0. `decimals`
    // must not be negative, as clamp needs its bounds in order.
    return std::clamp(kShownDigits - FloatToStrDigits(exact).exponent, 0, decimals);
}

void CheckSized(const std::vector<double>& list, std::size_t n, const char* what) {
    if (list.size() != n || !std::ranges::all_of(list, [](double v) { return std::isfinite(v); })) {
        throw std::invalid_argument(std::string("CheckAnswers: ") + what +
                                    " needs one finite entry per sector");
    }
}

} // namespace

bool IsRightAt(double exact, const WrittenNumber& given) {
    if (!std::isfinite(exact) || !std::isfinite(given.value)) {
        return false;
    }
    // Up to 15 significant digits the given value is its own text.
    const int decimals = JudgedDecimals(exact, given.decimals);
    if (RoundForDisplay(exact, decimals, U'.') == RoundForDisplay(given.value, decimals, U'.')) {
        return true;
    }
    const double scale = std::pow(10.0, decimals);
    const double scaled = exact * scale;
    // An exact 2.345 at two decimals scales to 234.5, right on the boundary, where tiny errors of
    // the double decide the direction. From nine decimals on the tolerance covers the whole unit,
    // and each exact value counts as near.
    const bool nearBoundary =
        std::abs(scaled - std::floor(scaled) - 0.5) <= kBoundaryTolerance * scale;
    // The given value may then be at most one unit of the last judged place away: for 2.345 both
    // 2.34 and 2.35 are half a unit off and pass, 2.36 is 1.5 units off and fails. The 1e-6
    // absorbs the error of the multiplication.
    return nearBoundary && std::abs(given.value - exact) * scale <= 1.0 + 1e-6;
}

// The learner's own digits, trailing zeros included, with only the point exchanged; formatting
// `value` anew would lose them.
std::string WrittenText(const WrittenNumber& number, char32_t decimalSeparator) {
    std::string text = number.text;
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, Utf8(decimalSeparator));
    }
    return text;
}

// Rounded to the decimals the answer was judged at, so the correction has the learner's own
// precision and shows no more digits than were asked for.
std::string CheckedValue::expected(char32_t decimalSeparator) const {
    return RoundForDisplay(exact, JudgedDecimals(exact, given.number.decimals), decimalSeparator);
}

// The right value is given away only with hints on; without them a wrong answer is just called
// wrong.
std::string CheckedValue::verdict(char32_t decimalSeparator) const {
    if (right) {
        return std::string(words::kRight);
    }
    return hints ? Fill(words::kWrongShouldBe, {expected(decimalSeparator)})
                 : std::string(words::kWrong);
}

// Where a kind of line occurs twice, the last one holds. Numbers are parsed for lines of every
// kind, so a bad one throws even where its values go unused. The count of entries is not checked
// here but in Asked, where the number of sectors is known.
CheckedQuestions QuestionsOf(const std::vector<TaskLine>& lines, char32_t decimalSeparator) {
    CheckedQuestions questions;
    for (const TaskLine& line : lines) {
        std::vector<double> values;
        for (const std::string& text : line.values) {
            const std::optional<FloatReading> reading = TryStrToFloat(text, decimalSeparator);
            if (!reading || reading->tooLarge) {
                throw TaskFileError(Fill(words::kQuestionNotNumber,
                                         {line.label, Fill(words::kNotNumber, {Cited(text)})}));
            }
            values.push_back(reading->value);
        }
        if (line.kind == TaskLine::Kind::Prices) {
            questions.valueAdded = values;
        } else if (line.kind == TaskLine::Kind::Scenario) {
            questions.finalProductChange = values;
        } else if (line.kind == TaskLine::Kind::Hints) {
            questions.hints = line.label != kNoHints;
        }
    }
    return questions;
}

namespace {

// The questions with the solution's own value added where they give none, checked.
CheckedQuestions Asked(const BalanceSolution& solution, const CheckedQuestions& questions) {
    // Afterwards `valueAdded` is always set, which Right, FromInverse and Candidates rely on when
    // they dereference it without a test. A list of the wrong length or with an infinite entry
    // throws invalid_argument before it can be indexed.
    const std::size_t n = solution.y.size();
    CheckedQuestions asked = questions;
    asked.valueAdded = questions.valueAdded.value_or(solution.prices.valueAdded);
    CheckSized(*asked.valueAdded, n, "the value added");
    if (asked.finalProductChange) {
        CheckSized(*asked.finalProductChange, n, "the scenario");
    }
    return asked;
}

} // namespace

// The exact answer to one value together with what each applicable slip would give for it. Only
// quantity and index are filled in, as ValueOf reads nothing else. Indices out of range are not
// caught.
AnswerWithSlips AnswerAndSlips(const BalanceSolution& solution, const CheckedQuestions& questions,
                               Quantity quantity, const std::vector<int>& index) {
    const CheckedQuestions asked = Asked(solution, questions);
    const Expected right = Right(solution, asked);
    GivenValue value;
    value.quantity = quantity;
    value.index = index;
    if (quantity == Quantity::ScenarioChange && right.dX.empty()) {
        throw std::invalid_argument("AnswerAndSlips: dX of a task without a scenario");
    }
    AnswerWithSlips answer{ValueOf(right, value), {}};
    for (const Candidate& candidate : Candidates(solution, asked, right)) {
        // S rounded is no slip of S itself, only of what is worked from it
        const bool ofS =
            candidate.slip == Slip::RoundedFullCosts && quantity == Quantity::FullCosts;
        // The test of `expected` must come before it is dereferenced below. A slip is listed even
        // where its value happens to equal the right one.
        if (candidate.expected && !ofS && (Touched(candidate.slip) & Bit(quantity)) != 0) {
            answer.slips.push_back({candidate.slip, candidate.decimals,
                                    ValueOf(*candidate.expected, value),
                                    Opening(candidate.slip, candidate.decimals, quantity) + "."});
        }
    }
    return answer;
}

// Judges all the values first, then seeks slips only if some are wrong. More than one slip may be
// named, or none, when no single slip accounts for the wrong quantities.
AnswersCheck CheckAnswers(const BalanceSolution& solution, const CheckedQuestions& questions,
                          const std::vector<GivenValue>& answers, char32_t decimalSeparator) {
    const CheckedQuestions asked = Asked(solution, questions);
    const Expected right = Right(solution, asked);
    AnswersCheck check;
    std::vector<const CheckedValue*> wrong;
    for (const GivenValue& given : answers) {
        if (given.quantity == Quantity::ScenarioChange && right.dX.empty()) {
            throw AnswersFileError(
                Fill(words::kAtLine, {std::to_string(given.line), words::kChangeWithoutScenario}));
        }
        const double exact = ValueOf(right, given);
        check.values.push_back({given, exact, IsRightAt(exact, given.number), asked.hints});
        check.right += check.values.back().right ? 1 : 0;
    }
    // A second pass, because the pointers in `wrong` go into check.values, and a push_back in the
    // first loop could move its elements.
    for (const CheckedValue& value : check.values) {
        if (!value.right) {
            wrong.push_back(&value);
        }
    }
    if (wrong.empty()) {
        return check;
    }
    // A slip must give every value of each quantity with a wrong value as the
    // learner wrote it; quantities the learner got right tell nothing of it.
    Quantities wrongQuantities = 0;
    for (const CheckedValue* value : wrong) {
        wrongQuantities |= Bit(value->given.quantity);
    }
    std::vector<const Candidate*> explaining;
    // Must outlive `explaining`, which points into it.
    const std::vector<Candidate> candidates = Candidates(solution, asked, right);
    for (const Candidate& candidate : candidates) {
        const auto explained = [&](const CheckedValue& value) {
            // Right values count too when their quantity has a wrong one: with X given as two
            // right values and one wrong, a slip must yield all three at their written decimals.
            return (Bit(value.given.quantity) & wrongQuantities) == 0 ||
                   IsRightAt(ValueOf(*candidate.expected, value.given), value.given.number);
        };
        if (candidate.expected && std::ranges::all_of(check.values, explained)) {
            explaining.push_back(&candidate);
        }
    }
    // Of two slips that give the same, the one that changes fewer quantities
    // is named: p = Sv, not (E − Aᵀ)⁻¹ taken for S, when only prices are wrong.
    const auto narrower = [](const Candidate* one, const Candidate* other) {
        // Strict subset: {Prices} is narrower than all that follows from S. Slips with equal sets,
        // such as S rounded to 2 and to 3 decimals, don't displace each other and are both named.
        const Quantities a = Touched(one->slip);
        const Quantities b = Touched(other->slip);
        return a != b && (a & b) == a;
    };
    // The example in every slip's sentence is the first wrong value in the order the answers were
    // given, and its quantity sets the wording.
    const CheckedValue& first = *wrong.front();
    for (const Candidate* candidate : explaining) {
        if (std::ranges::none_of(
                explaining, [&](const Candidate* other) { return narrower(other, candidate); })) {
            const std::string opening =
                Opening(candidate->slip, candidate->decimals, first.given.quantity);
            const std::string given = WrittenText(first.given.number, decimalSeparator);
            // Without hints the sentence quotes only the learner's own value, so the right one
            // isn't revealed by way of the slip.
            std::string sentence = asked.hints
                                       ? Fill(words::kSlipGivesInstead,
                                              {opening, given, first.expected(decimalSeparator)})
                                       : Fill(words::kSlipGives, {opening, given});
            check.slips.push_back({candidate->slip, candidate->decimals, std::move(sentence)});
        }
    }
    return check;
}

} // namespace balance
