#include "gross_output.h"
#include "number_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using balance::SolveGrossOutput;

// A data table as the user typed it: the coefficient rows, then the final products.
struct Table {
    std::vector<std::vector<std::string>> a;
    std::vector<std::string> y;

    int n() const { return static_cast<int>(y.size()); }

    // The reader the solver is given; a read outside the table fails the test.
    balance::CellText reader() const {
        return [this](int column, int row) -> std::string {
            if (row < 0 || row >= n() || column < 0 || column > n()) {
                ADD_FAILURE() << "read outside the table: (" << column << ", " << row << ")";
                return "0";
            }
            return column == n()
                       ? y[static_cast<std::size_t>(row)]
                       : a[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        };
    }
};

std::vector<std::string> Solve(const Table& table, char32_t separator = U'.') {
    return SolveGrossOutput(table.n(), table.reader(), separator);
}

// The failure a call ends with, as "<kind>: <message>", or "no failure".
std::string FailureOf(const Table& table, char32_t separator = U'.') {
    try {
        Solve(table, separator);
    } catch (const balance::InputError& e) {
        return std::string("InputError: ") + e.what();
    } catch (const balance::ArithmeticFault& e) {
        return std::string("ArithmeticFault: ") + e.what();
    }
    return "no failure";
}

const std::string kCoefficient = "InputError: Ошибка при вводе потребления/производства";
const std::string kFinalProduct = "InputError: Ошибка при вводе конечного продукта";
const std::string kDivisionByZero = "ArithmeticFault: Floating point division by zero";
const std::string kInvalid = "ArithmeticFault: Invalid floating point operation";
const std::string kOverflow = "ArithmeticFault: Floating point overflow";

const Table kTwoSectors{{{"0.3", "0.1"}, {"0.2", "0.5"}}, {"100", "200"}};
const std::vector<std::string> kTwoSectorsResult{"212.121212121212", "484.848484848485"};

struct SolveCase {
    const char* name;
    Table table;
    char32_t separator;
    std::vector<std::string> texts;
};

const SolveCase kSolveCases[] = {
    {"two sectors", kTwoSectors, U'.', kTwoSectorsResult},
    // A unit final product e_j gives column j of the full-cost matrix S.
    {"full costs, column 0",
     {kTwoSectors.a, {"1", "0"}},
     U'.',
     {"1.51515151515152", "0.606060606060606"}},
    {"full costs, column 1",
     {kTwoSectors.a, {"0", "1"}},
     U'.',
     {"0.303030303030303", "2.12121212121212"}},
    {"two sectors, second table",
     {{{"0.2", "0.3"}, {"0.4", "0.1"}}, {"50", "100"}},
     U'.',
     {"125", "166.666666666667"}},
    {"three sectors",
     {{{"0.1", "0.2", "0.3"}, {"0.2", "0.1", "0.1"}, {"0.3", "0.2", "0.1"}}, {"10", "20", "30"}},
     U'.',
     {"37.1527777777778", "36.4583333333333", "53.8194444444444"}},
    {"A = 0 gives X = Y",
     {{{"0", "0", "0", "0", "0"},
       {"0", "0", "0", "0", "0"},
       {"0", "0", "0", "0", "0"},
       {"0", "0", "0", "0", "0"},
       {"0", "0", "0", "0", "0"}},
      {"125", "0.5", "-3", "1.5E20", "0.0001"}},
     U'.',
     {"125", "0.5", "-3", "1.5E20", "0.0001"}},
    {"1e-400 reads as 0", {{{"1e-400", "0"}, {"0", "0"}}, {"7", "1e-400"}}, U'.', {"7", "0"}},
    {"a tiny pivot gives a huge result",
     {{{"0.99999999999999989", "0"}, {"0", "0"}}, {"1", "0"}},
     U'.',
     {"9.00719925474099E15", "0"}},
    {"underflow is no fault",
     {{{"0", "-1e-200"}, {"0", "0"}}, {"0", "1e-200"}},
     U'.',
     {"0", "1E-200"}},
    {"comma separator",
     {{{"0,3", "0,1"}, {"0,2", "0,5"}}, {"100", "200"}},
     U',',
     {"212,121212121212", "484,848484848485"}},
    {"non-ASCII separator",
     {{{"0\u066B3", "0\u066B1"}, {"0\u066B2", "0\u066B5"}}, {"100", "200"}},
     U'\u066B',
     {"212\u066B121212121212", "484\u066B848484848485"}},
};

TEST(SolveGrossOutput, GivesTheExactTexts) {
    for (const SolveCase& c : kSolveCases) {
        EXPECT_EQ(Solve(c.table, c.separator), c.texts) << c.name;
    }
}

// Productive tables of 4 and 5 sectors, unsymmetric so that a transposed read or
// an index mix-up shows: X read back must satisfy X = AX + Y.
TEST(SolveGrossOutput, SolvesLargerTables) {
    const Table tables[] = {
        {{{"0.1", "0.05", "0.2", "0"},
          {"0.3", "0.1", "0", "0.15"},
          {"0", "0.25", "0.1", "0.05"},
          {"0.2", "0", "0.3", "0.1"}},
         {"100", "50", "20", "80"}},
        {{{"0.12", "0.3", "0", "0.05", "0.1"},
          {"0.02", "0.1", "0.2", "0.3", "0"},
          {"0.25", "0", "0.05", "0.1", "0.2"},
          {"0", "0.15", "0.3", "0.02", "0.1"},
          {"0.1", "0.2", "0.1", "0", "0.3"}},
         {"10", "250", "3.5", "40", "0"}},
    };
    for (const Table& table : tables) {
        const std::vector<std::string> texts = Solve(table);
        ASSERT_EQ(texts.size(), table.y.size());
        std::vector<double> x;
        for (const std::string& text : texts) {
            x.push_back(balance::StrToFloat(text, U'.').value);
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            double expected = balance::StrToFloat(table.y[i], U'.').value;
            for (std::size_t j = 0; j < x.size(); ++j) {
                expected += balance::StrToFloat(table.a[i][j], U'.').value * x[j];
            }
            EXPECT_NEAR(x[i], expected, 1e-12 * x[i]) << "n = " << table.n() << ", sector " << i;
        }
    }
}

struct FailureCase {
    const char* name;
    Table table;
    char32_t separator;
    std::string failure;
};

const std::string kMegabyteOfDigits(1 << 20, '7');

const FailureCase kFailureCases[] = {
    {"abc in A, empty Y", {{{"0.1", "abc"}, {"0", "0"}}, {"", ""}}, U'.', kCoefficient},
    {"empty Y", {{{"0.1", "0"}, {"0", "0"}}, {"1", ""}}, U'.', kFinalProduct},
    {"1e400 in A", {{{"0", "0"}, {"0", "1e400"}}, {"1", "1"}}, U'.', kCoefficient},
    {"1e400 in Y", {{{"0", "0"}, {"0", "0"}}, {"1e400", "1"}}, U'.', kFinalProduct},
    {"beyond the extended range", {{{"0", "0"}, {"1e5000", "0"}}, {"1", "1"}}, U'.', kCoefficient},
    {"point under a comma separator",
     {{{"0,1", "0.2"}, {"0", "0"}}, {"1", "1"}},
     U',',
     kCoefficient},
    {"NUL byte", {{{"0", "0"}, {"0", "0"}}, {"1", std::string("1\0", 2)}}, U'.', kFinalProduct},
    {"a megabyte with a letter at its end",
     {{{kMegabyteOfDigits + "x", "0"}, {"0", "0"}}, {"1", "1"}},
     U'.',
     kCoefficient},
    {"a megabyte of digits",
     {{{"0", "0"}, {"0", "0"}}, {"1", kMegabyteOfDigits}},
     U'.',
     kFinalProduct},
    // A zero pivot faults at the first division by it, in row order.
    {"first pivot zero", {{{"1", "0"}, {"0", "0"}}, {"1", "1"}}, U'.', kDivisionByZero},
    {"second pivot zero", {{{"0.5", "0.5"}, {"0.5", "0.5"}}, {"1", "1"}}, U'.', kDivisionByZero},
    {"0/0 before 1/0", {{{"0", "0"}, {"0", "1"}}, {"1", "1"}}, U'.', kInvalid},
    {"1/0 before an overflow",
     {{{"1", "1e200"}, {"1e200", "0"}}, {"1", "1"}},
     U'.',
     kDivisionByZero},
    // The product is formed before the division by the pivot, and each result is
    // checked before it is used, also where a zero pivot follows.
    {"overflow in a product before its division",
     {{{"-1e100", "1e200"}, {"1e200", "0"}}, {"1", "1"}},
     U'.',
     kOverflow},
    {"overflow in a product before a zero pivot",
     {{{"0.99999999999999989", "1e145"}, {"1e145", "-9.0071992547409926e305"}}, {"1", "1"}},
     U'.',
     kOverflow},
    {"overflow dividing by a tiny pivot before a zero pivot",
     {{{"0.99999999999999989", "0"}, {"-1e300", "1"}}, {"1", "1"}},
     U'.',
     kOverflow},
    {"overflow in a difference",
     {{{"0", "1.3e154"}, {"-1.3e154", "-1.7e308"}}, {"1", "1"}},
     U'.',
     kOverflow},
    {"overflow in a sum", {{{"0", "1"}, {"0", "0"}}, {"1.7e308", "1.7e308"}}, U'.', kOverflow},
};

// Each failure is the one of the first bad cell or operation, and leaves nothing
// behind: the next good call gives the right answer.
TEST(SolveGrossOutput, FailsWithTheFirstFailure) {
    for (const FailureCase& c : kFailureCases) {
        EXPECT_EQ(FailureOf(c.table, c.separator), c.failure) << c.name;
        EXPECT_EQ(Solve(kTwoSectors), kTwoSectorsResult) << "after " << c.name;
    }
}

// The elimination worked one operation at a time in row order, each result
// checked as it is formed: the fault it ends with, or the result texts.
std::string WorkedOperationByOperation(const std::vector<std::vector<double>>& a,
                                       const std::vector<double>& y) {
    const std::size_t n = y.size();
    const auto checked = [](double value) {
        if (std::isinf(value)) {
            throw balance::ArithmeticFault("Floating point overflow");
        }
        return value;
    };
    const auto divide = [&checked](double top, double bottom) {
        if (bottom == 0.0) {
            throw balance::ArithmeticFault(top == 0.0 ? "Invalid floating point operation"
                                                      : "Floating point division by zero");
        }
        return checked(top / bottom);
    };
    try {
        std::vector<std::vector<double>> m(n, std::vector<double>(n));
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                m[i][j] = checked((i == j ? 1.0 : 0.0) - a[i][j]);
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            std::vector<std::vector<double>> t = m;
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = 0; j < n; ++j) {
                    t[i][j] = i == k && j == k ? divide(1.0, m[k][k])
                              : i == k         ? divide(-m[k][j], m[k][k])
                              : j == k
                                  ? divide(m[i][k], m[k][k])
                                  : checked(m[i][j] - divide(checked(m[k][j] * m[i][k]), m[k][k]));
                }
            }
            m = t;
        }
        std::string texts;
        for (std::size_t i = 0; i < n; ++i) {
            double x = 0.0;
            for (std::size_t j = 0; j < n; ++j) {
                x = checked(checked(m[i][j] * y[j]) + x);
            }
            texts += balance::FloatToStr(x, U'.') + " ";
        }
        return texts;
    } catch (const balance::ArithmeticFault& e) {
        return std::string("ArithmeticFault: ") + e.what();
    }
}

