// Every criterion of productivity, the road by the algebraic complements and a
// changed coefficient: the published examples against exact fractions, the
// Frobenius number against an independent power iteration on seeded random
// tasks, and the refusals with their places.

#include "coefficient_change.h"
#include "exact_tasks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace exact_tasks;
using balance::Productivity;

// The exact determinant, by elimination with exact fractions (rows exchanged
// where a pivot is zero): a road independent of the core's expansion.
Q ExactDeterminant(QMatrix m) {
    // The matrix comes by value, so elimination may overwrite it. The result is the product of the
    // pivots, its sign flipped once per exchange: for {{0, 1}, {1, 0}} the rows are exchanged, det
    // becomes -1 and both pivots are 1, so -1 is returned. An empty matrix gives 1, the value the
    // cofactor of a 1 x 1 matrix needs.
    Q det(1);
    const std::size_t n = m.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        // Fractions are exact, so the first non-zero entry serves as well as the largest: no
        // rounding error can grow from a small pivot.
        while (pivot < n && m[pivot][k] == Q(0)) {
            ++pivot;
        }
        // Nothing but zeros from the diagonal down means dependent columns, so the determinant is
        // 0. Leaving here also keeps the division below away from a zero pivot.
        if (pivot == n) {
            return Q(0);
        }
        if (pivot != k) {
            std::swap(m[pivot], m[k]);
            det = -det;
        }
        det = det * m[k][k];
        for (std::size_t i = k + 1; i < n; ++i) {
            // Held before the inner loop, because its first pass, j = k, overwrites m[i][k] with
            // zero.
            const Q factor = m[i][k] / m[k][k];
            for (std::size_t j = k; j < n; ++j) {
                m[i][j] = m[i][j] - factor * m[k][j];
            }
        }
    }
    return det;
}

// The matrix must be square, as m.size() bounds the columns too. The remaining rows and columns
// keep their order, since an exchange would flip the sign of the minor.
QMatrix ExactWithout(const QMatrix& m, std::size_t row, std::size_t column) {
    QMatrix rest;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (i != row) {
            rest.emplace_back();
            for (std::size_t j = 0; j < m.size(); ++j) {
                if (j != column) {
                    rest.back().push_back(m[i][j]);
                }
            }
        }
    }
    return rest;
}

// lambda* and v of A >= 0 (irreducible) by the power iteration on E + A,
// which is primitive, so the iteration converges to the Perron vector.
struct PowerIteration {
    double number = 0.0;
    Numbers vector;
};

PowerIteration ByPowerIteration(const NumberMatrix& a) {
    const std::size_t n = a.size();
    // The start is positive with sum 1, and each pass divides by the new sum, so growth, the sum
    // of (E + A)v, tends to 1 + lambda*. With {{0.25, 0.5}, {0.5, 0.25}} and v = (0.5, 0.5), next
    // is (0.875, 0.875), growth is 1.75 and the number returned is 0.75.
    Numbers v(n, 1.0 / static_cast<double>(n));
    double growth = 0.0;
    for (int iteration = 0; iteration < 20000; ++iteration) {
        // Copying v supplies the E of E + A; the loops add only Av.
        Numbers next = v;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                next[i] += a[i][j] * v[j];
            }
        }
        growth = std::accumulate(next.begin(), next.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            v[i] = next[i] / growth;
        }
    }
    return {growth - 1.0, v};
}

void ExpectRelative(double actual, double expected, double tolerance, const std::string& what) {
    // The tolerance is relative above 1 and absolute below it: with 1e-9, an expected 200 allows
    // 2e-7 and an expected 0.5 allows 1e-9.
    EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::abs(expected))) << what;
}

