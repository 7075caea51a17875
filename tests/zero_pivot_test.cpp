/*
 * Table-driven test of the sentence that explains why Jordan elimination on E − A stops at a zero
 * pivot. Each case supplies the coefficient matrix as decimal-comma strings, and Reader turns it
 * into the cell callback that both ZeroPivotSentence and SolveGrossOutput read. The text is
 * compared for every case; the solver is run as well where a sentence is expected, and must then
 * throw ArithmeticFault.
 */
#include "gross_output.h"
#include "zero_pivot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::vector<std::string>> a; // y_i = 100 for every sector
    std::vector<std::string> names;
    const char* sentence; // empty: no zero pivot
};

// The lambda holds c by reference, so the Case must outlive the returned reader. The column comes
// first: with two sectors, column 1 of row 0 is a[0][1], and column 2, one past the matrix, is y =
// 100.
balance::CellText Reader(const Case& c) {
    return [&c](int column, int row) -> std::string {
        const auto i = static_cast<std::size_t>(row);
        return column == static_cast<int>(c.a.size()) ? "100"
                                                      : c.a[i][static_cast<std::size_t>(column)];
    };
}

// In the first case E − A is {{0.5, −0.5}, {−0.5, 0.5}}; clearing the first column leaves m_22 =
// 0.5 − 0.25 / 0.5 = 0, hence step 2.
const Case kCases[] = {
    {"singular at the second step",
     {{"0,5", "0,5"}, {"0,5", "0,5"}},
     {"Промышленность", "Сельское хозяйство"},
     "На шаге 2 метода Жордана ведущий элемент m_22 отрасли «Сельское хозяйство» равен нулю: "
     "det(E − A) = 0, матрица E − A вырождена, и обратной к ней нет."},
    {"invertible, zero first pivot, a sector without a name",
     {{"1", "0,5"}, {"0,5", "0"}},
     {"", "Сельское хозяйство"},
     "На шаге 1 метода Жордана ведущий элемент m_11 отрасли 1 равен нулю: матрица E − A "
     "обратима, но метод Жордана без перестановки строк на этом шаге останавливается."},
    // E - A exchanges the last two unit rows: det = -1.
    {"invertible, zero pivot at the second of three steps",
     {{"0", "0", "0"}, {"0", "1", "-1"}, {"0", "-1", "1"}},
     {"a", "b", "c"},
     "На шаге 2 метода Жордана ведущий элемент m_22 отрасли «b» равен нулю: матрица E − A "
     "обратима, но метод Жордана без перестановки строк на этом шаге останавливается."},
    {"singular at the last of three steps",
     {{"0,5", "0", "0,5"}, {"0", "0,5", "0"}, {"0,5", "0", "0,5"}},
     {"a", "b", "c"},
     "На шаге 3 метода Жордана ведущий элемент m_33 отрасли «c» равен нулю: det(E − A) = 0, "
     "матрица E − A вырождена, и обратной к ней нет."},
    {"productive", {{"0,3", "0,1"}, {"0,2", "0,5"}}, {"a", "b"}, ""},
    // 1e308 * 1e308 overflows in the first step, before any zero pivot.
    {"an overflow first", {{"0", "1E308"}, {"1E308", "1"}}, {"a", "b"}, ""},
};

TEST(ZeroPivot, SentenceNamesTheStepTheSectorAndWhetherEMinusAIsSingular) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.a.size());
        EXPECT_EQ(balance::ZeroPivotSentence(n, Reader(c), U',', c.names), c.sentence);
        // The solver itself stops exactly where a zero pivot is found.
        if (*c.sentence != '\0') {
            EXPECT_THROW(balance::SolveGrossOutput(n, Reader(c), U','), balance::ArithmeticFault);
        }
    }
}

} // namespace
