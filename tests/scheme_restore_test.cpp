// Balance schemes with holes: a worked example, the cases where one relation
// at a time is not enough, contradictions, and seeded random schemes whose
// restored cells are checked against the full scheme and whose undetermined
// cells against an exact rank of the relations.

#include "exact_tasks.h"
#include "scheme_restore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using balance::RestoredScheme;
using balance::RestoreScheme;
using balance::SchemeCell;
using balance::SchemeCells;
using exact_tasks::Q;

// A full scheme: flows and final products; X and Z follow from them.
struct FullScheme {
    // flows[i][j] goes from sector i to sector j, so row i with y[i] sums to X(i), and column j
    // with Z(j) sums to the same X(j).
    std::vector<std::vector<double>> flows;
    std::vector<double> y;

    std::size_t n() const { return y.size(); }
    double X(std::size_t i) const {
        double sum = y[i];
        for (double flow : flows[i]) {
            sum += flow;
        }
        return sum;
    }
    // Z is what the column leaves of X. For sector 1 of kThreeSectors, X1 = 20 + 30 + 10 + 40 =
    // 100 and column 1 holds 20 + 40 + 10 = 70, so Z1 = 30.
    double Z(std::size_t j) const {
        double z = X(j);
        for (const auto& row : flows) {
            z -= row[j];
        }
        return z;
    }

    // Every cell by its name, "x12", "y1", "X1", "Z1".
    std::map<std::string, double> Cells() const {
        // Names join one-based digits without a separator, which stays unambiguous as long as
        // there are fewer than ten sectors. Restored and ExactlyUndetermined spell them the same
        // way, and the comparisons rest on that.
        std::map<std::string, double> cells;
        for (std::size_t i = 0; i < n(); ++i) {
            const std::string k = std::to_string(i + 1);
            for (std::size_t j = 0; j < n(); ++j) {
                cells["x" + k + std::to_string(j + 1)] = flows[i][j];
            }
            cells["y" + k] = y[i];
            cells["X" + k] = X(i);
            cells["Z" + k] = Z(i);
        }
        return cells;
    }

    // The scheme with the named cells unknown; X is given in its row and under
    // its column unless hidden.
    SchemeCells Without(const std::set<std::string>& hidden) const {
        SchemeCells scheme = balance::EmptyScheme(static_cast<int>(n()));
        // An unlisted name keeps its value; a listed one becomes an empty cell, not a zero.
        const auto given = [&hidden](const std::string& name, double value) -> SchemeCell {
            return hidden.count(name) ? SchemeCell{} : SchemeCell{value};
        };
        for (std::size_t i = 0; i < n(); ++i) {
            const std::string k = std::to_string(i + 1);
            for (std::size_t j = 0; j < n(); ++j) {
                scheme.flows[i][j] = given("x" + k + std::to_string(j + 1), flows[i][j]);
            }
            scheme.y[i] = given("y" + k, y[i]);
            // The name X1 hides both copies at once, the one in the row and the one under the
            // column. If one copy stayed, the cell would be given and not a hole.
            scheme.rowX[i] = given("X" + k, X(i));
            scheme.columnX[i] = given("X" + k, X(i));
            scheme.z[i] = given("Z" + k, Z(i));
        }
        return scheme;
    }
};

// The gross outputs come to 100, 200 and 200, and Z to 30, 140 and 110. The expected figures in
// the tests below follow from these.
const FullScheme kThreeSectors{{{20, 30, 10}, {40, 10, 50}, {10, 20, 30}}, {40, 100, 140}};

std::map<std::string, double> Restored(const RestoredScheme& r) {
    std::map<std::string, double> cells;
    for (std::size_t i = 0; i < r.y.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        const auto put = [&cells](const std::string& name, const SchemeCell& value) {
            // Cells without a value are left out, so the map holds the given and the found cells
            // together, and a loop over it skips the undetermined ones.
            if (value) {
                cells[name] = *value;
            }
        };
        for (std::size_t j = 0; j < r.y.size(); ++j) {
            put("x" + k + std::to_string(j + 1), r.flows[i][j]);
        }
        put("y" + k, r.y[i]);
        put("X" + k, r.x[i]);
        put("Z" + k, r.z[i]);
    }
    return cells;
}

