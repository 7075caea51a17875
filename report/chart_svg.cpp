// The charts as SVG, for the HTML report.

#include "balance_charts.h"
#include "report_document.h"

#include <cstdio>

namespace balance::report {
namespace {

// kFont repeats this size as text; change the two together, or the layout will reserve room for
// another size than the browser draws.
constexpr double kFontSize = 12.0;
// Wide enough for a Cyrillic text in the browser's sans serif of kFontSize,
// so that a value said to fit its segment does.
constexpr double kCharacterWidth = 7.2;
constexpr const char* kFont = "font-family=\"'Liberation Sans',Arial,sans-serif\" font-size=\"12\"";

std::string Coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The mask limits the number to six digits, so that with the # and the closing zero it fills the
// eight bytes exactly: 0xFF becomes #0000ff.
std::string Colour(unsigned rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFFu);
    return text;
}

// Estimates a width without a font, by counting UTF-8 characters: continuation bytes (10xxxxxx)
// are skipped. "ΣZ" is three bytes but two characters, so 14.4.
double TextWidth(const std::string& text) {
    double characters = 0;
    for (const char c : text) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return characters * kCharacterWidth;
}

// The lines of a hatching on a 6 × 6 tile.
std::string HatchShape(Hatch hatch) {
    // Starts with the quote that closes the d attribute, which is why the path strings below leave
    // theirs open.
    const std::string stroke = "\" stroke=\"#333\" stroke-width=\"0.8\"/>";
    switch (hatch) {
    // The two short strokes cross opposite corners of the tile. A tile clips what it draws, so
    // without them the diagonal would look nicked where tiles meet.
    case Hatch::Forward:
        return "<path d=\"M0,6L6,0M-1,1L1,-1M5,7L7,5" + stroke;
    case Hatch::Backward:
        return "<path d=\"M0,0L6,6M5,-1L7,1M-1,5L1,7" + stroke;
    case Hatch::Cross:
        return "<path d=\"M0,6L6,0M0,0L6,6" + stroke;
    case Hatch::Horizontal:
        return "<path d=\"M0,3H6" + stroke;
    case Hatch::Vertical:
        return "<path d=\"M3,0V6" + stroke;
    case Hatch::Dots:
        break;
    }
    return "<circle cx=\"3\" cy=\"3\" r=\"1\" fill=\"#333\"/>";
}

// The text is escaped, but extra goes into the tag as it is and has to begin with a space.
std::string Text(const PlacedText& text, const char* extra = "") {
    return "<text x=\"" + Coordinate(text.x) + "\" y=\"" + Coordinate(text.y) + "\" " + kFont +
           extra + ">" + EscapedHtml(text.text) + "</text>\n";
}

// Leaves the tag open: the caller ends it with /> or puts a title inside the element.
std::string Rect(const Box& box, const std::string& attributes) {
    return "<rect x=\"" + Coordinate(box.x) + "\" y=\"" + Coordinate(box.y) + "\" width=\"" +
           Coordinate(box.width) + "\" height=\"" + Coordinate(box.height) + "\" " + attributes;
}

} // namespace

// Lays the chart out with a line height of 16 and an ascent of 12, then writes the elements back
// to front, as SVG paints them in document order.
std::string ChartSvg(const StackedChart& chart, double width, const std::string& id) {
    const ChartLayout layout = LayOutChart(chart, width, {kFontSize * 4 / 3, kFontSize, TextWidth});
    // Refers to a pattern by the same id-number form as the definitions below: with id "c", part 0
    // is filled by url(#c-0).
    const auto fill = [&](std::size_t part) {
        return "fill=\"url(#" + id + "-" + std::to_string(part) + ")\" stroke=\"#333\"";
    };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Coordinate(layout.width) + "\" height=\"" + Coordinate(layout.height) +
                      "\" viewBox=\"0 0 " + Coordinate(layout.width) + " " +
                      Coordinate(layout.height) + "\" role=\"img\" aria-label=\"" +
                      EscapedHtml(chart.title) + "\">\n<defs>\n";
    // Each tile carries its part's colour under the hatching, so one fill gives both. With
    // userSpaceOnUse the tile stays 6 units wide whatever the size of the segment.
    for (std::size_t p = 0; p < chart.parts.size(); ++p) {
        svg += "<pattern id=\"" + id + "-" + std::to_string(p) +
               "\" patternUnits=\"userSpaceOnUse\" width=\"6\" height=\"6\">"
               "<rect width=\"6\" height=\"6\" fill=\"" +
               Colour(chart.parts[p].colour) + "\"/>" + HatchShape(chart.parts[p].hatch) +
               "</pattern>\n";
    }
    svg += "</defs>\n" + Text(layout.title, " font-weight=\"bold\"") + Text(layout.axisName);
    for (const double tick : layout.ticks) {
        svg += "<line x1=\"" + Coordinate(tick) + "\" x2=\"" + Coordinate(tick) + "\" y1=\"" +
               Coordinate(layout.plot.y) + "\" y2=\"" +
               Coordinate(layout.plot.y + layout.plot.height) + "\" stroke=\"" +
               (tick == layout.zero ? "#000" : "#ccc") + "\"/>\n";
    }
    for (const PlacedText& label : layout.tickLabels) {
        svg += Text(label);
    }
    for (const PlacedSegment& segment : layout.segments) {
        svg += Rect(segment.box, fill(segment.part)) + "><title>" +
               EscapedHtml(SegmentDescription(chart, segment.bar, segment.part)) +
               "</title></rect>\n";
        if (segment.labelled) {
            // The white stroke is painted under the glyphs and keeps them readable over the
            // hatching. Without pointer-events="none" the label would catch the mouse and the
            // segment's title would not show there.
            svg += Text(segment.label, " paint-order=\"stroke\" stroke=\"#fff\" "
                                       "stroke-width=\"3\" pointer-events=\"none\"");
        }
    }
    for (std::size_t b = 0; b < layout.barNames.size(); ++b) {
        svg += Text(layout.barNames[b]) + Text(layout.barTotals[b]);
    }
    for (std::size_t p = 0; p < layout.legendSwatches.size(); ++p) {
        // Swatch p stands for part p, so the part's own pattern fills it.
        svg += Rect(layout.legendSwatches[p], fill(p)) + "/>\n" + Text(layout.legendNames[p]);
    }
    return svg + "</svg>\n";
}

} // namespace balance::report
