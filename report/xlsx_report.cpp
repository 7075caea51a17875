/*
 * Writes the worked solution as a workbook of one sheet built on formulas, so that its tables
 * follow a change to the input cells. WriteXlsx makes the book in a temporary folder, WriteSheet
 * walks the sections, and for each one overload resolution picks the Write that lays out its
 * table. They share a row counter, which each moves past what it wrote, and Places, where a
 * section records its cells for the formulas of later ones. A section must therefore run after
 * those whose places it reads. Sheet wraps the library calls and stores the solver's figure with
 * each formula.
 */
#include "xlsx_report.h"

#include "balance_charts.h"
#include "explanations.h"
#include "report_document.h"
#include "report_sections.h"
#include "report_words.h"
#include "save_file.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

namespace balance::report {
namespace {

using Matrix = std::vector<std::vector<double>>;

// "B5", "B5:D7": the spreadsheet's names of cells.
std::string CellName(int row, int col) {
    char name[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(name, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col));
    return name;
}

std::string RangeName(int row0, int col0, int row1, int col1) {
    return CellName(row0, col0) + ":" + CellName(row1, col1);
}

// A block of n rows (and up to n columns) on the sheet: its top row and left column.
struct Place {
    // Column 1 by default, as column A holds the sector names. A Place never filled in would point
    // formulas at B1.
    int row = 0;
    int col = 1;
    std::string cell(std::size_t i, std::size_t j) const {
        return CellName(row + static_cast<int>(i), col + static_cast<int>(j));
    }
    // With the place at B5, column(1, 3) is C5:C7 and square(2) is B5:C6. Both need n of at least
    // 1, or the range would end before it begins.
    std::string column(std::size_t j, std::size_t n) const {
        return RangeName(row, col + static_cast<int>(j), row + static_cast<int>(n) - 1,
                         col + static_cast<int>(j));
    }
    std::string square(std::size_t n) const {
        return RangeName(row, col, row + static_cast<int>(n) - 1, col + static_cast<int>(n) - 1);
    }
};

// One worksheet with its formats and heading count, addressed by zero-based rows and columns. The
// workbook owns the sheet, formats and charts, so a Sheet frees nothing and must not be used once
// the book is closed.
class Sheet {
public:
    Sheet(lxw_workbook* book, const std::vector<std::string>& names, int digits)
        : book_(book), sheet_(workbook_add_worksheet(book, kSheetName)), names_(names) {
        heading_ = workbook_add_format(book);
        format_set_bold(heading_);
        header_ = workbook_add_format(book);
        format_set_bold(header_);
        format_set_bg_color(header_, 0xEEEEFF);
        format_set_text_wrap(header_);
        number_ = workbook_add_format(book);
        // Three digits give 0.000 and none gives 0. The format changes only what is shown; the
        // cell keeps the full value for the formulas that read it.
        format_set_num_format(
            number_, digits > 0 ? ("0." + std::string(std::size_t(digits), '0')).c_str() : "0");
        input_ = workbook_add_format(book);
        format_set_num_format(input_, "General");
        format_set_bg_color(input_, 0xFFFFCC);
        Check(worksheet_set_column(sheet_, 0, 0, 30, nullptr), 0, 0);
        Check(worksheet_set_column(sheet_, 1, 12, ColumnWidth(names), nullptr), 0, 1);
    }

    // Columns wide enough for the longest word of a sector name in the bold
    // headings, which wrap only between words.
    static double ColumnWidth(const std::vector<std::string>& names) {
        // A longest word of 20 characters gives 1.2 · 20 + 2 = 26; one of 10 gives 14 and is
        // raised to 15. The upper bound of 80 keeps one long word from stretching the columns
        // without limit.
        double longest = 0;
        for (const std::string& name : names) {
            for (const QString& word : QString::fromStdString(name).split(u' ')) {
                longest = std::max(longest, double(word.size()));
            }
        }
        return std::clamp(1.2 * longest + 2, 15.0, 80.0);
    }

    std::size_t n() const { return names_.size(); }

    void Text(int row, int col, std::string_view text, lxw_format* format = nullptr) {
        Check(worksheet_write_string(sheet_, Row(row), Col(col), std::string(text).c_str(), format),
              row, col);
    }
    // The section's heading as the document numbers it.
    void Heading(int row, std::string_view title) {
        Text(row, 0, SectionHeading(++sections_, title), heading_);
    }

