// The worked solution of a balance task: published examples against exact
// rational arithmetic, failures, the series, display rounding, and properties
// of seeded random productive tasks.

#include "balance_task.h"
#include "exact_tasks.h"
#include "gross_output.h"
#include "number_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace exact_tasks;

// The exact side is first held against the published numbers, then serves as the reference for
// parts that were not published: stages, flows, indirect costs, scenario and prices. A wrong
// example therefore shows up separately from a wrong solution.
TEST(BalanceTask, PublishedExamplesAgreeWithExactArithmetic) {
    for (const Example& example : kExamples) {
        // Adds the example's name to each failure reported inside this pass of the loop.
        SCOPED_TRACE(example.name);
        const auto [exact, solution] = Solve(example);
        const std::size_t n = exact.n();

        // The published closed forms hold in exact arithmetic and in the solution.
        EXPECT_EQ(exact.x, example.x);
        ExpectClose(solution.jordan.x, example.x, "X");
        // A task that can be solved has a nonzero determinant, so zero can mark an example that
        // gives none. An empty s is skipped in the same way below.
        if (!(example.det == Q(0))) {
            EXPECT_EQ(exact.det(), example.det);
        }
        if (!example.s.empty()) {
            EXPECT_EQ(exact.s, example.s);
        }

        // Jordan steps.
        const balance::JordanSolution& jordan = solution.jordan;
        ExpectClose(jordan.unitMinusA, exact.stages[0], "E - A");
        ASSERT_EQ(jordan.steps.size(), n);
        // stages[0] is E - A before any step, so the matrix after step k is compared with stages[k
        // + 1]. The size assertion above keeps the indexing of steps within bounds.
        for (std::size_t k = 0; k < n; ++k) {
            ExpectClose(jordan.steps[k].pivot, exact.pivots[k], "pivot");
            ExpectClose(jordan.steps[k].matrix, exact.stages[k + 1], "step");
        }
        ExpectClose(jordan.determinant, exact.det(), "det");
        ExpectClose(jordan.s, exact.s, "S");
        EXPECT_LT(jordan.inverseCheck, 1e-14);
        EXPECT_EQ(solution.productivity.productivity, balance::Productivity::Productive);

        // Balance scheme.
        const balance::BalanceScheme& scheme = solution.scheme;
        // Z_j is what remains of X_j after the flows in column j. It is computed here from exact
        // flows, so the scheme's own subtraction is checked against an independent result, and it
        // is used again for the default value added.
        QVector z;
        for (std::size_t j = 0; j < n; ++j) {
            ExpectClose(scheme.intermediateConsumption[j], exact.columnOfFlows(j), "column");
            z.push_back(exact.x[j] - exact.columnOfFlows(j));
            for (std::size_t i = 0; i < n; ++i) {
                ExpectClose(scheme.flows[i][j], exact.flow(i, j), "flow");
            }
        }
        ExpectClose(scheme.conditionallyNetProduct, z, "Z");
        ExpectClose(scheme.rowTotals, exact.x, "row totals"); // each row balances
        ExpectClose(scheme.totalGrossOutput, Sum(exact.x), "sum of X");
        ExpectClose(scheme.totalFinalProduct, Sum(exact.y), "sum of Y");
        ExpectClose(scheme.totalConditionallyNetProduct, Sum(exact.y), "sum of Z");
        // The expected value is zero, where a relative tolerance would mean nothing. The bound is
        // scaled by the sum of X instead, the size of the totals whose rounding errors remain in
        // the difference.
        EXPECT_NEAR(scheme.netMinusFinal, 0.0, 1e-12 * Sum(exact.x).value());

        // Full and indirect costs.
        const balance::FullCosts& costs = solution.costs;
        ExpectClose(costs.s, exact.s, "full costs");
        QVector multipliers;
        // S counts the unit of the product itself, the direct costs A and all later rounds, so
        // taking off E and A leaves the indirect part.
        QMatrix indirect(n, QVector(n));
        for (std::size_t j = 0; j < n; ++j) {
            multipliers.push_back(exact.multiplier(j));
            for (std::size_t i = 0; i < n; ++i) {
                indirect[i][j] = exact.s[i][j] - UnitQ(i, j) - exact.a[i][j];
            }
        }
        ExpectClose(costs.multipliers, multipliers, "multipliers");
        ExpectClose(costs.indirectCosts, indirect, "indirect costs");
        const Numbers& distances = costs.seriesDistances;
        ASSERT_FALSE(distances.empty());
        // Fewer than 1000 distances means that the series ended by reaching its tolerance and not
        // by running into its limit on terms.
        ASSERT_LT(distances.size(), 1000u);
        EXPECT_LE(distances.back(), balance::kSeriesTolerance);
        // Together with the line above this fixes the stopping rule: the last distance is the
        // first one within the tolerance. Taking end() - 1 needs a list that is not empty, which
        // was asserted before.
        EXPECT_TRUE(std::all_of(distances.begin(), distances.end() - 1,
                                [](double d) { return d > balance::kSeriesTolerance; }));
        Q startDistance; // max |S - E|, the distance of K = 0
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                const Q d = exact.s[i][j] - UnitQ(i, j);
                // The absolute value is taken on the exact fraction; only the comparison goes
                // through doubles.
                startDistance = std::max(startDistance, d.num < 0 ? -d : d,
                                         [](Q l, Q r) { return l.value() < r.value(); });
            }
        }
        ExpectClose(distances.front(), startDistance, "series at K = 0");

        // Scenario and the reverse task.
        QVector newY = exact.y;
        // The additions are 10, 20, 30 and so on. They differ between sectors, so a result that
        // mixes up two sectors cannot pass by symmetry.
        for (std::size_t i = 0; i < n; ++i) {
            newY[i] = newY[i] + Q(static_cast<std::int64_t>(10 * (i + 1)));
        }
        const balance::Scenario scenario = balance::SolveScenario(solution, Doubles(newY));
        const QVector newX = Times(exact.s, newY);
        ExpectClose(scenario.grossOutput, newX, "X'");
        for (std::size_t i = 0; i < n; ++i) {
            ExpectClose(scenario.change[i], newX[i] - exact.x[i], "change");
            // An assertion and not an expectation, because the next statement dereferences the
            // optional.
            ASSERT_TRUE(scenario.changePercent[i].has_value());
            ExpectClose(*scenario.changePercent[i], (newX[i] - exact.x[i]) / exact.x[i] * Q(100),
                        "change %");
        }
        // The reverse task multiplies X' by E - A, which undoes the multiplication by S, so the Y'
        // that went into the scenario must come back.
        ExpectClose(balance::FinalProductForGrossOutput(solution, scenario.grossOutput), newY,
                    "Y' of X'");

        // Prices: 1 under the default value added; S^T 1 are the multipliers.
        ExpectClose(solution.prices.prices, QVector(n, Q(1)), "default prices");
        // The default value added is v_j = Z_j / X_j, that is 1 minus the sum of column j of A.
        // Prices p = 1 satisfy p_j = sum of a_ij p_i + v_j with exactly these v, hence the ones
        // expected above. The capture names exact.x on its own because exact is a structured
        // binding, which some compilers refuse to capture in a lambda.
        ExpectClose(
            solution.prices.valueAdded,
            [&, &x = exact.x] {
                QVector v;
                for (std::size_t j = 0; j < n; ++j) {
                    v.push_back(z[j] / x[j]);
                }
                return v;
            }(),
            "default value added");
        // With v = 1 in each sector the prices S^T v are the column sums of S, the multipliers.
        // The percentage is measured from the old price 1: a multiplier of 1.6 gives (1.6 - 1) *
        // 100 = 60.
        const balance::Prices unitValue = balance::SolvePrices(solution, Numbers(n, 1.0));
        ExpectClose(unitValue.prices, multipliers, "prices of unit value added");
        for (std::size_t j = 0; j < n; ++j) {
            ExpectClose(unitValue.changePercent[j], (multipliers[j] - Q(1)) * Q(100), "price %");
        }

        // Coefficients back from the flows of the scheme.
        const balance::TaskFromFlows back =
            balance::TaskFromFlowsAndFinalProduct(scheme.flows, solution.y);
        // X_i is row i of the flows plus y_i, and a_ij is the flow divided by X_j. This reverses
        // the step that made the flows, a_ij * X_j, so the original A and X must return.
        ExpectClose(back.a, exact.a, "A from the scheme's flows");
        ExpectClose(back.x, exact.x, "X from the scheme's flows");

        EXPECT_EQ(balance::RoundForDisplay(jordan.x[0], 2, U','), example.x0Shown);
    }
}

