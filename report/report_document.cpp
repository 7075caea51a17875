/*
 * Turns tasks and their solutions into documents: ordered lists of titles, headings, paragraphs,
 * tables and charts, with the table cells already written as text. Each entry point makes a
 * Builder, appends blocks to it in reading order and ends with Take, which hands the document
 * over. For a worked solution, ForEachSectionOf passes section tags one by one, and the tag's type
 * picks the Write overload that fills the section under its heading. The answer sheet reuses some
 * of the same helpers, so both show a result in the same form. The task sheet differs: it copies
 * the task's cells as they were typed and counts its question numbers itself.
 */
#include "report_document.h"
#include "words.h"

#include "core_words.h"
#include "explanations.h"
#include "number_texts.h"
#include "report_sections.h"
#include "report_words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace balance::report {
namespace {

using Matrix = std::vector<std::vector<double>>;

// Numbers written one way throughout a document.
class Writer {
public:
    explicit Writer(const NumberStyle& style) : style_(style) {}

    // Rounding happens only here, when a number becomes text; the solution's own values stay at
    // full precision for the sentences that compare them.
    std::string operator()(double value) const {
        return RoundForDisplay(value, style_.digits, style_.separator);
    }
    // A value that is absent becomes a dash, so a table cell is still filled and the columns after
    // it keep their places.
    std::string operator()(const std::optional<double>& value) const {
        return value ? (*this)(*value) : "—";
    }
    char32_t separator() const { return style_.separator; }
    int digits() const { return style_.digits; }

private:
    NumberStyle style_;
};

// A row heading of a table: the name, or the sector's number where it has none.
std::string RowName(const std::vector<std::string>& names, std::size_t i) {
    // The index counts from 0 and the printed number from 1: an unnamed sector at index 2 reads
    // "3". The index is not checked, so a matrix must not have more rows than there are names.
    return names[i].empty() ? std::to_string(i + 1) : names[i];
}

// Collects the blocks of one document and keeps its running numbers for sections and charts. The
// sector names are held by reference, so the vector given to the constructor must outlive the
// Builder; a temporary would leave it dangling.
class Builder {
public:
    Builder(const std::vector<std::string>& names, const NumberStyle& style)
        : names_(names), style_(style), number_(style) {}

    void Title(std::string_view text) { Add(Block::Kind::Title, std::string(text)); }
    void Heading(std::string_view title) {
        // The counter goes up before it is used, so the first heading is "1." and the numbers
        // follow the order of the calls. A section that is left out leaves no gap.
        Add(Block::Kind::Heading, SectionHeading(++section_, title));
    }
    void Paragraph(std::string_view text) { Add(Block::Kind::Paragraph, std::string(text)); }

    // A square matrix with the sector names along both edges.
    void SquareMatrix(const Matrix& m) {
        // The first header cell stands over the column of names, so a matrix of n sectors gives n
        // + 1 header cells and n + 1 cells in a row.
        Table table{{std::string(words::kSectorHeading)}, {}};
        for (std::size_t j = 0; j < m.size(); ++j) {
            table.header.push_back(RowName(names_, j));
        }
        for (std::size_t i = 0; i < m.size(); ++i) {
            std::vector<std::string> row{RowName(names_, i)};
            for (const double value : m[i]) {
                row.push_back(number_(value));
            }
            table.rows.push_back(std::move(row));
        }
        AddTable(std::move(table));
    }

    // Columns of per-sector values, one row per sector.
    void SectorColumns(std::initializer_list<std::string_view> header,
                       const std::vector<std::vector<std::optional<double>>>& columns) {
        // The header texts and the columns are matched by position alone, so callers must list
        // both in the same order.
        Table table{{std::string(words::kSectorHeading)}, {}};
        table.header.insert(table.header.end(), header.begin(), header.end());
        for (std::size_t i = 0; i < names_.size(); ++i) {
            std::vector<std::string> row{RowName(names_, i)};
            for (const auto& column : columns) {
                // Each column must hold a value for every sector, since the index is not checked.
                // A figure that does not exist is passed as an empty optional, not as a shorter
                // column.
                row.push_back(number_(column[i]));
            }
            table.rows.push_back(std::move(row));
        }
        AddTable(std::move(table));
    }

