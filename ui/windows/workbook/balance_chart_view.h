#pragma once
// A chart of the balance scheme on a workbook page, drawn as the written
// reports draw it. Pointing at a segment shows its sector, part and value;
// its segments are the cells of model(): a row per bar (sector), a column per
// part, the shown text as the display role and the number as Qt::UserRole, so
// that tests and screen readers read the chart without looking at pixels.

#include "balance_charts.h"

#include <QWidget>

class QStandardItemModel;
class QAbstractItemModel;

namespace balance::ui {

class BalanceChartView : public QWidget {
public:
    explicit BalanceChartView(QWidget* parent);

    void SetChart(report::StackedChart chart);
    const report::StackedChart& Chart() const { return chart_; }
    QAbstractItemModel* model() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    report::ChartLayout LayOut(int width) const;

    report::StackedChart chart_;
    QStandardItemModel* model_;
};

} // namespace balance::ui
