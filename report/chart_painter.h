#pragma once
// The charts of balance_charts.h painted with QPainter: on the workbook's
// widget, on a printed page and into a PDF as vector shapes.

#include "balance_charts.h"

#include <QFont>

class QPainter;
class QPaintDevice;

namespace balance::report {

// The measures of `font` on `device`, for LayOutChart.
TextMetrics ChartMetrics(const QFont& font, QPaintDevice* device);

// Paints the layout of `chart` with its top left corner at the painter's origin.
void PaintChart(QPainter& painter, const StackedChart& chart, const ChartLayout& layout,
                const QFont& font);

} // namespace balance::report