    // A header row of `columns` and the sector names down column A, then a
    // blank row; returns the place of the first value.
    Place Table(int& row, const std::vector<std::string>& columns) {
        // With three sectors and row 5, the header stands in row 5, the names in rows 6 to 8 and
        // the values from (6, 1); row 9 stays blank and row becomes 10. Several sections write a
        // note or a total into that blank row through row − 1, so they depend on the step of n +
        // 2.
        Text(row, 0, words::kSectorHeading, header_);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            Text(row, static_cast<int>(c) + 1, columns[c], header_);
        }
        for (std::size_t i = 0; i < n(); ++i) {
            Text(row + 1 + static_cast<int>(i), 0, names_[i]);
        }
        const Place place{row + 1, 1};
        row += 2 + static_cast<int>(n());
        return place;
    }
    Place SquareTable(int& row) { return Table(row, names_); }
    // The same under a heading of its own within a section.
    Place Block(int& row, std::string_view heading, const std::vector<std::string>& columns) {
        Text(row++, 0, heading, heading_);
        return Table(row, columns);
    }
    Place SquareBlock(int& row, std::string_view heading) { return Block(row, heading, names_); }

    // Figures the sheet does not compute, in the number style.
    void Values(const Place& at, const Matrix& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            for (std::size_t j = 0; j < values[i].size(); ++j) {
                worksheet_write_number(sheet_, Row(at.row + int(i)), Col(at.col + int(j)),
                                       values[i][j], number_);
            }
        }
    }

    void Value(int row, int col, double value) {
        Check(worksheet_write_number(sheet_, Row(row), Col(col), value, input_), row, col);
    }
    // The library does not evaluate formulas, so the solver's figure goes in as the result a
    // viewer shows until it recalculates. The two must agree, or the number changes when the book
    // is recalculated.
    void Formula(int row, int col, const std::string& formula, double cached) {
        Check(worksheet_write_formula_num(sheet_, Row(row), Col(col), formula.c_str(), number_,
                                          cached),
              row, col);
    }
    void FormulaText(int row, int col, const std::string& formula, const std::string& cached) {
        Check(worksheet_write_formula_str(sheet_, Row(row), Col(col), formula.c_str(), number_,
                                          cached.c_str()),
              row, col);
    }
    // An array formula over rows x cols cells from `at`, each cell with its cached value.
    void ArrayFormula(const Place& at, const std::string& formula, const Matrix& cached) {
        // The size of the area comes from cached, which must be a full rectangle with at least one
        // row, as its first row is read without a test.
        const int rows = static_cast<int>(cached.size());
        const int cols = static_cast<int>(cached[0].size());
        Check(worksheet_write_array_formula_num(
                  sheet_, Row(at.row), Col(at.col), Row(at.row + rows - 1), Col(at.col + cols - 1),
                  ("{=" + formula + "}").c_str(), number_, cached[0][0]),
              at.row, at.col);
        // The library keeps one result, for the top left cell, and fills the rest of the area with
        // zeros. Writing the solver's numbers after the formula replaces them; in the other order
        // the zeros would win. For a 3 × 3 inverse that is one formula and eight numbers.
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) {
                if (i > 0 || j > 0) {
                    Check(worksheet_write_number(sheet_, Row(at.row + i), Col(at.col + j),
                                                 cached[std::size_t(i)][std::size_t(j)], number_),
                          at.row + i, at.col + j);
                }
            }
        }
    }

    // A range of cells: rows row0..row1 and columns col0..col1.
    struct Range {
        int row0, col0, row1, col1;
    };

    // A native stacked bar chart of `chart`'s parts, part k's values in
    // series(k) and the bars named by `categories`, placed with its top left
    // corner at (row, col). It refers to the cells, so it follows their formulas.
    void Chart(const StackedChart& chart, const std::function<Range(std::size_t)>& series,
               const Range& categories, int row, int col) {
        lxw_chart* bars = workbook_add_chart(book_, LXW_CHART_BAR_STACKED);
        chart_title_set_name(bars, chart.title.c_str());
        for (std::size_t k = 0; k < chart.parts.size(); ++k) {
            // The series is added bare and its ranges are set by row and column. They name the
            // sheet through kSheetName, the name it was created under; another name would leave
            // the chart without data.
            lxw_chart_series* values = chart_add_series(bars, nullptr, nullptr);
            const Range r = series(k);
            chart_series_set_values(values, kSheetName, Row(r.row0), Col(r.col0), Row(r.row1),
                                    Col(r.col1));
            chart_series_set_categories(values, kSheetName, Row(categories.row0),
                                        Col(categories.col0), Row(categories.row1),
                                        Col(categories.col1));
            chart_series_set_name(values, chart.parts[k].name.c_str());
            lxw_chart_pattern pattern{0x333333, chart.parts[k].colour,
                                      Pattern(chart.parts[k].hatch)};
            chart_series_set_pattern(values, &pattern);
        }
        // A bar chart's X axis runs along the bars; its Y axis names them, first at the top.
        chart_axis_set_name(chart_axis_get(bars, LXW_CHART_AXIS_TYPE_X), chart.valueName.c_str());
        chart_axis_set_reverse(chart_axis_get(bars, LXW_CHART_AXIS_TYPE_Y));
        chart_legend_set_position(bars, LXW_CHART_LEGEND_BOTTOM);
        lxw_chart_options place{};
        place.x_scale = 1.5;
        place.y_scale = 1.2;
        Check(worksheet_insert_chart_opt(sheet_, Row(row), Col(col), bars, &place), row, col);
    }