// The same numbers as the result window, bit for bit, by either way in.
TEST(BalanceTask, SharesTheReadingAndEliminationOfTheResultWindow) {
    // Each row holds the five coefficients of a sector and then its final product. "3,5" already
    // has a comma, the other fractions a point; the function below brings them all to the comma
    // that is passed as separator.
    const std::vector<std::vector<std::string>> rows{{"0.12", "0.3", "0", "0.05", "0.1", "10"},
                                                     {"0.02", "0.1", "0.2", "0.3", "0", "250"},
                                                     {"0.25", "0", "0.05", "0.1", "0.2", "3,5"},
                                                     {"0", "0.15", "0.3", "0.02", "0.1", "40"},
                                                     {"0.1", "0.2", "0.1", "0", "0.3", "0"}};
    // The solver asks for column first and row second, while the table is indexed by row first.
    // Swapping the two would transpose A and read Y from the wrong place.
    const auto cells = [&rows](int column, int row) {
        std::string text = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };
    const balance::GrossOutputDetails details = balance::SolveGrossOutputDetails(5, cells, U',');
    const BalanceSolution fromTable = balance::SolveBalanceTask(5, cells, U',');
    // Starts from the numbers that were parsed for details, so any difference from fromTable would
    // come from reading the cells and not from the elimination.
    const BalanceSolution fromNumbers = balance::SolveBalanceTask(details.a, details.y);
    // The comparisons are exact on purpose. Doing the same elimination in another order of
    // operations would usually change the last bits and fail here, even though the result were
    // just as accurate.
    for (const BalanceSolution* solution : {&fromTable, &fromNumbers}) {
        EXPECT_EQ(solution->a, details.a);
        EXPECT_EQ(solution->y, details.y);
        EXPECT_EQ(solution->jordan.s, details.s);
        EXPECT_EQ(solution->jordan.x, details.x);
        EXPECT_EQ(solution->jordan.residual, details.residual);
        // The elimination works towards the inverse, so the matrix after the last step is S
        // itself.
        EXPECT_EQ(solution->jordan.steps.back().matrix, details.s);
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(solution->jordan.steps[k].pivot, details.pivots[k]);
        }
    }
    // Calculate's one solution is the same, and its texts are the result window's.
    const balance::SolvedTask solved = balance::SolveTask(5, cells, U',');
    // An empty unworked means that the parts after the elimination, such as costs and prices, were
    // completed too.
    EXPECT_EQ(solved.unworked, "");
    EXPECT_EQ(solved.solution.jordan.x, details.x);
    EXPECT_EQ(solved.solution.jordan.determinant, fromTable.jordan.determinant);
    EXPECT_EQ(solved.solution.costs.multipliers, fromTable.costs.multipliers);
    EXPECT_EQ(solved.solution.prices.prices, fromTable.prices.prices);
    EXPECT_EQ(balance::GrossOutputTexts(solved.solution, U','), details.texts);
    // The multipliers are the column sums of S, summed down the column.
    for (std::size_t j = 0; j < 5; ++j) {
        // Floating-point addition is not associative. The sum has to start from 0 and run from the
        // first row to the last for an exact comparison to hold.
        double sum = 0.0;
        for (std::size_t i = 0; i < 5; ++i) {
            sum += details.s[i][j];
        }
        EXPECT_EQ(solved.solution.costs.multipliers[j], sum) << j;
    }
    // A scenario that repeats Y changes nothing, exactly.
    const balance::Scenario same = balance::SolveScenario(fromTable, details.y);
    // Repeating Y runs the same arithmetic on the same numbers, so X' equals X bit for bit and
    // each difference is exactly 0, not merely small.
    EXPECT_EQ(same.grossOutput, details.x);
    EXPECT_EQ(same.change, Numbers(5, 0.0));
    // An empty optional is not equal to 0.0, so this also proves that a percentage exists for each
    // sector.
    for (const std::optional<double>& percent : same.changePercent) {
        EXPECT_EQ(percent, 0.0);
    }
}

