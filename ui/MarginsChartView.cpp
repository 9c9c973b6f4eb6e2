/*
 * Draws the margins chart from the geometry gb::LayoutChart gives and answers tool tips from that
 * same geometry. setChart stores the chart, empties the record of drawn shapes and sets the
 * minimum height to the layout's height. A resize fits the height again because the layout depends
 * on the width. Each paint computes the layout anew, draws the title, the rows, the axis, the
 * ticks and the legend, and records every filled shape in drawn_. tipAt and event() find the
 * hovered row's band the same way.
 */
#include "ui/MarginsChartView.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace gbui {

namespace {

// Pixels per chart row. Both the font size and the minimum height derive from it.
constexpr int RowHeight = 18;

// The colours come as strings QColor parses; one it cannot parse gives an invalid colour.
QColor Colour(const std::string& hex) {
    return QColor(QString::fromLatin1(hex.c_str()));
}

QRectF Box(const gb::ChartBox& b) {
    return QRectF(b.x, b.y, b.w, b.h);
}

}  // namespace

MarginsChartView::MarginsChartView(QWidget* parent) : QWidget(parent) {
    // Before any chart is set, the minimum height is 18 × (ChartInputs + 5) pixels.
    setMinimumHeight(RowHeight * (gb::ChartInputs + 5));
    setMouseTracking(true);
}

gb::ChartGeometry MarginsChartView::layout() const {
    QFont f = font();
    // With RowHeight 18: 18 × 0.6 + 0.5 = 11.3, truncated to 11, plus 2 gives a 13-pixel font,
    // whose "+" width the layout receives.
    f.setPixelSize(static_cast<int>(RowHeight * 0.6 + 0.5) + 2);
    const QFontMetricsF m(f);
    // The widest of the digits and signs the ticks are made of.
    return gb::LayoutChart(chart_, width(), RowHeight, m.horizontalAdvance(QStringLiteral("+")));
}

void MarginsChartView::fitHeight() {
    // An empty chart leaves the minimum height as the last chart set it.
    if (chart_.bars.empty()) return;
    // The layout's height is fractional; truncating and adding one keeps the last row inside.
    setMinimumHeight(static_cast<int>(layout().height + 1));
}

void MarginsChartView::setChart(gb::MarginChart chart) {
    chart_ = std::move(chart);
    // drawn_ describes no shape of the old chart until the next paint fills it again.
    drawn_.clear();
    fitHeight();
    update();
}

void MarginsChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

void MarginsChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Emptied on each paint, so drawn_ holds only what this paint draws, even when it returns at
    // once on an empty chart.
    drawn_.clear();
    p.fillRect(rect(), palette().base());
    if (chart_.bars.empty()) return;
    const gb::ChartGeometry g = layout();
    QFont f = font();
    f.setPixelSize(static_cast<int>(g.fontSize + 0.5) + 2);
    p.setFont(f);
    const QColor text = palette().text().color();
    p.setPen(text);
    p.drawText(QPointF(4, g.titleY), QString::fromUtf8(g.title));
    // Fills a rectangle and records it with its colour and role.
    const auto box = [&](const QRectF& r, const std::string& colour, const QString& role) {
        p.fillRect(r, Colour(colour));
        drawn_.push_back({r, Colour(colour), role});
    };
    // A clipped end is drawn as a triangle, from points gb::ClippedEndArrow gives. It is recorded
    // by the triangle's bounding rectangle. The pen stays off afterwards, so each text draw sets
    // its pen first.
    const auto arrow = [&](const gb::ChartBox& b, bool low, const std::string& colour,
                           const QString& role) {
        QPointF points[3];
        const auto at = gb::ClippedEndArrow(b, low);
        for (int i = 0; i < 3; ++i) points[i] = QPointF(at[i].x, at[i].y);
        p.setPen(Qt::NoPen);
        p.setBrush(Colour(colour));
        p.drawPolygon(points, 3);
        drawn_.push_back(
            {QPolygonF({points[0], points[1], points[2]}).boundingRect(), Colour(colour), role});
    };
    for (const gb::ChartRow& r : g.rows) {
        const QString caption = QString::fromUtf8(r.caption);
        // The caption's band runs from x 0 to textRight and reaches 3 pixels above and below the
        // bar. The caption is elided at the right to fit that width.
        const QRectF label(0, r.bar.y - 3, r.textRight, r.bar.h + 6);
        p.setPen(text);
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(caption, Qt::ElideRight, int(r.textRight)));
        box(Box(r.bar), gb::BarColour, QStringLiteral("bar"));
        // Each end is an arrow when the layout marks it clipped, else a box. Its colour and role
        // come from its kind and category.
        const auto end = [&](const gb::ChartBox& b, gb::EndKind kind, int category, bool clipped,
                             bool low) {
            const std::string colour = gb::EndColour(kind, category);
            const QString role = QString::fromStdString(gb::EndRole(kind, category, low));
            if (clipped)
                arrow(b, low, colour, role);
            else
                box(Box(b), colour, role);
        };
        end(r.lowEnd, r.lowKind, r.lowCategory, r.lowClipped, true);
        end(r.highEnd, r.highKind, r.highCategory, r.highClipped, false);
    }
    p.setPen(QColor(QString::fromLatin1(gb::AxisColour)));
    p.drawLine(QPointF(g.zeroX, g.plotTop), QPointF(g.zeroX, g.plotBottom));
    p.drawLine(QPointF(g.plotLeft, g.plotBottom), QPointF(g.plotRight, g.plotBottom));
    for (const gb::ChartTick& t : g.ticks) {
        p.drawLine(QPointF(t.x, g.plotBottom), QPointF(t.x, g.plotBottom + 3));
        if (t.text.empty()) continue;
        const QString s = QString::fromUtf8(t.text);
        const qreal w = p.fontMetrics().horizontalAdvance(s);
        // For a tick at x = 100 with text 20 pixels wide, Left starts the text at 100, Right at
        // 80, and any other alignment centres it at 90.
        const qreal x = t.align == gb::ChartAlign::Left    ? t.x
                        : t.align == gb::ChartAlign::Right ? t.x - w
                                                           : t.x - w / 2;
        p.drawText(QPointF(x, g.tickY), s);
    }
    for (const gb::ChartLegendItem& e : g.legend) {
        // Legend arrows are always drawn as high ends.
        if (e.arrow)
            arrow(e.mark, false, e.colour, QStringLiteral("legend"));
        else
            box(Box(e.mark), e.colour, QStringLiteral("legend"));
        p.setPen(text);
        p.drawText(QPointF(e.textX, e.textY), QString::fromUtf8(e.text));
    }
}

QString MarginsChartView::tipAt(const QPoint& at) const {
    if (chart_.bars.empty()) return {};
    // Uses the caption's band, 3 pixels beyond the bar on each side. The first row whose band
    // holds the point and that has an input gives the tip; a row without one is passed over.
    for (const gb::ChartRow& r : layout().rows)
        if (at.y() >= r.bar.y - 3 && at.y() < r.bar.y + r.bar.h + 3 && r.input)
            return QString::fromUtf8(gb::MarginTip(*r.input));
    return {};
}

bool MarginsChartView::event(QEvent* event) {
    // Tool tip events are always taken here: an empty tip hides any tip shown.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace gbui