private:
    // The catalogue's sentence is a literal, so its characters end in a NUL.
    static constexpr const char* kSheetName = words::kSolutionSheet.data();
    // A cell that libxlsxwriter refuses stops the workbook: a sheet without
    // it would pass for the whole report.
    static void Check(lxw_error error, int row, int col) {
        if (error == LXW_NO_ERROR)
            return;
        throw ReportError(Fill(words::kCellRefused,
                               {CellName(row, col), error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED
                                                        ? words::kCellTextTooLong
                                                        : lxw_strerror(error)}));
    }
    static lxw_row_t Row(int row) { return static_cast<lxw_row_t>(row); }
    static lxw_col_t Col(int col) { return static_cast<lxw_col_t>(col); }

    static uint8_t Pattern(Hatch hatch) {
        switch (hatch) {
        case Hatch::Forward:
            return LXW_CHART_PATTERN_LIGHT_UPWARD_DIAGONAL;
        case Hatch::Backward:
            return LXW_CHART_PATTERN_LIGHT_DOWNWARD_DIAGONAL;
        case Hatch::Cross:
            return LXW_CHART_PATTERN_SMALL_CHECK;
        case Hatch::Horizontal:
            return LXW_CHART_PATTERN_LIGHT_HORIZONTAL;
        case Hatch::Vertical:
            return LXW_CHART_PATTERN_LIGHT_VERTICAL;
        case Hatch::Dots:
            break;
        }
        return LXW_CHART_PATTERN_PERCENT_20;
    }

    lxw_workbook* book_;
    lxw_worksheet* sheet_;
    // Held by reference: the names must outlive the Sheet. Their count is n, the number of sectors
    // that sizes the tables.
    const std::vector<std::string>& names_;
    lxw_format* heading_;
    lxw_format* header_;
    lxw_format* number_;
    lxw_format* input_;
    int sections_ = 0;
};

Matrix AsColumn(const std::vector<double>& values) {
    Matrix column;
    for (const double value : values) {
        column.push_back({value});
    }
    return column;
}

std::string Kronecker(std::size_t i, std::size_t j) { return i == j ? "1" : "0"; }

// The catalogue's column headings as a table's.
std::vector<std::string> Texts(std::initializer_list<std::string_view> texts) {
    return {texts.begin(), texts.end()};
}

// The cells of the results later sections refer to.
struct Places {
    // Each is the top left value cell of its block; y and x are one column wide. The section that
    // writes the block sets its place.
    Place a, y, e, s, x;
    std::optional<Place> newFinalProduct; // Y′ of the scenario, when it has one
};

// The views of the sections (report_sections.h), each below its heading.

