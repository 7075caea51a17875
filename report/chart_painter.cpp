/*
 * Paints a chart whose geometry has already been worked out, so nothing is measured for placement
 * or moved here. ChartMetrics supplies the text sizes that the layout is computed from, and
 * PaintChart then draws that layout layer by layer, later layers covering earlier ones. The layout
 * has to come from the same chart, because its segments and legend swatches index chart.parts, and
 * from the same font, or the texts will not match the space reserved for them.
 */
#include "chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace balance::report {
namespace {

// Qt's names run opposite to Hatch's: BDiagPattern draws lines rising to the right, as Forward
// does in the SVG.
Qt::BrushStyle BrushStyle(Hatch hatch) {
    switch (hatch) {
    case Hatch::Forward:
        return Qt::BDiagPattern;
    case Hatch::Backward:
        return Qt::FDiagPattern;
    case Hatch::Cross:
        return Qt::DiagCrossPattern;
    case Hatch::Horizontal:
        return Qt::HorPattern;
    case Hatch::Vertical:
        return Qt::VerPattern;
    case Hatch::Dots:
        break;
    }
    return Qt::Dense6Pattern;
}

QRectF Rect(const Box& box) { return {box.x, box.y, box.width, box.height}; }

void Text(QPainter& painter, const PlacedText& text) {
    painter.drawText(QPointF(text.x, text.y), QString::fromStdString(text.text));
}

// A part's colour under its hatching, with a dark outline.
void Fill(QPainter& painter, const Box& box, const ChartPart& part) {
    const QRectF rect = Rect(box);
    // The colour goes first: a pattern brush paints only its lines and leaves the gaps as they
    // were. The pen of width 0 is cosmetic, one device pixel at any scale.
    painter.fillRect(rect, QColor::fromRgb(part.colour));
    painter.fillRect(rect, QBrush(QColor(0x33, 0x33, 0x33), BrushStyle(part.hatch)));
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 0));
    painter.drawRect(rect);
}

} // namespace

TextMetrics ChartMetrics(const QFont& font, QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    // The lambda holds its own copy of the metrics, since it is called after this function has
    // returned.
    return {metrics.height(), metrics.ascent(), [metrics](const std::string& text) {
                return metrics.horizontalAdvance(QString::fromStdString(text));
            }};
}

void PaintChart(QPainter& painter, const StackedChart& chart, const ChartLayout& layout,
                const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    Text(painter, layout.title);
    painter.setFont(font);
    Text(painter, layout.axisName);
    const QFontMetricsF metrics(font, painter.device());
    for (const double tick : layout.ticks) {
        // The tick at the value 0 is found by exact equality, so layout.zero must be the very
        // number stored in ticks.
        painter.setPen(QPen(tick == layout.zero ? QColor(Qt::black) : QColor(0xcc, 0xcc, 0xcc), 0));
        painter.drawLine(QPointF(tick, layout.plot.y),
                         QPointF(tick, layout.plot.y + layout.plot.height));
    }
    painter.setPen(Qt::black);
    for (const PlacedText& label : layout.tickLabels) {
        Text(painter, label);
    }
    for (const PlacedSegment& segment : layout.segments) {
        Fill(painter, segment.box, chart.parts[segment.part]);
    }
    // Labels wait for a second pass, so that a neighbouring segment's fill cannot cover a white
    // backing that sticks out 2 units on both sides: a text 30 wide at x = 100 is backed from 98
    // to 132.
    for (const PlacedSegment& segment : layout.segments) {
        if (segment.labelled) {
            const QString text = QString::fromStdString(segment.label.text);
            const QRectF back(segment.label.x - 2, segment.label.y - metrics.ascent(),
                              metrics.horizontalAdvance(text) + 4, metrics.height());
            painter.fillRect(back, Qt::white);
            painter.setPen(Qt::black);
            Text(painter, segment.label);
        }
    }
    painter.setPen(Qt::black);
    for (std::size_t b = 0; b < layout.barNames.size(); ++b) {
        Text(painter, layout.barNames[b]);
        Text(painter, layout.barTotals[b]);
    }
    for (std::size_t p = 0; p < layout.legendSwatches.size(); ++p) {
        Fill(painter, layout.legendSwatches[p], chart.parts[p]);
        // Fill leaves its grey pen set, so black is restored before each name.
        painter.setPen(Qt::black);
        Text(painter, layout.legendNames[p]);
    }
    painter.restore();
}

} // namespace balance::report