    void AddChart(StackedChart chart) {
        Block block;
        block.kind = Block::Kind::Chart;
        // A chart's text is a name counted within the document, "chart-1", "chart-2". The count
        // starts again with each Builder, so two documents may both have a "chart-1".
        block.text = "chart-" + std::to_string(++charts_);
        block.chart = std::move(chart);
        document_.blocks.push_back(std::move(block));
    }

    void AddTable(Table table) {
        Block block;
        block.kind = Block::Kind::Table;
        block.table = std::move(table);
        document_.blocks.push_back(std::move(block));
    }

    const Writer& number() const { return number_; }
    const NumberStyle& style() const { return style_; }
    const std::vector<std::string>& names() const { return names_; }
    // Moves the document out, so it must be the last use of the Builder; blocks added afterwards
    // would not reach the caller.
    Document Take() { return std::move(document_); }

private:
    void Add(Block::Kind kind, std::string text) {
        Block block;
        block.kind = kind;
        block.text = std::move(text);
        document_.blocks.push_back(std::move(block));
    }

    const std::vector<std::string>& names_;
    NumberStyle style_;
    Writer number_;
    Document document_;
    int section_ = 0;
    int charts_ = 0;
};

std::vector<std::optional<double>> Column(const std::vector<double>& values) {
    // Wraps each number in a filled optional, so plain results can stand beside columns with gaps
    // in SectorColumns. Nothing turns into a dash here.
    return {values.begin(), values.end()};
}

// The views of the sections (report_sections.h), each after its heading.

void Write(section::Data, Builder& b, const WorkedTask& worked) {
    const Matrix& a = worked.solution.a;
    const std::vector<double>& y = worked.solution.y;
    b.Paragraph(words::kDataMeaning);
    Table table{{std::string(words::kSectorHeading)}, {}};
    for (std::size_t j = 0; j < a.size(); ++j) {
        table.header.push_back(RowName(b.names(), j));
    }
    // The final product is the last column, after the n coefficients; the rows below add y[i] last
    // to match.
    table.header.emplace_back(words::kFinalProductPart);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::vector<std::string> row{RowName(b.names(), i)};
        for (const double value : a[i]) {
            row.push_back(b.number()(value));
        }
        row.push_back(b.number()(y[i]));
        table.rows.push_back(std::move(row));
    }
    b.AddTable(std::move(table));
}

void DeterminantParagraph(Builder& b, const JordanSolution& jordan) {
    std::string product;
    // ResultSign is given the determinant and every pivot unrounded, together with the digits
    // shown, so it can choose the sign between the product and the result from all the figures
    // printed in the line.
    std::vector<double> figures{jordan.determinant};
    for (const JordanStepRecord& step : jordan.steps) {
        // The dot goes before each factor but the first: pivots 0.8 and 0.7 are written "0.8 ·
        // 0.7", followed by the determinant 0.56.
        product += (product.empty() ? "" : " · ") + b.number()(step.pivot);
        figures.push_back(step.pivot);
    }
    b.Paragraph(Fill(words::kDeterminantProduct, {product, ResultSign(figures, b.number().digits()),
                                                  b.number()(jordan.determinant)}));
}

void Write(section::UnitMinusA, Builder& b, const WorkedTask& worked) {
    b.SquareMatrix(worked.solution.jordan.unitMinusA);
}

void Write(section::Jordan, Builder& b, const WorkedTask& worked) {
    const JordanSolution& jordan = worked.solution.jordan;
    b.Paragraph(JordanStepRule());
    // Step k takes its pivot in sector k, so one index serves for the step, the sector's name and
    // the pivot. Only the printed step number is raised by one.
    for (std::size_t k = 0; k < jordan.steps.size(); ++k) {
        b.Paragraph(Fill(words::kJordanStep, {std::to_string(k + 1), SectorInSentence(b.names(), k),
                                              b.number()(jordan.steps[k].pivot)}));
        b.SquareMatrix(jordan.steps[k].matrix);
    }
}