void Write(section::Data, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const BalanceSolution& s = worked.solution;
    const std::size_t n = sheet.n();
    std::vector<std::string> columns = worked.names;
    columns.emplace_back(words::kFinalProductPart);
    // A and Y share one table, Y in the column after the last sector: for three sectors A fills B
    // to D and Y column E. All of them are input cells, the root of the formulas in later
    // sections.
    at.a = sheet.Table(row, columns);
    at.y = {at.a.row, at.a.col + static_cast<int>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            sheet.Value(at.a.row + int(i), at.a.col + int(j), s.a[i][j]);
        }
        sheet.Value(at.y.row + int(i), at.y.col, s.y[i]);
    }
}

// The minors and cofactors of E − A, from its determinant and S: the adjugate
// Cᵀ is det(E − A) · S, so C_ij = det(E − A) · s_ji follows a changed A.
void Write(section::Cofactors, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const CofactorSolution& road = worked.solution.cofactors;
    const std::size_t n = sheet.n();
    const Place minors = sheet.SquareTable(row);
    sheet.Text(minors.row - 1, 0, words::kMinorsRow);
    const Place cofactors = sheet.SquareBlock(row, words::kCofactorsMeaning);
    const std::string det = "MDETERM(" + at.e.square(n) + ")";
    // Worked for E − A = (0.8, −0.3; −0.1, 0.6): det is 0.45 and s_21 is 0.1/0.45, so C_12 = 0.1.
    // The minor M_12 differs by the sign of (−1)^(i+j), here minus, and is −0.1. Hence S is read
    // at (j, i), and the minors, though above, are formulas on the cofactors below.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const std::string sign = (i + j) % 2 == 0 ? "" : "-";
            sheet.Formula(cofactors.row + int(i), cofactors.col + int(j),
                          "=" + det + "*" + at.s.cell(j, i), road.cofactors[i][j]);
            sheet.Formula(minors.row + int(i), minors.col + int(j),
                          "=" + sign + cofactors.cell(i, j), road.minors[i][j]);
        }
    }
}

void Write(section::UnitMinusA, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const JordanSolution& jordan = worked.solution.jordan;
    const std::size_t n = sheet.n();
    at.e = sheet.SquareTable(row);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // Gives =1-B5 on the diagonal and =0-C5 beside it for an A at B5. The place is kept
            // because the inverse, the determinant and the Jordan steps start from it.
            sheet.Formula(at.e.row + int(i), at.e.col + int(j),
                          "=" + Kronecker(i, j) + "-" + at.a.cell(i, j), jordan.unitMinusA[i][j]);
        }
    }
}

// The Jordan steps as the numbers they are.
void Write(section::Jordan, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const JordanSolution& jordan = worked.solution.jordan;
    const std::size_t n = sheet.n();
    // Each step from the one before, on its diagonal pivot m_kk, as the solver
    // takes it.
    Place before = at.e;
    // The table of step k is computed by formulas from the one before, whose place is carried in
    // before; the first takes E − A. After n steps the table holds S.
    for (std::size_t k = 0; k < n; ++k) {
        const Place step = sheet.SquareBlock(row, Fill(words::kStep, {std::to_string(k + 1)}));
        const std::string pivot = before.cell(k, k);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                // For (0.8, −0.3; −0.1, 0.6) the first pivot 0.8 becomes 1/0.8 = 1.25, its row
                // −(−0.3)/0.8 = 0.375, its column −0.1/0.8 = −0.125, and the last cell 0.6 −
                // (−0.3)(−0.1)/0.8 = 0.5625, the next pivot. The row changes sign and the column
                // does not. An A changed so that a pivot is zero shows a division error from there
                // on.
                const std::string formula = i == k && j == k ? "=1/" + pivot
                                            : i == k ? "=-" + before.cell(k, j) + "/" + pivot
                                            : j == k ? "=" + before.cell(i, k) + "/" + pivot
                                                     : "=" + before.cell(i, j) + "-" +
                                                           before.cell(k, j) + "*" +
                                                           before.cell(i, k) + "/" + pivot;
                sheet.Formula(step.row + int(i), step.col + int(j), formula,
                              jordan.steps[k].matrix[i][j]);
            }
        }
        before = step;
    }
}