// Gives the message of a thrown standard exception, or "no failure" when the call returns. The
// tables below use the same words as an expected value, so one comparison covers both outcomes. It
// accepts any callable without arguments.
std::string Failure(auto&& solve) {
    try {
        solve();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "no failure";
}

// Each row: a table typed as texts, what SolveGrossOutput says of it, and what
// the worked solution says.
TEST(BalanceTask, FailsWhereAndAsTheSolverDoes) {
    // The two expected texts differ only where the elimination succeeds and a later part of the
    // worked solution overflows. In those rows solver is "no failure" while solution holds the
    // error.
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        const char* solver;
        const char* solution;
    };
    // In "second pivot zero", E - A is ((0.5, -0.5), (-0.5, 0.5)). The first pivot is 0.5 and the
    // second becomes 0.5 - 0.5 * 0.5 / 0.5 = 0. In "overflow in X", S is ((1, 1), (0, 1)), so X_0
    // is 1.7e308 + 1.7e308, beyond the largest double of about 1.8e308. In "overflow in the
    // totals" each X is 1e308, which fits, but their sum does not.
    const Case cases[] = {
        {"bad coefficient",
         {{"0.3", "abc", "1"}, {"0", "0", ""}},
         "Ошибка при вводе потребления/производства",
         "Ошибка при вводе потребления/производства"},
        {"bad final product",
         {{"0.3", "0", "1e400"}, {"0", "0", "1"}},
         "Ошибка при вводе конечного продукта",
         "Ошибка при вводе конечного продукта"},
        {"first pivot zero",
         {{"1", "0", "1"}, {"0", "0", "1"}},
         "Floating point division by zero",
         "Floating point division by zero"},
        {"second pivot zero",
         {{"0.5", "0.5", "1"}, {"0.5", "0.5", "1"}},
         "Floating point division by zero",
         "Floating point division by zero"},
        {"zero by zero",
         {{"0", "0", "1"}, {"0", "1", "1"}},
         "Invalid floating point operation",
         "Invalid floating point operation"},
        {"overflow in X",
         {{"0", "1", "1.7e308"}, {"0", "0", "1.7e308"}},
         "Floating point overflow",
         "Floating point overflow"},
        // X is fine; the sum of X is not.
        {"overflow in the totals",
         {{"0", "0", "1e308"}, {"0", "0", "1e308"}},
         "no failure",
         "Floating point overflow"},
        // X is fine; (E - A)S meets -inf + inf.
        {"overflow in the check",
         {{"-1e300", "-1e200", "0"}, {"0", "0", "1e200"}},
         "no failure",
         "Floating point overflow"},
        // X = (1e10, 1e10) is fine; the flow a_00 * X_0 is not.
        {"overflow in a flow",
         {{"-1e300", "1e300", "0"}, {"0", "0.5", "5e9"}},
         "no failure",
         "Floating point overflow"},
    };
    for (const Case& c : cases) {
        // For two sectors, columns 0 and 1 are the coefficients and column 2 is the final product.
        const auto cells = [&c](int column, int row) {
            return c.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        };
        EXPECT_EQ(Failure([&] { balance::SolveGrossOutput(2, cells, U'.'); }), c.solver) << c.name;
        EXPECT_EQ(Failure([&] { balance::SolveBalanceTask(2, cells, U'.'); }), c.solution)
            << c.name;
        // Calculate fails only where the solver does; a worked part that
        // overflows leaves the elimination's numbers standing.
        balance::SolvedTask solved;
        EXPECT_EQ(Failure([&] { solved = balance::SolveTask(2, cells, U'.'); }), c.solver)
            << c.name;
        // The conversion to std::string makes this compare characters; two const char pointers
        // would be compared by address. When the solver fails, nothing was assigned to solved, so
        // there is nothing in it to check.
        if (c.solver == std::string("no failure")) {
            // An overflow after the elimination is not thrown by SolveTask but kept in unworked as
            // its message. A clean run leaves that text empty.
            const std::string unworked = c.solution == std::string("no failure") ? "" : c.solution;
            EXPECT_EQ(solved.unworked, unworked) << c.name;
            EXPECT_EQ(balance::GrossOutputTexts(solved.solution, U'.'),
                      balance::SolveGrossOutput(2, cells, U'.'))
                << c.name;
            // The elimination's S is present in either case.
            EXPECT_EQ(solved.solution.jordan.s.size(), 2u) << c.name;
            // The worked parts are there together or not at all. An overflow in the totals leaves
            // the flows empty as well, although the flows themselves could be computed, so a
            // reader must look at unworked before using them.
            EXPECT_EQ(solved.solution.scheme.flows.empty(), !unworked.empty()) << c.name;
            EXPECT_EQ(solved.solution.costs.multipliers.empty(), !unworked.empty()) << c.name;
        }
    }
}