// Every step's value is its cell's, and every cell found came from a step.
void ExpectStepsGiveCells(const RestoredScheme& r, const std::set<std::string>& hidden) {
    const std::map<std::string, double> cells = Restored(r);
    std::set<std::string> stepped;
    for (const balance::SchemeStep& step : r.steps) {
        // at() throws if a step names a cell that ended up empty, which fails the test as well.
        EXPECT_EQ(cells.at(step.cell), step.value) << step.cell;
        // a relation's step: its terms give the value
        if (!step.terms.empty()) {
            // The terms are evaluated with the final cells, not with those known when the step was
            // made, so a cell changed after it was used would show here.
            double sum = 0.0;
            for (const balance::SchemeTerm& term : step.terms) {
                sum += term.coefficient * cells.at(term.cell);
            }
            EXPECT_DOUBLE_EQ(sum, step.value) << step.cell;
        }
        // A step has no terms exactly when it is credited to a system; a step from a single
        // relation has to list them.
        EXPECT_EQ(step.terms.empty(), step.by.starts_with("система")) << step.cell;
        EXPECT_TRUE(hidden.count(step.cell)) << step.cell << " was given";
        EXPECT_TRUE(stepped.insert(step.cell).second) << step.cell << " found twice";
    }
    for (const std::string& name : hidden) {
        const bool undetermined =
            std::find(r.undetermined.begin(), r.undetermined.end(), name) != r.undetermined.end();
        // The two conditions must differ: a hidden cell is either found by a step or reported as
        // undetermined. Both at once fails, and so does neither.
        EXPECT_NE(stepped.count(name) == 1, undetermined) << name;
    }
}

TEST(SchemeRestore, WorkedExampleOneRelationAtATime) {
    // Row 1 gives x12 = 100 - 20 - 10 - 40 = 30. Column 2 then gives x32 = 200 - 30 - 10 - 140 =
    // 20, and row 3 gives X3 = 10 + 20 + 30 + 140 = 200. Meanwhile y2 = 100 and Z1 = 30 each stand
    // alone in row 2 and column 1.
    const std::set<std::string> hidden{"x12", "y2", "X3", "Z1", "x32"};
    const RestoredScheme r = RestoreScheme(kThreeSectors.Without(hidden));
    ASSERT_TRUE(r.complete());
    EXPECT_TRUE(r.systems.empty());
    ExpectStepsGiveCells(r, hidden);
    const auto truth = kThreeSectors.Cells();
    // Exact equality is fair here: the cells are small whole numbers, whose sums and differences
    // doubles hold without rounding.
    for (const auto& [name, value] : Restored(r)) {
        EXPECT_EQ(value, truth.at(name)) << name;
    }
    // Row 1 has only x12 open; x32 waits for it in column 2, and X3 for x32.
    EXPECT_EQ(r.steps.front().cell, "x12");
    EXPECT_EQ(r.steps.front().by, "строка 1");
    // a_ij = x_ij / X_j
    EXPECT_DOUBLE_EQ(*r.a[1][2], 50.0 / kThreeSectors.X(2));
}