void Write(section::Determinant, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    sheet.Text(row, 0, "det(E − A)");
    sheet.Formula(row, 1, "=MDETERM(" + at.e.square(sheet.n()) + ")",
                  worked.solution.jordan.determinant);
    row += 2;
}

void Write(section::FullCosts, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    // The place is set first, since ArrayFormula writes into it. The whole inverse is one array
    // formula over n × n cells.
    at.s = sheet.SquareTable(row);
    sheet.ArrayFormula(at.s, "MINVERSE(" + at.e.square(sheet.n()) + ")", worked.solution.jordan.s);
}

void Write(section::GrossOutput, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const std::size_t n = sheet.n();
    at.x = sheet.Table(row, {std::string(words::kGrossOutputColumn)});
    sheet.ArrayFormula(at.x, "MMULT(" + at.s.square(n) + "," + at.y.column(0, n) + ")",
                       AsColumn(worked.solution.jordan.x));
}

void Write(section::Scheme, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const BalanceSolution& s = worked.solution;
    const std::size_t n = sheet.n();
    std::vector<std::string> columns = worked.names;
    columns.emplace_back(words::kFinalProductPart);
    columns.emplace_back(words::kGrossOutputColumn);
    const Place flows = sheet.Table(row, columns);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // The flow is a_ij times the output of the buying sector j, not of row i: a_12 = 0.2
            // with X_2 = 50 gives 10.
            sheet.Formula(flows.row + int(i), flows.col + int(j),
                          "=" + at.a.cell(i, j) + "*" + at.x.cell(j, 0), s.scheme.flows[i][j]);
        }
        sheet.Formula(flows.row + int(i), flows.col + int(n), "=" + at.y.cell(i, 0), s.y[i]);
        // Adds the flows and Y of the row rather than copying X, so the column tests the balance:
        // it equals X when X = AX + Y holds.
        sheet.Formula(flows.row + int(i), flows.col + int(n) + 1,
                      "=SUM(" + CellName(flows.row + int(i), flows.col) + ":" +
                          CellName(flows.row + int(i), flows.col + int(n)) + ")",
                      s.scheme.rowTotals[i]);
    }
    // Intermediate consumption takes the blank row that Table left, and the net product the row
    // after it. For three sectors with values from row 10 these are rows 13 and 14, and the totals
    // begin at row 16.
    const int intermediate = row - 1;
    const int net = row;
    sheet.Text(intermediate, 0, words::kIntermediateConsumption);
    sheet.Text(net, 0, words::kNetProductPart);
    for (std::size_t j = 0; j < n; ++j) {
        sheet.Formula(intermediate, flows.col + int(j), "=SUM(" + flows.column(j, n) + ")",
                      s.scheme.intermediateConsumption[j]);
        sheet.Formula(net, flows.col + int(j),
                      "=" + at.x.cell(j, 0) + "-" + CellName(intermediate, flows.col + int(j)),
                      s.scheme.conditionallyNetProduct[j]);
    }
    row += 2;
    sheet.Text(row, 0, "ΣX");
    sheet.Formula(row, 1, "=SUM(" + at.x.column(0, n) + ")", s.scheme.totalGrossOutput);
    sheet.Text(row + 1, 0, "ΣY");
    sheet.Formula(row + 1, 1, "=SUM(" + at.y.column(0, n) + ")", s.scheme.totalFinalProduct);
    sheet.Text(row + 2, 0, "ΣZ");
    sheet.Formula(row + 2, 1,
                  "=SUM(" + CellName(net, flows.col) + ":" + CellName(net, flows.col + int(n) - 1) +
                      ")",
                  s.scheme.totalConditionallyNetProduct);
    row += 4;

    // The two charts of the scheme beside it, on its flows and Z, Y cells.
    const int last = static_cast<int>(n) - 1;
    const int right = flows.col + static_cast<int>(n) + 3;
    sheet.Chart(
        CostStructureChart(worked.names, s, 3, U'.'),
        [&](std::size_t k) -> Sheet::Range {
            // Part k below n is the row of flows of sector k; k = n is the net product, which lies
            // apart from the flows, below intermediate consumption. The bars are named by the
            // header row.
            const int r = k < n ? flows.row + static_cast<int>(k) : net;
            return {r, flows.col, r, flows.col + last};
        },
        {flows.row - 1, flows.col, flows.row - 1, flows.col + last}, flows.row - 2, right);
    sheet.Chart(
        SalesStructureChart(worked.names, s, 3, U'.'),
        [&](std::size_t k) -> Sheet::Range {
            // Here the parts are columns and the sectors are the bars. k = n falls on Y, right
            // after the flows, so it needs no separate case.
            const int c = flows.col + static_cast<int>(k);
            return {flows.row, c, flows.row + last, c};
        },
        {flows.row, 0, flows.row + last, 0}, flows.row + 20, right);
}

