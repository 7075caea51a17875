// Resources of a task: the published examples against exact fractions, seeded
// random tasks, the refusals with their places, and the overflow fault.

#include "exact_tasks.h"
#include "resource_costs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace exact_tasks;
using balance::Resource;
using balance::ResourceCosts;

// Labour and capital per unit of output, the first n of each.
const char* const kLabour[] = {"0.2", "0.35", "0.5", "0.05", "1"};
// Kept as decimal texts so that Exact can build the true fraction; a double would already be
// rounded. The 0 is a sector that uses no capital directly.
const char* const kCapital[] = {"1.5", "0", "2.25", "3", "0.4"};

// The parameter is a reference to an array of exactly five texts, so n may not exceed 5.
QVector ExactCoefficients(const char* const (&texts)[5], std::size_t n) {
    QVector r;
    for (std::size_t j = 0; j < n; ++j) {
        r.push_back(Exact(texts[j]));
    }
    return r;
}

// r S, as a row.
QVector FullCoefficients(const QVector& r, const QMatrix& s) {
    // The sums start from default-built elements, which must be zero. Element j of the result
    // weights column j of S by r.
    QVector full(s.size());
    for (std::size_t j = 0; j < s.size(); ++j) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            full[j] = full[j] + r[i] * s[i][j];
        }
    }
    return full;
}

// Runs over the length of u, so v must be at least as long; empty rows give a default Q.
Q Dot(const QVector& u, const QVector& v) {
    Q sum;
    for (std::size_t i = 0; i < u.size(); ++i) {
        sum = sum + u[i] * v[i];
    }
    return sum;
}

// Solves each example in fractions and in doubles, then holds the double results to the fractions.
TEST(Resources, PublishedExamplesAgreeWithExactFractions) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.name);
        const auto [exact, solution] = Solve(example);
        const std::size_t n = exact.n();
        QVector change;
        for (std::size_t j = 0; j < n; ++j) {
            // Gives -3, 2, 7 and so on, so the change has both signs. The cast comes before the
            // arithmetic because 0 * 5 - 3 in an unsigned type would wrap round.
            change.push_back(Q(static_cast<std::int64_t>(j) * 5 - 3));
        }
        // The two lists run in parallel: entry k of both is the same resource, as doubles for the
        // code under test and as fractions for the reference.
        std::vector<Resource> resources;
        std::vector<QVector> direct;
        for (const auto* texts : {&kLabour, &kCapital}) {
            direct.push_back(ExactCoefficients(*texts, n));
            resources.push_back({texts == &kLabour ? "Труд" : "Капитал", Doubles(direct.back())});
        }
        const std::vector<ResourceCosts> costs =
            balance::SolveResources(solution, resources, Doubles(change));
        // Asserted because the loop below indexes costs, resources and direct together.
        ASSERT_EQ(costs.size(), 2u);
        for (std::size_t k = 0; k < costs.size(); ++k) {
            const QVector full = FullCoefficients(direct[k], exact.s);
            QVector needs;
            for (std::size_t j = 0; j < n; ++j) {
                needs.push_back(direct[k][j] * exact.x[j]);
            }
            EXPECT_EQ(costs[k].name, resources[k].name);
            // Name and direct coefficients are passed through unchanged, so they are compared
            // exactly; computed values get a tolerance through ExpectClose.
            EXPECT_EQ(costs[k].direct, resources[k].direct);
            ExpectClose(costs[k].full, full, "r S");
            ExpectClose(costs[k].needs, needs, "r_j X_j");
            ExpectClose(costs[k].total, Sum(needs), "r X");
            // This checks the reference fractions themselves: as X = S Y holds without rounding,
            // any difference would be an error in the expected values.
            EXPECT_EQ(Dot(full, exact.y), Sum(needs)); // r S Y = r X, exactly
            ASSERT_TRUE(costs[k].change.has_value());
            // The change of Y is multiplied by the full coefficients, which gives the change in
            // need without solving for a new X.
            ExpectClose(*costs[k].change, Dot(full, change), "r S dY");
        }
        // No change given: none computed; no resources: none solved.
        EXPECT_EQ(balance::SolveResources(solution, resources).front().change, std::nullopt);
        EXPECT_TRUE(balance::SolveResources(solution, {}).empty());
    }
}

