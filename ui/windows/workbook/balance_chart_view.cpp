/*
 * Draws a stacked chart and mirrors its segments in an item model. SetChart stores the chart and
 * rebuilds the model, which keeps the same bar and part indexes. Painting, the height asked by
 * layouts and the search for the segment under the pointer all go through LayOut, so what is
 * pointed at matches what is drawn at the same width.
 */
#include "balance_chart_view.h"

#include "chart_painter.h"
#include "shown_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolTip>

#include <cmath>

namespace balance::ui {
namespace {

constexpr int kPreferredWidth = 560;

QString Text(const std::string& text) { return QString::fromStdString(text); }

} // namespace

BalanceChartView::BalanceChartView(QWidget* parent)
    : QWidget(parent), model_(new QStandardItemModel(this)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumWidth(320);
    // Qt then does not clear the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QAbstractItemModel* BalanceChartView::model() const { return model_; }

void BalanceChartView::SetChart(report::StackedChart chart) {
    chart_ = std::move(chart);
    // Removes the old headers along with the items, so a smaller chart leaves nothing of a larger
    // one behind.
    model_->clear();
    model_->setRowCount(int(chart_.bars.size()));
    model_->setColumnCount(int(chart_.parts.size()));
    for (std::size_t p = 0; p < chart_.parts.size(); ++p)
        model_->setHorizontalHeaderItem(int(p), new QStandardItem(Text(chart_.parts[p].name)));
    for (std::size_t b = 0; b < chart_.bars.size(); ++b) {
        const report::ChartBar& bar = chart_.bars[b];
        model_->setVerticalHeaderItem(int(b), new QStandardItem(Text(bar.name)));
        for (std::size_t p = 0; p < bar.segments.size(); ++p) {
            auto* item = new QStandardItem(Text(bar.segments[p].text));
            // The number itself, beside the text that was rounded for display.
            item->setData(bar.segments[p].value, Qt::UserRole);
            item->setToolTip(Text(report::SegmentDescription(chart_, b, p)));
            model_->setItem(int(b), int(p), item);
        }
    }
    setAccessibleName(Text(chart_.title));
    setAccessibleDescription(Text(chart_.valueName));
    // The height for a given width depends on the chart, so the layout has to ask for it again.
    updateGeometry();
    update();
}

report::ChartLayout BalanceChartView::LayOut(int width) const {
    return report::LayOutChart(chart_, width, report::ChartMetrics(font(), nullptr));
}

int BalanceChartView::heightForWidth(int width) const {
    // Rounded up so that the last row of pixels is not cut: a layout 300.2 high gets 301.
    return int(std::ceil(LayOut(width).height));
}

QSize BalanceChartView::sizeHint() const {
    return {kPreferredWidth, heightForWidth(kPreferredWidth)};
}

bool BalanceChartView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const report::ChartLayout layout = LayOut(width());
    const report::PlacedSegment* segment = layout.SegmentAt(help->pos().x(), help->pos().y());
    if (segment == nullptr) {
        QToolTip::hideText();
        // Ignoring the event lets Qt offer it to the parent widget.
        event->ignore();
    } else {
        QToolTip::showText(
            help->globalPos(),
            ToolTipText(model_->item(int(segment->bar), int(segment->part))->toolTip()), this);
    }
    return true;
}

void BalanceChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    report::PaintChart(painter, chart_, LayOut(width()), font());
}

} // namespace balance::ui