// The verdict and the criteria.
void Write(section::Productivity, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const BalanceSolution& s = worked.solution;
    const std::size_t n = sheet.n();
    // The verdict and the Frobenius sentence are plain text from the solver's figures; they do not
    // follow a changed A, unlike the formulas below.
    sheet.Text(row++, 0, VerdictSentence(s, worked.names, U'.') + ".");
    const ProductivityCriteria& criteria = s.criteria;
    sheet.Text(row++, 0, FrobeniusSentence(criteria, U'.'));
    const Place sums =
        sheet.Block(row, words::kProductivityCriteria,
                    Texts({words::kColumnSum, words::kRowSum, words::kLeadingMinorColumn,
                           words::kFrobeniusVectorColumn}));
    for (std::size_t k = 0; k < n; ++k) {
        const int r = sums.row + int(k);
        sheet.Formula(r, sums.col, "=SUM(" + at.a.column(k, n) + ")", criteria.columnSums[k]);
        sheet.Formula(
            r, sums.col + 1,
            "=SUM(" +
                RangeName(at.a.row + int(k), at.a.col, at.a.row + int(k), at.a.col + int(n) - 1) +
                ")",
            criteria.rowSums[k]);
        // The square of k + 1 from the top left corner gives the leading minor: for k = 1, the
        // first two rows and columns of E − A.
        sheet.Formula(r, sums.col + 2, "=MDETERM(" + at.e.square(k + 1) + ")",
                      criteria.leadingMinors[k]);
        if (criteria.frobenius) {
            sheet.Values(Place{r, sums.col + 3}, {{criteria.frobenius->vector[k]}});
        }
    }
    ++row;
}

void Write(section::Multipliers, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const std::size_t n = sheet.n();
    const Place multipliers = sheet.Table(row, {std::string(words::kMultiplier)});
    for (std::size_t j = 0; j < n; ++j) {
        sheet.Formula(multipliers.row + int(j), multipliers.col, "=SUM(" + at.s.column(j, n) + ")",
                      worked.solution.costs.multipliers[j]);
    }
}

// The indirect costs and the series.
void Write(section::IndirectCosts, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const BalanceSolution& s = worked.solution;
    const std::size_t n = sheet.n();
    const Place indirect = sheet.SquareTable(row);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // S less the unit matrix and A: for s_11 = 4/3 and a_11 = 0.2 about 0.13 is left.
            // Where the series for S converges, this is A² + A³ and so on.
            sheet.Formula(indirect.row + int(i), indirect.col + int(j),
                          "=" + at.s.cell(i, j) + "-" + Kronecker(i, j) + "-" + at.a.cell(i, j),
                          s.costs.indirectCosts[i][j]);
        }
    }
    // Goes into the blank row under the table; row then moves on by one to leave a blank row
    // again.
    sheet.Text(row - 1, 0, SeriesSentence(s, U'.'));
    ++row;
}

void Write(section::Prices, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const std::size_t n = sheet.n();
    const Place v = sheet.Table(
        row, Texts({words::kValueAddedColumn, words::kPriceColumn, words::kPriceChangeColumn}));
    for (std::size_t j = 0; j < n; ++j) {
        // A given value added is an input cell. The default is a formula, one less the column sum
        // of A, and then each price is 1 and each change 0, since Sᵀ(E − Aᵀ) is the unit matrix.
        if (worked.valueAddedGiven) {
            sheet.Value(v.row + int(j), v.col, worked.prices.valueAdded[j]);
        } else {
            sheet.Formula(v.row + int(j), v.col, "=1-SUM(" + at.a.column(j, n) + ")",
                          worked.prices.valueAdded[j]);
        }
        sheet.Formula(v.row + int(j), v.col + 2, "=(" + v.cell(j, 1) + "-1)*100",
                      worked.prices.changePercent[j]);
    }
    // The prices are Sᵀv. TRANSPOSE over a range needs the formula entered as an array, which
    // ArrayFormula does.
    sheet.ArrayFormula(Place{v.row, v.col + 1},
                       "MMULT(TRANSPOSE(" + at.s.square(n) + ")," + v.column(0, n) + ")",
                       AsColumn(worked.prices.prices));
}