// Seeded random productive tasks: r S Y = r X, the change of a scenario is
// r (X' - X), and
// no full coefficient is below its direct one, since S >= E where A >= 0.
TEST(Resources, RandomTasksKeepTheIdentitiesOfTheModel) {
    // A fixed seed repeats the same tasks on each run with a given standard library, so a failing
    // run number can be looked up again.
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int run = 0; run < 300; ++run) {
        // The size cycles through 2, 3, 4 and 5.
        const std::size_t n = 2 + static_cast<std::size_t>(run % 4);
        NumberMatrix a(n, Numbers(n));
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t i = 0; i < n; ++i) {
                // Coefficients stay below 0.85 / n, so a column sums to less than 0.85. That makes
                // every A productive and keeps the entries of S below 1 / 0.15, about 6.7.
                a[i][j] = unit(random) * 0.85 / static_cast<double>(n);
            }
        }
        Numbers y(n);
        Numbers newY(n);
        for (std::size_t i = 0; i < n; ++i) {
            y[i] = 1000.0 * unit(random);
            newY[i] = 1000.0 * unit(random);
        }
        std::vector<Resource> resources;
        // The bound is inclusive, so the count runs from one resource up to kMaxResources and the
        // limit itself is tried.
        for (int k = 0; k <= run % balance::kMaxResources; ++k) {
            Numbers r(n);
            for (double& coefficient : r) {
                // Resources alternate between coefficients up to 1 and up to 100, so one task
                // mixes scales.
                coefficient = k % 2 == 0 ? unit(random) : 100.0 * unit(random);
            }
            resources.push_back({"r" + std::to_string(k), r});
        }
        SCOPED_TRACE("run " + std::to_string(run) + ", n = " + std::to_string(n));
        const balance::BalanceSolution solution = balance::SolveBalanceTask(a, y);
        const balance::Scenario scenario = balance::SolveScenario(solution, newY);
        // Here the scenario is passed in place of a vector of changes; its change member, X' - X,
        // is used below to reach the same figure by the other route.
        const std::vector<ResourceCosts> costs =
            balance::SolveResources(solution, resources, scenario);
        ASSERT_EQ(costs.size(), resources.size());
        for (const ResourceCosts& c : costs) {
            double fullTimesY = 0.0;
            double directTimesChange = 0.0;
            double size = 0.0;
            for (std::size_t j = 0; j < n; ++j) {
                // The factor leaves room for rounding when the full and direct coefficients are
                // nearly equal.
                EXPECT_GE(c.full[j], c.direct[j] * (1.0 - 1e-15));
                // Exact, since a need is a single product of the same two doubles.
                EXPECT_EQ(c.needs[j], c.direct[j] * solution.jordan.x[j]);
                fullTimesY += c.full[j] * y[j];
                directTimesChange += c.direct[j] * scenario.change[j];
                // Y and its change both stay within 1000 in size, so this sum bounds the terms of
                // the products compared. The tolerance then grows with the resource's scale.
                size += c.full[j] * 1000.0;
            }
            const double tolerance = 1e-13 * size;
            EXPECT_NEAR(c.total, fullTimesY, tolerance);
            EXPECT_NEAR(*c.change, directTimesChange, tolerance);
        }
    }
}

// Runs take and returns the message of its ResourceError, or "(taken)" if nothing was thrown.
// Other exceptions pass through and fail the test. A caller that passes resource must pass sector
// too, since one null check guards both.
std::string Refusal(auto&& take, int* resource = nullptr, int* sector = nullptr) {
    try {
        take();
    } catch (const balance::ResourceError& error) {
        if (resource != nullptr) {
            *resource = error.resource();
            *sector = error.sector();
        }
        return error.what();
    }
    return "(taken)";
}

TEST(Resources, TextsThatAreNoCoefficientsAreRefusedWithTheirPlace) {
    // Indices count from 0 while the messages count from 1, so index 1 is expected as "Ресурс 2".
    struct Case {
        int index;
        const char* name;
        std::vector<std::string> texts;
        char32_t separator;
        int sector; // -1: the resource as a whole
        const char* message;
    };
    // The separator decides what is a number: "0,1" reads with a comma, "0,2" is refused with a
    // point. 1e400 is well formed but beyond the largest double, about 1.8e308, so it has its own
    // message. Index 5 would be a sixth resource.
    const Case cases[] = {
        {1,
         "Труд",
         {"0,1", "abc", "0"},
         U',',
         1,
         "Ресурс 2 \"Труд\", отрасль 2: \"abc\" — не число"},
        {0, "Труд", {"0.1", "0,2"}, U'.', 1, "Ресурс 1 \"Труд\", отрасль 2: \"0,2\" — не число"},
        {0, "Труд", {"", "1"}, U',', 0, "Ресурс 1 \"Труд\", отрасль 1: \"\" — не число"},
        {2,
         "Энергия",
         {"0", "0", "-0,1"},
         U',',
         2,
         "Ресурс 3 \"Энергия\", отрасль 3: \"-0,1\" — коэффициент меньше нуля"},
        {0,
         "Капитал",
         {"1e400", "1"},
         U'.',
         0,
         "Ресурс 1 \"Капитал\", отрасль 1: \"1e400\" — слишком большое число"},
        {3, "", {"0", "1"}, U'.', -1, "Ресурс 4: нет названия"},
        {5, "Земля", {"0", "1"}, U'.', -1, "Ресурс 6: больше 5 ресурсов не бывает"},
    };
    for (const Case& c : cases) {
        // Starts at -2 because -1 already means the resource as a whole; a place that was never
        // set then shows up.
        int resource = -2;
        int sector = -2;
        EXPECT_EQ(Refusal([&] { balance::ReadResource(c.index, c.name, c.texts, c.separator); },
                          &resource, &sector),
                  c.message);
        EXPECT_EQ(resource, c.index) << c.message;
        EXPECT_EQ(sector, c.sector) << c.message;
    }
    // A task's «Ресурс» lines in their order, the other lines passed over.
    using Kind = balance::TaskLine::Kind;
    balance::Task task{{"А", "Б"}, {{"0", "0", "1"}, {"0", "0", "1"}}, {}};
    task.lines = {{Kind::Resource, "Труд", {"0,5", "1"}},
                  {Kind::Scenario, "ΔY", {"-1", "1"}},
                  {Kind::Resource, "Газ", {"2", "0"}}};
    // The scenario line between the two resources is skipped without taking a number.
    EXPECT_EQ(balance::TaskResources(task.lines, U','),
              (std::vector<Resource>{{"Труд", {0.5, 1}}, {"Газ", {2, 0}}}));
    task.lines[2].values[1] = "-3";
    EXPECT_EQ(Refusal([&] { balance::TaskResources(task.lines, U','); }),
              "Ресурс 2 \"Газ\", отрасль 2: \"-3\" — коэффициент меньше нуля");

    // What reads: the separator alone, an exponent, -0 and blanks, as in the data table.
    EXPECT_EQ(balance::ReadResource(4, "Труд", {",", "2,5e-1", "-0", " 1 "}, U','),
              (Resource{"Труд", {0.0, 0.25, -0.0, 1.0}}));
}