TEST(BalanceTask, NotProductiveTaskHasNegativeOutputsAndNoSeries) {
    // det(E - A) = 0.25 - 0.36; X = (E - A)^-1 (1, 1) = (-10, -10).
    const BalanceSolution solution =
        balance::SolveBalanceTask(NumberMatrix{{0.5, 0.6}, {0.6, 0.5}}, Numbers{1, 1});
    EXPECT_EQ(solution.productivity.productivity, balance::Productivity::NotProductive);
    // Steps count from 0. The first pivot is 0.5, the second 0.5 - 0.6 * 0.6 / 0.5 = -0.22, the
    // first that is not positive. Their product is the determinant, -0.11.
    EXPECT_EQ(solution.productivity.failingStep, 1);
    EXPECT_NEAR(solution.jordan.determinant, -0.11, 1e-15);
    EXPECT_NEAR(solution.jordan.x[0], -10.0, 1e-12);
    EXPECT_NEAR(solution.jordan.x[1], -10.0, 1e-12);
    // A has the eigenvalue 0.5 + 0.6 = 1.1, so its powers grow and the partial sums never approach
    // S. The multipliers come from S directly and exist all the same.
    EXPECT_TRUE(solution.costs.seriesDistances.empty());
    EXPECT_EQ(solution.costs.multipliers.size(), 2u);

    // A negative coefficient: the productivity test says nothing, and no series.
    const BalanceSolution negative =
        balance::SolveBalanceTask(NumberMatrix{{0.1, -0.2}, {0.3, 0.1}}, Numbers{1, 1});
    EXPECT_EQ(negative.productivity.productivity, balance::Productivity::NotApplicable);
    EXPECT_TRUE(negative.costs.seriesDistances.empty());
}

// For A = aE the partial sums are (1 - a^(K+1)) / (1 - a) E, so the distance
// of K from S = E / (1 - a) is a^(K+1) / (1 - a).
TEST(BalanceTask, SeriesDistancesFollowTheGeometricSeries) {
    const BalanceSolution half =
        balance::SolveBalanceTask(NumberMatrix{{0.5, 0}, {0, 0.5}}, Numbers{1, 1});
    Numbers powersOfTwo; // 2^-K exactly, to the first at most 0.001: K = 10
    // With a = 0.5 the distance is 0.5^(K+1) / 0.5 = 2^-K. 2^-9 is about 0.00195, still above the
    // tolerance, and 2^-10 is about 0.00098, so the list has 11 entries.
    for (int k = 0; k <= 10; ++k) {
        powersOfTwo.push_back(std::ldexp(1.0, -k));
    }
    // Exact equality is possible because powers of two and these short sums of them are
    // represented in a double without rounding.
    EXPECT_EQ(half.costs.seriesDistances, powersOfTwo);

    // 0.999^1001 / 0.001 is still far above 0.001: the series stops at 1000 terms.
    const BalanceSolution slow =
        balance::SolveBalanceTask(NumberMatrix{{0.999, 0}, {0, 0.999}}, Numbers{1, 1});
    const Numbers& distances = slow.costs.seriesDistances;
    ASSERT_EQ(distances.size(), static_cast<std::size_t>(balance::kMaxSeriesTerms));
    // The first, a middle and the last index are checked. Index k holds the distance after the
    // power k, so the closed form takes the exponent k + 1: at k = 0 it is 0.999 / 0.001 = 999.
    for (const std::size_t k : {std::size_t{0}, std::size_t{499}, std::size_t{999}}) {
        const double closed = std::pow(0.999, static_cast<double>(k + 1)) / 0.001;
        // Up to a thousand rounded products and sums go into a distance, so the bound is relative
        // and far wider than one rounding error.
        EXPECT_NEAR(distances[k], closed, 1e-9 * closed) << k;
    }

    // A = 0: S = E at once.
    EXPECT_EQ(balance::SolveBalanceTask(NumberMatrix{{0, 0}, {0, 0}}, Numbers{1, 2})
                  .costs.seriesDistances,
              Numbers{0.0});
}