void Write(section::Scenario, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const std::size_t n = sheet.n();
    const Scenario& scenario = *worked.scenario;
    const Place y2 = sheet.Table(row, {"Y′", "X′ = SY′", "ΔX = X′ − X", "ΔX, %"});
    for (std::size_t i = 0; i < n; ++i) {
        sheet.Value(y2.row + int(i), y2.col, scenario.finalProduct[i]);
        sheet.Formula(y2.row + int(i), y2.col + 2, "=" + y2.cell(i, 1) + "-" + at.x.cell(i, 0),
                      scenario.change[i]);
        // An output of zero has no percent change, so the cell shows a dash; X of 50 and X′ of 60
        // give 20. The stored result below must match, a number in one case and text in the other.
        const std::string percent = "=IF(" + at.x.cell(i, 0) + "=0,\"—\",(" + y2.cell(i, 1) + "-" +
                                    at.x.cell(i, 0) + ")/" + at.x.cell(i, 0) + "*100)";
        if (scenario.changePercent[i]) {
            sheet.Formula(y2.row + int(i), y2.col + 3, percent, *scenario.changePercent[i]);
        } else {
            sheet.FormulaText(y2.row + int(i), y2.col + 3, percent, "—");
        }
    }
    sheet.ArrayFormula(Place{y2.row, y2.col + 1},
                       "MMULT(" + at.s.square(n) + "," + y2.column(0, n) + ")",
                       AsColumn(scenario.grossOutput));
    at.newFinalProduct = y2;
}

// A′ to change in the sheet and X′ = (E − A′)⁻¹Y from it.
void Write(section::CoefficientChange, Sheet& sheet, const WorkedTask& worked, int& row,
           Places& at) {
    const ChangedCoefficients& changed = *worked.coefficientChange;
    const std::size_t n = sheet.n();
    const Place a2 = sheet.SquareTable(row);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // The full A′ goes in as numbers, not as references to A, so a later change to A
            // reaches neither A′ nor X′, only ΔX through X.
            sheet.Value(a2.row + int(i), a2.col + int(j), changed.a[i][j]);
        }
    }
    const Place x2 = sheet.Block(row, "X′ = (E − A′)⁻¹Y", {"X′", "ΔX = X′ − X"});
    // E − A′ has no table of its own, so the unit matrix is spelled out as an array constant,
    // commas between columns and semicolons between rows: for two sectors {1,0;0,1} less the range
    // of A′.
    std::string unitMinusA2 = "{";
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            unitMinusA2 += (j == 0 ? (i == 0 ? "" : ";") : ",") + Kronecker(i, j);
        }
    }
    unitMinusA2 += "}-" + a2.square(n);
    sheet.ArrayFormula(x2, "MMULT(MINVERSE(" + unitMinusA2 + ")," + at.y.column(0, n) + ")",
                       AsColumn(changed.x));
    for (std::size_t i = 0; i < n; ++i) {
        sheet.Formula(x2.row + int(i), x2.col + 1, "=" + x2.cell(i, 0) + "-" + at.x.cell(i, 0),
                      changed.change[i]);
    }
}

void Write(section::Reverse, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const std::size_t n = sheet.n();
    const Place x2 = sheet.Table(
        row, Texts({words::kReverseGrossOutputColumn, words::kReverseFinalProductColumn}));
    for (std::size_t i = 0; i < n; ++i) {
        sheet.Value(x2.row + int(i), x2.col, (*worked.reverseGrossOutput)[i]);
    }
    // Going back from X′ takes a product and no inverse, so the formula reads the table of E − A
    // and not S.
    sheet.ArrayFormula(Place{x2.row, x2.col + 1},
                       "MMULT(" + at.e.square(n) + "," + x2.column(0, n) + ")",
                       AsColumn(*worked.reverseFinalProduct));
}

