/*
 * Lays out two printed sheets, one for a balance scheme restored from partial data and one for a
 * trade model, as documents made of title, heading, paragraph and table blocks. The scheme, steps
 * and shares arrive already solved; the code here only words, numbers and orders them. Each report
 * function makes its own builder, appends blocks in reading order and takes the document out as
 * its last act. Numeric results are formatted by that builder, so one sheet keeps a single style
 * of digits and separator.
 */
#include "table_tasks_report.h"

#include "balance_task.h"
#include "number_texts.h"
#include "report_words.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>

namespace balance::report {
namespace {

using Matrix = std::vector<std::vector<double>>;

// Collects the blocks of one document in the order of the calls, so the order of the code below is
// the order on the page. Headings share a running count, which makes a builder good for one sheet
// only.
class SheetBuilder {
public:
    explicit SheetBuilder(const NumberStyle& style) : style_(style) {}

    std::string Number(double value) const {
        return RoundForDisplay(value, style_.digits, style_.separator);
    }
    // Tests whether the cell holds a value, not whether it is nonzero: a known 0 prints as a
    // number, and a cell still unknown prints "?", the same mark that holes get in the given
    // scheme.
    std::string Number(const SchemeCell& value) const { return value ? Number(*value) : "?"; }

    void Add(Block::Kind kind, std::string text) {
        Block block;
        block.kind = kind;
        block.text = std::move(text);
        document_.blocks.push_back(std::move(block));
    }
    void Heading(std::string_view title) {
        // Counts up before printing, so the first heading is "1. ". The title goes through Add and
        // takes no number.
        Add(Block::Kind::Heading, std::to_string(++sections_) + ". " + std::string(title));
    }
    void Paragraph(std::string text) { Add(Block::Kind::Paragraph, std::move(text)); }
    void AddTable(Table table) {
        Block block;
        block.kind = Block::Kind::Table;
        block.table = std::move(table);
        document_.blocks.push_back(std::move(block));
    }
    // A square matrix with names along both edges and `corner` above them.
    void Square(const std::string& corner, const std::vector<std::string>& names, const Matrix& m,
                const std::vector<std::string>& lastRow = {}) {
        // The corner cell comes first, so every row must also open with a label to line up: two
        // names make rows of three cells. `names` must be at least as long as `m`, because
        // names[i] is read unchecked.
        Table table{{corner}, {}};
        table.header.insert(table.header.end(), names.begin(), names.end());
        for (std::size_t i = 0; i < m.size(); ++i) {
            std::vector<std::string> row{names[i]};
            for (const double value : m[i]) {
                row.push_back(Number(value));
            }
            table.rows.push_back(std::move(row));
        }
        // The extra row is ready text and brings its own label as its first cell; an empty one
        // means there is no such row.
        if (!lastRow.empty()) {
            table.rows.push_back(lastRow);
        }
        AddTable(std::move(table));
    }
    // Moves the document out, so nothing should be added or taken afterwards.
    Document Take() { return std::move(document_); }

private:
    NumberStyle style_;
    Document document_;
    int sections_ = 0;
};

// "X1 + x11", with signs: a sum of terms as a learner writes it.
std::string SumText(const std::vector<SchemeTerm>& terms,
                    const std::function<std::string(const SchemeTerm&)>& text) {
    // Works on a copy, as the caller's terms are const. Positive terms move to the front with the
    // order inside both groups kept: −x11, +X1, −x12 becomes "X1 − x11 − x12".
    std::vector<SchemeTerm> ordered = terms;
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const SchemeTerm& term) { return term.coefficient > 0; });
    std::string sum;
    for (std::size_t k = 0; k < ordered.size(); ++k) {
        const bool minus = ordered[k].coefficient < 0;
        // A leading minus is attached without spaces and appears only when no term is positive.
        // Only the sign of a coefficient reaches the text, not its size.
        sum += k == 0 ? (minus ? "−" : "") : (minus ? " − " : " + ");
        sum += text(ordered[k]);
    }
    return sum;
}

// The scheme's cells by name, as restored.
std::map<std::string, SchemeCell> CellsByName(const RestoredScheme& r) {
    std::map<std::string, SchemeCell> cells;
    const std::size_t n = r.y.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string k = std::to_string(i + 1);
        for (std::size_t j = 0; j < n; ++j) {
            // Names count from 1, row before column: i = 0, j = 1 gives "x12". Case matters in the
            // keys, since "x11" is a flow while "X1" is a gross product.
            cells["x" + k + std::to_string(j + 1)] = r.flows[i][j];
        }
        cells["y" + k] = r.y[i];
        cells["X" + k] = r.x[i];
        cells["Z" + k] = r.z[i];
    }
    return cells;
}

} // namespace

