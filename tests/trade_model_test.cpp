// The model of international trade against exact fractions and an independent
// eigenvector (power iteration), with the matrices it refuses.

#include "exact_tasks.h"
#include "trade_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using balance::SolveTrade;
using balance::TradeError;
using balance::TradeSolution;
using Matrix = std::vector<std::vector<double>>;

// The eigenvector of A for 1 by power iteration, its entries summing to 1.
std::vector<double> PowerIteration(const Matrix& a) {
    // The start is uniform and positive, so it has a share in the positive eigenvector that the
    // iteration is meant to reach.
    std::vector<double> x(a.size(), 1.0 / static_cast<double>(a.size()));
    // The step count is fixed, with no test of convergence. The error shrinks each step by about
    // the modulus of the second largest eigenvalue.
    for (int step = 0; step < 20000; ++step) {
        std::vector<double> next(a.size(), 0.0);
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t j = 0; j < a.size(); ++j) {
                next[i] += a[i][j] * x[j];
            }
        }
        // Where the columns of A sum to 1, the product keeps its sum of 1, and the division only
        // stops rounding from piling up.
        const double sum = std::accumulate(next.begin(), next.end(), 0.0);
        for (double& v : next) {
            v /= sum;
        }
        x = next;
    }
    return x;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                double relative) {
    // A fatal assertion leaves only this helper, which is enough to keep the loop from indexing
    // past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // The tolerance scales with the expected value, so an expected 0 would demand an exact
        // match.
        EXPECT_NEAR(actual[i], expected[i], relative * std::abs(expected[i])) << "X" << i + 1;
    }
}

TEST(TradeModel, ExampleAgainstExactFractions) {
    // Shares of each country's budget: columns sum to 1.
    const Matrix a{{0.2, 0.3, 0.2}, {0.4, 0.3, 0.1}, {0.4, 0.4, 0.7}};
    const TradeSolution t = SolveTrade(a, 7000.0);
    // (A - E)X = 0 by hand, X3 free: X2 = 4/11 X3, X1 = 17/44 X3, so that
    // X1 : X2 : X3 = 17 : 16 : 44.
    using exact_tasks::Q;
    const Q total(7000);
    // 17 + 16 + 44 = 77, so the total of 7000 splits into about 1545.45, 1454.55 and exactly 4000.
    const std::vector<Q> exact{Q(17, 77) * total, Q(16, 77) * total, Q(44, 77) * total};
    ExpectNear(t.budgets, {exact[0].value(), exact[1].value(), exact[2].value()}, 1e-12);
    ExpectNear(t.shareOfFree, {Q(17, 44).value(), Q(4, 11).value(), 1.0}, 1e-12);
    // The index counts from 0, so 2 is X3. The two other unknowns account for the two steps.
    EXPECT_EQ(t.freeUnknown, 2);
    EXPECT_EQ(t.steps.size(), 2u);
    for (std::size_t i = 0; i < 3; ++i) {
        // At equilibrium AX = X: what a country earns equals its budget, up to rounding.
        EXPECT_NEAR(t.earnings[i], t.budgets[i], 1e-9 * t.budgets[i]);
        EXPECT_TRUE(t.withoutDeficit[i]);
    }
    // Without a total the budgets sum to 1, the same scale as the power iteration.
    ExpectNear(SolveTrade(a).budgets, PowerIteration(a), 1e-9);
}

TEST(TradeModel, SeededRandomMatricesAgreeWithPowerIteration) {
    std::mt19937_64 random(41);
    // The lower bound keeps every share positive, which makes the eigenvector unique and lets the
    // power iteration converge to it.
    std::uniform_real_distribution<double> share(0.05, 1.0);
    for (int trial = 0; trial < 100; ++trial) {
        // Sizes run through 2, 3, 4, 5 and start again.
        const auto n = static_cast<std::size_t>(2 + trial % 4);
        Matrix a(n, std::vector<double>(n));
        for (std::size_t j = 0; j < n; ++j) {
            double sum = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                sum += a[i][j] = share(random);
            }
            for (std::size_t i = 0; i < n; ++i) {
                a[i][j] /= sum;
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        const TradeSolution t = SolveTrade(a, 100.0);
        std::vector<double> expected = PowerIteration(a);
        for (double& v : expected) {
            v *= 100.0;
        }
        ExpectNear(t.budgets, expected, 1e-9);
    }
}

// A country that buys only from itself earns nothing from the other: its
// partner's budget is 0, and the budgets are still determined.
TEST(TradeModel, FreeUnknownBeyondAZeroColumn) {
    // A − E is {0, 0.5}, {0, -0.5}: its first column is zero, so X2 = 0 and X1 is the free
    // unknown, not the last one.
    const TradeSolution t = SolveTrade({{1.0, 0.5}, {0.0, 0.5}});
    EXPECT_EQ(t.budgets, (std::vector<double>{1.0, 0.0}));
    EXPECT_EQ(t.freeUnknown, 0);
}

TEST(TradeModel, RefusesWhatIsNoTradeMatrix) {
    struct Case {
        const char* what;
        Matrix a;
        std::optional<double> total;
        std::string message;
    };
    // Each matrix breaks one rule only. With the negative share, column 1 still sums to 1.2 - 0.2
    // = 1, and in the two-group matrix every column sums to 1.
    const Case cases[] = {
        {"a column summing to 0.9", {{0.5, 0.4}, {0.5, 0.5}}, {}, "Столбец 2: сумма долей 0,9"},
        {"a negative share", {{1.2, 0.5}, {-0.2, 0.5}}, {}, "Строка 2, столбец 1: доля -0,2"},
        {"two groups that do not trade",
         {{0.5, 0.5, 0, 0}, {0.5, 0.5, 0, 0}, {0, 0, 0.3, 0.6}, {0, 0, 0.7, 0.4}},
         {},
         "2 свободные неизвестные"},
        {"a total of zero", {{0.5, 0.5}, {0.5, 0.5}}, 0.0, "Сумма бюджетов 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Caught by hand because the text matters as well as the type. A missing exception is
        // recorded without ending the loop, so the remaining cases still run.
        try {
            SolveTrade(c.a, c.total);
            ADD_FAILURE() << "not refused";
        } catch (const TradeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // For the identity A − E is zero and leaves both unknowns free. This case is checked by
    // exception type, not by message.
    EXPECT_THROW(SolveTrade({{1.0, 0.0}, {0.0, 1.0}}), balance::TradeNotDetermined);
    // A single country is refused although its column sums to 1, and so is a matrix with rows of
    // unequal length.
    EXPECT_THROW(SolveTrade({{1.0}}), std::invalid_argument);
    EXPECT_THROW(SolveTrade({{0.5, 0.5}, {0.5}}), std::invalid_argument);
}

} // namespace