TEST(ProductivityCriteria, PublishedExamplesAgreeWithExactFractions) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.name);
        const auto [exact, solution] = Solve(example);
        const std::size_t n = exact.n();
        const balance::ProductivityCriteria& criteria = solution.criteria;
        // The first stage serves as E - A before any elimination step; the minors and cofactors
        // below are worked from it.
        QMatrix unitMinusA = exact.stages.front();

        ASSERT_EQ(criteria.leadingMinors.size(), n);
        for (std::size_t order = 1; order <= n; ++order) {
            QMatrix leading(order, QVector(order));
            for (std::size_t i = 0; i < order; ++i) {
                for (std::size_t j = 0; j < order; ++j) {
                    leading[i][j] = unitMinusA[i][j];
                }
            }
            ExpectClose(criteria.leadingMinors[order - 1], ExactDeterminant(leading),
                        "minor of order " + std::to_string(order));
        }
        QVector columns(n);
        QVector rows(n);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                // One pass fills both sums, as a[i][j] counts for row i and for column j. They
                // rely on a default-built Q being zero, and so does the trace below.
                rows[i] = rows[i] + exact.a[i][j];
                columns[j] = columns[j] + exact.a[i][j];
            }
        }
        ExpectClose(criteria.columnSums, columns, "column sums");
        ExpectClose(criteria.rowSums, rows, "row sums");

        const balance::CofactorSolution& road = solution.cofactors;
        ExpectClose(road.determinant, exact.det(), "det by expansion");
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                const Q minor = ExactDeterminant(ExactWithout(unitMinusA, i, j));
                const Q cofactor = (i + j) % 2 == 0 ? minor : -minor;
                ExpectClose(road.minors[i][j], minor, "M");
                ExpectClose(road.cofactors[i][j], cofactor, "C");
                // The indices change places because the adjugate is the transposed matrix of
                // cofactors: C of row 1, column 2 stands in row 2, column 1. Divided by the
                // determinant it gives S.
                ExpectClose(road.adjugate[j][i], cofactor, "adjugate");
            }
        }
        ExpectClose(road.s, exact.s, "S by cofactors");
        EXPECT_LE(road.differenceFromJordan, 1e-12);

        // det(lambda E - A): 1, then -trace, ..., and (-1)^n det A last.
        ASSERT_TRUE(criteria.frobenius.has_value());
        const std::vector<double>& polynomial = criteria.frobenius->polynomial;
        // Coefficients run from the highest power down. For {{0.25, 0.5}, {0.5, 0.25}} they are 1,
        // -0.5 and -0.1875, and their sum 0.3125 equals det(E - A) = 0.5625 - 0.25.
        ASSERT_EQ(polynomial.size(), n + 1);
        Q trace;
        for (std::size_t i = 0; i < n; ++i) {
            trace = trace + exact.a[i][i];
        }
        EXPECT_EQ(polynomial[0], 1.0);
        ExpectClose(polynomial[1], -trace, "c_1");
        ExpectClose(polynomial[n],
                    n % 2 == 0 ? ExactDeterminant(exact.a) : -ExactDeterminant(exact.a), "c_n");
        // At lambda = 1 the polynomial is det(E - A): the sum of its coefficients.
        ExpectClose(std::accumulate(polynomial.begin(), polynomial.end(), 0.0), exact.det(),
                    "p(1) = det(E - A)");
    }
}

// A >= 0 with entries from (0, 1), its columns scaled to sums up to `reach`,
// so that some tasks are productive and some are not.
NumberMatrix RandomCoefficients(std::mt19937_64& random, std::size_t n, double reach) {
    // For a given seed the order of draws decides the tables: the n entries of a column, then its
    // scale. A draw added or moved changes what follows it.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    NumberMatrix a(n, Numbers(n));
    for (std::size_t j = 0; j < n; ++j) {
        double column = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The 0.01 keeps each entry above zero, which makes the matrix irreducible, as
            // ByPowerIteration requires.
            a[i][j] = 0.01 + unit(random);
            column += a[i][j];
        }
        // The new column sum is reach * (0.05 + u) with u from [0, 1): for reach 1.2 it runs from
        // 0.06 to just under 1.26. As lambda* lies between the smallest and the largest column
        // sum, it can fall on either side of 1.
        const double scale = reach * (0.05 + unit(random)) / column;
        for (std::size_t i = 0; i < n; ++i) {
            a[i][j] *= scale;
        }
    }
    return a;
}

