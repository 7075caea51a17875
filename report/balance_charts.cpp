/*
 * Turns a solved balance into stacked bar charts and gives each text, bar and axis tick its place
 * on a drawing. CostStructureChart and SalesStructureChart gather the values, and Chart pairs each
 * of them with its rounded text. LayOutChart then works from top to bottom with a running y,
 * measuring texts only through the caller's TextMetrics, so it depends on no drawing library.
 * SegmentAt and SegmentDescription use the same bar and part indices to lead from a point back to
 * a text. Nothing is kept between calls.
 */
#include "balance_charts.h"

#include "number_texts.h"
#include "report_words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

namespace balance::report {
namespace {

// These lengths are in the unit of the width and the TextMetrics that LayOutChart receives.
constexpr double kMargin = 8.0;
constexpr double kGap = 8.0;
constexpr double kNameShare = 0.3; // the names take at most this share of the width
constexpr double kLabelPadding = 4.0;
constexpr double kSwatchWidth = 18.0;
// The number of steps aimed at, not a promise: TickStep rounds the step up, and the axis ends then
// move outwards to whole steps.
constexpr int kTicks = 5;

// Light colours under the hatchings, one per part in turn.
constexpr unsigned kColours[] = {0x9ecae1, 0xfdae6b, 0xa1d99b, 0xbcbddc, 0xfdd0a2, 0xd9d9d9};
// Read with the same index as kColours and without wrapping round, so both arrays must grow
// together with the sector capacity.
constexpr Hatch kHatches[] = {Hatch::Forward,    Hatch::Backward, Hatch::Cross,
                              Hatch::Horizontal, Hatch::Vertical, Hatch::Dots};
// A part for each sector the core can hold, and one more (Z or Y).
static_assert(std::size(kColours) >= kSectorCapacity + 1 &&
              std::size(kHatches) >= kSectorCapacity + 1);

std::string Name(const std::vector<std::string>& names, std::size_t i) {
    return names[i].empty() ? std::to_string(i + 1) : names[i];
}

// Parts: one per sector, named by `named` (or `numbered` for a sector without
// a name), then the last one.
std::vector<ChartPart> Parts(const std::vector<std::string>& names, std::string_view named,
                             std::string_view numbered, std::string_view last) {
    // The order here must match the order of the values in every bar: sectors by index, then the
    // closing part. The legend and the segments are linked by position alone.
    std::vector<ChartPart> parts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        parts.push_back(
            {names[i].empty() ? Fill(numbered, {std::to_string(i + 1)}) : Fill(named, {names[i]}),
             kHatches[i], kColours[i]});
    }
    parts.push_back({std::string(last), kHatches[names.size()], kColours[names.size()]});
    return parts;
}

// A chart of `parts` with one bar per sector: values[bar][part], and the
// bar's total.
StackedChart Chart(std::string_view title, std::string_view valueName, std::vector<ChartPart> parts,
                   const std::vector<std::string>& names,
                   const std::vector<std::vector<double>>& values,
                   const std::vector<double>& totals, int digits, char32_t separator) {
    // Each row of values needs as many entries as there are parts, and names and totals need an
    // entry for each row; none of this is checked here. The separator is stored as well, because
    // the axis figures are written later, in LayOutChart.
    StackedChart chart{std::string(title), std::string(valueName), std::move(parts), {}, separator};
    const auto number = [&](double value) { return RoundForDisplay(value, digits, separator); };
    for (std::size_t b = 0; b < values.size(); ++b) {
        ChartBar bar{Name(names, b), totals[b], number(totals[b]), {}};
        for (const double value : values[b]) {
            bar.segments.push_back({value, number(value)});
        }
        chart.bars.push_back(std::move(bar));
    }
    return chart;
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (const char c : text) {
        // A byte of the form 10xxxxxx continues a character, any other starts one: for C3 A9 the
        // first opens an entry and the second joins it. The test for an empty list keeps back()
        // valid when the text begins with a continuation byte.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || characters.empty()) {
            characters.emplace_back();
        }
        characters.back() += c;
    }
    return characters;
}

std::string Joined(std::vector<std::string>::const_iterator from,
                   std::vector<std::string>::const_iterator to) {
    std::string text;
    for (; from != to; ++from) {
        text += *from;
    }
    return text;
}

