// The numbers behind a result and the productivity verdict drawn from them.

#include "gross_output.h"
#include "number_texts.h"
#include "productivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

using balance::GrossOutputDetails;
using balance::Productivity;
using balance::SolveGrossOutput;
using balance::SolveGrossOutputDetails;

// The data table as the grid holds it: rows[row][column], the final product last.
using Rows = std::vector<std::vector<std::string>>;

int Sectors(const Rows& rows) { return static_cast<int>(rows.size()); }

// Answers every cell, inside the table or not, and records each read.
struct Reader {
    const Rows& rows;
    std::vector<std::pair<int, int>> reads;

    balance::CellText cells() {
        return [this](int column, int row) -> std::string {
            reads.emplace_back(column, row);
            const bool inside = row >= 0 && row < Sectors(rows) && column >= 0 &&
                                column < static_cast<int>(rows[std::size_t(row)].size());
            return inside ? rows[std::size_t(row)][std::size_t(column)] : "0";
        };
    }
};

GrossOutputDetails Details(const Rows& rows) {
    Reader reader{rows, {}};
    return SolveGrossOutputDetails(Sectors(rows), reader.cells(), U'.');
}

// The leading principal minor of order k of E - A, by expansion along the first row.
double LeadingMinor(const std::vector<std::vector<double>>& m, std::size_t k) {
    if (k == 0) {
        return 1.0;
    }
    if (k == 1) {
        return m[0][0];
    }
    double det = 0.0;
    for (std::size_t j = 0; j < k; ++j) {
        std::vector<std::vector<double>> minor;
        for (std::size_t i = 1; i < k; ++i) {
            std::vector<double> row;
            for (std::size_t c = 0; c < k; ++c) {
                if (c != j) {
                    row.push_back(m[i][c]);
                }
            }
            minor.push_back(row);
        }
        det += (j % 2 == 0 ? 1.0 : -1.0) * m[0][j] * LeadingMinor(minor, k - 1);
    }
    return det;
}

std::vector<std::vector<double>> UnitMinus(const std::vector<std::vector<double>>& a) {
    auto m = a;
    for (std::size_t i = 0; i < m.size(); ++i) {
        for (std::size_t j = 0; j < m.size(); ++j) {
            m[i][j] = (i == j ? 1.0 : 0.0) - a[i][j];
        }
    }
    return m;
}

const Rows kTwoSectors{{"0.3", "0.1", "100"}, {"0.2", "0.5", "200"}};

// A productive A (row sums below 1) whose second column sums to 1.1.
const Rows kColumnSumAboveOne{{"0.1", "0.6", "10"}, {"0.1", "0.5", "10"}};
// blockdiag(B, B) with B = (0 2 / 2 0): det(E - A) = 9 > 0 and every diagonal
// entry of E - A is 1, yet the leading minor of order 2 is -3.
const Rows kBlocks{{"0", "2", "0", "0", "1"},
                   {"2", "0", "0", "0", "1"},
                   {"0", "0", "0", "2", "1"},
                   {"0", "0", "2", "0", "1"}};
// Not productive: for Y > 0 the gross outputs come out negative.
const Rows kNegativeOutputs{{"0.5", "0.8", "100"}, {"0.8", "0.5", "100"}};

TEST(SolveGrossOutputDetails, GivesTheNumbersOfTheTwoSectorExample) {
    const GrossOutputDetails d = Details(kTwoSectors);
    const auto texts = [](const std::vector<double>& values) {
        std::vector<std::string> result;
        for (double v : values) {
            result.push_back(balance::FloatToStr(v, U'.'));
        }
        return result;
    };
    EXPECT_EQ(d.a, (std::vector<std::vector<double>>{{0.3, 0.1}, {0.2, 0.5}}));
    EXPECT_EQ(d.y, (std::vector<double>{100, 200}));
    ASSERT_EQ(d.s.size(), 2u);
    EXPECT_EQ(texts(d.s[0]), (std::vector<std::string>{"1.51515151515152", "0.303030303030303"}));
    EXPECT_EQ(texts(d.s[1]), (std::vector<std::string>{"0.606060606060606", "2.12121212121212"}));
    EXPECT_EQ(d.texts, (std::vector<std::string>{"212.121212121212", "484.848484848485"}));
    EXPECT_EQ(texts(d.x), d.texts);
    EXPECT_EQ(d.pivots, (std::vector<double>{1.0 - 0.3, 0.5 - (0.1 * 0.2) / (1.0 - 0.3)}));
    EXPECT_LT(d.residual, 1e-12);
}