// Random tables of 2 to 5 sectors whose numbers mix everyday values with
// zeros, ones and magnitudes near the ends of a double's range, so that zero
// pivots, overflows in every kind of operation and tiny pivots all come up, in
// any step and row: the solver ends with the same texts, or the same fault, as
// the elimination worked one operation at a time.
TEST(SolveGrossOutput, EndsAsTheEliminationWorkedOperationByOperation) {
    const char* const numbers[] = {"0",      "1",      "-1",     "0.5",   "0.25",
                                   "0.3",    "-0.125", "2",      "1e150", "-1e150",
                                   "1e300",  "-3e300", "1e-300", "1e-10", "0.999999999999999",
                                   "1.5e308"};
    std::mt19937 random(29);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(numbers) - 1);
    int faults = 0;
    for (int round = 0; round < 20000; ++round) {
        const int n = 2 + round % 4;
        Table table;
        std::vector<std::vector<double>> a(static_cast<std::size_t>(n));
        std::vector<double> y;
        for (int i = 0; i < n; ++i) {
            table.a.emplace_back();
            for (int j = 0; j < n; ++j) {
                // Mostly everyday values, so that steps get past their first.
                const char* number = round % 3 == 0 || pick(random) < 4 ? numbers[pick(random)]
                                                                        : numbers[pick(random) % 8];
                table.a.back().emplace_back(number);
                a[static_cast<std::size_t>(i)].push_back(balance::StrToFloat(number, U'.').value);
            }
            table.y.emplace_back(numbers[pick(random)]);
            y.push_back(balance::StrToFloat(table.y.back(), U'.').value);
        }
        const std::string expected = WorkedOperationByOperation(a, y);
        faults += expected.starts_with("ArithmeticFault");
        std::string solved;
        try {
            for (const std::string& text : Solve(table)) {
                solved += text + " ";
            }
        } catch (const balance::ArithmeticFault& e) {
            solved = std::string("ArithmeticFault: ") + e.what();
        }
        ASSERT_EQ(solved, expected) << "round " << round;
    }
    // Both ends are well represented.
    EXPECT_GT(faults, 2000);
    EXPECT_LT(faults, 18000);
}

