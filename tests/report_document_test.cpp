// The report's sections, and the explanatory sentences: each verdict and each
// state of the series has its own words, the sentences agree with each other,
// and the written report says exactly what the workbook says.

#include "balance_charts.h"
#include "explanations.h"
#include "report_document.h"
#include "report_formats.h"
#include "worked_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<double>>;

// The verdict is held without its full stop and the series sentence with one, as the functions
// return them.
struct Case {
    const char* name;
    Matrix a;
    std::string verdict;
    std::string series;
};

// Shared by the tests below. The expected texts call the second sector by its number alone, so
// both ways of naming a sector are exercised.
const std::vector<std::string> kNames{"Промышленность", ""};

// For 0.5 E, S is 2 E and the sum up to A^k misses it by 1/2^k: 0.00195 at k = 9, 0.00098 at k =
// 10, hence 11 terms. For 0.999 E, S is 1000 E and 1000 terms still leave about 368. In the third
// case the second pivot is 0.5 - 0.8 * 0.8 / 0.5 = -0.78; in the fourth the first is 1 - 1.5 =
// -0.5.
const Case kCases[] = {
    {"productive, the series reaches S",
     {{0.5, 0}, {0, 0.5}},
     "Матрица A продуктивна: ведущие элементы всех шагов исключения Жордана положительны "
     "(условие Хокинса — Саймона)",
     "Ряд E + A + A² + …: с членами до A^10 (их 11) расстояние до S не больше 0,001."},
    {"productive, the series stops at its last term",
     {{0.999, 0}, {0, 0.999}},
     "Матрица A продуктивна: ведущие элементы всех шагов исключения Жордана положительны "
     "(условие Хокинса — Саймона)",
     "Ряд E + A + A² + …: членов 1000, но расстояние до S все еще больше 0,001."},
    {"not productive at the second step, a sector without a name",
     {{0.5, 0.8}, {0.8, 0.5}},
     "Матрица A не продуктивна: ведущий элемент шага 2 исключения Жордана (отрасль 2) равен "
     "-0,78, а условие Хокинса — Саймона требует, чтобы все они были положительны",
     "Ряд E + A + A² + … не сходится к S: матрица A не продуктивна."},
    {"not productive at the first step",
     {{1.5, 0}, {0, 0}},
     "Матрица A не продуктивна: ведущий элемент шага 1 исключения Жордана (отрасль 1 "
     "«Промышленность») равен -0,5, а условие Хокинса — Саймона требует, чтобы все они были "
     "положительны",
     "Ряд E + A + A² + … не сходится к S: матрица A не продуктивна."},
    {"cannot be judged: a negative coefficient",
     {{0.2, -0.1}, {0.3, 0.4}},
     "Вывод о продуктивности неприменим: в матрице A есть отрицательные коэффициенты, а условие "
     "Хокинса — Саймона относится только к матрицам A ≥ 0",
     "Ряд E + A + A² + … не показан: в матрице A есть отрицательные коэффициенты."},
};

TEST(Explanations, EachVerdictAndSeriesHasItsWordsInEveryReport) {
    for (const Case& c : kCases) {
        // Y only completes the task; the verdict and the series depend on A.
        const balance::BalanceSolution solution = balance::SolveBalanceTask(c.a, {1, 1});
        EXPECT_EQ(balance::report::VerdictSentence(solution, kNames, U','), c.verdict) << c.name;
        EXPECT_EQ(balance::report::SeriesSentence(solution, U','), c.series) << c.name;

        // The report says the same, and nothing that contradicts it.
        const std::string text = balance::report::ToText({balance::report::WorkedSolution(
            balance::report::AnswerQuestions(kNames, solution, {}), {3, U','})});
        // The full stop is added here because the report ends the verdict as a sentence, while
        // VerdictSentence returns it open.
        EXPECT_NE(text.find(c.verdict + "."), std::string::npos) << c.name;
        EXPECT_NE(text.find(c.series), std::string::npos) << c.name;
        const bool judged =
            solution.productivity.productivity != balance::Productivity::NotApplicable;
        // Checked in both directions: the phrase must appear for a matrix that is not productive,
        // and must be absent both for a productive one and for one that cannot be judged.
        EXPECT_EQ(text.find("не продуктивна") != std::string::npos,
                  solution.productivity.productivity == balance::Productivity::NotProductive)
            << c.name;
        EXPECT_EQ(text.find("неприменим") == std::string::npos, judged) << c.name;
    }
}