// A text cut in the middle to `room`, its beginning and end kept around "…",
// so that names alike at one end still differ. The most characters that fit
// are found by halving: a name of any length takes a few measures.
std::string Fitted(const std::string& text, double room, const TextMetrics& metrics) {
    if (metrics.width(text) <= room) {
        return text;
    }
    const std::vector<std::string> characters = Characters(text);
    // A third of the kept characters, rounded down, comes from the end: of 7 kept, 5 open the text
    // and 2 close it.
    const auto cut = [&characters](std::size_t kept) {
        const std::size_t tail = kept / 3;
        return Joined(characters.begin(), characters.begin() + static_cast<long>(kept - tail)) +
               "…" + Joined(characters.end() - static_cast<long>(tail), characters.end());
    };
    // Halving keeps two bounds: `fits` characters are known to fit (or are 0), `above` are known
    // or taken to be too many. It ends when the two are neighbours, and it relies on a longer cut
    // never being narrower than a shorter one.
    std::size_t fits = 0; // "…" alone, whether or not it fits
    for (std::size_t above = characters.size(); above - fits > 1;) {
        const std::size_t kept = fits + (above - fits) / 2;
        (metrics.width(cut(kept)) <= room ? fits : above) = kept;
    }
    return cut(fits);
}

// A round step near span / kTicks: 1, 2 or 5 times a power of ten.
double TickStep(double span) {
    // The span must be positive, since its logarithm is taken; LayOutChart sees to that. A span of
    // 12 gives raw 2.4 and power 1, so the step is 5; a span of 40 gives raw 8, above all three
    // factors, so the step is 10.
    const double raw = span / kTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

} // namespace

StackedChart CostStructureChart(const std::vector<std::string>& names,
                                const BalanceSolution& solution, int digits, char32_t separator) {
    const BalanceScheme& scheme = solution.scheme;
    std::vector<std::vector<double>> values(names.size());
    // Bar j is column j of the flows, so the row index i runs inside and becomes the part index.
    // The net product goes last, where Parts puts its name.
    for (std::size_t j = 0; j < names.size(); ++j) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            values[j].push_back(scheme.flows[i][j]);
        }
        values[j].push_back(scheme.conditionallyNetProduct[j]);
    }
    return Chart(
        words::kCostStructureTitle, words::kCostStructureAxis,
        Parts(names, words::kFromSectorNamed, words::kFromSectorNumbered, words::kNetProductPart),
        names, values, solution.jordan.x, digits, separator);
}

StackedChart SalesStructureChart(const std::vector<std::string>& names,
                                 const BalanceSolution& solution, int digits, char32_t separator) {
    // A copy, because the final product is appended to each row. Rows of the flows are already the
    // bars here, so no transposing is needed.
    std::vector<std::vector<double>> values = solution.scheme.flows;
    for (std::size_t i = 0; i < names.size(); ++i) {
        values[i].push_back(solution.y[i]);
    }
    return Chart(
        words::kSalesStructureTitle, words::kSalesStructureAxis,
        Parts(names, words::kToSectorNamed, words::kToSectorNumbered, words::kFinalProductPart),
        names, values, solution.scheme.rowTotals, digits, separator);
}

// Both indices must be valid, as those of a PlacedSegment from this chart's layout are; they are
// not checked.
std::string SegmentDescription(const StackedChart& chart, std::size_t bar, std::size_t part) {
    const ChartBar& b = chart.bars[bar];
    return Fill(words::kSegmentDescription,
                {b.name, chart.parts[part].name, b.segments[part].text, b.totalText});
}

// The pointer leads into this layout's own vector, so it must not outlive the layout or a change
// of its segments. Box::Contains leaves out the right edge, so a border shared by two segments
// belongs to the right one, and a segment of zero width is never hit.
const PlacedSegment* ChartLayout::SegmentAt(double px, double py) const {
    const auto hit = std::ranges::find_if(
        segments, [&](const PlacedSegment& segment) { return segment.box.Contains(px, py); });
    return hit == segments.end() ? nullptr : &*hit;
}