// With A = 0 the inverse is E and X equals Y, so the gross outputs in this test can be read off
// the final products: here 0 and 4.
TEST(BalanceTask, ScenarioPercentagesExistOnlyWhereXIsNotZeroAndNeverOverflow) {
    const BalanceSolution solution =
        balance::SolveBalanceTask(NumberMatrix{{0, 0}, {0, 0}}, Numbers{0, 4});
    const balance::Scenario scenario = balance::SolveScenario(solution, Numbers{3, 5});
    EXPECT_EQ(scenario.change, (Numbers{3, 1}));
    // A change from 0 to 3 has no percentage, so the entry is empty while the change itself is
    // still given. The second sector goes from 4 to 5, which is 25 %.
    EXPECT_EQ(scenario.changePercent[0], std::nullopt);
    EXPECT_EQ(scenario.changePercent[1], 25.0);

    // X_0 is the smallest subnormal: the percentage would be infinite.
    const BalanceSolution tiny =
        balance::SolveBalanceTask(NumberMatrix{{0, 0}, {0, 0}}, Numbers{5e-324, 1});
    // The change of about 1 divided by 5e-324 is near 2e323, above the largest double. It is
    // reported as an overflow and no infinity is returned.
    EXPECT_EQ(Failure([&] {
                  balance::SolveScenario(tiny, Numbers{1, 1});
              }),
              "Floating point overflow");
    // S is E here, so the prices are 1e300 and their percentages about 1e302. Both are large but
    // finite, and size alone is no failure.
    EXPECT_EQ(Failure([&] {
                  balance::SolvePrices(solution, Numbers{1e300, 1e300});
              }),
              "no failure");
    const BalanceSolution doubling =
        balance::SolveBalanceTask(NumberMatrix{{0.5, 0}, {0, 0.5}}, Numbers{1, 1});
    // S is 2E in this task, so the first price would be 2e308.
    EXPECT_EQ(Failure([&] {
                  balance::SolvePrices(doubling, Numbers{1e308, 1});
              }),
              "Floating point overflow");
}

// Y' from a change of Y in percent: y_i (1 + change_i / 100), checked.
TEST(BalanceTask, FinalProductForAChangeInPercent) {
    const BalanceSolution solution =
        balance::SolveBalanceTask(NumberMatrix{{0.5, 0}, {0, 0.5}}, Numbers{200, -40});
    // 200 * (1 + 0.25) = 250 and -40 * (1 - 0.5) = -20. The percentage acts on the value with its
    // sign, so a negative final product moves towards zero when it is cut.
    EXPECT_EQ(balance::FinalProductForChange(solution, Numbers{25, -50}), (Numbers{250, -20}));
    EXPECT_EQ(balance::FinalProductForChange(solution, Numbers{0, 0}), solution.y);
    EXPECT_EQ(balance::FinalProductForChange(solution, Numbers{-100, 0}), (Numbers{0, -40}));
    // 1e308 percent is a factor of 1e306, and 200 times that is 2e308: the percentage is finite,
    // the product is not.
    EXPECT_EQ(Failure([&] {
                  balance::FinalProductForChange(solution, Numbers{1e308, 0});
              }),
              "Floating point overflow");
    // A vector of the wrong length and one with a NaN are errors of the caller and raise
    // invalid_argument, unlike the overflow above, which comes from valid numbers.
    EXPECT_THROW(balance::FinalProductForChange(solution, Numbers{1}), std::invalid_argument);
    EXPECT_THROW(balance::FinalProductForChange(solution, Numbers{NAN, 1}), std::invalid_argument);
}