TEST(Resources, NumbersThatAreNoCoefficientsAreRefusedAndOverflowFaults) {
    const balance::BalanceSolution solution =
        balance::SolveBalanceTask(NumberMatrix{{0.5, 0.25}, {0.25, 0.5}}, Numbers{1, 2});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<Resource> resources;
        int resource;
        int sector;
        const char* message;
    };
    // The same rules for numbers given directly. A wrong count or a missing name concerns the
    // whole resource, hence sector -1. NaN and infinity are both refused as no number, and six
    // resources are refused at index 5, the first over the limit.
    const Case cases[] = {
        {{{"Труд", {0.1, 0.2}}, {"Капитал", {0.1}}},
         1,
         -1,
         "Ресурс 2 \"Капитал\": нужно 2 коэффициента — по одному на отрасль, а дано 1"},
        {{{"Труд", {nan, 0.2}}}, 0, 0, "Ресурс 1 \"Труд\", отрасль 1: \"NAN\" — не число"},
        {{{"Труд", {0.1, HUGE_VAL}}}, 0, 1, "Ресурс 1 \"Труд\", отрасль 2: \"INF\" — не число"},
        {{{"Труд", {0.1, -0.5}}},
         0,
         1,
         "Ресурс 1 \"Труд\", отрасль 2: \"-0.5\" — коэффициент меньше нуля"},
        {{{"", {0.1, 0.5}}}, 0, -1, "Ресурс 1: нет названия"},
        {std::vector<Resource>(6, Resource{"Труд", {0.1, 0.2}}), 5, -1,
         "Ресурс 6: больше 5 ресурсов не бывает"},
    };
    for (const Case& c : cases) {
        int resource = -2;
        int sector = -2;
        EXPECT_EQ(
            Refusal([&] { balance::SolveResources(solution, c.resources); }, &resource, &sector),
            c.message);
        EXPECT_EQ(resource, c.resource) << c.message;
        EXPECT_EQ(sector, c.sector) << c.message;
    }
    // The change is checked even with no resources to apply it to: it needs one finite number per
    // sector, and these have one number for two sectors, then a NaN.
    EXPECT_THROW(balance::SolveResources(solution, {}, Numbers{1}), std::invalid_argument);
    EXPECT_THROW(balance::SolveResources(solution, {}, Numbers{1, nan}), std::invalid_argument);

    // S = (8/3 4/3 / 4/3 8/3): a full coefficient, a need and a change beyond a double.
    const auto fault = [&](const Numbers& r, const Numbers& change) {
        try {
            balance::SolveResources(solution, {{"Труд", r}}, change);
        } catch (const balance::ArithmeticFault& error) {
            return std::string(error.what());
        }
        return std::string("no fault");
    };
    // The full coefficient is 1e308 * 8/3 = 2.7e308, past the largest double.
    EXPECT_EQ(fault({1e308, 0}, {0, 0}), "Floating point overflow");
    // The full coefficient is only 26.7, but multiplied by a change of 1e308 it overflows.
    EXPECT_EQ(fault({10, 0}, {1e308, 0}), "Floating point overflow");
    // X is (16/3, 20/3), so the largest value here is a need of about 5.3e300, which still fits.
    EXPECT_EQ(fault({1e300, 0}, {1, 0}), "no fault");
    // With A = 0, S = E and X = Y = 1e300. The full coefficient 1e10 fits, and only the need, 1e10
    // * 1e300 = 1e310, overflows.
    const balance::BalanceSolution huge =
        balance::SolveBalanceTask(NumberMatrix{{0, 0}, {0, 0}}, Numbers{1e300, 1e300});
    EXPECT_THROW(balance::SolveResources(huge, {{"Труд", {1e10, 0}}}), balance::ArithmeticFault);
}

} // namespace
