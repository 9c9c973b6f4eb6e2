#pragma once
// The margins chart in the window: the twelve inputs nearest to a change of category, one
// bar each, with its axis and legend, drawn from the same layout as the chart documents; a
// tool tip over a bar gives the exact values.

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "document/MarginsChart.h"

namespace gbui {

class MarginsChartView : public QWidget {
    Q_OBJECT

  public:
    explicit MarginsChartView(QWidget* parent = nullptr);

    void setChart(gb::MarginChart chart);
    const gb::MarginChart& chart() const { return chart_; }

    // What the last paint drew, for a reader of the chart: each bar, end and legend mark with
    // its colour and what it is ("bar", "low-2", "high-none", "legend"…).
    struct Drawn {
        QRectF box;
        QColor colour;
        QString role;
    };
    const std::vector<Drawn>& drawn() const { return drawn_; }
    // The tool tip at a point of the view; empty where no bar is.
    QString tipAt(const QPoint& at) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    gb::ChartGeometry layout() const;
    void fitHeight();

    gb::MarginChart chart_;
    std::vector<Drawn> drawn_;
};

}  // namespace gbui