void Write(section::Determinant, Builder& b, const WorkedTask& worked) {
    DeterminantParagraph(b, worked.solution.jordan);
}

void Write(section::FullCosts, Builder& b, const WorkedTask& worked) {
    b.SquareMatrix(worked.solution.jordan.s);
    b.Paragraph(InverseCheckSentence(worked.solution, b.number().digits(), b.number().separator()));
}

void Write(section::Cofactors, Builder& b, const WorkedTask& worked) {
    const BalanceSolution& solution = worked.solution;
    const CofactorSolution& road = solution.cofactors;
    b.Paragraph(Fill(words::kMinorsLead, {b.number()(road.determinant)}));
    b.SquareMatrix(road.minors);
    b.Paragraph(words::kCofactorsLead);
    b.SquareMatrix(road.cofactors);
    // Without an S from the cofactors, the formula and its matrix are left out, but the check
    // sentence is still written, so the section closes with it on either path.
    if (road.s.empty()) {
        b.Paragraph(CofactorCheckSentence(solution, b.number().separator()));
        return;
    }
    b.Paragraph("S = Cᵀ / det(E − A):");
    b.SquareMatrix(road.s);
    b.Paragraph(CofactorCheckSentence(solution, b.number().separator()));
}

void Write(section::GrossOutput, Builder& b, const WorkedTask& worked) {
    b.SectorColumns({words::kFinalProductPart, words::kGrossOutputColumn},
                    {Column(worked.solution.y), Column(worked.solution.jordan.x)});
    b.Paragraph(ResidualSentence(worked.solution, b.number().digits(), b.number().separator()));
}

// The flows with Z and the totals, without the charts.
void SchemeTable(Builder& b, const BalanceSolution& solution) {
    const BalanceScheme& scheme = solution.scheme;
    // The number of sectors comes from the flows; the names, y and the row totals are indexed up
    // to it and must be at least as long.
    const std::size_t n = scheme.flows.size();
    b.Paragraph(words::kSchemeMeaning);
    Table table{{std::string(words::kSchemeCorner)}, {}};
    for (std::size_t j = 0; j < n; ++j) {
        table.header.push_back(RowName(b.names(), j));
    }
    table.header.emplace_back(words::kFinalProductPart);
    table.header.emplace_back(words::kGrossOutputColumn);
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<std::string> row{RowName(b.names(), i)};
        for (const double flow : scheme.flows[i]) {
            row.push_back(b.number()(flow));
        }
        row.push_back(b.number()(solution.y[i]));
        row.push_back(b.number()(scheme.rowTotals[i]));
        table.rows.push_back(std::move(row));
    }
    // Adds a row below the sectors. `last` and `total` fill the cells under the final product and
    // the gross output, so the row has n + 3 cells like those above: the heading, n values and
    // these two.
    const auto totalsRow = [&](std::string_view heading, const std::vector<double>& values,
                               std::string last, std::string total) {
        std::vector<std::string> row{std::string(heading)};
        for (const double value : values) {
            row.push_back(b.number()(value));
        }
        row.push_back(std::move(last));
        row.push_back(std::move(total));
        table.rows.push_back(std::move(row));
    };
    // Empty texts leave blank cells where a row has no figure to show; a dash would read as a
    // missing value. Only the gross output row fills its corner, with the grand total.
    totalsRow(words::kIntermediateConsumption, scheme.intermediateConsumption, "", "");
    totalsRow(words::kNetProductPart, scheme.conditionallyNetProduct, "", "");
    totalsRow(words::kGrossOutputColumn, solution.jordan.x, "",
              b.number()(scheme.totalGrossOutput));
    b.AddTable(std::move(table));
    b.Paragraph(Fill(words::kSchemeTotals,
                     {b.number()(scheme.totalGrossOutput), b.number()(scheme.totalFinalProduct),
                      b.number()(scheme.totalConditionallyNetProduct),
                      TotalsCheckSentence(solution, b.number().digits(), b.number().separator())}));
}