// The same reads, texts and failures as SolveGrossOutput, for every outcome.
TEST(SolveGrossOutputDetails, AgreesWithSolveGrossOutput) {
    const Rows tables[] = {
        kTwoSectors,
        kBlocks,
        {{"0.1", "0.2", "0.3", "10"}, {"0.2", "0.1", "0.1", "20"}, {"0.3", "0.2", "0.1", "30"}},
        {{"0.3", "", "100"}, {"0.2", "0.5", "200"}},      // coefficient failure
        {{"0.3", "0.1", "100"}, {"abc", "0.5", "x"}},     // coefficient failure, then Y
        {{"0.3", "0.1", "100"}, {"0.2", "0.5", "1e400"}}, // final-product failure
        {{"1", "0", "1"}, {"0", "0", "1"}},               // division by zero
        {{"0", "0", "1"}, {"0", "1", "1"}},               // 0 / 0
        {{"0", "1", "1.7e308"}, {"0", "0", "1.7e308"}},   // overflow in X
    };
    const auto outcome = [](auto&& solve) {
        try {
            solve();
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
        return std::string("no failure");
    };
    for (const Rows& rows : tables) {
        Reader plain{rows, {}};
        Reader detailed{rows, {}};
        std::vector<std::string> texts;
        GrossOutputDetails details;
        const std::string expected =
            outcome([&] { texts = SolveGrossOutput(Sectors(rows), plain.cells(), U'.'); });
        EXPECT_EQ(outcome([&] {
                      details = SolveGrossOutputDetails(Sectors(rows), detailed.cells(), U'.');
                  }),
                  expected)
            << rows[0][0];
        EXPECT_EQ(detailed.reads, plain.reads) << rows[0][0];
        EXPECT_EQ(details.texts, texts) << rows[0][0];
    }
    for (const int n : {1, 6}) {
        Reader reader{kTwoSectors, {}};
        EXPECT_THROW(SolveGrossOutputDetails(n, reader.cells(), U'.'), std::invalid_argument);
        EXPECT_TRUE(reader.reads.empty());
    }
}

// The pivot of step k is the ratio of the leading minors of orders k + 1 and k,
// and S is the inverse of E - A: both checked against independent arithmetic.
TEST(SolveGrossOutputDetails, PivotsAreRatiosOfLeadingMinorsAndSInvertsEMinusA) {
    const Rows tables[] = {
        kTwoSectors,
        kBlocks,
        kNegativeOutputs,
        {{"0.12", "0.3", "0", "0.05", "0.1", "10"},
         {"0.02", "0.1", "0.2", "0.3", "0", "250"},
         {"0.25", "0", "0.05", "0.1", "0.2", "3.5"},
         {"0", "0.15", "0.3", "0.02", "0.1", "40"},
         {"0.1", "0.2", "0.1", "0", "0.3", "0"}},
    };
    for (const Rows& rows : tables) {
        const GrossOutputDetails d = Details(rows);
        const auto m = UnitMinus(d.a);
        const std::size_t n = m.size();
        ASSERT_EQ(d.pivots.size(), n);
        for (std::size_t k = 0; k < n; ++k) {
            EXPECT_NEAR(d.pivots[k], LeadingMinor(m, k + 1) / LeadingMinor(m, k), 1e-12)
                << "n = " << n << ", step " << k;
            for (std::size_t j = 0; j < n; ++j) {
                double unit = 0.0;
                for (std::size_t l = 0; l < n; ++l) {
                    unit += m[k][l] * d.s[l][j];
                }
                EXPECT_NEAR(unit, k == j ? 1.0 : 0.0, 1e-12) << "n = " << n;
            }
        }
        EXPECT_LT(d.residual, 1e-9) << "n = " << n;
    }
}

TEST(SolveGrossOutputDetails, ResidualIsExactlyZeroWhereTheSolutionIs) {
    EXPECT_EQ(Details({{"0", "0", "125"}, {"0", "0", "-3"}}).residual, 0.0);
}

// X is finite, but the check (E - A)X meets -inf + inf: the residual is NaN
// instead of a failure.
TEST(SolveGrossOutputDetails, ResidualOfAnOverflowingCheckIsNaN) {
    const GrossOutputDetails d = Details({{"-1e300", "-1e200", "0"}, {"0", "0", "1e200"}});
    EXPECT_EQ(d.texts, (std::vector<std::string>{"-1E100", "1E200"}));
    EXPECT_TRUE(std::isnan(d.residual));
}

struct VerdictCase {
    const char* name;
    Rows rows;
    Productivity productivity;
    int failingStep;
};

const VerdictCase kVerdictCases[] = {
    {"two sectors", kTwoSectors, Productivity::Productive, -1},
    {"two sectors, second table",
     {{"0.2", "0.3", "50"}, {"0.4", "0.1", "100"}},
     Productivity::Productive,
     -1},
    {"three sectors",
     {{"0.1", "0.2", "0.3", "10"}, {"0.2", "0.1", "0.1", "20"}, {"0.3", "0.2", "0.1", "30"}},
     Productivity::Productive,
     -1},
    {"A = 0", {{"0", "0", "1"}, {"0", "0", "1"}}, Productivity::Productive, -1},
    {"a column sum of 1.1", kColumnSumAboveOne, Productivity::Productive, -1},
    {"4 x 4 blocks with det(E - A) > 0", kBlocks, Productivity::NotProductive, 1},
    {"negative gross outputs", kNegativeOutputs, Productivity::NotProductive, 1},
    {"a_11 above 1", {{"1.5", "0", "1"}, {"0", "0.5", "1"}}, Productivity::NotProductive, 0},
    {"only the last minor fails",
     {{"0.5", "0.3", "0.3", "1"}, {"0.3", "0.5", "0.3", "1"}, {"0.3", "0.3", "0.5", "1"}},
     Productivity::NotProductive,
     2},
    {"a negative coefficient",
     {{"0.2", "-0.1", "1"}, {"0.3", "0.4", "1"}},
     Productivity::NotApplicable,
     -1},
    {"a negative coefficient and a failing pivot",
     {{"1.5", "0", "1"}, {"0", "-0.5", "1"}},
     Productivity::NotApplicable,
     -1},
};

// The verdict, checked against the definition as well: a productive A has
// S >= 0, and a non-productive one some negative entry of S.
TEST(JudgeProductivity, FollowsTheDiagonalPivots) {
    for (const VerdictCase& c : kVerdictCases) {
        const GrossOutputDetails d = Details(c.rows);
        const balance::ProductivityVerdict verdict = balance::JudgeProductivity(d);
        EXPECT_EQ(verdict.productivity, c.productivity) << c.name;
        EXPECT_EQ(verdict.failingStep, c.failingStep) << c.name;
        if (c.productivity == Productivity::NotApplicable) {
            continue;
        }
        bool sNonNegative = true;
        for (const auto& row : d.s) {
            for (double s : row) {
                sNonNegative = sNonNegative && s >= 0.0;
            }
        }
        EXPECT_EQ(sNonNegative, c.productivity == Productivity::Productive) << c.name;
    }
}

// What makes the hard cases hard: the shortcuts would judge them wrongly.
TEST(JudgeProductivity, CasesDefeatTheShortcuts) {
    const GrossOutputDetails sumAboveOne = Details(kColumnSumAboveOne);
    EXPECT_GT(sumAboveOne.a[0][1] + sumAboveOne.a[1][1], 1.0);

    const GrossOutputDetails blocks = Details(kBlocks);
    const auto m = UnitMinus(blocks.a);
    EXPECT_NEAR(LeadingMinor(m, 4), 9.0, 1e-12);
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_GT(m[i][i], 0.0);
    }

    for (double x : Details(kNegativeOutputs).x) {
        EXPECT_LT(x, 0.0);
    }
}

} // namespace
