#pragma once
// The inverse of E - A by the algebraic complements, the second road a course
// teaches beside Jordan's: det(E - A) expanded along its first row, every
// minor M_ij (the determinant of E - A without row i and column j), the
// cofactors C_ij = (-1)^(i+j) M_ij, the adjugate C^T and S = C^T / det(E - A).
//
// Indices count from 0, as in balance_task.h. Determinants are expanded by the
// first row all the way down, as a learner writes them for n <= 5. A value
// beyond the range of a double raises ArithmeticFault("Floating point
// overflow"), as everywhere after X.

#include <vector>

namespace balance {

using Matrix = std::vector<std::vector<double>>;

// The determinant of a square matrix (n <= kSectorCapacity) by expansion
// along its first row; 1 for the empty matrix.
double DeterminantByExpansion(const Matrix& m);

// The determinant of the part of m on the rows of the bits of `rows` and the
// columns of the bits of `columns` (as many of each), by expansion along its
// first row: the minor M_ij of m is that of every row but i and every column
// but j.
double PartDeterminant(const Matrix& m, unsigned rows, unsigned columns);

struct CofactorSolution {
    double determinant = 0.0; // det(E - A) by expansion
    Matrix minors;            // M_ij
    Matrix cofactors;         // C_ij = (-1)^(i+j) M_ij
    Matrix adjugate;          // C^T
    Matrix s;                 // C^T / det(E - A); empty where det(E - A) is 0
    // max over i, j of |S_ij - jordanS_ij|, the check against Jordan's S; 0
    // where there is no S.
    double differenceFromJordan = 0.0;
};

// The road for E - A (n x n) beside Jordan's inverse of it.
CofactorSolution SolveByCofactors(const Matrix& unitMinusA, const Matrix& jordanS);

} // namespace balance
