#pragma once
// Restoring a balance scheme with holes: some flows x_ij, final products y_i,
// gross outputs X_i and conditionally net products Z_j are unknown and are
// found from the balance relations
//
//   row i:     X_i = x_i1 + ... + x_in + y_i
//   column j:  X_j = x_1j + ... + x_nj + Z_j
//
// and then a_ij = x_ij / X_j. The relations are taken one at a time wherever
// one of them has a single unknown left, the first such relation first, rows
// before columns, so that every step is one a learner writes down. Where every
// relation left has two unknowns or more, the relations still open are solved
// together as one linear system by Jordan elimination, and whatever it decides
// is found at once; then the relations are taken one at a time again. What no
// relation decides stays unknown and is named, and so is every relation that
// the known cells break.

#include <optional>
#include <string>
#include <vector>

namespace balance {

using SchemeCell = std::optional<double>; // nullopt: unknown

// A balance scheme as given, indexed by sector from 0. The gross output of
// sector i may be given at the end of its row, under its column, or both.
struct SchemeCells {
    std::vector<std::vector<SchemeCell>> flows; // flows[i][j] = x_ij
    std::vector<SchemeCell> y;
    std::vector<SchemeCell> rowX;    // X_i at the end of row i
    std::vector<SchemeCell> z;       // Z_j under column j
    std::vector<SchemeCell> columnX; // X_j under column j

    int sectorCount() const { return static_cast<int>(y.size()); }
};

// A scheme of n sectors with every cell unknown.
SchemeCells EmptyScheme(int n);

// A term of a sum: coefficient · cell.
struct SchemeTerm {
    double coefficient = 0.0; // +1 or -1
    std::string cell;
};

// One cell found, with the relation that gives it: from a relation on its own
// the cell is the sum of `terms` ("X1 = x11 + x12 + y1", "x12 = X1 - x11 - y1");
// from a system, `terms` is empty.
struct SchemeStep {
    std::string cell; // "x12", "y1", "X3", "Z2", counted from 1
    double value = 0.0;
    std::string by; // «строка 1», «столбец 3», or «система 1» for a system's solution
    std::vector<SchemeTerm> terms;
};

// One relation of a system: the sum of its terms equals the constant.
struct SchemeEquation {
    std::string relation; // «строка 1», «столбец 2»
    std::vector<SchemeTerm> terms;
    double constant = 0.0;
};

// The relations solved together, and the cells they decided.
struct SchemeSystem {
    std::vector<SchemeEquation> equations;
    std::vector<std::string> decided; // the cells it found, in the order of its steps
};

// Relations that the known cells break: a relation broken on its own (its
// sum, and the gross output it must equal), the gross output given in its row
// and under its column with two values (the row's as sum), or relations that
// hold apart but not together, a system with no solution (no figures).
struct SchemeContradiction {
    std::vector<std::string> relations; // «строка 2», «столбец 3»; none for X given twice
    std::string x;                      // "X2", the gross output of the relation or given twice
    std::optional<double> sum;
    std::optional<double> given;
};

// The contradiction in words, its numbers written with decimalSeparator:
// «строка 2: сумма 35, а X2 = 40», «X2 в строке 100, а в столбце 120»,
// «строка 1, строка 2, столбец 1 и столбец 2 вместе не выполняются».
std::string ContradictionText(const SchemeContradiction& contradiction, char32_t decimalSeparator);

struct RestoredScheme {
    std::vector<std::vector<SchemeCell>> flows;
    std::vector<SchemeCell> y, x, z;
    std::vector<std::vector<SchemeCell>> a; // a_ij = x_ij / X_j where both are known and X_j != 0
    std::vector<SchemeStep> steps;          // in the order they were taken
    std::vector<SchemeSystem> systems;      // «система k» is systems[k - 1]
    std::vector<std::string> undetermined;  // the cells no relation decides
    std::vector<SchemeContradiction> contradictions;

    bool complete() const { return undetermined.empty() && contradictions.empty(); }
};

// Restores what the relations determine. Throws std::invalid_argument for a
// scheme whose parts do not all have its n entries, n outside the program's
// limit, or a known cell that is not a finite number.
RestoredScheme RestoreScheme(const SchemeCells& scheme);

} // namespace balance