void Write(section::Scheme, Builder& b, const WorkedTask& worked) {
    const NumberStyle& style = b.style();
    // The table is a function apart from the charts because the answer sheet shows it without
    // them.
    SchemeTable(b, worked.solution);
    b.AddChart(CostStructureChart(b.names(), worked.solution, style.digits, style.separator));
    b.AddChart(SalesStructureChart(b.names(), worked.solution, style.digits, style.separator));
}

void Write(section::Productivity, Builder& b, const WorkedTask& worked) {
    const BalanceSolution& solution = worked.solution;
    b.Paragraph(VerdictSentence(solution, b.names(), b.number().separator()) + ".");
    const ProductivityCriteria& criteria = solution.criteria;
    const char32_t separator = b.number().separator();
    // The sentences are made before the loop starts and live until it ends, so the reference to
    // each is valid. Their order in the braces is the order of the paragraphs.
    for (const std::string& sentence :
         {SumsSentence(criteria, separator), LeadingMinorsSentence(criteria, separator),
          FullCostsSignSentence(criteria), FrobeniusSentence(criteria, separator)}) {
        b.Paragraph(sentence);
    }
    // Starts as one empty optional for each sector. If no Frobenius vector was found, the column
    // keeps its full length and shows dashes; an empty vector would be read past its end by
    // SectorColumns.
    std::vector<std::optional<double>> frobeniusVector(solution.a.size());
    if (criteria.frobenius) {
        frobeniusVector = Column(criteria.frobenius->vector);
    }
    b.SectorColumns({words::kColumnSum, words::kRowSum, words::kFrobeniusVectorColumn},
                    {Column(criteria.columnSums), Column(criteria.rowSums), frobeniusVector});
}

void Write(section::Multipliers, Builder& b, const WorkedTask& worked) {
    b.Paragraph(words::kMultiplierMeaning);
    b.SectorColumns({words::kMultiplier}, {Column(worked.solution.costs.multipliers)});
}

void Write(section::IndirectCosts, Builder& b, const WorkedTask& worked) {
    b.SquareMatrix(worked.solution.costs.indirectCosts);
    b.Paragraph(SeriesSentence(worked.solution, b.number().separator()));
}

void Write(section::Prices, Builder& b, const WorkedTask& worked) {
    // The flag tells whether the value added was given or comes from the task itself, and only the
    // lead sentence depends on it; the table is the same for both.
    b.Paragraph(worked.valueAddedGiven ? words::kValueAddedGiven : words::kValueAddedOfTheTask);
    b.SectorColumns({words::kValueAddedColumn, words::kPriceColumn, words::kPriceChangeColumn},
                    {Column(worked.prices.valueAdded), Column(worked.prices.prices),
                     Column(worked.prices.changePercent)});
}

void Write(section::Scenario, Builder& b, const WorkedTask& worked) {
    // The scenario is dereferenced without a test, so this view may be written only for a task
    // that has one. AnswerSheet asks section::Scenario::Present first for that reason.
    const Scenario& s = *worked.scenario;
    // The percentages go in without Column because they are already optional: a sector without one
    // gets a dash in the last column.
    b.SectorColumns(
        {"Y′", "X′ = SY′", "ΔX = X′ − X", "ΔX, %"},
        {Column(s.finalProduct), Column(s.grossOutput), Column(s.change), s.changePercent});
}

void Write(section::CoefficientChange, Builder& b, const WorkedTask& worked) {
    // As with the scenario, the changed coefficients must be present before this view is called.
    const ChangedCoefficients& changed = *worked.coefficientChange;
    b.Paragraph(words::kChangedMatrixLead);
    b.SquareMatrix(changed.a);
    b.SectorColumns({"X′ = (E − A′)⁻¹Y", "ΔX = X′ − X"},
                    {Column(changed.x), Column(changed.change)});
}

void Write(section::Reverse, Builder& b, const WorkedTask& worked) {
    // Both results are dereferenced, so having one of them is not enough for this section.
    b.SectorColumns({words::kReverseGrossOutputColumn, words::kReverseFinalProductColumn},
                    {Column(*worked.reverseGrossOutput), Column(*worked.reverseFinalProduct)});
}

