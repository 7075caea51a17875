#pragma once
// Every criterion of productivity a course teaches, with its figures:
//
// - the column sums of A (and its row sums) all below 1: enough for A >= 0 to
//   be productive, not needed;
// - the leading principal minors of E - A, orders 1 ... n, all positive (the
//   Hawkins-Simon condition);
// - S = (E - A)^-1 >= 0;
// - the series E + A + A^2 + ... converging (FullCosts::seriesDistances);
// - the Frobenius number lambda* of A >= 0, its largest eigenvalue, below 1.
//
// For A >= 0 the last four say the same. lambda* is the largest real root of
// the characteristic polynomial det(lambda E - A); it lies between the smallest
// and the largest column sum. It is found within that bracket by halving: for
// lambda > lambda* every leading principal minor of lambda E - A is positive,
// and for lambda <= lambda* one is not, so the halving ends on lambda* to the
// last digit of a double. The Frobenius vector v >= 0, sum of v = 1, solves
// (lambda* E - A)v = 0. With a negative coefficient in A none of this holds:
// lambda* and v are not given, and the verdict cannot be judged.

#include <optional>
#include <vector>

namespace balance {

struct FrobeniusRoot {
    // det(lambda E - A) = lambda^n + c_1 lambda^(n-1) + ... + c_n: the
    // coefficients 1, c_1, ..., c_n, where c_k is (-1)^k times the sum of the
    // principal minors of order k of A.
    std::vector<double> polynomial;
    double lowerBound = 0.0; // the smallest column sum of A
    double upperBound = 0.0; // the largest column sum of A
    double number = 0.0;     // lambda*
    std::vector<double> vector;
};

struct ProductivityCriteria {
    std::vector<double> columnSums; // [j]: sum over i of a_ij
    std::vector<double> rowSums;    // [i]: sum over j of a_ij
    // [k]: the leading principal minor of E - A of order k + 1
    std::vector<double> leadingMinors;
    bool fullCostsNonNegative = false;      // every s_ij >= 0 (false where there is no S)
    std::optional<FrobeniusRoot> frobenius; // none where A has a negative coefficient

    bool columnSumsBelowOne() const;
    bool rowSumsBelowOne() const;
    bool leadingMinorsPositive() const;
};

// The criteria of A (n x n, finite) and of its S (empty where E - A has no
// inverse). Throws ArithmeticFault("Floating point overflow") where a figure
// leaves the range of a double.
ProductivityCriteria JudgeByEveryCriterion(const std::vector<std::vector<double>>& a,
                                           const std::vector<std::vector<double>>& s);

} // namespace balance
