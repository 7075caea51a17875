/*
 * Finds determinants by recursive expansion over bit masks of rows and columns, then builds the
 * inverse from them: minors, signed cofactors, their transpose, and division by the determinant.
 */
#include "cofactors.h"

#include "checked_numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace balance {

namespace {

// The expansion itself, unchecked: no allocation, so that the 25 minors and
// the 31 principal minors of five sectors stay cheap.
double Expanded(const Matrix& m, unsigned rows, unsigned columns) {
    if (rows == 0) {
        return 1.0;
    }
    const auto row = static_cast<std::size_t>(std::countr_zero(rows));
    // Clears the lowest set bit: rows 0b110 expand along row 1 and leave 0b100.
    const unsigned rest = rows & (rows - 1);
    double sum = 0.0;
    bool plus = true;
    for (unsigned left = columns; left != 0; left &= left - 1) {
        const auto column = static_cast<std::size_t>(std::countr_zero(left));
        if (m[row][column] != 0.0) {
            const double term = m[row][column] * Expanded(m, rest, columns & ~(1U << column));
            sum += plus ? term : -term;
        }
        // Flips for skipped zeros too, since the sign follows a column's position among those
        // left: with columns 0b101, column 2 takes minus.
        plus = !plus;
    }
    return sum;
}

} // namespace

double PartDeterminant(const Matrix& m, unsigned rows, unsigned columns) {
    // One check at the end is enough: an infinity or NaN met on the way is only multiplied by
    // nonzero entries and added, so it cannot become finite again.
    return Kept(Expanded(m, rows, columns));
}

double DeterminantByExpansion(const Matrix& m) {
    const unsigned all = (1U << m.size()) - 1;
    return PartDeterminant(m, all, all);
}

CofactorSolution SolveByCofactors(const Matrix& unitMinusA, const Matrix& jordanS) {
    const std::size_t n = unitMinusA.size();
    CofactorSolution road;
    road.determinant = DeterminantByExpansion(unitMinusA);
    road.minors.assign(n, std::vector<double>(n));
    road.cofactors = road.minors;
    road.adjugate = road.minors;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const unsigned all = (1U << n) - 1;
            road.minors[i][j] = PartDeterminant(unitMinusA, all & ~(1U << i), all & ~(1U << j));
            road.cofactors[i][j] = (i + j) % 2 == 0 ? road.minors[i][j] : -road.minors[i][j];
            // Stored transposed: C_01 = -M_01 goes to row 1, column 0.
            road.adjugate[j][i] = road.cofactors[i][j];
        }
    }
    // Returns before any division, leaving s empty and the difference 0; the minors, cofactors and
    // adjugate are still filled.
    if (road.determinant == 0.0) {
        return road;
    }
    road.s = road.adjugate;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            road.s[i][j] = Kept(road.adjugate[i][j] / road.determinant);
            // Entries that jordanS lacks are left out of the comparison, so an empty jordanS gives
            // a difference of 0.
            if (i < jordanS.size() && j < jordanS[i].size()) {
                road.differenceFromJordan = std::max(road.differenceFromJordan,
                                                     Kept(std::abs(road.s[i][j] - jordanS[i][j])));
            }
        }
    }
    return road;
}

} // namespace balance