// A check's deviation is written as the tables beside it write their numbers:
// a rounding error shows as "≈ 0,000", never in E-notation.
TEST(Explanations, ChecksWriteTheirDeviationsWithTheTablesDecimals) {
    struct CheckCase {
        const char* name;
        Matrix a;
        std::vector<double> y;
        int decimals;
        // Only the tail of each sentence, the sign and the number; the fixed words are joined in
        // the loop. "=" stands for a deviation of exactly zero and "≈" for one that merely rounds
        // to zero.
        std::string inverse, residual, totals;
    };
    // In the first two cases halves and small whole numbers are exact in binary: X is (2, 6) and
    // ΣZ = 1 + 3 = ΣY, so nothing is lost to rounding. Coefficients such as 0.2 and 0.15 have no
    // exact binary form, which is where the third case gets its small deviations. The second case
    // repeats the first with no decimals, so the zero loses its comma.
    const CheckCase cases[] = {
        {"exact", {{0.5, 0}, {0, 0.5}}, {1, 3}, 3, "= 0,000", "= 0,000", "= 0,000"},
        {"exact, whole numbers", {{0.5, 0}, {0, 0.5}}, {1, 3}, 0, "= 0", "= 0", "= 0"},
        {"rounding errors of the order of 1e-13",
         {{0.2, 0.15, 0.2}, {0.2, 0.2, 0.35}, {0.1, 0.15, 0.1}},
         {140, 410, 60},
         3,
         "≈ 0,000",
         "≈ 0,000",
         "≈ 0,000"},
    };
    for (const CheckCase& c : cases) {
        const balance::BalanceSolution solution = balance::SolveBalanceTask(c.a, c.y);
        EXPECT_EQ(balance::report::InverseCheckSentence(solution, c.decimals, U','),
                  "Проверка (E − A)S = E: наибольшее отклонение max |(E − A)S − E| " + c.inverse)
            << c.name;
        EXPECT_EQ(balance::report::ResidualSentence(solution, c.decimals, U','),
                  "Невязка max |(E − A)X − Y| " + c.residual)
            << c.name;
        EXPECT_EQ(balance::report::TotalsCheckSentence(solution, c.decimals, U','),
                  "Проверка: ΣZ − ΣY " + c.totals +
                      " — условно чистая продукция всех отраслей вместе равна их конечному "
                      "продукту (с точностью до ошибок округления).")
            << c.name;
    }
}