// Each call spoils one thing, either a shape or a single number, and the rest of its input is
// acceptable, so the refusal can only come from the spoiled part.
TEST(BalanceTask, RefusesNumbersOfTheWrongShapeOrNotFinite) {
    const BalanceSolution solution =
        balance::SolveBalanceTask(NumberMatrix{{0.1, 0.2}, {0.3, 0.4}}, Numbers{1, 2});
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // One sector is too few and, in the next call, six are too many. The matrix of six is all
    // zeros, which would be solvable, so its size alone is refused.
    EXPECT_THROW(balance::SolveBalanceTask(NumberMatrix{{0.1}}, Numbers{1}), std::invalid_argument);
    EXPECT_THROW(balance::SolveBalanceTask(NumberMatrix(6, Numbers(6, 0.0)), Numbers(6, 1.0)),
                 std::invalid_argument);
    EXPECT_THROW(balance::SolveBalanceTask(NumberMatrix{{0.1, 0.2}, {0.3}}, Numbers{1, 2}),
                 std::invalid_argument);
    EXPECT_THROW(balance::SolveBalanceTask(NumberMatrix{{0.1, 0.2}, {0.3, 0.4}}, Numbers{1}),
                 std::invalid_argument);
    EXPECT_THROW(balance::SolveBalanceTask(NumberMatrix{{nan, 0.2}, {0.3, 0.4}}, Numbers{1, 2}),
                 std::invalid_argument);
    EXPECT_THROW(balance::SolveBalanceTask(NumberMatrix{{0.1, 0.2}, {0.3, 0.4}}, Numbers{1, inf}),
                 std::invalid_argument);
    EXPECT_THROW(balance::SolveScenario(solution, Numbers{1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(balance::SolveScenario(solution, Numbers{1, nan}), std::invalid_argument);
    EXPECT_THROW(balance::FinalProductForGrossOutput(solution, Numbers{1}), std::invalid_argument);
    EXPECT_THROW(balance::SolvePrices(solution, Numbers{inf, 1}), std::invalid_argument);
    // The matrix has one row for two gross outputs. In the following call the matrix is square and
    // the vector is too short.
    EXPECT_THROW(balance::TaskFromFlowsAndGrossOutput(NumberMatrix{{1, 2}}, Numbers{1, 2}),
                 std::invalid_argument);
    EXPECT_THROW(balance::TaskFromFlowsAndFinalProduct(NumberMatrix{{1, 2}, {3, 4}}, Numbers{1}),
                 std::invalid_argument);
}

// A gross output that is not positive names its sector before any division.
TEST(BalanceTask, TaskFromFlowsRefusesGrossOutputsThatAreNotPositive) {
    struct Case {
        const char* name;
        NumberMatrix flows;
        Numbers vector;
        // Chooses what vector means: the final products, from which X is first computed as row sum
        // plus y, or the gross outputs themselves.
        bool finalProducts;
        // Counted from 0, as the exception's sector() gives it; the message counts from 1.
        int sector;
    };
    // In "X from Y is zero" the first row gives 1 + 2 - 3 = 0. In "X from Y is negative" the first
    // row gives 1 + 2 + 1 = 4 and passes, the second -5 + 1 + 2 = -2. When several sectors are at
    // fault, the one with the lowest index is named.
    const Case cases[] = {
        {"zero X_1", {{8, 5}, {4, 2}}, {16, 0}, false, 1},
        {"negative X_0 before zero X_1", {{8, 5}, {4, 2}}, {-1, 0}, false, 0},
        {"X from Y is zero", {{1, 2}, {3, 4}}, {-3, 1}, true, 0},
        {"X from Y is negative", {{1, 2}, {-5, 1}}, {1, 2}, true, 1},
        {"zero flows and Y", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 0, 1}, true, 1},
    };
    for (const Case& c : cases) {
        try {
            c.finalProducts ? balance::TaskFromFlowsAndFinalProduct(c.flows, c.vector)
                            : balance::TaskFromFlowsAndGrossOutput(c.flows, c.vector);
            // Reached only when nothing was thrown. Without it a call that wrongly succeeds would
            // skip the checks in the handler and the case would pass.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const balance::GrossOutputNotPositive& failure) {
            EXPECT_EQ(failure.sector(), c.sector) << c.name;
            EXPECT_EQ(std::string(failure.what()), "Валовой выпуск отрасли " +
                                                       std::to_string(c.sector + 1) +
                                                       " должен быть больше нуля")
                << c.name;
        }
    }
    // A tiny gross output is positive; the coefficient it gives overflows.
    EXPECT_EQ(Failure([] {
                  balance::TaskFromFlowsAndGrossOutput(NumberMatrix{{1e300, 0}, {0, 1}},
                                                       Numbers{1e300, 1e-300});
              }),
              "no failure");
    // Here 1e300 / 1e-300 would be 1e600. In the call before, 1e300 is divided by 1e300 and only 1
    // by 1e-300, so both coefficients stay finite.
    EXPECT_EQ(Failure([] {
                  balance::TaskFromFlowsAndGrossOutput(NumberMatrix{{0, 1e300}, {0, 0}},
                                                       Numbers{1, 1e-300});
              }),
              "Floating point overflow");
}

// Rounding takes two steps: the value is first brought to 15 significant digits, then those
// decimal digits are rounded half away from zero. 2.675 is stored slightly below its decimal form,
// but its 15 digits read 2.67500000000000, so two decimals give 2.68.
TEST(RoundForDisplay, RoundsHalfAwayFromZeroUnderTheSeparator) {
    struct Case {
        double value;
        int decimals;
        // One code point, not a char, so that a separator outside ASCII such as U+066B fits; it
        // appears in the result as UTF-8.
        char32_t separator;
        const char* text;
    };
    // Some rows guard the edges: 999.96 carries into a new digit and becomes 1000,0, and a minus
    // is dropped when only zeros remain, so -1.5e-7 gives 0.000000 while -1.5e-6 keeps its sign as
    // -0.000002. 249.47540983606558 has 15 digits 249.475409836066, so the last two of its 14
    // decimals are filled with zeros.
    const Case cases[] = {
        {38000.0 / 49.0, 2, U',', "775,51"},
        {38000.0 / 49.0, 1, U'.', "775.5"},
        {38000.0 / 49.0, 0, U'.', "776"},
        {2.675, 2, U'.', "2.68"}, // its double lies just below; the textbook rounds the digits
        {1.005, 2, U'.', "1.01"},
        {-0.125, 2, U'.', "-0.13"},
        {0.5, 0, U'.', "1"},
        {-0.5, 0, U'.', "-1"},
        {2.5, 0, U'.', "3"},
        {9.995, 2, U'.', "10.00"},
        {999.96, 1, U',', "1000,0"},
        {0.049999, 1, U'.', "0.0"},
        {0.05, 1, U'.', "0.1"},
        {-0.004, 2, U'.', "0.00"}, // no "-0.00"
        {-0.0, 3, U'.', "0.000"},
        {0.0, 0, U'.', "0"},
        {1e-20, 15, U'.', "0.000000000000000"},
        {0.1 + 0.2, 15, U'.', "0.300000000000000"},
        {1.0 / 3.0, 15, U'.', "0.333333333333333"},
        {123456789.0, 0, U'.', "123456789"},
        {1e21, 0, U'.', "1000000000000000000000"},
        {-1.5e-7, 6, U'.', "0.000000"},
        {-1.5e-6, 6, U'.', "-0.000002"},
        {0.25, 1, U'\u066B', "0\u066B3"},
        // A half that the double misses in its 16th or 17th digit: rounded as the
        // result window shows it, to 15 digits, then half away from zero.
        {0.34249999999999997, 3, U',', "0,343"},
        {-0.34249999999999997, 3, U',', "-0,343"},
        {2.4999999999999996, 0, U'.', "3"},
        {0.34249999999999, 3, U'.', "0.342"}, // 15 digits see it below the half
        {249.47540983606558, 14, U'.', "249.47540983606600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(balance::RoundForDisplay(c.value, c.decimals, c.separator), c.text)
            << c.value << " with " << c.decimals;
    }
    const std::string max = balance::RoundForDisplay(1.7976931348623157e308, 2, U'.');
    // The largest double has 309 digits before the point; the point and two decimals add 3.
    EXPECT_EQ(max.size(), 309u + 3u);
    // Digits after the fifteenth are zeros, not the further digits of the exact binary value.
    EXPECT_EQ(max.substr(0, 17), "17976931348623200"); // FloatToStr's 15 digits
    EXPECT_EQ(max.substr(max.size() - 4), "0.00");

    // The accepted numbers of decimals are 0 to 15, so the values just outside are tried on both
    // sides.
    EXPECT_THROW(balance::RoundForDisplay(1.0, -1, U'.'), std::invalid_argument);
    EXPECT_THROW(balance::RoundForDisplay(1.0, 16, U'.'), std::invalid_argument);
    EXPECT_THROW(balance::RoundForDisplay(std::nan(""), 2, U'.'), std::invalid_argument);
    EXPECT_THROW(balance::RoundForDisplay(-HUGE_VAL, 2, U'.'), std::invalid_argument);
    // A digit as separator would make the text impossible to read back.
    EXPECT_THROW(balance::RoundForDisplay(1.0, 2, U'5'), std::invalid_argument);
}

// A determinant that is a half at the decimals shown, 0.7125, comes out of the
// elimination just below it; every rounded figure shows it as the teacher does.
TEST(RoundForDisplay, RoundsTheDeterminantAsTheResultWindowWritesIt) {
    const BalanceSolution solution =
        balance::SolveBalanceTask(NumberMatrix{{0.05, 0.0}, {0.0, 0.25}}, Numbers{1, 1});
    const double det = solution.jordan.determinant;
    // This and the next assertion are the premise of the test: the double lies below the half, yet
    // its 15 digits show exactly 0,7125. If the elimination ever gave another last bit, the checks
    // after them would no longer exercise this case.
    ASSERT_LT(det, 0.7125); // 0.95 * 0.75
    ASSERT_EQ(balance::FloatToStr(det, U','), "0,7125");
    // Rounding the double itself would give 0,712; the 15 digits give the half, which goes up to
    // 0,713. With two decimals 0.7125 is no half and becomes 0,71.
    EXPECT_EQ(balance::RoundForDisplay(det, 3, U','), "0,713");
    EXPECT_EQ(balance::RoundForDisplay(det, 2, U','), "0,71");
    EXPECT_EQ(balance::RoundForDisplay(det, 4, U','), "0,7125");
}

// The text reads back within half a unit of its last decimal, and of the 15
// digits it is rounded from, under either separator.
TEST(RoundForDisplay, TextIsWithinHalfAUnitOfTheValue) {
    // The fixed seed repeats the same values on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(20240610);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 12);
    std::uniform_int_distribution<int> decimals(0, 15);
    for (int run = 0; run < 20000; ++run) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const int d = decimals(random);
        const char32_t separator = run % 2 == 0 ? U'.' : U',';
        const std::string text = balance::RoundForDisplay(value, d, separator);
        const std::size_t point = text.find(separator == U'.' ? '.' : ',');
        // With no decimals there must be no separator either, so a text without one counts as 0.
        // Otherwise the characters after the separator must number exactly d.
        ASSERT_EQ(point == std::string::npos ? 0u : text.size() - point - 1,
                  static_cast<std::size_t>(d))
            << text;
        const double back = balance::StrToFloat(text, separator).value;
        const double unit = std::pow(10.0, -d);
        // Rounding to d decimals moves the value by at most half a unit. Rounding to 15
        // significant digits before that moves it by at most 5e-15 of its size, which matters for
        // large values with many decimals.
        EXPECT_LE(std::abs(back - value), 0.5 * unit + 5e-15 * std::abs(value))
            << value << " with " << d << ": " << text;
    }
}

// Seeded random productive tasks: A >= 0 with column sums below 0.9, Y >= 0.
TEST(BalanceTask, RandomProductiveTasksKeepTheBalance) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int run = 0; run < 400; ++run) {
        // The size runs through 2, 3, 4 and 5, so each is met in 100 of the 400 runs.
        const std::size_t n = 2 + static_cast<std::size_t>(run % 4);
        NumberMatrix a(n, Numbers(n));
        for (std::size_t j = 0; j < n; ++j) {
            double column = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                a[i][j] = unit(random);
                column += a[i][j];
            }
            // Scaling a column by 0.9 * u / sum makes its new sum 0.9 * u, which is below 0.9. For
            // coefficients that are not negative, column sums below 1 are enough for a productive
            // task.
            const double scale = 0.9 * unit(random) / column;
            for (std::size_t i = 0; i < n; ++i) {
                a[i][j] *= scale;
            }
        }
        Numbers y(n);
        Numbers newY(n);
        for (std::size_t i = 0; i < n; ++i) {
            y[i] = 1000.0 * unit(random);
            newY[i] = 1000.0 * unit(random);
        }
        const BalanceSolution solution = balance::SolveBalanceTask(a, y);
        SCOPED_TRACE("run " + std::to_string(run) + ", n = " + std::to_string(n));
        // Stops the test when the construction above failed, since the checks that follow, the
        // series in particular, rest on a productive A.
        ASSERT_EQ(solution.productivity.productivity, balance::Productivity::Productive);

        const NumberMatrix& s = solution.jordan.s;
        const Numbers& x = solution.jordan.x;
        double sizeOfS = 0.0;
        double sizeOfX = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            sizeOfX = std::max(sizeOfX, std::abs(x[i]));
            for (std::size_t j = 0; j < n; ++j) {
                sizeOfS = std::max(sizeOfS, std::abs(s[i][j]));
            }
        }
        // Four roundings per sector in units of the double's relative precision; the tolerances
        // below scale it by the size of the numbers involved.
        const double eps = 4.0 * static_cast<double>(n) * 2.220446049250313e-16;
        // Errors in S grow with its largest entry, so a task close to the limit of productivity is
        // allowed more.
        const double inverseTolerance = eps * sizeOfS;
        // The 1000 is the upper bound of the drawn Y and Y'. It keeps the tolerance wide enough
        // for the scenario when X happens to be small but Y' is large.
        const double outputTolerance = eps * sizeOfS * std::max(sizeOfX, 1000.0);

        // (E - A)S = E and SY = X.
        EXPECT_LE(solution.jordan.inverseCheck, inverseTolerance);
        for (std::size_t i = 0; i < n; ++i) {
            double sy = 0.0;
            for (std::size_t j = 0; j < n; ++j) {
                sy += s[i][j] * y[j];
                // Recomputes row i of (E - A)S from the input A and not from the solution's own
                // check value, so an error in inverseCheck itself cannot hide a bad inverse.
                double unitRow = 0.0;
                for (std::size_t k = 0; k < n; ++k) {
                    unitRow += ((i == k ? 1.0 : 0.0) - a[i][k]) * s[k][j];
                }
                EXPECT_NEAR(unitRow, i == j ? 1.0 : 0.0, inverseTolerance);
            }
            EXPECT_NEAR(sy, x[i], outputTolerance);
        }

        // The flows: each row of the scheme sums to X_i, each column with Z_j to X_j.
        const balance::BalanceScheme& scheme = solution.scheme;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(scheme.rowTotals[i], x[i], outputTolerance);
            // Index i is used as a column here: the column's flows plus its Z must give the same X
            // that the row total gives.
            EXPECT_NEAR(scheme.intermediateConsumption[i] + scheme.conditionallyNetProduct[i], x[i],
                        outputTolerance);
        }
        // Each total adds n numbers that may each be off by the output tolerance, hence the factor
        // n. The same holds for the difference below.
        EXPECT_NEAR(scheme.totalConditionallyNetProduct, scheme.totalFinalProduct,
                    static_cast<double>(n) * outputTolerance);
        EXPECT_NEAR(scheme.netMinusFinal, 0.0, static_cast<double>(n) * outputTolerance);

        // Prices are 1 under the default value added.
        for (const double p : solution.prices.prices) {
            EXPECT_NEAR(p, 1.0, inverseTolerance);
        }

        // X' - X = S(Y' - Y), and the reverse task undoes the scenario.
        const balance::Scenario scenario = balance::SolveScenario(solution, newY);
        const Numbers back = balance::FinalProductForGrossOutput(solution, scenario.grossOutput);
        for (std::size_t i = 0; i < n; ++i) {
            double change = 0.0;
            for (std::size_t j = 0; j < n; ++j) {
                // Multiplies S by the change of Y directly, while the scenario subtracts two
                // complete gross outputs. The two routes agree only up to rounding.
                change += s[i][j] * (newY[j] - y[j]);
            }
            // Twice the tolerance, because the scenario's change is a difference of X' and X and
            // carries the errors of both.
            EXPECT_NEAR(scenario.change[i], change, 2.0 * outputTolerance);
            EXPECT_NEAR(back[i], newY[i], outputTolerance);
        }

        // The series converges to S within its tolerance.
        const Numbers& distances = solution.costs.seriesDistances;
        ASSERT_FALSE(distances.empty());
        // Column sums below 0.9 bound the distance of K by 0.9^(K+1) / 0.1. At K + 1 = 88 that is
        // about 0.00094, so at most 88 terms reach the tolerance of 0.001, far from the limit of
        // 1000.
        EXPECT_LE(distances.back(), balance::kSeriesTolerance);
    }
}

} // namespace