Document RestorationReport(const SchemeTable& given, const RestoredScheme& restored,
                           const NumberStyle& style) {
    SheetBuilder d(style);
    const std::vector<std::string>& names = given.names;
    const std::size_t n = names.size();
    d.Add(Block::Kind::Title, kRestorationTitle);
    d.Paragraph(std::string(words::kRestorationRule));

    // Draws the full scheme for both the given and the restored data, the callbacks supplying the
    // text. `cell` is asked for columns 0 to n + 1, where n is the final product and n + 1 the
    // gross product. The two bottom rows have values for the n sectors only, so they end two cells
    // before the header does.
    const auto scheme = [&](const std::function<std::string(std::size_t, std::size_t)>& cell,
                            const std::function<std::string(std::size_t)>& z,
                            const std::function<std::string(std::size_t)>& columnX) {
        Table table{{std::string(words::kSectorHeading)}, {}};
        table.header.insert(table.header.end(), names.begin(), names.end());
        table.header.emplace_back(words::kFinalProduct);
        table.header.emplace_back(words::kGrossProduct);
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<std::string> row{names[i]};
            for (std::size_t k = 0; k < n + 2; ++k) {
                row.push_back(cell(i, k));
            }
            table.rows.push_back(std::move(row));
        }
        std::vector<std::string> zRow{std::string(words::kNetProduct)},
            xRow{std::string(words::kGrossProduct)};
        for (std::size_t j = 0; j < n; ++j) {
            zRow.push_back(z(j));
            xRow.push_back(columnX(j));
        }
        table.rows.push_back(std::move(zRow));
        table.rows.push_back(std::move(xRow));
        d.AddTable(std::move(table));
    };
    // Given cells are shown as the text they came in, without rounding; an empty text is a hole.
    const auto asGiven = [](const std::string& text) { return text.empty() ? "?" : text; };

    d.Heading(words::kSchemeWithHoles);
    scheme([&](std::size_t i, std::size_t k) { return asGiven(given.rows[i][k]); },
           [&](std::size_t j) { return asGiven(given.z[j]); },
           [&](std::size_t j) { return asGiven(given.columnX[j]); });

    // Holds the final state of the scheme, so the steps below can put numbers in place of names.
    const std::map<std::string, SchemeCell> cells = CellsByName(restored);
    d.Heading(words::kSteps);
    if (restored.steps.empty()) {
        d.Paragraph(std::string(words::kNothingFound));
    }
    // Index of the next system not yet printed. It only moves forward, so the systems must be
    // listed in the order in which their cells appear among the steps.
    std::size_t system = 0;
    for (const SchemeStep& step : restored.steps) {
        // A step without terms has no sum of its own to show; its cell may have come from a
        // system, whose equations are then printed once, ahead of the first cell it decided.
        if (step.terms.empty()) {
            // the first cell a system decided opens it
            if (system < restored.systems.size() &&
                restored.systems[system].decided.front() == step.cell) {
                // The index moves on here, so the text below already has the number counted from
                // 1: systems[0] is printed as 1. The check above reads decided.front(), so each
                // system reached must have decided at least one cell.
                const SchemeSystem& s = restored.systems[system++];
                std::string text = Fill(words::kSystemSolved, {std::to_string(system)});
                for (const SchemeEquation& equation : s.equations) {
                    text +=
                        "\n  " + equation.relation + ": " +
                        SumText(equation.terms, [](const SchemeTerm& term) { return term.cell; }) +
                        " = " + d.Number(equation.constant);
                }
                d.Paragraph(text);
            }
            d.Paragraph(step.cell + " = " + d.Number(step.value) + " (" + step.by + ")");
            continue;
        }
        // Writes the sum twice, in names and then in numbers: with X1 = 100, x11 = 20 and x12 = 30
        // it reads "y1 = X1 − x11 − x12 = 100 − 20 − 30 = 50", digits as the style sets them. A
        // term whose name is not in the map makes at() throw.
        d.Paragraph(step.cell + " = " +
                    SumText(step.terms, [](const SchemeTerm& term) { return term.cell; }) + " = " +
                    SumText(step.terms,
                            [&](const SchemeTerm& term) { return d.Number(cells.at(term.cell)); }) +
                    " = " + d.Number(step.value) + " (" + step.by + ")");
    }

    d.Heading(words::kRestoredScheme);
    scheme(
        [&](std::size_t i, std::size_t k) {
            // With n = 3, k = 0 to 2 are flows, 3 is the final product and 4 the gross product.
            // The same x values return in the bottom row.
            return d.Number(k < n ? restored.flows[i][k] : k == n ? restored.y[i] : restored.x[i]);
        },
        [&](std::size_t j) { return d.Number(restored.z[j]); },
        [&](std::size_t j) { return d.Number(restored.x[j]); });

    d.Heading(words::kDirectCosts);
    Table a{{std::string(words::kSectorHeading)}, {}};
    a.header.insert(a.header.end(), names.begin(), names.end());
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<std::string> row{names[i]};
        for (std::size_t j = 0; j < n; ++j) {
            row.push_back(d.Number(restored.a[i][j]));
        }
        a.rows.push_back(std::move(row));
    }
    d.AddTable(std::move(a));

    // This section appears only when something stayed unknown or the data disagree; a complete
    // restoration ends with section 4.
    if (!restored.undetermined.empty() || !restored.contradictions.empty()) {
        d.Heading(words::kNotFound);
        if (!restored.undetermined.empty()) {
            std::string list;
            for (const std::string& cell : restored.undetermined) {
                list += (list.empty() ? "" : ", ") + cell;
            }
            d.Paragraph(Fill(words::kUndetermined, {list}));
        }
        for (const SchemeContradiction& contradiction : restored.contradictions) {
            d.Paragraph(
                Fill(words::kContradiction, {ContradictionText(contradiction, style.separator)}));
        }
    }
    return d.Take();
}