// A save dialog that appends the chosen type's suffix to a name typed with
// another: the name typed decides.
TEST(ReportFormats, TheNameTypedDecidesOverTheSuffixAppended) {
    using balance::report::FormatInfo;
    using balance::report::ReportFormat;
    // The last suffix is dropped only if it belongs to the chosen type and the name before it ends
    // in the suffix of another report type. Case does not matter, and .htm counts for Html. A
    // repeated .pdf, an unknown .json or .2026, and a suffix in a folder's name leave the path as
    // it was.
    const struct {
        std::string returned;
        ReportFormat chosen;
        std::string typed;
    } cases[] = {
        {"C:\\Отчёты\\отчёт.xlsx.pdf", ReportFormat::Pdf, "C:\\Отчёты\\отчёт.xlsx"},
        {"/home/u/отчёт.HTML.PDF", ReportFormat::Pdf, "/home/u/отчёт.HTML"},
        {"отчёт.pdf.htm", ReportFormat::Html, "отчёт.pdf"},
        {"отчёт.txt.xlsx", ReportFormat::Xlsx, "отчёт.txt"},
        // Nothing appended, or nothing typed before it that another type knows.
        {"отчёт.pdf", ReportFormat::Pdf, "отчёт.pdf"},
        {"отчёт.xlsx", ReportFormat::Pdf, "отчёт.xlsx"},
        {"отчёт.pdf.pdf", ReportFormat::Pdf, "отчёт.pdf.pdf"},
        {"task.json.pdf", ReportFormat::Pdf, "task.json.pdf"},
        {"итоги.2026.pdf", ReportFormat::Pdf, "итоги.2026.pdf"},
        {"C:\\x.xlsx\\отчёт.pdf", ReportFormat::Pdf, "C:\\x.xlsx\\отчёт.pdf"},
        {"/tmp/x.html/.pdf", ReportFormat::Pdf, "/tmp/x.html/.pdf"},
        {"отчёт", ReportFormat::Pdf, "отчёт"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(balance::report::TypedFileName(c.returned, FormatInfo(c.chosen)), c.typed)
            << c.returned;
}

} // namespace

namespace {

// Keeps the headings in document order with their numbers, which are part of the text, so one
// comparison checks order, wording and numbering together.
std::vector<std::string> Headings(const balance::report::Document& document) {
    std::vector<std::string> headings;
    for (const balance::report::Block& block : document.blocks) {
        if (block.kind == balance::report::Block::Kind::Heading) {
            headings.push_back(block.text);
        }
    }
    return headings;
}

// The sections every view follows: their order, words and numbers.
TEST(ReportDocument, HasItsSectionsInOrderAndTheQuestionsOnlyWhereAsked) {
    const balance::BalanceSolution solution =
        balance::SolveBalanceTask(Matrix{{0.5, 0}, {0, 0.5}}, {1, 3});
    // These twelve appear whatever is asked; the questions' sections follow and count on from 13.
    const std::vector<std::string> always{"1. Исходные данные",
                                          "2. Матрица E − A",
                                          "3. Обращение E − A методом Жордана",
                                          "4. Определитель E − A",
                                          "5. Матрица полных затрат S = (E − A)⁻¹",
                                          "6. Матрица S через алгебраические дополнения",
                                          "7. Валовой выпуск X = SY",
                                          "8. Схема межотраслевого баланса",
                                          "9. Продуктивность",
                                          "10. Мультипликаторы выпуска",
                                          "11. Косвенные затраты S − E − A",
                                          "12. Цены p = Sᵀv"};
    EXPECT_EQ(Headings(balance::report::WorkedSolution(
                  balance::report::AnswerQuestions(kNames, solution, {}), {})),
              always);
    std::vector<std::string> asked = always;
    // The order of sections is not the order of the fields in the braces below: the changed
    // coefficients are given last, yet their section stands between the scenario and the reverse
    // task.
    asked.insert(asked.end(),
                 {"13. Сценарий: новый конечный продукт Y′",
                  "14. Изменённые коэффициенты: A′ и X′ = (E − A′)⁻¹Y",
                  "15. Обратная задача: конечный продукт при заданном валовом выпуске"});
    EXPECT_EQ(Headings(balance::report::WorkedSolution(
                  balance::report::AnswerQuestions(kNames, solution,
                                                   {std::vector<double>{1, 1},
                                                    std::vector<double>{2, 2},
                                                    std::nullopt,
                                                    {},
                                                    {{0, 1, 0.25}}}),
                  {})),
              asked);
    std::vector<std::string> reverseOnly = always;
    // Numbers close up where a question is missing: the reverse task, 15 in the list above, is 13
    // here, and the resources follow it.
    reverseOnly.insert(
        reverseOnly.end(),
        {"13. Обратная задача: конечный продукт при заданном валовом выпуске", "14. Ресурсы"});
    EXPECT_EQ(
        Headings(balance::report::WorkedSolution(
            balance::report::AnswerQuestions(
                kNames, solution,
                {std::nullopt, std::vector<double>{2, 2}, std::nullopt, {{"Труд", {1, 2}}}, {}}),
            {})),
        reverseOnly);
}

// The scheme's two charts follow its table, each segment a flow, Z_j or y_i
// with its text as the table writes it; the text view leaves them out.
TEST(ReportDocument, ChartsOfTheSchemeHoldItsNumbers) {
    // det(E - A) = 0.7 * 0.5 - 0.1 * 0.2 = 0.33, so x_1 = (0.5 * 100 + 0.1 * 200) / 0.33 = 212.12
    // and x_2 = (0.2 * 100 + 0.7 * 200) / 0.33 = 484.85. The texts expected below come from these.
    const balance::BalanceSolution solution =
        balance::SolveBalanceTask(Matrix{{0.3, 0.1}, {0.2, 0.5}}, {100, 200});
    const balance::report::Document document = balance::report::WorkedSolution(
        balance::report::AnswerQuestions(kNames, solution, {}), {2, U','});
    // Pointers into document.blocks, valid because the document is const and outlives them.
    std::vector<const balance::report::Block*> charts;
    for (const balance::report::Block& block : document.blocks) {
        if (block.kind == balance::report::Block::Kind::Chart) {
            charts.push_back(&block);
        }
    }
    // Fatal, as both charts are reached by index from here on: the costs first, the sales second.
    ASSERT_EQ(charts.size(), 2U);
    const balance::BalanceScheme& scheme = solution.scheme;
    for (std::size_t b = 0; b < 2; ++b) {
        const auto& costs = charts[0]->chart.bars[b];
        const auto& sales = charts[1]->chart.bars[b];
        ASSERT_EQ(costs.segments.size(), 3U);
        for (std::size_t k = 0; k < 2; ++k) {
            // A bar of costs reads down column b of the flows, what sector b buys; a bar of sales
            // reads along row b, what it sells. Exchanging the indices would go unnoticed only on
            // the diagonal. Values are compared exactly, so the chart has to carry the scheme's
            // own numbers.
            EXPECT_EQ(costs.segments[k].value, scheme.flows[k][b]);
            EXPECT_EQ(sales.segments[k].value, scheme.flows[b][k]);
        }
        // The last segment closes each bar: Z_b for the costs and y_b for the sales. For sector 1
        // the costs are 63.64 + 42.42 + 106.06 = 212.12 and the sales 63.64 + 48.48 + 100 =
        // 212.12.
        EXPECT_EQ(costs.segments[2].value, scheme.conditionallyNetProduct[b]);
        EXPECT_EQ(sales.segments[2].value, solution.y[b]);
        EXPECT_EQ(costs.total, solution.jordan.x[b]);
    }
    EXPECT_EQ(charts[0]->chart.bars[1].name, "2"); // a sector without a name: its number
    EXPECT_EQ(charts[0]->chart.bars[0].segments[1].text, "42,42"); // 0.2 * 7000/33
    EXPECT_EQ(charts[1]->chart.parts.back().name, "Конечный продукт Y");
    EXPECT_NE(charts[0]->text, charts[1]->text); // two ids on one page
    EXPECT_EQ(balance::report::ToText({document}).find("Из чего складывается"), std::string::npos);

    // Each segment's SVG shape carries its value for the hover.
    const std::string svg = balance::report::ChartSvg(charts[1]->chart, 600, "c");
    // The flow is 0.3 * 212.12 = 63.64, out of the whole bar x_1.
    EXPECT_NE(
        svg.find("<title>Промышленность — в отрасль «Промышленность»: 63,64 из 212,12</title>"),
        std::string::npos);
    // The prefix given to ChartSvg begins the pattern's id, so charts drawn with different
    // prefixes can share a page without taking each other's fills.
    EXPECT_NE(svg.find("<pattern id=\"c-2\""), std::string::npos);
}

// A legend names a sector inside its phrase: by its name in quotes, or by its
// number alone where it has no name (never a number in quotes).
TEST(ReportDocument, LegendsNameEachSectorInItsPhrase) {
    // The same task as in the test above, so its numbers hold here too.
    const balance::BalanceSolution solution =
        balance::SolveBalanceTask(Matrix{{0.3, 0.1}, {0.2, 0.5}}, {100, 200});
    const struct {
        const char* chart;
        balance::report::StackedChart built;
        std::vector<std::string> legend;
    } kLegends[] = {
        {"costs",
         balance::report::CostStructureChart(kNames, solution, 2, U','),
         {"из отрасли «Промышленность»", "из отрасли 2", "Условно чистая продукция Z"}},
        {"sales",
         balance::report::SalesStructureChart(kNames, solution, 2, U','),
         {"в отрасль «Промышленность»", "в отрасль 2", "Конечный продукт Y"}},
    };
    for (const auto& legend : kLegends) {
        // Order matters as well as wording: the sectors come first in their own order, then the
        // part that closes the bar.
        std::vector<std::string> names;
        for (const balance::report::ChartPart& part : legend.built.parts) {
            names.push_back(part.name);
        }
        EXPECT_EQ(names, legend.legend) << legend.chart;
    }
    // Bar 0 and part 1, both counted from 0: what sector 1 buys from sector 2, 0.2 * 212.12 =
    // 42.42.
    EXPECT_EQ(balance::report::SegmentDescription(kLegends[0].built, 0, 1),
              "Промышленность — из отрасли 2: 42,42 из 212,12");
}

// A chart's layout: lengths in proportion to the values, a negative part to
// the left of 0, values written inside only where they fit.
TEST(ChartLayout, LengthsFollowTheValuesAndLabelsFit) {
    // The bars are left empty here and filled by the next statement. The first adds up to 10 + 20
    // = 30; the second mixes signs, 15 - 10 = 5, so its total is shorter than its positive part.
    balance::report::StackedChart chart{"Заголовок", "Ось", {{"a", {}, 0}, {"b", {}, 0}}, {}, U','};
    chart.bars = {{"Первая", 30, "30", {{10, "10"}, {20, "20"}}},
                  {"Вторая", 5, "5", {{15, "15"}, {-10, "-10"}}}};
    // An invented font of 8 units per byte keeps the test independent of any real one. Being
    // counted in bytes, a Cyrillic letter is 16 units wide.
    const balance::report::TextMetrics metrics{
        16, 12, [](const std::string& text) { return 8.0 * static_cast<double>(text.size()); }};
    const balance::report::ChartLayout layout = balance::report::LayOutChart(chart, 400, metrics);
    ASSERT_EQ(layout.segments.size(), 4U);
    // A reference and not a copy: SegmentAt is checked by address below, and copied segments would
    // have other addresses.
    const auto& s = layout.segments;
    // The width of one unit of value, taken from the segment worth 10. The other widths are
    // checked against it, so no scale in pixels is fixed here.
    const double unit = s[0].box.width / 10;
    EXPECT_NEAR(s[1].box.width, 20 * unit, 1e-9);
    EXPECT_NEAR(s[1].box.x, s[0].box.x + s[0].box.width, 1e-9);
    EXPECT_NEAR(s[0].box.x, layout.zero, 1e-9);
    EXPECT_NEAR(s[3].box.x + s[3].box.width, layout.zero, 1e-9); // -10 ends at 0
    EXPECT_NEAR(s[3].box.width, 10 * unit, 1e-9);
    for (const auto& segment : s) {
        EXPECT_EQ(segment.labelled,
                  metrics.width(segment.label.text) + 8 <= segment.box.width || !segment.labelled);
        // One unit inside the corner, to stay clear of edges that two neighbouring segments share.
        EXPECT_EQ(layout.SegmentAt(segment.box.x + 1, segment.box.y + 1), &segment);
    }
    EXPECT_EQ(layout.SegmentAt(0, 0), nullptr);
    // A tick at 0 and the axis' span covering -10 and 30.
    EXPECT_NE(std::find(layout.ticks.begin(), layout.ticks.end(), layout.zero), layout.ticks.end());
    // The ends are the left edge of the -10 segment and the right edge of the 20 that closes the
    // bar of 30. The 1e-9 absorbs rounding in the sums of positions.
    EXPECT_LE(layout.ticks.front(), s[3].box.x + 1e-9);
    EXPECT_GE(layout.ticks.back(), s[1].box.x + s[1].box.width - 1e-9);
    // A long name cut in the middle, its end kept.
    chart.bars[0].name = std::string(60, 'x') + "конец";
    const std::string cut = balance::report::LayOutChart(chart, 400, metrics).barNames[0].text;
    EXPECT_NE(cut.find("…"), std::string::npos);
    // A bar's name gets at most 30 % of the chart's width: 120 units, or 15 bytes in this font.
    EXPECT_LE(metrics.width(cut), 400 * 0.3);
}

// Names of any length are fitted in a few measures of the text, not one per
// character cut: a name of 40 000 characters once took minutes to draw.
TEST(ChartLayout, LongNamesFitInFewMeasures) {
    // The ends differ from the repeated letter and from each other, so the checks below can tell
    // that both survived the cut.
    const std::string start = "начало", end = "конец";
    std::string name = start;
    for (int i = 0; i < 40000; ++i)
        name += "ж";
    name += end;
    // The same long name goes to the title, the axis, a legend entry and a bar, so each place that
    // fits text is under the limit at once.
    balance::report::StackedChart chart{name, name, {{name, {}, 0}, {"b", {}, 0}}, {}, U','};
    chart.bars = {{name, 30, "30", {{10, "10"}, {20, "20"}}}};
    int measures = 0;
    // The counter is captured by reference, so calls made through any copy of this function are
    // counted too.
    const balance::report::TextMetrics metrics{16, 12, [&measures](const std::string& text) {
                                                   ++measures;
                                                   return 8.0 * static_cast<double>(text.size());
                                               }};
    const balance::report::ChartLayout layout = balance::report::LayOutChart(chart, 400, metrics);
    // Must stand before the loop, which calls metrics.width itself and would add to the count. The
    // limit covers the whole layout; a search that halves 40 000 characters needs about 16
    // measures for a name.
    EXPECT_LT(measures, 200);
    for (const std::string& cut :
         {layout.title.text, layout.axisName.text, layout.barNames[0].text}) {
        EXPECT_LE(metrics.width(cut), 400);
        // rfind with position 0 can match only at the start, which makes it a test of the prefix.
        EXPECT_EQ(cut.rfind("на", 0), 0U) << cut; // both ends kept, even in a narrow room
        // Two Cyrillic letters take 4 bytes in UTF-8, hence the 4.
        EXPECT_EQ(cut.substr(cut.size() - 4), "ец") << cut;
        // The most that fits: one character more of the name would not.
        EXPECT_GT(metrics.width(cut + "ж"),
                  cut == layout.barNames[0].text ? 400 * 0.3 : 400 - 2 * 8)
            << cut.size();
    }
}

} // namespace

namespace {

// The steps name their pivot as the workbook does, by its place: m_11, m_22.
TEST(ReportDocument, NamesEachPivotByItsPlace) {
    // A is diagonal, so the first step leaves the second row alone and both pivots are 1 - 0.5 =
    // 0.5.
    const balance::BalanceSolution solution =
        balance::SolveBalanceTask(Matrix{{0.5, 0}, {0, 0.5}}, {1, 3});
    const std::string text = balance::report::ToText({balance::report::WorkedSolution(
        balance::report::AnswerQuestions(kNames, solution, {}), {3, U','})});
    EXPECT_NE(text.find("Шаг 1, ведущая отрасль 1 «Промышленность»: m_11 = 0,500"),
              std::string::npos);
    EXPECT_NE(text.find("Шаг 2, ведущая отрасль 2: m_22 = 0,500"), std::string::npos);
    // The general form with kk must not remain where a step gives its own numbers.
    EXPECT_EQ(text.find("m_kk ="), std::string::npos);
}

// The scenario's question names its one growing sector, by number where it
// has no name, with the percentage where that is whole; several changes are
// the vector ΔY. The questions after it count on from it.
TEST(ReportDocument, TaskSheetAsksTheScenarioInItsForms) {
    using balance::TaskLine;
    // The final products are 100 and 300. A growth of 10 on 100 is a whole 10 %, so the percentage
    // is named; 7 on 300 is 2.33 %, so only the amount is. Two changes at once, one of them a
    // fall, are written as the vector.
    const struct {
        const char* name;
        std::vector<std::string> change;
        const char* question;
    } cases[] = {
        {"a named sector, a whole percentage",
         {"10", "0"},
         "5. Конечный продукт отрасли 1 «Промышленность» вырастет на 10 %, то есть на 10. "
         "Найдите, как изменится валовой выпуск: ΔX = SΔY."},
        {"a sector without a name, no whole percentage",
         {"0", "7"},
         "5. Конечный продукт отрасли 2 вырастет на 7. Найдите, как изменится валовой выпуск: "
         "ΔX = SΔY."},
        {"two sectors",
         {"10", "-5"},
         "5. Конечный продукт изменится на ΔY = (10; -5). Найдите, как изменится валовой "
         "выпуск: ΔX = SΔY."},
    };
    for (const auto& c : cases) {
        // A task holds text as it was typed, decimal commas included. Each row gives the sector's
        // coefficients and then its final product.
        const balance::Task task{kNames,
                                 {{"0,5", "0", "100"}, {"0", "0,5", "300"}},
                                 {{TaskLine::Kind::Scenario, "ΔY", c.change},
                                  {TaskLine::Kind::Resource, "Труд", {"1", "2"}}}};
        std::vector<std::string> paragraphs;
        // The loop runs over a member of a temporary document. Binding to that member keeps the
        // whole document alive until the loop ends; reaching the blocks through a function that
        // returns a reference would not.
        for (const balance::report::Block& block :
             balance::report::TaskSheet(3, task, true).blocks) {
            if (block.kind == balance::report::Block::Kind::Paragraph) {
                paragraphs.push_back(block.text);
            }
        }
        // Fatal, since index 8 is read below. In the checked places question n stands at index n +
        // 1.
        ASSERT_EQ(paragraphs.size(), 9U) << c.name;
        EXPECT_EQ(paragraphs[6], c.question) << c.name;
        EXPECT_EQ(paragraphs[7].substr(0, 3), "6. ") << c.name;
        // The resource follows the scenario directly in the task's lines, yet its question is 7:
        // another question, number 6, comes between them.
        EXPECT_EQ(paragraphs[8],
                  "7. Ресурс «Труд»: прямые затраты на единицу продукции r = (1; 2). Найдите "
                  "полные затраты rS, затраты каждой отрасли r_j · x_j и всего rX.")
            << c.name;
    }
}

// The opening counts the decimals as Russian does after "до".
TEST(ReportDocument, OpeningCountsTheDecimalsInTheirForm) {
    // Answered once and written four times, for the number of digits affects only the writing.
    const balance::report::WorkedTask worked = balance::report::AnswerQuestions(
        kNames, balance::SolveBalanceTask(Matrix{{0.5, 0}, {0, 0.5}}, {1, 3}), {});
    // Only 1 takes the singular "знака"; 0, 2 and 15 take "знаков".
    const struct {
        int digits;
        const char* counted;
    } cases[] = {{0, "до 0 знаков"}, {1, "до 1 знака"}, {2, "до 2 знаков"}, {15, "до 15 знаков"}};
    for (const auto& c : cases) {
        const balance::report::Document document =
            balance::report::WorkedSolution(worked, {c.digits, U','});
        // Index 1 is the paragraph after the first block; at() throws if the document is shorter,
        // where [] would read past its end.
        EXPECT_EQ(document.blocks.at(1).text,
                  "Отраслей: 2. Числа округлены " + std::string(c.counted) +
                      " после запятой только при записи; вычисления идут без округления.")
            << c.digits;
    }
}

} // namespace

// The key to a set of variants: a row a variant, its columns only for the
// questions some variant asks, "—" where a variant does not ask it.
TEST(ReportDocument, AnswerKeyHasARowAVariantAndTheColumnsAsked) {
    using balance::report::AnswerKey;
    using balance::report::AnswerQuestions;
    // The rows below come from this task: S = 2 E, so X = (2, 6), det(E - A) = 0.5 * 0.5 = 0.25
    // and lambda* = 0.5.
    const balance::BalanceSolution solution =
        balance::SolveBalanceTask(Matrix{{0.5, 0}, {0, 0.5}}, {1, 3});
    const auto plain = AnswerQuestions(kNames, solution, {});
    // The scenario is given as the new final product and not as a change: (2, 3) against (1, 3) is
    // ΔY = (1, 0), so ΔX = (2, 0). The resource needs rX = 1 * 2 + 2 * 6 = 14.
    const auto asked = AnswerQuestions(
        kNames, solution,
        {std::vector<double>{2, 3}, std::nullopt, std::nullopt, {{"Труд", {1, 2}}}, {}});
    const std::vector<std::string> common{"Вариант", "X (по отраслям)", "det(E − A)"};
    struct KeyCase {
        const char* name;
        std::vector<balance::report::WorkedTask> variants;
        // The column for λ* depends on this flag and not on a variant's questions, so when it is
        // set each row has a number there.
        bool frobenius;
        std::vector<std::string> header;
        std::vector<std::vector<std::string>> rows;
    };
    // Swapping or dropping a variant changes the header as well as the rows: one variant that asks
    // is enough to open a column for the whole table, and the others fill it with a dash.
    const KeyCase cases[] = {
        {"X and det alone",
         {plain, plain},
         false,
         common,
         {{"1", "2,000; 6,000", "0,250"}, {"2", "2,000; 6,000", "0,250"}}},
        {"a variant without the questions of another",
         {asked, plain},
         true,
         {"Вариант", "X (по отраслям)", "det(E − A)", "ΔX сценария", "Ресурс: rX", "λ*"},
         {{"1", "2,000; 6,000", "0,250", "2,000; 0,000", "Труд: 14,000", "0,500"},
          {"2", "2,000; 6,000", "0,250", "—", "—", "0,500"}}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty braces take the default style, which the expected rows show to be three
        // decimals with a comma.
        const balance::report::Document key = AnswerKey(c.variants, {}, c.frobenius);
        // Exactly the title and the table; fatal, because both are read by index next.
        ASSERT_EQ(key.blocks.size(), 2u);
        EXPECT_EQ(key.blocks[0].text, balance::report::kAnswerKeyTitle);
        EXPECT_EQ(key.blocks[1].table.header, c.header);
        EXPECT_EQ(key.blocks[1].table.rows, c.rows);
    }
}