// Holes that no single relation gives, and those that nothing gives.
TEST(SchemeRestore, SystemsAndUndeterminedCells) {
    struct Case {
        const char* what;
        std::set<std::string> hidden;
        std::set<std::string> undetermined;
        std::set<std::string> bySystem;
    };
    // In the first case row 1 gives X1 - x11 = 80, and column 1 gives Z1 = 80 - 40 - 10 = 30, with
    // X1 and x11 still open. In the block, adding t to x11 and x22 and taking it from x12 and x21
    // changes no sum. In the last case each row gives its X, after which each column has one hole,
    // so no system is needed.
    const Case cases[] = {
        // row 1 and column 1 each hold X1 and x11; their difference gives Z1.
        {"Z1 from a row and a column", {"X1", "x11", "Z1"}, {"X1", "x11"}, {"Z1"}},
        // a 2 x 2 block of flows with only the sums of its rows and columns
        {"a block of four flows", {"x11", "x12", "x21", "x22"}, {"x11", "x12", "x21", "x22"}, {}},
        {"all of X and Z", {"X1", "X2", "X3", "Z1", "Z2", "Z3"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RestoredScheme r = RestoreScheme(kThreeSectors.Without(c.hidden));
        EXPECT_TRUE(r.contradictions.empty());
        // Compared as sets, so the order in which the cells are reported is left free.
        EXPECT_EQ(std::set<std::string>(r.undetermined.begin(), r.undetermined.end()),
                  c.undetermined);
        std::set<std::string> bySystem;
        for (const auto& step : r.steps) {
            if (step.by.starts_with("система")) {
                bySystem.insert(step.cell);
            }
        }
        EXPECT_EQ(bySystem, c.bySystem);
        ExpectStepsGiveCells(r, c.hidden);
        const auto truth = kThreeSectors.Cells();
        for (const auto& [name, value] : Restored(r)) {
            EXPECT_EQ(value, truth.at(name)) << name;
        }
    }
}

TEST(SchemeRestore, TheSystemIsShownWithItsRelations) {
    const RestoredScheme r = RestoreScheme(kThreeSectors.Without({"X1", "x11", "Z1"}));
    ASSERT_EQ(r.systems.size(), 1u);
    const balance::SchemeSystem& system = r.systems[0];
    // The other four relations contain no hidden cell and do not belong to the system.
    ASSERT_EQ(system.equations.size(), 2u);
    EXPECT_EQ(system.equations[0].relation, "строка 1");
    EXPECT_EQ(system.equations[1].relation, "столбец 1");
    // row 1: x11 - X1 = -(x12 + x13 + y1)
    EXPECT_EQ(system.equations[0].constant, -(30.0 + 10.0 + 40.0));
    // The system has three unknowns and two equations, and decides one of them; x11 and X1 must
    // not be listed.
    EXPECT_EQ(system.decided, std::vector<std::string>{"Z1"});
}

TEST(SchemeRestore, ContradictionsAreNamedWithTheirFigures) {
    {
        SchemeCells scheme = kThreeSectors.Without({"x11"});
        // Row 2 becomes 45 + 10 + 50 + 100 = 205 against X2 = 200, with no unknown in it to take
        // up the difference. Row 1 and column 1 also disagree now, giving x11 = 20 and x11 = 15,
        // so the test looks at the first contradiction and does not count them.
        scheme.flows[1][0] = 45.0; // row 2 and column 1 now sum to 5 more
        const RestoredScheme r = RestoreScheme(scheme);
        ASSERT_FALSE(r.contradictions.empty());
        EXPECT_EQ(balance::ContradictionText(r.contradictions[0], U','),
                  "строка 2: сумма 205, а X2 = 200");
        EXPECT_FALSE(r.complete());
    }
    {
        SchemeCells scheme = kThreeSectors.Without({"y3"});
        // With y3 hidden row 3 is satisfied by any X3, so what the message has to name is the
        // clash between the two given copies of X3.
        scheme.columnX[2] = 250.5;
        const RestoredScheme r = RestoreScheme(scheme);
        ASSERT_FALSE(r.contradictions.empty());
        EXPECT_EQ(balance::ContradictionText(r.contradictions[0], U','),
                  "X3 в строке 200, а в столбце 250,5");
    }
    {
        // x11 and X1 left to row 1 and column 1, which disagree on their difference.
        SchemeCells scheme = kThreeSectors.Without({"X1", "x11"});
        // Z1 goes from 30 to 31. Row 1 asks for X1 - x11 = 80 and column 1 for 50 + 31 = 81;
        // either could be met alone, so the message names both and gives no sums.
        scheme.z[0] = *scheme.z[0] + 1.0;
        const RestoredScheme r = RestoreScheme(scheme);
        ASSERT_EQ(r.contradictions.size(), 1u);
        EXPECT_EQ(balance::ContradictionText(r.contradictions[0], U','),
                  "строка 1 и столбец 1 вместе не выполняются");
    }
}

TEST(SchemeRestore, RefusesMalformedSchemes) {
    SchemeCells uneven = balance::EmptyScheme(3);
    // Sector 2 keeps two flows where the scheme has three sectors, so the table is no longer
    // square.
    uneven.flows[1].pop_back();
    EXPECT_THROW(RestoreScheme(uneven), std::invalid_argument);
    EXPECT_THROW(RestoreScheme(balance::EmptyScheme(6)), std::invalid_argument);
    SchemeCells infinite = balance::EmptyScheme(2);
    infinite.y[0] = std::numeric_limits<double>::infinity();
    EXPECT_THROW(RestoreScheme(infinite), std::invalid_argument);
}

// Whether each unknown is decided by the relations, by exact ranks: a cell is
// decided when adding "this cell" to the relations' rows keeps their rank.
std::set<std::string> ExactlyUndetermined(std::size_t n, const std::set<std::string>& hidden) {
    std::vector<std::string> unknowns(hidden.begin(), hidden.end());
    const auto column = [&unknowns](const std::string& name) {
        return static_cast<std::size_t>(std::find(unknowns.begin(), unknowns.end(), name) -
                                        unknowns.begin());
    };
    // The first n rows stand for the row relations and the next n for the column ones. They hold
    // coefficients of the hidden cells and leave out the given values, because in a scheme without
    // contradictions the figures do not affect which cells are decided.
    std::vector<std::vector<Q>> rows;
    for (std::size_t r = 0; r < 2 * n; ++r) {
        // The extra last column stays zero and adds nothing to the rank.
        std::vector<Q> row(unknowns.size() + 1);
        const std::size_t k = r % n;
        const std::string K = std::to_string(k + 1);
        for (std::size_t other = 0; other < n; ++other) {
            const std::string flow =
                r < n ? "x" + K + std::to_string(other + 1) : "x" + std::to_string(other + 1) + K;
            if (hidden.count(flow)) {
                row[column(flow)] = row[column(flow)] + Q(1);
            }
        }
        // The final product belongs to the row relation and Z to the column one, while X enters
        // both with a minus.
        const std::string own = (r < n ? "y" : "Z") + K;
        if (hidden.count(own)) {
            row[column(own)] = Q(1);
        }
        if (hidden.count("X" + K)) {
            row[column("X" + K)] = Q(-1);
        }
        rows.push_back(row);
    }
    // The matrix is taken by value because the elimination overwrites it, and rows is needed again
    // for each unknown.
    const auto rank = [](std::vector<std::vector<Q>> m) {
        std::size_t r = 0;
        for (std::size_t c = 0; c < (m.empty() ? 0 : m[0].size()); ++c) {
            // The search starts below the pivots already used. Once r reaches the number of rows
            // the range is empty, so the swap is not reached.
            const auto p = std::find_if(m.begin() + static_cast<std::ptrdiff_t>(r), m.end(),
                                        [c](const auto& row) { return !(row[c] == Q(0)); });
            if (p == m.end()) {
                continue;
            }
            std::swap(*p, m[r]);
            for (std::size_t k = 0; k < m.size(); ++k) {
                if (k != r && !(m[k][c] == Q(0))) {
                    // The factor is saved before the inner loop, which turns m[k][c] itself into
                    // zero on the way.
                    const Q f = m[k][c] / m[r][c];
                    for (std::size_t l = 0; l < m[k].size(); ++l) {
                        m[k][l] = m[k][l] - f * m[r][l];
                    }
                }
            }
            ++r;
        }
        return r;
    };
    const std::size_t base = rank(rows);
    std::set<std::string> undetermined;
    for (std::size_t u = 0; u < unknowns.size(); ++u) {
        std::vector<std::vector<Q>> with = rows;
        std::vector<Q> unit(unknowns.size() + 1);
        unit[u] = Q(1);
        with.push_back(unit);
        // With X1, x11 and Z1 hidden, subtracting row 1 from column 1 leaves Z1 alone, so its unit
        // row keeps the rank at 2. The unit row of X1 raises it to 3, which makes X1 undetermined.
        if (rank(with) != base) {
            undetermined.insert(unknowns[u]);
        }
    }
    return undetermined;
}

TEST(SchemeRestore, SeededRandomSchemes) {
    std::mt19937_64 random(31);
    int withSystems = 0;
    for (int trial = 0; trial < 400; ++trial) {
        // The size runs through 2, 3, 4 and 5, the largest the restorer is asked for here; six is
        // refused above.
        const auto n = static_cast<std::size_t>(2 + trial % 4);
        FullScheme full{std::vector<std::vector<double>>(n, std::vector<double>(n)),
                        std::vector<double>(n)};
        // quarters and whole numbers, which doubles hold and add exactly
        std::uniform_int_distribution<int> quarters(0, 4000);
        for (auto& row : full.flows) {
            for (double& flow : row) {
                // Even trials use whole numbers up to 4000, odd ones quarters up to 1000.
                flow = quarters(random) / (trial % 2 ? 4.0 : 1.0);
            }
        }
        for (double& y : full.y) {
            y = quarters(random) / (trial % 2 ? 4.0 : 1.0);
        }
        std::vector<std::string> names;
        for (const auto& [name, value] : full.Cells()) {
            names.push_back(name);
        }
        std::shuffle(names.begin(), names.end(), random);
        // At least one cell is hidden and at least one stays given: with two sectors there are 10
        // names and 1 to 9 holes.
        const std::size_t holes = 1 + random() % (names.size() - 1);
        const std::set<std::string> hidden(names.begin(),
                                           names.begin() + static_cast<std::ptrdiff_t>(holes));
        SCOPED_TRACE("trial " + std::to_string(trial));
        const RestoredScheme r = RestoreScheme(full.Without(hidden));
        EXPECT_TRUE(r.contradictions.empty());
        EXPECT_EQ(std::set<std::string>(r.undetermined.begin(), r.undetermined.end()),
                  ExactlyUndetermined(n, hidden));
        const auto truth = full.Cells();
        for (const auto& [name, value] : Restored(r)) {
            EXPECT_EQ(value, truth.at(name)) << name;
        }
        ExpectStepsGiveCells(r, hidden);
        // Counts the trials that needed a system. Without the check after the loop the test could
        // pass on schemes that single relations solve.
        withSystems += r.systems.empty() ? 0 : 1;
    }
    EXPECT_GT(withSystems, 10); // the seeds reach the systems too
}

} // namespace
