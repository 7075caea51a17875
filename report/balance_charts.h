#pragma once
// The balance scheme drawn as two stacked bar charts, one bar per sector:
// what each sector's gross output X_j is made of (what it buys from every
// sector, x_ij, and its conditionally net product Z_j), and where each
// sector's gross output X_i goes (what every sector buys of it, x_ij, and its
// final product y_i). Platform free: the chart, its texts and the place of
// every part on a drawing of a given size; the workbook's widget, the PDF and
// the HTML report draw that one layout.
//
// Parts are told apart by a hatching and by their name in the legend, not by
// colour alone; each segment wide enough for it carries its value.

#include "balance_task.h"

#include <functional>
#include <string>
#include <vector>

namespace balance::report {

// How a part is filled, over its colour.
enum class Hatch { Forward, Backward, Cross, Horizontal, Vertical, Dots };

struct ChartPart {
    std::string name; // the legend's text
    Hatch hatch = Hatch::Forward;
    unsigned colour = 0; // 0xRRGGBB, light, so that the hatching and the text show
};

struct ChartSegment {
    double value = 0.0;
    std::string text; // the value with the report's decimals
};

// One sector's bar: segments[k] belongs to parts[k] of the chart.
struct ChartBar {
    std::string name;
    double total = 0.0; // the gross output the segments add up to
    std::string totalText;
    std::vector<ChartSegment> segments;
};

struct StackedChart {
    std::string title;
    std::string valueName; // what a bar's length is: the gross output
    std::vector<ChartPart> parts;
    std::vector<ChartBar> bars;
    char32_t separator = U','; // of the axis' figures
};

// The two charts of a solution, sectors named by `names` (a number where a name
// is empty), values written by RoundForDisplay with `digits` decimals.
StackedChart CostStructureChart(const std::vector<std::string>& names,
                                const BalanceSolution& solution, int digits, char32_t separator);
StackedChart SalesStructureChart(const std::vector<std::string>& names,
                                 const BalanceSolution& solution, int digits, char32_t separator);

// The text of a segment for a tooltip or a screen reader: the bar, the part,
// the segment's value and the bar's total (words::kSegmentDescription).
std::string SegmentDescription(const StackedChart& chart, std::size_t bar, std::size_t part);

// A rectangle of the drawing, y growing downwards.
struct Box {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool Contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// A text placed with its baseline's left end at (x, y).
struct PlacedText {
    std::string text;
    double x = 0.0;
    double y = 0.0;
};

struct PlacedSegment {
    std::size_t bar = 0;
    std::size_t part = 0;
    Box box;
    bool labelled = false; // its value fits inside and is drawn there
    PlacedText label;
};

// Where everything goes on a drawing `width` wide; the height follows.
struct ChartLayout {
    double width = 0.0;
    double height = 0.0;
    PlacedText title;
    PlacedText axisName;               // the chart's valueName, above the bars
    std::vector<PlacedText> barNames;  // left of each bar
    std::vector<PlacedText> barTotals; // right of each bar
    std::vector<PlacedSegment> segments;
    Box plot;                           // the area of the bars
    std::vector<PlacedText> tickLabels; // along the axis below the bars
    std::vector<double> ticks;          // the x of each tick line
    double zero = 0.0;                  // the x of the value 0
    std::vector<Box> legendSwatches;    // one per part
    std::vector<PlacedText> legendNames;

    // The segment under a point, or nullptr.
    const PlacedSegment* SegmentAt(double x, double y) const;
};

// The measures of the text the drawing uses: a line's height and ascent, and
// the width of a text.
struct TextMetrics {
    double lineHeight = 16.0;
    double ascent = 12.0;
    std::function<double(const std::string&)> width;
};

ChartLayout LayOutChart(const StackedChart& chart, double width, const TextMetrics& metrics);

// The chart as an SVG element of its layout's size, for an HTML page: shapes,
// hatchings and texts, with a <title> on every segment that a browser shows on
// hover. `id` keeps the hatchings of two charts on one page apart.
std::string ChartSvg(const StackedChart& chart, double width, const std::string& id);

} // namespace balance::report