TEST(ProductivityCriteria, FrobeniusNumberAgreesWithPowerIteration) {
    std::vector<NumberMatrix> tables;
    for (const Example& example : kExamples) {
        tables.push_back(Solve(example).solution.a);
    }
    std::mt19937_64 random(30);
    for (int run = 0; run < 200; ++run) {
        tables.push_back(RandomCoefficients(random, 2 + static_cast<std::size_t>(run % 4), 1.2));
    }
    for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE("table " + std::to_string(t));
        const NumberMatrix& a = tables[t];
        // The final product is arbitrary here, for lambda* and v are properties of A alone.
        const BalanceSolution solution = balance::SolveBalanceTask(a, Numbers(a.size(), 100.0));
        const auto& frobenius = solution.criteria.frobenius;
        ASSERT_TRUE(frobenius.has_value());
        const PowerIteration independent = ByPowerIteration(a);
        ExpectRelative(frobenius->number, independent.number, 1e-9, "lambda*");
        ASSERT_EQ(frobenius->vector.size(), a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            ExpectRelative(frobenius->vector[i], independent.vector[i], 1e-9, "v");
        }
        // An eigenvector is fixed only up to a factor. Both roads must scale it to the sum 1, or
        // comparing them entry by entry would mean nothing.
        EXPECT_NEAR(std::accumulate(frobenius->vector.begin(), frobenius->vector.end(), 0.0), 1.0,
                    1e-12);
        EXPECT_LE(frobenius->lowerBound, frobenius->number);
        EXPECT_GE(frobenius->upperBound, frobenius->number);
    }
}

// The criteria that are equivalent for A >= 0 say the same on every task, and
// so does the verdict; column sums below 1 are enough for it.
TEST(ProductivityCriteria, EveryCriterionAgreesOnSeededTasks) {
    std::mt19937_64 random(2027);
    int productive = 0;
    for (int run = 0; run < 400; ++run) {
        const std::size_t n = 2 + static_cast<std::size_t>(run % 4);
        SCOPED_TRACE("run " + std::to_string(run));
        const NumberMatrix a = RandomCoefficients(random, n, 1.3);
        const BalanceSolution solution = balance::SolveBalanceTask(a, Numbers(n, 50.0));
        const balance::ProductivityCriteria& c = solution.criteria;
        ASSERT_TRUE(c.frobenius.has_value());
        const bool verdict = solution.productivity.productivity == Productivity::Productive;
        productive += verdict ? 1 : 0;
        EXPECT_EQ(c.frobenius->number < 1.0, verdict);
        EXPECT_EQ(c.leadingMinorsPositive(), verdict);
        EXPECT_EQ(c.fullCostsNonNegative, verdict);
        EXPECT_EQ(!solution.costs.seriesDistances.empty(), verdict);
        // This holds in one direction only. {{0, 1.2}, {0.1, 0}} has a row sum and a column sum of
        // 1.2, yet its lambda* is the root of 0.12, about 0.35, and it is productive.
        if (c.columnSumsBelowOne() || c.rowSumsBelowOne()) {
            EXPECT_TRUE(verdict);
        }
    }
    // Guards the sample itself: if nearly all the tasks fell on one side, the equalities above
    // would hardly test the other verdict.
    EXPECT_GT(productive, 50);
    EXPECT_LT(productive, 350);
}

