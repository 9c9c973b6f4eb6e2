#include "ui/MarginsChartView.h"

#include <QPainter>

#include "document/MarginsChart.h"

namespace gbui {

namespace {

constexpr int RowHeight = 16;

QColor Colour(const char* hex) {
    return QColor(QString::fromLatin1(hex));
}

QRectF Box(const gb::ChartBox& b) {
    return QRectF(b.x, b.y, b.w, b.h);
}

}  // namespace

MarginsChartView::MarginsChartView(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(RowHeight * (gb::ChartInputs + 3));
}

void MarginsChartView::setChart(gb::MarginChart chart) {
    chart_ = std::move(chart);
    update();
}

void MarginsChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (chart_.bars.empty()) return;
    const gb::ChartGeometry g = gb::LayoutChart(chart_, width(), RowHeight);
    QFont f = font();
    f.setPixelSize(static_cast<int>(g.fontSize + 0.5) + 2);
    p.setFont(f);
    p.setPen(palette().text().color());
    p.drawText(QPointF(4, g.titleY), QString::fromUtf8(g.title));
    for (const gb::ChartRow& r : g.rows) {
        const QString caption = QString::fromUtf8(r.caption);
        const QRectF text(0, r.bar.y - 2, r.textRight, r.bar.h + 4);
        p.setPen(palette().text().color());
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(caption, Qt::ElideRight, int(r.textRight)));
        p.fillRect(Box(r.bar), Colour(gb::BarColour));
        // An end beyond the axis points outward instead of standing there.
        const auto end = [&p](const gb::ChartBox& b, int category, bool clipped, bool low) {
            const QColor c = Colour(gb::CategoryColour(category));
            if (!clipped) return p.fillRect(Box(b), c);
            QPointF arrow[3];
            const auto points = gb::ClippedEndArrow(b, low);
            for (int i = 0; i < 3; ++i) arrow[i] = QPointF(points[i].x, points[i].y);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPolygon(arrow, 3);
        };
        end(r.lowEnd, r.lowCategory, r.lowClipped, true);
        end(r.highEnd, r.highCategory, r.highClipped, false);
    }
    p.setPen(Colour(gb::AxisColour));
    p.drawLine(QPointF(g.zeroX, g.plotTop), QPointF(g.zeroX, g.plotBottom));
    p.drawLine(QPointF(g.plotLeft, g.plotBottom), QPointF(g.plotRight, g.plotBottom));
    for (const gb::ChartTick& t : g.ticks) {
        const QString s = QString::fromUtf8(t.text);
        const qreal w = p.fontMetrics().horizontalAdvance(s);
        p.drawText(QPointF(t.x - w / 2, g.tickY), s);
    }
}

}  // namespace gbui