// «Труд»: each sector's direct and full coefficients and its need, then the totals.
void ResourceTable(Builder& b, const ResourceCosts& resource) {
    b.SectorColumns(
        {words::kDirectResourceColumn, words::kFullResourceColumn, words::kResourceNeedColumn},
        {Column(resource.direct), Column(resource.full), Column(resource.needs)});
    // The sentence that names a change is used only where the resource has one; otherwise the
    // total stands alone.
    b.Paragraph(resource.change ? Fill(words::kResourceTotalAndChange,
                                       {b.number()(resource.total), b.number()(resource.change)})
                                : Fill(words::kResourceTotal, {b.number()(resource.total)}));
}

void Write(section::Resources, Builder& b, const WorkedTask& worked) {
    b.Paragraph(words::kResourcesMeaning);
    for (const ResourceCosts& resource : worked.resources) {
        b.Paragraph(Fill(words::kResourceLead, {resource.name}));
        ResourceTable(b, resource);
    }
}

} // namespace

std::string SectionHeading(int number, std::string_view title) {
    return std::to_string(number) + ". " + std::string(title);
}

Document WorkedSolution(const WorkedTask& worked, const NumberStyle& style) {
    Builder b(worked.names, style);
    b.Title(kReportTitle);
    // The opening gives the number of sectors and the number of decimals. The digits are cast to
    // an unsigned count, so they must not be negative.
    b.Paragraph(Fill(words::kSolutionOpening, {std::to_string(worked.names.size()),
                                               Counted(static_cast<std::size_t>(style.digits),
                                                       balance::words::kDecimalsGenitive)}));
    // The lambda is compiled once for each section type, and overload resolution finds the
    // matching Write. A new section without its own Write overload therefore stops the build
    // instead of leaving a heading with nothing under it.
    ForEachSectionOf(worked, [&](auto section) {
        b.Heading(section.kTitle);
        Write(section, b, worked);
    });
    return b.Take();
}

namespace {

// A number of a task's texts, under either separator; 0 for an empty cell.
double ValueOfText(const std::string& text) {
    // The point is tried first and the comma only if that reading fails, so the first separator
    // that gives a number decides the value.
    for (const char32_t separator : {U'.', U','}) {
        if (const std::optional<FloatReading> reading = TryStrToFloat(text, separator)) {
            // A number too large to hold counts as 0, the same as a text that cannot be read, so
            // callers get a finite value to compare and divide.
            return reading->tooLarge ? 0.0 : reading->value;
        }
    }
    return 0.0;
}

// The scenario's question, after the four of every task.
constexpr int kScenarioQuestion = 5;

// The scenario's question: one sector's growth in words, with its percentage
// where that is whole; any other change as the vector ΔY.
std::string ScenarioQuestion(const Task& task, const TaskLine& line) {
    const std::size_t n = task.names.size();
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < n; ++i) {
        // The line must have a value for each sector. A sector whose text reads as 0 counts as
        // unchanged, so "0", "0,0" and an empty cell are alike.
        if (ValueOfText(line.values[i]) != 0.0) {
            changed.push_back(i);
        }
    }
    const std::string number = std::to_string(kScenarioQuestion);
    if (changed.size() == 1) {
        const std::size_t i = changed.front();
        // Row i holds n coefficients and then the final product, which is why index n is the
        // sector's Y.
        const double y = ValueOfText(task.cells[i][n]);
        // A growth of 30 on a final product of 200 gives 15 percent. With a final product of 0 the
        // percentage stays 0, which avoids the division and leads to the plain wording below.
        const double percent = y > 0.0 ? ValueOfText(line.values[i]) / y * 100.0 : 0.0;
        // The tolerance absorbs the binary rounding of the division. So 30 on 200 is whole, 5 on
        // 300 (1.666…) is not, and a decrease fails the first test and is given by its amount
        // alone.
        const bool whole = percent > 0.0 && std::abs(percent - std::round(percent)) < 1e-9;
        const std::string sector =
            task.names[i].empty()
                ? Fill(words::kOfSectorNumbered, {std::to_string(i + 1)})
                : Fill(words::kOfSectorNamed, {std::to_string(i + 1), task.names[i]});
        // The amount is the task's own text, not a number written again, so it reads exactly as it
        // was entered. The percentage is rounded to a whole number only after the test above.
        const std::string growth =
            whole ? Fill(words::kGrowthByPercent,
                         {std::to_string(std::lround(percent)), line.values[i]})
                  : line.values[i];
        return Fill(words::kGrowthQuestion,
                    {number, sector, growth, words::kFindGrossOutputChange});
    }
    // Reached when several sectors change, and also when none does. The whole vector is given,
    // zeros included, because a value is tied to its sector only by its place: "10; 0; 5".
    std::string values;
    for (const std::string& value : line.values) {
        values += (values.empty() ? "" : "; ") + value;
    }
    return Fill(words::kChangeQuestion, {number, values, words::kFindGrossOutputChange});
}

} // namespace

