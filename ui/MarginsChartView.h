#pragma once
// The margins chart in the window: the twelve inputs nearest to a change of category, one
// bar each, drawn from the same layout as the chart documents.

#include <QWidget>

#include "document/MarginsTable.h"

namespace gbui {

class MarginsChartView : public QWidget {
    Q_OBJECT

  public:
    explicit MarginsChartView(QWidget* parent = nullptr);

    void setChart(gb::MarginChart chart);
    const gb::MarginChart& chart() const { return chart_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    gb::MarginChart chart_;
};

}  // namespace gbui