TEST(ProductivityCriteria, LargerFrobeniusNumberIsNotProductiveByAnyView) {
    const BalanceSolution solution = balance::SolveBalanceTask({{0.6, 0.5}, {0.7, 0.4}}, {10, 20});
    const balance::ProductivityCriteria& c = solution.criteria;
    ASSERT_TRUE(c.frobenius.has_value());
    // The trace is 1 and the determinant 0.24 - 0.35 = -0.11, so the polynomial is lambda² -
    // lambda - 0.11 = (lambda - 1.1)(lambda + 0.1).
    EXPECT_NEAR(c.frobenius->number, 1.1, 1e-15);
    // (1.1 E - A)v = 0: 0.5 v_1 = 0.5 v_2, so v = (1/2, 1/2).
    EXPECT_NEAR(c.frobenius->vector[0], 0.5, 1e-12);
    EXPECT_NEAR(c.frobenius->vector[1], 0.5, 1e-12);
    // The bounds are the smallest and largest column sums, 0.5 + 0.4 and 0.6 + 0.7; both row sums
    // are 1.1.
    EXPECT_NEAR(c.frobenius->lowerBound, 0.9, 1e-15);
    EXPECT_NEAR(c.frobenius->upperBound, 1.3, 1e-15);
    EXPECT_NEAR(c.leadingMinors[0], 0.4, 1e-15);
    // 0.4 * 0.6 - 0.5 * 0.7 = -0.11. The first minor is positive, so only this one refuses the
    // matrix.
    EXPECT_NEAR(c.leadingMinors[1], -0.11, 1e-15);
    EXPECT_FALSE(c.leadingMinorsPositive());
    EXPECT_FALSE(c.fullCostsNonNegative);
    EXPECT_FALSE(c.columnSumsBelowOne());
    EXPECT_EQ(solution.productivity.productivity, Productivity::NotProductive);
    EXPECT_TRUE(solution.costs.seriesDistances.empty());
}