Document TaskSheet(int number, const Task& task, bool frobenius) {
    // A default number style is enough, since the sheet formats no numbers through the Builder:
    // its cells and values are copied as text.
    Builder b(task.names, NumberStyle{});
    b.Title(Fill(words::kVariantTitle, {std::to_string(number)}));
    b.Paragraph(words::kNameAndGroup);
    b.Paragraph(Fill(words::kVariantData, {Counted(static_cast<std::size_t>(task.sectorCount()),
                                                   balance::words::kSectors)}));
    Table table{{std::string(words::kSectorHeading)}, {}};
    table.header.insert(table.header.end(), task.names.begin(), task.names.end());
    table.header.emplace_back(words::kFinalProductPart);
    for (std::size_t i = 0; i < task.names.size(); ++i) {
        std::vector<std::string> row{RowName(task.names, i)};
        // The task's row already ends with the final product, so copying it whole fills the last
        // column too.
        row.insert(row.end(), task.cells[i].begin(), task.cells[i].end());
        table.rows.push_back(std::move(row));
    }
    b.AddTable(std::move(table));
    for (const std::string_view question : {words::kFullCostsQuestion, words::kGrossOutputQuestion,
                                            words::kSchemeQuestion, words::kProductivityQuestion}) {
        b.Paragraph(question);
    }
    // The lines are gone through twice, scenarios here and resources below, so the order of the
    // questions does not depend on how the two kinds are mixed in the task.
    for (const TaskLine& line : task.lines) {
        if (line.kind == TaskLine::Kind::Scenario) {
            b.Paragraph(ScenarioQuestion(task, line));
        }
    }
    // The resources' questions after the four of every task, the scenario's
    // and the Frobenius number's.
    int question =
        kScenarioQuestion +
        static_cast<int>(std::ranges::count(task.lines, TaskLine::Kind::Scenario, &TaskLine::kind));
    // Numbers are taken only by questions that are asked. With one scenario and the Frobenius
    // question, these are 5 and 6 and the first resource is 7; with neither, the first resource is
    // 5.
    if (frobenius) {
        b.Paragraph(Fill(words::kFrobeniusQuestion, {std::to_string(question++)}));
    }
    for (const TaskLine& line : task.lines) {
        if (line.kind == TaskLine::Kind::Resource) {
            std::string direct;
            for (const std::string& value : line.values) {
                // The direct coefficients are joined as typed, in the order of the sectors, so the
                // question shows the same digits as the task.
                direct += (direct.empty() ? "" : "; ") + value;
            }
            b.Paragraph(
                Fill(words::kResourceQuestion, {std::to_string(question++), line.label, direct}));
        }
    }
    return b.Take();
}