// Each resource: its direct coefficients to change, rS = SᵀR, the needs and the totals.
void Write(section::Resources, Sheet& sheet, const WorkedTask& worked, int& row, Places& at) {
    const std::size_t n = sheet.n();
    for (const ResourceCosts& resource : worked.resources) {
        const Place r = sheet.Block(row, Fill(words::kResourceHeading, {resource.name}),
                                    Texts({words::kDirectResourceColumn, words::kFullResourceColumn,
                                           words::kResourceNeedColumn}));
        for (std::size_t j = 0; j < n; ++j) {
            sheet.Value(r.row + int(j), r.col, resource.direct[j]);
            sheet.Formula(r.row + int(j), r.col + 2, "=" + r.cell(j, 0) + "*" + at.x.cell(j, 0),
                          resource.needs[j]);
        }
        sheet.ArrayFormula(Place{r.row, r.col + 1},
                           "MMULT(TRANSPOSE(" + at.s.square(n) + ")," + r.column(0, n) + ")",
                           AsColumn(resource.full));
        sheet.Text(row - 1, 0, words::kResourceTotalRow);
        sheet.Formula(row - 1, r.col + 2, "=SUM(" + r.column(2, n) + ")", resource.total);
        // Needs the scenario section to have run first, as only it sets this place. The change is
        // the full coefficients times Y′ less the same times Y: a full coefficient of 2 with Y
        // from 100 to 110 gives 220 − 200 = 20.
        if (at.newFinalProduct && resource.change) {
            sheet.Text(row, 0, words::kResourceChangeRow);
            sheet.Formula(row, r.col + 2,
                          "=SUMPRODUCT(" + r.column(1, n) + "," + at.newFinalProduct->column(0, n) +
                              ")-SUMPRODUCT(" + r.column(1, n) + "," + at.y.column(0, n) + ")",
                          *resource.change);
            ++row;
        }
        ++row;
    }
}

// The sections of the report's document, in its order and under its headings.
void WriteSheet(Sheet& sheet, const WorkedTask& worked) {
    int row = 0;
    sheet.Text(row, 0, kReportTitle);
    sheet.Text(row + 1, 0, words::kSheetNote);
    row += 3;
    Places at;
    // The tag's type picks the Write overload and its kTitle the heading, so a section added to
    // the walk needs a Write here to compile. The heading's row is passed before Write begins.
    ForEachSectionOf(worked, [&](auto section) {
        sheet.Heading(row++, section.kTitle);
        Write(section, sheet, worked, row, at);
    });
}

} // namespace

void WriteXlsx(const QString& path, const WorkedTask& worked, int digits) {
    // Removed with its contents when the function ends, by return or by exception. It is declared
    // before the book so that it goes last, after the guard has closed a book left open.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        throw ReportError(Fill(words::kNoTemporaryFolder, {dir.errorString().toStdString()}));
    }
    const QString made = dir.filePath(QStringLiteral("report.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(made).constData());
    if (book == nullptr) {
        throw ReportError(std::string(words::kXlsxNotBegun));
    }
    // Closes the book if a section throws; closing also frees it. On the normal path release gives
    // it up, so that workbook_close runs once and its result can be read.
    std::unique_ptr<lxw_workbook, decltype(&workbook_close)> open(book, &workbook_close);
    Sheet sheet(book, worked.names, digits);
    WriteSheet(sheet, worked);
    errno = 0; // the C library's reason where the book's file could not be written
    // The library writes the file only when the book is closed, so a full disk shows up at this
    // point and not in the calls above.
    if (const lxw_error error = workbook_close(open.release()); error != LXW_NO_ERROR) {
        throw ReportError(
            Fill(words::kXlsxNotMade, {QDir::toNativeSeparators(dir.path()).toStdString(),
                                       errno == ENOSPC ? kNoSpace : lxw_strerror(error)}));
    }
    QFile file(made);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportError(Fill(words::kXlsxNotRead, {file.errorString().toStdString()}));
    }
    // The finished book is read back and saved as one piece, so a failure above leaves whatever
    // stood at path untouched.
    SaveFileAtomically(path, file.readAll());
}

} // namespace balance::report