ChartLayout LayOutChart(const StackedChart& chart, double width, const TextMetrics& metrics) {
    ChartLayout layout;
    layout.width = width;
    const double line = metrics.lineHeight;
    layout.title = {Fitted(chart.title, width - 2 * kMargin, metrics), kMargin,
                    kMargin + metrics.ascent};
    double y = kMargin + line + kGap / 2;
    layout.axisName = {Fitted(chart.valueName, width - 2 * kMargin, metrics), kMargin,
                       y + metrics.ascent};
    y += line + kGap / 2;

    // The bars get what the name column and the totals column leave of the width, so the widest
    // text of each is measured first.
    double nameWidth = 0.0;
    double totalWidth = 0.0;
    for (const ChartBar& bar : chart.bars) {
        nameWidth = std::max(nameWidth, metrics.width(bar.name));
        totalWidth = std::max(totalWidth, metrics.width(bar.totalText));
    }
    // On a drawing 600 wide the names take at most 180; longer ones are shortened by Fitted below.
    nameWidth = std::min(nameWidth, width * kNameShare);
    const double left = kMargin + nameWidth + kGap;
    // At least one unit remains for the bars, so the scale stays positive on a drawing too narrow
    // for its texts.
    const double right = std::max(left + 1.0, width - kMargin - totalWidth - kGap);

    // The span of the values: positive parts stack rightwards of 0, negative leftwards.
    double low = 0.0;
    double high = 0.0;
    for (const ChartBar& bar : chart.bars) {
        double positive = 0.0;
        double negative = 0.0;
        for (const ChartSegment& segment : bar.segments) {
            (segment.value < 0 ? negative : positive) += segment.value;
        }
        low = std::min(low, negative);
        high = std::max(high, positive);
    }
    // With every value zero the span would be empty, and both TickStep and the scale need a
    // positive one.
    if (!(high > low)) {
        high = low + 1.0;
    }
    // The ends move outwards to multiples of the step: from -3 to 37 the span is 40 and the step
    // 10, so the axis runs from -10 to 40. Since low and high started at 0, the zero line is
    // always on it.
    const double step = TickStep(high - low);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    const double scale = (right - left) / (high - low);
    const auto at = [&](double value) { return left + (value - low) * scale; };
    layout.zero = at(0.0);

    // With a line height of 16 a bar is 26 high and a gap 10. There is a gap before each bar and
    // one after the last, so three bars make a plot 118 high.
    const double barHeight = std::round(line * 1.6);
    const double barGap = std::round(line * 0.6);
    layout.plot = {left, y, right - left,
                   static_cast<double>(chart.bars.size()) * (barHeight + barGap) + barGap};
    for (std::size_t b = 0; b < chart.bars.size(); ++b) {
        const ChartBar& bar = chart.bars[b];
        const double top = y + barGap + static_cast<double>(b) * (barHeight + barGap);
        // Centres a line of text in the bar; the name, the segment labels and the total share this
        // baseline.
        const double baseline = top + (barHeight - line) / 2 + metrics.ascent;
        layout.barNames.push_back({Fitted(bar.name, nameWidth, metrics), kMargin, baseline});
        double positive = 0.0;
        double negative = 0.0;
        for (std::size_t p = 0; p < bar.segments.size(); ++p) {
            const ChartSegment& segment = bar.segments[p];
            // Each sign has its own running end, and the reference moves the one this segment
            // belongs to. Values 5, -2, 3 take 0 to 5, 0 to -2 and 5 to 8.
            double& end = segment.value < 0 ? negative : positive;
            const double from = at(end);
            end += segment.value;
            const double to = at(end);
            // A negative segment runs leftwards, so `to` lies left of `from`; the box still needs
            // its left edge and a positive width.
            PlacedSegment placed{
                b, p, {std::min(from, to), top, std::abs(to - from), barHeight}, false, {}};
            const double textWidth = metrics.width(segment.text);
            // The padding counts on both sides: a text 20 wide needs a box of at least 28.
            if (textWidth + 2 * kLabelPadding <= placed.box.width && segment.value != 0.0) {
                placed.labelled = true;
                placed.label = {segment.text, placed.box.x + (placed.box.width - textWidth) / 2,
                                baseline};
            }
            layout.segments.push_back(std::move(placed));
        }
        // The total stands after the positive end even where negative parts make the sum smaller,
        // so it never covers a segment.
        layout.barTotals.push_back({bar.totalText, at(positive) + kGap / 2, baseline});
    }
    y += layout.plot.height;

    // Repeated addition gathers rounding errors, and the half step of tolerance keeps the last
    // tick from being lost.
    for (double tick = low; tick <= high + step / 2; tick += step) {
        // The same errors can leave a tiny remainder where 0 is meant, which would be written out
        // as a long figure.
        const double value = std::abs(tick) < step / 2 ? 0.0 : tick;
        const std::string text = FloatToStr(value, chart.separator);
        layout.ticks.push_back(at(value));
        layout.tickLabels.push_back(
            {text, at(value) - metrics.width(text) / 2, y + kGap / 2 + metrics.ascent});
    }
    y += kGap / 2 + line + kGap;

    double x = kMargin;
    for (const ChartPart& part : chart.parts) {
        const std::string name = Fitted(part.name, width - 2 * kMargin - kSwatchWidth - 4, metrics);
        const double itemWidth = kSwatchWidth + 4 + metrics.width(name) + 2 * kGap;
        // An item that is first on its line never wraps, or one as wide as the line would leave an
        // empty line above it.
        if (x > kMargin && x + itemWidth > width - kMargin) {
            x = kMargin;
            y += line + kGap / 2;
        }
        layout.legendSwatches.push_back({x, y + 2, kSwatchWidth, line - 4});
        layout.legendNames.push_back({name, x + kSwatchWidth + 4, y + metrics.ascent});
        x += itemWidth;
    }
    // Here y is the top of the last legend line, so that line's height is still to be added.
    layout.height = y + line + kMargin;
    return layout;
}

} // namespace balance::report
