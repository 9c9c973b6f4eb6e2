#include "document/MarginsChart.h"

#include <cmath>
#include <cstdio>

namespace gb {

namespace {

constexpr const char* Title = "Ближайшие смены категории, % от текущего значения";

std::string TickText(double p) {
    if (p == 0) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.3g%%", p);
    return buf;
}

}  // namespace

double ChartX(const ChartGeometry& g, double percent) {
    return g.zeroX + percent / g.span * (g.plotRight - g.zeroX);
}

ChartGeometry LayoutChart(const MarginChart& chart, double width, double rowHeight) {
    ChartGeometry g;
    g.width = width;
    g.span = chart.span;
    g.fontSize = rowHeight * 0.6;
    g.title = Title;
    g.titleY = rowHeight * 0.8;
    // Captions take the left third; the axis the rest, with room for a tick's text each side.
    const double label = width * 0.34, margin = rowHeight;
    g.plotLeft = label + margin;
    g.plotRight = width - margin;
    g.zeroX = (g.plotLeft + g.plotRight) / 2;
    g.plotTop = rowHeight * 1.4;
    const double end = std::max(2.0, rowHeight * 0.25);
    double y = g.plotTop;
    for (const MarginBar& b : chart.bars) {
        ChartRow r;
        r.caption = b.caption;
        r.textRight = label;
        r.textY = y + rowHeight * 0.7;
        const double x0 = ChartX(g, b.low), x1 = ChartX(g, b.high);
        r.bar = {x0, y + rowHeight * 0.2, x1 - x0, rowHeight * 0.6};
        r.lowEnd = {x0, r.bar.y, end, r.bar.h};
        r.highEnd = {x1 - end, r.bar.y, end, r.bar.h};
        r.lowCategory = b.lowCategory;
        r.highCategory = b.highCategory;
        r.lowClipped = b.lowClipped;
        r.highClipped = b.highClipped;
        g.rows.push_back(r);
        y += rowHeight;
    }
    g.plotBottom = y;
    g.tickY = y + rowHeight * 0.8;
    for (double f : {-1.0, -0.5, 0.0, 0.5, 1.0})
        g.ticks.push_back({ChartX(g, f * g.span), TickText(f * g.span)});
    g.height = g.tickY + rowHeight * 0.6;
    return g;
}

std::array<ChartPoint, 3> ClippedEndArrow(const ChartBox& b, bool low) {
    const double tip = low ? b.x - b.w : b.x + 2 * b.w, base = low ? b.x + b.w : b.x;
    return {{{base, b.y}, {tip, b.y + b.h / 2}, {base, b.y + b.h}}};
}

const char* CategoryColour(int category) {
    switch (category) {
        case 1:
            return "#c62828";
        case 2:
            return "#ef8f00";
        case 3:
            return "#2e7d32";
        default:
            return "#707070";
    }
}

const std::vector<LegendEntry>& ChartLegend() {
    static const std::vector<LegendEntry> legend = {
        {1, "категория 1"},
        {2, "категория 2"},
        {3, "категория 3"},
        {0, "граница области, сбой или нет смены"},
    };
    return legend;
}

}  // namespace gb