Document AnswerSheet(int number, const WorkedTask& worked, const NumberStyle& style,
                     bool frobenius) {
    Builder b(worked.names, style);
    const BalanceSolution& solution = worked.solution;
    b.Title(Fill(words::kAnswersTitle, {std::to_string(number)}));
    b.Heading(section::FullCosts::kTitle);
    b.SquareMatrix(solution.jordan.s);
    // The determinant has no heading of its own on this sheet; it stands under the full costs,
    // below the matrix.
    DeterminantParagraph(b, solution.jordan);
    b.Heading(section::GrossOutput::kTitle);
    b.SectorColumns({words::kGrossOutputColumn}, {Column(solution.jordan.x)});
    b.Heading(section::Scheme::kTitle);
    SchemeTable(b, solution);
    b.Heading(section::Productivity::kTitle);
    b.Paragraph(VerdictSentence(solution, b.names(), b.number().separator()) + ".");
    // The flag adds two sentences to the productivity section and no heading, so it does not move
    // the numbers of the headings after it.
    if (frobenius) {
        b.Paragraph(FrobeniusSentence(solution.criteria, b.number().separator()));
        b.Paragraph(LeadingMinorsSentence(solution.criteria, b.number().separator()));
    }
    if (section::Scenario::Present(worked)) {
        b.Heading(section::Scenario::kTitle);
        // Uses the view of the worked solution, so the scenario's table has the same columns in
        // both documents. The test before it is needed because the view dereferences the scenario.
        Write(section::Scenario{}, b, worked);
    }
    // Each resource under the number of its question on the task sheet.
    for (const ResourceCosts& resource : worked.resources) {
        b.Heading(Fill(words::kResourceHeading, {resource.name}));
        ResourceTable(b, resource);
    }
    return b.Take();
}

Document AnswerKey(const std::vector<WorkedTask>& variants, const NumberStyle& style,
                   bool frobenius) {
    // The key has one row for each variant and no sector headings, so it needs no names. The empty
    // vector must be a named variable, as the Builder keeps a reference to it.
    const std::vector<std::string> noNames;
    Builder b(noNames, style);
    const Writer& number = b.number();
    const auto list = [&](const std::vector<double>& values) {
        std::string text;
        for (const double value : values) {
            text += (text.empty() ? "" : "; ") + number(value);
        }
        return text;
    };
    // Whether an optional column exists is settled over all variants before any row is made. One
    // variant with a scenario gives every row that cell, and the table stays rectangular.
    const bool scenario =
        std::ranges::any_of(variants, [](const WorkedTask& w) { return w.scenario.has_value(); });
    const bool resources =
        std::ranges::any_of(variants, [](const WorkedTask& w) { return !w.resources.empty(); });
    Table table{{std::string(words::kVariantColumn), std::string(words::kGrossOutputBySectors),
                 "det(E − A)"},
                {}};
    // The optional header cells are added in the order scenario, resources, Frobenius number. The
    // rows below test the same flags in the same order; changing one place alone would put figures
    // under the wrong heading.
    if (scenario) {
        table.header.emplace_back(words::kScenarioChangeColumn);
    }
    if (resources) {
        table.header.emplace_back(words::kResourceTotalColumn);
    }
    if (frobenius) {
        table.header.push_back("λ*");
    }
    for (std::size_t k = 0; k < variants.size(); ++k) {
        const BalanceSolution& solution = variants[k].solution;
        // A variant's number is its place in the vector, counted from 1, so the caller's order
        // must be that of the task sheets.
        std::vector<std::string> row{std::to_string(k + 1), list(solution.jordan.x),
                                     number(solution.jordan.determinant)};
        if (scenario) {
            // A variant without a scenario gets a dash, since the column may be there on account
            // of another variant.
            row.push_back(variants[k].scenario ? list(variants[k].scenario->change) : "—");
        }
        if (resources) {
            std::string totals;
            for (const ResourceCosts& resource : variants[k].resources) {
                // Several resources share one cell, each total after its name, as in "A: 12; B:
                // 7". If there are none the text stays empty and becomes a dash below.
                totals +=
                    (totals.empty() ? "" : "; ") + resource.name + ": " + number(resource.total);
            }
            row.push_back(totals.empty() ? "—" : totals);
        }
        if (frobenius) {
            const auto& root = solution.criteria.frobenius;
            // The Frobenius number may not have been found for a variant, and the dash keeps its
            // row as long as the others.
            row.push_back(root ? number(root->number) : "—");
        }
        table.rows.push_back(std::move(row));
    }
    b.Title(kAnswerKeyTitle);
    b.AddTable(std::move(table));
    return b.Take();
}

} // namespace balance::report