// A reader that records every read and answers with the bad text at one cell;
// cells beyond the table answer too, so that a stray read is seen.
struct RecordingReader {
    std::pair<int, int> badCell;
    std::vector<std::pair<int, int>> reads;

    balance::CellText reader() {
        return [this](int column, int row) -> std::string {
            reads.emplace_back(column, row);
            return std::pair(column, row) == badCell ? "x" : "0";
        };
    }
};

// All of A row by row, then Y, up to and including the cell at `count - 1`.
std::vector<std::pair<int, int>> ReadOrder(int n, int count) {
    std::vector<std::pair<int, int>> order;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            order.emplace_back(column, row);
        }
    }
    for (int row = 0; row < n; ++row) {
        order.emplace_back(n, row);
    }
    order.resize(static_cast<std::size_t>(count));
    return order;
}

TEST(SolveGrossOutput, ReadsAThenYAndStopsAtTheFirstBadCell) {
    const struct {
        int n;
        std::pair<int, int> badCell;
        int reads;
    } cases[] = {
        {2, {-1, -1}, 6}, {2, {1, 0}, 2},    {2, {0, 1}, 3},  {2, {2, 0}, 5},
        {2, {2, 1}, 6},   {5, {-1, -1}, 30}, {5, {4, 4}, 25}, {5, {5, 3}, 29},
    };
    for (const auto& c : cases) {
        RecordingReader recorder{c.badCell, {}};
        try {
            SolveGrossOutput(c.n, recorder.reader(), U'.');
        } catch (const balance::InputError&) {
        }
        EXPECT_EQ(recorder.reads, ReadOrder(c.n, c.reads))
            << "n = " << c.n << ", bad cell (" << c.badCell.first << ", " << c.badCell.second
            << ")";
    }
}

TEST(SolveGrossOutput, RejectsACountOutsideTwoToFiveReadingNothing) {
    for (const int n : {-1, 0, 1, 6, 100}) {
        RecordingReader recorder{{-1, -1}, {}};
        EXPECT_THROW(SolveGrossOutput(n, recorder.reader(), U'.'), std::invalid_argument) << n;
        EXPECT_TRUE(recorder.reads.empty()) << n;
    }
}

} // namespace
