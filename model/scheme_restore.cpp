/*
 * Fills the holes of a balance scheme by working over one flat list of cells in which a hole is an
 * empty optional. RestoreScheme checks the shape of the input, then a Restoration copies the given
 * values into that list and builds the relations, which refer to cells by index and so see every
 * value as soon as it is stored. Run alternates the one-unknown step with the joint solution until
 * the joint solution decides nothing; both store values through Found, which also logs the step.
 * The fully known relations are checked after that, and Result moves the gathered answer out, so a
 * Restoration serves a single Run.
 */
#include "scheme_restore.h"
#include "core_words.h"

#include "gross_output.h"
#include "number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace balance {
namespace {

// Two sums agree when they differ by no more than this share of the larger.
constexpr double kRelativeTolerance = 1e-9;

// The 1.0 puts a floor under the bound: sums near zero may differ by 1e-9, while sums near
// 1,000,000 may differ by 0.001. Without it 0 and a rounding remainder of 1e-15 would count as
// different.
bool Agree(double a, double b) {
    return std::abs(a - b) <= kRelativeTolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

// Cell names are a letter and the sector numbers side by side: one digit each.
static_assert(kMaxSectors <= 9);

// The unknowns of a scheme as one list: the flows row by row, then y, X and Z.
class Cells {
public:
    // Flows take n * n places and y, X and Z take n each, all empty at first. For n = 2 that makes
    // 10 cells: flows at 0 to 3, y at 4 and 5, X at 6 and 7, Z at 8 and 9.
    explicit Cells(std::size_t n) : n_(n), values_(n * n + 3 * n) {}

    std::size_t Flow(std::size_t i, std::size_t j) const { return i * n_ + j; }
    std::size_t Y(std::size_t i) const { return n_ * n_ + i; }
    // Row i and column i share this one cell for the gross output, which is how a value found in a
    // row reaches the column relation.
    std::size_t X(std::size_t i) const { return n_ * n_ + n_ + i; }
    std::size_t Z(std::size_t j) const { return n_ * n_ + 2 * n_ + j; }
    std::size_t Count() const { return values_.size(); }

    // Undoes the index arithmetic above. With n = 3, cell 5 is a flow, 5 / 3 = 1 and 5 % 3 = 2, so
    // "x23"; cell 13 lies 4 past the flows, part 1, number 1 from zero, so "X2".
    std::string Name(std::size_t cell) const {
        const auto number = [](std::size_t k) { return std::to_string(k + 1); };
        if (cell < n_ * n_) {
            return "x" + number(cell / n_) + number(cell % n_);
        }
        const std::size_t k = (cell - n_ * n_) % n_;
        const std::size_t part = (cell - n_ * n_) / n_;
        return (part == 0 ? "y" : part == 1 ? "X" : "Z") + number(k);
    }

    SchemeCell& operator[](std::size_t cell) { return values_[cell]; }
    const SchemeCell& operator[](std::size_t cell) const { return values_[cell]; }

private:
    std::size_t n_;
    std::vector<SchemeCell> values_;
};

struct Term {
    double coefficient;
    std::size_t cell;
};

// A balance relation: the sum of its terms is zero.
struct Relation {
    std::string name;
    std::vector<Term> terms; // the sum's cells with +1, X with -1, last
};

// Gives 2n relations of n + 2 terms each. Their order decides which step is taken first, because
// TakeSingleUnknown scans from the front. The cells serve for index arithmetic here; their values
// are not read.
std::vector<Relation> RelationsOf(const Cells& cells, std::size_t n) {
    std::vector<Relation> relations;
    for (std::size_t i = 0; i < n; ++i) {
        Relation row{Fill(words::kRowRelation, {std::to_string(i + 1)}), {}};
        for (std::size_t j = 0; j < n; ++j) {
            row.terms.push_back({1.0, cells.Flow(i, j)});
        }
        row.terms.push_back({1.0, cells.Y(i)});
        // X has to stay the last term: CheckKnownRelations compares the sum of all the terms
        // before it with this one.
        row.terms.push_back({-1.0, cells.X(i)});
        relations.push_back(std::move(row));
    }
    for (std::size_t j = 0; j < n; ++j) {
        Relation column{Fill(words::kColumnRelation, {std::to_string(j + 1)}), {}};
        for (std::size_t i = 0; i < n; ++i) {
            column.terms.push_back({1.0, cells.Flow(i, j)});
        }
        column.terms.push_back({1.0, cells.Z(j)});
        column.terms.push_back({-1.0, cells.X(j)});
        relations.push_back(std::move(column));
    }
    return relations;
}

// A cell occurs once at most in a relation, so the size of the result is the number of unknowns
// still to be found in it.
std::vector<std::size_t> UnknownsOf(const Relation& relation, const Cells& cells) {
    std::vector<std::size_t> unknowns;
    for (const Term& term : relation.terms) {
        if (!cells[term.cell]) {
            unknowns.push_back(term.cell);
        }
    }
    return unknowns;
}

// The relation's known terms moved to the right: sum of unknown terms = this.
double KnownSide(const Relation& relation, const Cells& cells) {
    double constant = 0.0;
    for (const Term& term : relation.terms) {
        if (cells[term.cell]) {
            // With x11 = 10, y1 = 5, X1 = 40 and x12 unknown, row 1 gives -10 - 5 + 40 = 25, which
            // is x12.
            constant -= term.coefficient * *cells[term.cell];
        }
    }
    return constant;
}

// Must run before a Restoration is built, since its constructor indexes all the parts up to n
// without looking at their sizes. The count n is the size of y, so y itself needs no comparison.
void CheckParts(const SchemeCells& scheme) {
    const int n = scheme.sectorCount();
    if (!IsSectorCount(n)) {
        throw std::invalid_argument("RestoreScheme: sector count outside the limit");
    }
    const auto size = static_cast<std::size_t>(n);
    const bool sized = scheme.flows.size() == size && scheme.rowX.size() == size &&
                       scheme.z.size() == size && scheme.columnX.size() == size &&
                       std::all_of(scheme.flows.begin(), scheme.flows.end(),
                                   [size](const auto& row) { return row.size() == size; });
    if (!sized) {
        throw std::invalid_argument("RestoreScheme: parts of different sizes");
    }
}

class Restoration {
public:
    // n_ is declared before cells_ and is therefore set first, as the construction of cells_ needs
    // it.
    explicit Restoration(const SchemeCells& scheme)
        : n_(static_cast<std::size_t>(scheme.sectorCount())), cells_(n_) {
        for (std::size_t i = 0; i < n_; ++i) {
            for (std::size_t j = 0; j < n_; ++j) {
                Give(cells_.Flow(i, j), scheme.flows[i][j]);
            }
            Give(cells_.Y(i), scheme.y[i]);
            Give(cells_.Z(i), scheme.z[i]);
            // The row's X goes in before the column's, because GiveColumnX decides by what the
            // cell already holds.
            Give(cells_.X(i), scheme.rowX[i]);
            GiveColumnX(i, scheme.columnX[i]);
        }
        relations_ = RelationsOf(cells_, n_);
    }

    // The loop ends because each successful pass fills at least one empty cell and no cell is
    // emptied again. After a joint solution the one-unknown step gets its turn first, as the new
    // values may have left relations with a single hole.
    RestoredScheme Run() {
        for (;;) {
            while (TakeSingleUnknown()) {
            }
            if (!SolveTogether()) {
                break;
            }
        }
        CheckKnownRelations();
        return Result();
    }

private:
    void Give(std::size_t cell, SchemeCell value) {
        // An unknown passes through as it is. An infinity or NaN would spread into each sum formed
        // with it.
        if (value && !std::isfinite(*value)) {
            throw std::invalid_argument("RestoreScheme: a known cell is not a finite number");
        }
        cells_[cell] = value;
    }

    // X under its column: the X of the row where that is unknown; where both
    // are given they must agree, and the row's stands.
    void GiveColumnX(std::size_t j, SchemeCell value) {
        SchemeCell& x = cells_[cells_.X(j)];
        if (!value) {
            return;
        }
        if (!x) {
            Give(cells_.X(j), value);
        } else if (!Agree(*x, *value)) {
            // The empty list of relations marks this sort of contradiction for ContradictionText;
            // the row's value travels as the sum.
            result_.contradictions.push_back({{}, cells_.Name(cells_.X(j)), x, value});
        }
    }

    void Found(std::size_t cell, double value, const std::string& by,
               std::vector<SchemeTerm> terms = {}) {
        cells_[cell] = value;
        result_.steps.push_back({cells_.Name(cell), value, by, std::move(terms)});
    }

    // The first relation with one unknown left gives it.
    bool TakeSingleUnknown() {
        // The scan starts from the first relation again after each find, so a row that a column
        // has just unlocked comes before the later columns.
        for (const Relation& relation : relations_) {
            const std::vector<std::size_t> unknowns = UnknownsOf(relation, cells_);
            if (unknowns.size() != 1) {
                continue;
            }
            const auto term = std::find_if(relation.terms.begin(), relation.terms.end(),
                                           [&](const Term& t) { return t.cell == unknowns[0]; });
            std::vector<SchemeTerm> others;
            for (const Term& other : relation.terms) {
                if (other.cell != unknowns[0]) {
                    // Solving for the unknown flips the signs of the others and divides by its own
                    // coefficient. For x12 the term -X1 becomes +X1 and x11 becomes -x11; for X1,
                    // whose coefficient is -1, x11 stays +x11.
                    others.push_back(
                        {-other.coefficient / term->coefficient, cells_.Name(other.cell)});
                }
            }
            // With x11 = 10, x12 = 25 and y1 = 5 the known side is -40, and dividing by the -1 of
            // X1 gives 40.
            Found(unknowns[0], KnownSide(relation, cells_) / term->coefficient, relation.name,
                  std::move(others));
            return true;
        }
        return false;
    }

    // Every relation still open, as one system solved by Jordan elimination
    // with the largest pivot of its column. Whatever it decides is found; the
    // system is kept where it decides anything or has no solution.
    bool SolveTogether() {
        // The pointers stay valid because relations_ does not change once the constructor has
        // filled it.
        std::vector<const Relation*> open;
        std::vector<std::size_t> unknowns;
        for (const Relation& relation : relations_) {
            const std::vector<std::size_t> own = UnknownsOf(relation, cells_);
            if (!own.empty()) {
                open.push_back(&relation);
                for (std::size_t cell : own) {
                    if (std::find(unknowns.begin(), unknowns.end(), cell) == unknowns.end()) {
                        unknowns.push_back(cell);
                    }
                }
            }
        }
        if (open.empty()) {
            return false;
        }
        // Cell order fixes the matrix columns, and with them the order in which decided cells are
        // logged, since pivots are found from left to right.
        std::sort(unknowns.begin(), unknowns.end());
        const std::size_t rows = open.size();
        const std::size_t columns = unknowns.size();
        std::vector<std::vector<double>> m(rows, std::vector<double>(columns + 1, 0.0));
        SchemeSystem system;
        for (std::size_t r = 0; r < rows; ++r) {
            SchemeEquation equation{open[r]->name, {}, KnownSide(*open[r], cells_)};
            for (const Term& term : open[r]->terms) {
                if (!cells_[term.cell]) {
                    const auto c = static_cast<std::size_t>(
                        std::find(unknowns.begin(), unknowns.end(), term.cell) - unknowns.begin());
                    m[r][c] += term.coefficient;
                    equation.terms.push_back({term.coefficient, cells_.Name(term.cell)});
                }
            }
            m[r][columns] = equation.constant;
            system.equations.push_back(std::move(equation));
        }

        std::vector<std::size_t> pivotColumn; // of each pivot row, in order
        // The column advances on every pass, the row just when a pivot is found. A column without
        // a pivot belongs to a free unknown.
        for (std::size_t c = 0, r = 0; c < columns && r < rows; ++c) {
            std::size_t best = r;
            for (std::size_t k = r + 1; k < rows; ++k) {
                if (std::abs(m[k][c]) > std::abs(m[best][c])) {
                    best = k;
                }
            }
            // The coefficients start as 0, 1 or -1, so anything this small is a rounding remainder
            // and dividing by it would blow up the row.
            if (std::abs(m[best][c]) <= kRelativeTolerance) {
                continue;
            }
            std::swap(m[r], m[best]);
            const double pivot = m[r][c];
            for (double& value : m[r]) {
                value /= pivot;
            }
            // Rows above the pivot are cleared as well as those below, so no back substitution is
            // needed: each pivot row ends with its own unknown and free ones.
            for (std::size_t k = 0; k < rows; ++k) {
                if (k != r && m[k][c] != 0.0) {
                    // Copied out, because the inner loop overwrites m[k][c] on its way along the
                    // row.
                    const double factor = m[k][c];
                    for (std::size_t l = 0; l <= columns; ++l) {
                        m[k][l] -= factor * m[r][l];
                    }
                }
            }
            pivotColumn.push_back(c);
            ++r;
        }

        // Rounding in the right sides grows with the constants, so the test for a remainder is
        // scaled by the largest of them.
        double scale = 1.0;
        for (const SchemeEquation& equation : system.equations) {
            scale = std::max(scale, std::abs(equation.constant));
        }
        // Rows past the last pivot have lost all their unknowns and read 0 = remainder. If four
        // unknown flows must give row sums 30 and 70 but column sums 40 and 50, the remainder is
        // 10 in size and no solution exists.
        for (std::size_t r = pivotColumn.size(); r < rows; ++r) {
            if (std::abs(m[r][columns]) > kRelativeTolerance * scale) {
                SchemeContradiction contradiction;
                for (const Relation* relation : open) {
                    contradiction.relations.push_back(relation->name);
                }
                result_.contradictions.push_back(std::move(contradiction));
                return false;
            }
        }

        const std::string by =
            Fill(words::kSystemOfRelations, {std::to_string(result_.systems.size() + 1)});
        for (std::size_t r = 0; r < pivotColumn.size(); ++r) {
            bool decided = true;
            for (std::size_t c = 0; c < columns; ++c) {
                // A coefficient left here belongs to a free unknown: x11 + x21 = 40 does not
                // settle x11.
                if (c != pivotColumn[r] && std::abs(m[r][c]) > kRelativeTolerance) {
                    decided = false;
                }
            }
            if (decided) {
                // The pivot was scaled to 1, so the right side is the value itself. Storing it now
                // does not disturb the remaining rows, as the matrix holds its own numbers.
                Found(unknowns[pivotColumn[r]], m[r][columns], by);
                system.decided.push_back(cells_.Name(unknowns[pivotColumn[r]]));
            }
        }
        // Returning false ends the loop in Run; what is still empty becomes the undetermined list.
        if (system.decided.empty()) {
            return false;
        }
        result_.systems.push_back(std::move(system));
        return true;
    }

    // A relation whose cells were all given must add up; the relations that
    // gave a cell add up by their making.
    void CheckKnownRelations() {
        for (const Relation& relation : relations_) {
            if (!UnknownsOf(relation, cells_).empty()) {
                continue;
            }
            double sum = 0.0;
            for (std::size_t t = 0; t + 1 < relation.terms.size(); ++t) {
                sum += *cells_[relation.terms[t].cell];
            }
            const double given = *cells_[relation.terms.back().cell];
            if (!Agree(sum, given)) {
                result_.contradictions.push_back(
                    {{relation.name}, cells_.Name(relation.terms.back().cell), sum, given});
            }
        }
    }

    RestoredScheme Result() {
        RestoredScheme& r = result_;
        r.flows.assign(n_, std::vector<SchemeCell>(n_));
        r.a.assign(n_, std::vector<SchemeCell>(n_));
        r.y.resize(n_);
        r.x.resize(n_);
        r.z.resize(n_);
        for (std::size_t i = 0; i < n_; ++i) {
            for (std::size_t j = 0; j < n_; ++j) {
                r.flows[i][j] = cells_[cells_.Flow(i, j)];
            }
            r.y[i] = cells_[cells_.Y(i)];
            r.x[i] = cells_[cells_.X(i)];
            r.z[i] = cells_[cells_.Z(i)];
        }
        for (std::size_t i = 0; i < n_; ++i) {
            for (std::size_t j = 0; j < n_; ++j) {
                // The divisor is the gross output of the column's sector j. With x12 = 20 and X2 =
                // 80, a12 is 0.25; with an unknown or zero X2 it stays unknown.
                if (r.flows[i][j] && r.x[j] && *r.x[j] != 0.0) {
                    r.a[i][j] = *r.flows[i][j] / *r.x[j];
                }
            }
        }
        for (std::size_t cell = 0; cell < cells_.Count(); ++cell) {
            if (!cells_[cell]) {
                r.undetermined.push_back(cells_.Name(cell));
            }
        }
        // A member is not moved from by a plain return, hence the explicit move; result_ must not
        // be used afterwards.
        return std::move(result_);
    }

    std::size_t n_;
    Cells cells_;
    std::vector<Relation> relations_;
    RestoredScheme result_;
};

// Commas join all but the last item, which goes through kListEnd with the text so far. One item
// stands alone and an empty list gives an empty text.
std::string ListOf(const std::vector<std::string>& items) {
    std::string text = items.empty() ? std::string() : items.front();
    for (std::size_t k = 1; k < items.size(); ++k) {
        text = k + 1 == items.size() ? Fill(words::kListEnd, {text, items[k]})
                                     : text + ", " + items[k];
    }
    return text;
}

} // namespace

// n must not be negative, as the cast would turn it into a huge size. The upper limit is checked
// later by RestoreScheme.
SchemeCells EmptyScheme(int n) {
    const auto size = static_cast<std::size_t>(n);
    return {std::vector<std::vector<SchemeCell>>(size, std::vector<SchemeCell>(size)),
            std::vector<SchemeCell>(size), std::vector<SchemeCell>(size),
            std::vector<SchemeCell>(size), std::vector<SchemeCell>(size)};
}

RestoredScheme RestoreScheme(const SchemeCells& scheme) {
    CheckParts(scheme);
    return Restoration(scheme).Run();
}

std::string ContradictionText(const SchemeContradiction& contradiction, char32_t decimalSeparator) {
    const auto number = [decimalSeparator](double value) {
        return FloatToStr(value, decimalSeparator);
    };
    // The order of these tests matters: missing figures mean a system without a solution, then an
    // empty list means X given twice, and what remains has a relation to index at 0.
    if (!contradiction.sum || !contradiction.given) {
        return Fill(words::kRelationsFail, {ListOf(contradiction.relations)});
    }
    if (contradiction.relations.empty()) {
        return Fill(words::kRowAndColumnDiffer,
                    {contradiction.x, number(*contradiction.sum), number(*contradiction.given)});
    }
    return Fill(words::kRelationSum, {contradiction.relations[0], number(*contradiction.sum),
                                      contradiction.x, number(*contradiction.given)});
}

} // namespace balance