Document TradeReport(const std::vector<std::string>& countries, const Matrix& a,
                     const TradeSolution& trade, const NumberStyle& style) {
    SheetBuilder d(style);
    const std::size_t n = countries.size();
    d.Add(Block::Kind::Title, kTradeTitle);
    d.Paragraph(std::string(words::kTradeRule));
    d.Heading(words::kTradeMatrix);
    // Starts with the row's label, as Square expects of its last row.
    std::vector<std::string> sums{std::string(words::kColumnSum)};
    for (const double sum : trade.columnSums) {
        sums.push_back(d.Number(sum));
    }
    d.Square(std::string(words::kCountry), countries, a, sums);

    d.Heading(words::kTradeJordan);
    d.Square("A − E", countries, trade.unitDifference);
    for (std::size_t k = 0; k < trade.steps.size(); ++k) {
        const TradeStep& step = trade.steps[k];
        const std::string number = std::to_string(k + 1);
        const std::string row = std::to_string(step.row + 1);
        const std::string column = std::to_string(step.column + 1);
        // Indexes are stored from 0 and shown from 1. When rows were exchanged, the row number is
        // passed twice, once for the exchange and once for the place of the step's element: row 0,
        // column 0, exchanged with 2 gives 1, 1, 3, 1, 1 after the first step.
        d.Paragraph(step.exchangedWith
                        ? Fill(words::kTradeStepExchanged,
                               {number, row, std::to_string(*step.exchangedWith + 1), row, column})
                        : Fill(words::kTradeStep, {number, row, column}));
        d.Square(Fill(words::kStep, {number}), countries, step.matrix);
    }
    const std::string free = "X" + std::to_string(trade.freeUnknown + 1);
    std::string shares;
    for (std::size_t i = 0; i < n; ++i) {
        // Every country is listed, the free unknown included, each as its share times that
        // unknown: with index 2 free, the parts read "X1 = …·X3, X2 = …·X3, X3 = …·X3".
        shares += (i == 0 ? "" : ", ") + ("X" + std::to_string(i + 1)) + " = " +
                  d.Number(trade.shareOfFree[i]) + "·" + free;
    }
    d.Paragraph(Fill(words::kFreeUnknown, {free, shares}));

    d.Heading(words::kBudgets);
    d.Paragraph(Fill(words::kBudgetsTotal, {d.Number(trade.total)}));
    Table table{{std::string(words::kCountry), std::string(words::kBudget),
                 std::string(words::kEarnings), std::string(words::kTrade)},
                {}};
    for (std::size_t i = 0; i < n; ++i) {
        // The verdict comes from the solution's own flag, not from the two printed figures, which
        // may look equal after rounding.
        table.rows.push_back(
            {countries[i], d.Number(trade.budgets[i]), d.Number(trade.earnings[i]),
             std::string(trade.withoutDeficit[i] ? words::kWithoutDeficit : words::kWithDeficit)});
    }
    d.AddTable(std::move(table));
    return d.Take();
}

} // namespace balance::report
