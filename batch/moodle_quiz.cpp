/*
 * Builds a Moodle XML quiz: one category entry, then one cloze question per variant. For each task
 * MoodleQuiz calls VariantText, which solves the task again from its cell text and lays out the
 * questions as HTML. Every number asked becomes an embedded field made by Field, either with the
 * values of typical slips, through QuestionBuilder, or without them, through PlainField. Escaping
 * goes by layers: field texts and question texts each have their own, and Cdata then wraps the
 * finished HTML, so it must come last.
 */
#include "moodle_quiz.h"

#include "batch_words.h"

#include "answer_check.h"
#include "balance_task.h"
#include "number_texts.h"
#include "report_document.h"
#include "resource_costs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace balance::batch {
namespace {

// Half a unit of the last decimal asked: 0.005 for two decimals.
const double kTolerance = 0.5 * std::pow(10.0, -kQuizDecimals);

// A number as Moodle reads it: "." and the shortest digits that give it back.
std::string Number(double value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so the buffer always suffices and the error code of to_chars needs no test. The result does
    // not depend on the locale.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return {digits, end};
}

// A text inside a field: Moodle's own marks behind a backslash.
std::string FieldText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (std::string_view("}#~/\"\\").find(c) != std::string_view::npos) {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// A text of the question outside the fields: HTML, and no brace that could
// open or close a field of its own.
std::string QuestionText(const std::string& text) {
    // Braces are replaced after the HTML escaping: the other way round, the "&" of "&#123;" would
    // itself be escaped and the learner would see the code instead of a brace.
    std::string html;
    for (const char c : report::EscapedHtml(text)) {
        html += c == '{' ? "&#123;" : c == '}' ? "&#125;" : std::string(1, c);
    }
    return html;
}

// One NUMERICAL field: the exact value, then each slip's value where it lies
// outside the tolerance of the exact one and of every alternative before it.
std::string Field(const AnswerWithSlips& answer) {
    // The leading 1 is the field's weight, "=" marks the right answer, the number after the colon
    // is its tolerance, and "#" starts the feedback. With two decimals, an exact 2.5 opens as
    // {1:NUMERICAL:=2.5:0.005#.
    std::string field = "{1:NUMERICAL:=" + Number(answer.exact) + ":" + Number(kTolerance) + "#" +
                        FieldText(words::kQuizRight);
    // Holds the exact value and each slip already written. With a tolerance of 0.005, an exact 2.5
    // and slips 2.503, 2.6 and 2.604, only 2.6 is written: 2.503 would count as right, and 2.604
    // lies within 0.005 of 2.6. The order of the slips therefore decides which sentence is kept.
    std::vector<double> taken{answer.exact};
    for (const SlipAnswer& slip : answer.slips) {
        const bool apart =
            std::isfinite(slip.value) && std::ranges::none_of(taken, [&](double other) {
                return std::abs(slip.value - other) <= kTolerance;
            });
        if (apart) {
            field += "~%0%" + Number(slip.value) + ":" + Number(kTolerance) + "#" +
                     FieldText(slip.sentence);
            taken.push_back(slip.value);
        }
    }
    // The "*" alternative matches whatever is left, so it has to stand last.
    return field + "~*#" + FieldText(words::kQuizWrong) + "}";
}

// For values that come without slips: the field has just the right answer and the catch-all.
std::string PlainField(double exact) { return Field({exact, {}}); }

// Keeps references only, so the solution and the questions must outlive it; VariantText declares
// both before the builder.
class QuestionBuilder {
public:
    QuestionBuilder(const BalanceSolution& solution, const CheckedQuestions& questions)
        : solution_(solution), questions_(questions) {}

    // Indices count from 0, while SectorFields shows them from 1. A single number takes {}, a
    // value per sector {i}, a matrix element {i, j}.
    std::string Of(Quantity quantity, std::vector<int> index) const {
        return Field(AnswerAndSlips(solution_, questions_, quantity, index));
    }

private:
    const BalanceSolution& solution_;
    const CheckedQuestions& questions_;
};

std::string Paragraph(const std::string& html) { return "<p>" + html + "</p>\n"; }

// The variant's data: A and Y with the sectors' names.
std::string DataTable(const Task& task) {
    std::string html = "<table border=\"1\" cellpadding=\"4\"><tr><th>" +
                       std::string(words::kQuizSector) + "</th>";
    for (const std::string& name : task.names) {
        html += "<th>" + QuestionText(name) + "</th>";
    }
    html += "<th>" + std::string(words::kQuizFinalProduct) + "</th></tr>\n";
    for (std::size_t i = 0; i < task.names.size(); ++i) {
        html += "<tr><th>" + QuestionText(task.names[i]) + "</th>";
        // The cells are shown as the task's own text, not reformatted. A row holds the
        // coefficients and then the final product, which fits the header's columns.
        for (const std::string& cell : task.cells[i]) {
            html += "<td>" + QuestionText(cell) + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

// A row of fields, one per sector: "X<sub>1</sub> = {…}   X<sub>2</sub> = {…}", each
// named by its letter and the indices before its sector's number.
std::string SectorFields(const std::string& letter, const std::vector<std::string>& fields,
                         const std::string& before = {}) {
    // With before = "2", two fields of the letter s are labelled s with the subscripts 21 and 22;
    // with it empty, 1 and 2.
    std::string html;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        html += (k == 0 ? "" : "&nbsp;&nbsp; ") + letter + "<sub>" + before +
                std::to_string(k + 1) + "</sub> = " + fields[k];
    }
    return Paragraph(html);
}

std::string VariantText(const Task& task, char32_t decimalSeparator, bool productivity) {
    const int n = task.sectorCount();
    // The separator must be the one the task's cells are written with, since the solution, the
    // questions and the resources are all parsed from its text.
    const BalanceSolution solution = SolveBalanceTask(n, task.cellText(), decimalSeparator);
    const CheckedQuestions questions = QuestionsOf(task.lines, decimalSeparator);
    const QuestionBuilder field(solution, questions);
    std::string html = Paragraph(std::string(words::kQuizData)) + DataTable(task) +
                       Paragraph(Fill(words::kQuizDecimals, {std::to_string(kQuizDecimals)}));
    html += Paragraph(Fill(words::kQuizFullCosts, {field.Of(Quantity::Determinant, {})}));
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> row;
        for (int j = 0; j < n; ++j) {
            row.push_back(field.Of(Quantity::FullCosts, {i, j}));
        }
        html += SectorFields("s", row, std::to_string(i + 1));
    }
    // Both rows are gathered in one pass, but Z is added only after the flows.
    std::vector<std::string> x, z;
    for (int i = 0; i < n; ++i) {
        x.push_back(field.Of(Quantity::GrossOutput, {i}));
        z.push_back(field.Of(Quantity::ConditionallyNetProduct, {i}));
    }
    html += Paragraph(std::string(words::kQuizGrossOutput)) + SectorFields("X", x);
    html += Paragraph(std::string(words::kQuizFlows));
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> row;
        for (int j = 0; j < n; ++j) {
            row.push_back(field.Of(Quantity::Flows, {i, j}));
        }
        html += SectorFields("x", row, std::to_string(i + 1));
    }
    html += SectorFields("Z", z);
    // The optional parts share this counter and raise it only when present, so their numbers have
    // no gaps: with a scenario and productivity the first resource is question 6, with neither it
    // is 4.
    int question = 4;
    if (questions.finalProductChange) {
        std::vector<std::string> dx;
        for (int i = 0; i < n; ++i) {
            dx.push_back(field.Of(Quantity::ScenarioChange, {i}));
        }
        std::string change;
        // Changes of 5, 0 and -2.5 are joined as "5; 0; -2.5", with the point that Number writes
        // whatever the task's separator.
        for (const double d : *questions.finalProductChange) {
            change += (change.empty() ? "" : "; ") + report::EscapedHtml(Number(d));
        }
        html += Paragraph(Fill(words::kQuizScenario, {std::to_string(question++), change})) +
                SectorFields("ΔX", dx);
    }
    if (productivity) {
        std::vector<std::string> minors;
        for (int k = 0; k < n; ++k) {
            minors.push_back(field.Of(Quantity::LeadingMinors, {k}));
        }
        html +=
            Paragraph(Fill(words::kQuizProductivity,
                           {std::to_string(question++), field.Of(Quantity::FrobeniusNumber, {})})) +
            SectorFields("Δ", minors);
    }
    // Each resource is a question of its own, with full costs and needs by sector and then the
    // total. A task without resources adds nothing here.
    for (const ResourceCosts& resource :
         SolveResources(solution, TaskResources(task.lines, decimalSeparator))) {
        std::vector<std::string> full, needs;
        for (int j = 0; j < n; ++j) {
            full.push_back(PlainField(resource.full[std::size_t(j)]));
            needs.push_back(PlainField(resource.needs[std::size_t(j)]));
        }
        html += Paragraph(Fill(words::kQuizResource,
                               {std::to_string(question++), QuestionText(resource.name)})) +
                SectorFields("(rS)", full) + SectorFields("r·X", needs) +
                Paragraph("rX = " + PlainField(resource.total));
    }
    return html;
}

// CDATA that no text can end early: "]]>" is split between two sections.
std::string Cdata(const std::string& text) {
    std::string cdata = "<![CDATA[";
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The first section ends after "]]" and the next begins with ">", so a]]>b reads back
        // unchanged. Near the end of the text compare sees fewer than three characters and finds
        // no match.
        cdata += text.compare(at, 3, "]]>") == 0 ? "]]]]><![CDATA[>" : std::string(1, text[at]);
        if (text.compare(at, 3, "]]>") == 0) {
            // With the loop's own step this passes all three characters of "]]>", which are
            // already written.
            at += 2;
        }
    }
    return cdata + "]]>";
}

} // namespace