TEST(ProductivityCriteria, EdgeMatrices) {
    struct Case {
        const char* name;
        NumberMatrix a;
        double number; // lambda*
        Numbers vector;
    };
    // Expected vectors are worked by hand, since the power iteration is meant for irreducible
    // matrices: on the nilpotent one it would still leave about 1e-4 in the second place after
    // 20000 passes. For the reducible one, 0.3 v_1 + 0.1 v_2 = 0.2 v_2 gives v_2 = 3 v_1, so (1/4,
    // 3/4). Any vector satisfies zero A; the even one is the agreed answer.
    const Case cases[] = {
        {"zero A", {{0, 0}, {0, 0}}, 0.0, {0.5, 0.5}},
        {"nilpotent A", {{0, 0.5}, {0, 0}}, 0.0, {1.0, 0.0}},
        {"reducible A", {{0.2, 0}, {0.3, 0.1}}, 0.2, {0.25, 0.75}},
        {"equal column sums", {{0.25, 0.5}, {0.5, 0.25}}, 0.75, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BalanceSolution solution = balance::SolveBalanceTask(c.a, Numbers(c.a.size(), 1.0));
        ASSERT_TRUE(solution.criteria.frobenius.has_value());
        EXPECT_NEAR(solution.criteria.frobenius->number, c.number, 1e-15);
        for (std::size_t i = 0; i < c.vector.size(); ++i) {
            EXPECT_NEAR(solution.criteria.frobenius->vector[i], c.vector[i], 1e-9);
        }
        EXPECT_EQ(solution.productivity.productivity, Productivity::Productive);
    }
}

TEST(ProductivityCriteria, NegativeCoefficientHasNoFrobeniusNumber) {
    // One negative entry is enough to leave the Frobenius number empty and the verdict
    // inapplicable, while the leading minors are still computed for both orders.
    const BalanceSolution solution = balance::SolveBalanceTask({{0.2, -0.1}, {0.3, 0.4}}, {1, 1});
    EXPECT_FALSE(solution.criteria.frobenius.has_value());
    EXPECT_EQ(solution.productivity.productivity, Productivity::NotApplicable);
    EXPECT_EQ(solution.criteria.leadingMinors.size(), 2u);
}

TEST(CoefficientChange, AgreesWithExactFractions) {
    const Example& example = kExamples[0];
    const auto [exact, solution] = Solve(example);
    // a_23 falls to 0.2 and a_11 to 0.25.
    const std::vector<balance::CoefficientChange> changes{
        balance::ReadCoefficientChange("2", "3", "0,2", 3, U','),
        balance::ReadCoefficientChange("1", "1", "0.25", 3, U'.')};
    // Sectors are written from 1 and stored from 0, so "2", "3" becomes {1, 2}. The two readings
    // also differ in their decimal mark.
    EXPECT_EQ(changes[0], (balance::CoefficientChange{1, 2, 0.2}));
    const balance::ChangedCoefficients changed = balance::SolveCoefficientChange(solution, changes);
    QMatrix a = exact.a;
    // The same changes as exact fractions; both enter one matrix before it is solved again with
    // the old Y.
    a[1][2] = Q(1, 5);
    a[0][0] = Q(1, 4);
    const ExactTask after(a, exact.y);
    ExpectClose(changed.a, a, "A'");
    ExpectClose(changed.x, after.x, "X'");
    QVector change;
    for (std::size_t i = 0; i < exact.n(); ++i) {
        change.push_back(after.x[i] - exact.x[i]);
    }
    ExpectClose(changed.change, change, "dX");
}

TEST(CoefficientChange, RefusedWithItsPlace) {
    struct Case {
        const char* row;
        const char* column;
        const char* value;
        const char* message;
    };
    // The cases separate a whole number that names no sector ("4", "0") from text refused as a
    // sector number ("x", "-2"). A value too large for a double, 1e999, is refused like text that
    // is no number.
    const Case cases[] = {
        {"4", "1", "0,2", "Коэффициент a_4,1: \"4\" — нет отрасли 4, 3 отрасли"},
        {"1", "0", "0,2", "Коэффициент a_1,0: \"0\" — нет отрасли 0, 3 отрасли"},
        {"x", "1", "0,2",
         "Коэффициент a_x,1: \"x\" — номер отрасли пишется целым числом от 1 до 3"},
        {"1", "-2", "0,2",
         "Коэффициент a_1,-2: \"-2\" — номер отрасли пишется целым числом от 1 до 3"},
        {"2", "3", "abc", "Коэффициент a_2,3: \"abc\" — не число"},
        {"2", "3", "", "Коэффициент a_2,3: \"\" — не число"},
        {"2", "3", "1e999", "Коэффициент a_2,3: \"1e999\" — не число"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            balance::ReadCoefficientChange(c.row, c.column, c.value, 3, U',');
            // Without this, a reading that throws nothing would skip the catch and let the case
            // pass.
            ADD_FAILURE() << "accepted";
        } catch (const balance::InputError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    const BalanceSolution solution = balance::SolveBalanceTask({{0.1, 0.2}, {0.3, 0.4}}, {1, 1});
    // Index 2 counts from 0 and means a third sector, which this task of two does not have. The
    // refusal is std::invalid_argument, as the change was built in code and not read from text.
    EXPECT_THROW(balance::SolveCoefficientChange(solution, {{2, 0, 0.1}}), std::invalid_argument);
}

TEST(CoefficientChange, LaterChangeOfTheSameCoefficientWins) {
    using Change = balance::CoefficientChange;
    const std::vector<balance::TaskLine> lines{
        {balance::TaskLine::Kind::Coefficient, "1", {"2", "0,5"}},
        {balance::TaskLine::Kind::Scenario, "ΔY", {"1", "1"}},
        {balance::TaskLine::Kind::Coefficient, "2", {"1", "0,1"}},
        {balance::TaskLine::Kind::Coefficient, "1", {"2", "0,3"}}};
    // The scenario line between the coefficients is passed over. Of the two values for a_12, 0.5
    // and 0.3, the later remains, and the pair appears once.
    const std::vector<Change> ofFile = balance::TaskCoefficientChanges(lines, 2, U',');
    EXPECT_EQ(ofFile, (std::vector<Change>{{0, 1, 0.3}, {1, 0, 0.1}}));
    // The second list wins over the first: a_21 goes from 0.1 to 0, which stays in the list as a
    // change of its own, and a_22 is added.
    EXPECT_EQ(balance::Overlaid(ofFile, {{1, 1, 0.2}, {1, 0, 0.0}}),
              (std::vector<Change>{{0, 1, 0.3}, {1, 0, 0.0}, {1, 1, 0.2}}));
}

} // namespace
