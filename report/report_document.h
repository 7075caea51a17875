#pragma once
// A report as a sequence of blocks: headings, paragraphs and tables of texts,
// with every number already written with the report's decimals. The same
// document becomes plain text, HTML, PDF or a printed page; each document of a
// list starts a page of its own.

#include "balance_charts.h"
#include "report_words.h"
#include "worked_task.h"

#include <string>
#include <string_view>
#include <vector>

namespace balance::report {

// The title of the worked solution, in every view of it.
inline const std::string kReportTitle{words::kReportTitle};
// The title of the teacher's key to a set of variants.
inline const std::string kAnswerKeyTitle{words::kAnswerKeyTitle};

struct Table {
    std::vector<std::string> header;            // the column headings
    std::vector<std::vector<std::string>> rows; // rows[r][0] is the row's heading
};

struct Block {
    enum class Kind { Title, Heading, Paragraph, Table, Chart };
    Kind kind = Kind::Paragraph;
    std::string text;   // Title, Heading, Paragraph; a Chart's id, unique in its document
    Table table;        // Table
    StackedChart chart; // Chart: drawn in HTML and on paper, left out of plain text
};

// The width of a chart on an HTML page and on paper, in pixels at 96 dpi.
inline constexpr double kChartWidth = 680;

struct Document {
    std::vector<Block> blocks;
};

// A section's heading as every view writes it: "k. " + title, k counting the
// sections from 1 (report_sections.h has the sections).
std::string SectionHeading(int number, std::string_view title);

// How numbers are written: `digits` decimals (0 to 15) under the separator.
struct NumberStyle {
    int digits = 3;
    char32_t separator = U',';
};

// The whole worked solution, in the order a course task asks for it.
Document WorkedSolution(const WorkedTask& worked, const NumberStyle& style);

// A task to hand out: its data and the questions, headed by the variant's number;
// with `frobenius` also the question of the Frobenius number.
Document TaskSheet(int number, const Task& task, bool frobenius = false);
// The answers of one variant: X, S, the balance scheme with Z and the totals;
// with `frobenius` also λ* and the leading minors of E − A.
Document AnswerSheet(int number, const WorkedTask& worked, const NumberStyle& style,
                     bool frobenius = false);
// A teacher's key to variants 1, 2, … on one sheet: a table row per variant
// with X and det(E − A), and, where the variants ask them, ΔX of the scenario,
// the resources' totals rX and, with `frobenius`, λ*. A list of values goes
// into one cell, its values apart by "; ".
Document AnswerKey(const std::vector<WorkedTask>& variants, const NumberStyle& style,
                   bool frobenius = false);

// Plain text: underlined headings, tables in aligned columns.
std::string ToText(const std::vector<Document>& documents);
// One self-contained HTML page (styles inside, nothing fetched); each
// document after the first starts on a new printed page.
std::string ToHtml(const std::vector<Document>& documents, const std::string& title);
// A text with "&", "<", ">" and '"' written as HTML (and SVG) entities.
std::string EscapedHtml(const std::string& text);
// The HTML of one block alone, as the HTML page holds it.
std::string BlockHtml(const Block& block);
// The HTML of a table's heading row and of its rows r0 to r1 - 1.
std::string TableRowsHtml(const Table& table, std::size_t r0, std::size_t r1);

} // namespace balance::report