std::string MoodleQuiz(const std::vector<Task>& variants, int sectors, std::uint64_t seed,
                       char32_t decimalSeparator, bool productivity) {
    // The category entry comes first because Moodle files the questions that follow it under that
    // category; $course$ stands for the course's own top level.
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                                  "  <question type=\"category\">\n    <category><text>$course$/") +
                      Fill(words::kQuizCategory,
                           {Counted(std::size_t(sectors), words::kSectors), std::to_string(seed)}) +
                      "</text></category>\n  </question>\n";
    for (std::size_t k = 0; k < variants.size(); ++k) {
        // Two digits at least, as in the names of the variants' task files: 7 gives "07", 12 stays
        // "12", and sorting by name keeps the order up to 99.
        const std::string number = (k + 1 < 10 ? "0" : "") + std::to_string(k + 1);
        xml += "  <question type=\"cloze\">\n    <name><text>" +
               Fill(words::kQuizVariant, {number}) +
               "</text></name>\n    <questiontext format=\"html\"><text>" +
               Cdata(VariantText(variants[k], decimalSeparator, productivity)) +
               "</text></questiontext>\n    <generalfeedback format=\"html\"><text></text>"
               "</generalfeedback>\n    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n"
               "  </question>\n";
    }
    return xml + "</quiz>\n";
}

} // namespace balance::batch
