/*
 * Turns a MarginChart into positions. LayoutChart fixes the axis from the two spans and places one
 * row per bar, rowHeight apart. It then adds the decade ticks and a legend that wraps to the
 * width, using ChartX for both bars and ticks so they share one scale. Whoever draws the returned
 * ChartGeometry uses ClippedEndArrow for ends with nothing there, EndColour to fill each end and
 * EndRole to name it in a file. Text widths are estimated as character counts times charWidth.
 */
#include "document/MarginsChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "text/Cp1251.h"
#include "text/NumberTexts.h"

namespace gb {

namespace {

constexpr const char* Title =
    "Ближайшие смены категории, % от текущего значения (шкала логарифмическая за 1 %)";

// Within this many per cent the axis is linear; beyond it, each decade takes the same room.
constexpr double Linear = 1;

// log10(1 + |p|): 1 % gives 0.301, 10 % gives 1.041 and 100 % gives 2.004. Near 0 it grows almost
// in proportion, and beyond 1 % each decade adds about 1. The sign is dropped here; ChartX picks
// the side.
double Scaled(double percent) {
    return std::log10(1 + std::fabs(percent) / Linear);
}

std::string TickText(double p) {
    if (p == 0) return "0";
    return WholePercentText(p);
}

struct LegendText {
    EndKind kind;
    int category;
    bool arrow;
    const char* text;
};
constexpr LegendText Legend[] = {
    {EndKind::Category, 1, false, "категория 1"},
    {EndKind::Category, 2, false, "категория 2"},
    {EndKind::Category, 3, false, "категория 3"},
    {EndKind::DomainEdge, 0, false, "граница физической области"},
    {EndKind::Fault, 0, false, "сбой расчёта"},
    {EndKind::NoChange, 0, true, "нет смены в пределах поиска"},
};
constexpr const char* KeepsText = "категория сохраняется";

}  // namespace

// 0 lands on zeroX and each span on its plot edge. For spanHigh 100, +10 % sits 1.041 / 2.004,
// about 52 %, of the way from zeroX to plotRight.
double ChartX(const ChartGeometry& g, double percent) {
    if (percent >= 0)
        return g.zeroX + Scaled(percent) / Scaled(g.spanHigh) * (g.plotRight - g.zeroX);
    return g.zeroX - Scaled(percent) / Scaled(g.spanLow) * (g.zeroX - g.plotLeft);
}

ChartGeometry LayoutChart(const MarginChart& chart, double width, double rowHeight,
                          double charWidth) {
    ChartGeometry g;
    g.width = width;
    g.spanLow = chart.spanLow;
    g.spanHigh = chart.spanHigh;
    g.fontSize = rowHeight * 0.6;
    if (charWidth <= 0) charWidth = g.fontSize * 0.55;
    g.title = Title;
    g.titleY = rowHeight * 0.8;
    // Captions take the left third; the axis the rest, with room for an arrow each side. Each
    // side of 0 has room for its decades.
    const double label = width * 0.34, margin = rowHeight;
    g.plotLeft = label + margin;
    g.plotRight = width - margin;
    const double low = Scaled(g.spanLow), high = Scaled(g.spanHigh);
    // The sides share the plot width in proportion to their scaled spans: spanLow 10 and spanHigh
    // 1000 put 0 at 1.041 / (1.041 + 3.0), about 26 % across.
    g.zeroX = g.plotLeft + (g.plotRight - g.plotLeft) * low / (low + high);
    g.plotTop = rowHeight * 1.4;
    const double end = std::max(2.0, rowHeight * 0.25);
    double y = g.plotTop;
    for (const MarginBar& b : chart.bars) {
        ChartRow r;
        r.caption = b.caption;
        r.input = b.input;
        r.textRight = label;
        r.textY = y + rowHeight * 0.7;
        const double x0 = ChartX(g, b.low), x1 = ChartX(g, b.high);
        r.bar = {x0, y + rowHeight * 0.2, x1 - x0, rowHeight * 0.6};
        r.lowEnd = {x0, r.bar.y, end, r.bar.h};
        r.highEnd = {x1 - end, r.bar.y, end, r.bar.h};
        r.lowKind = b.lowKind;
        r.highKind = b.highKind;
        r.lowCategory = b.lowCategory;
        r.highCategory = b.highCategory;
        r.lowClipped = b.lowClipped;
        r.highClipped = b.highClipped;
        g.rows.push_back(r);
        y += rowHeight;
    }
    g.plotBottom = y;
    g.tickY = y + rowHeight * 0.8;

    // Ticks at 0 and every decade from 1 % out to each span; a label that would run into the
    // one nearer 0 is left out, the outermost ones end at the plot's edges.
    g.ticks.push_back({g.zeroX, "0", ChartAlign::Centre});
    for (const int side : {-1, 1}) {
        const double span = side < 0 ? g.spanLow : g.spanHigh;
        double lastEdge = g.zeroX + side * charWidth;  // the edge of the label nearer 0
        // p runs 1, 10, 100 up to the span, with a small tolerance so the span itself gets a tick;
        // span 10 gives 1 % and 10 %, the latter outer.
        for (double p = 1; p <= span * 1.0001; p *= 10) {
            ChartTick t{ChartX(g, side * p), TickText(side * p), ChartAlign::Centre};
            const double w = Utf8Length(t.text) * charWidth;
            const bool outer = p * 10 > span * 1.0001;
            if (outer) t.align = side < 0 ? ChartAlign::Left : ChartAlign::Right;
            // An outer label lies inside the plot, so its edge toward 0 is a full width from x; a
            // centred label's edge is half a width away.
            const double nearEdge = outer ? (side < 0 ? t.x + w : t.x - w) : t.x - side * w / 2;
            const double farEdge = outer ? t.x : t.x + side * w / 2;
            // A gap under one character to the last kept label is a clash. An inner label is then
            // blanked. An outer one blanks the previous label instead, if that is on this side and
            // not blank; otherwise it keeps its text.
            if ((nearEdge - lastEdge) * side < charWidth) {
                // The outermost label says most: it takes the place of the one before it.
                if (outer && g.ticks.size() > 1 && !g.ticks.back().text.empty() &&
                    g.ticks.back().x * side > g.zeroX * side)
                    g.ticks.back().text.clear();
                else if (!outer)
                    t.text.clear();
            }
            if (!t.text.empty()) lastEdge = farEdge;
            // Blanked ticks are still kept, so the list has an entry for every decade.
            g.ticks.push_back(t);
        }
    }

    // The legend: the bar's own fill, then every kind of end, in as many lines as it takes.
    const double markW = rowHeight * 0.6, markH = rowHeight * 0.5, gap = rowHeight * 0.8;
    double lx = 0, ly = g.tickY + rowHeight * 1.2;
    // An entry takes its mark room (twice markW for an arrow), 0.6 characters and its text. It
    // starts a new line when it would pass the width, unless it is first on its line.
    const auto add = [&](const std::string& colour, bool arrow, const std::string& text) {
        const double w = markW * (arrow ? 2 : 1) + charWidth * 0.6 + Utf8Length(text) * charWidth;
        if (lx > 0 && lx + w > width) {
            lx = 0;
            ly += rowHeight;
        }
        ChartLegendItem item;
        // An arrow's box is half markW wide and starts half markW in, so ClippedEndArrow(mark,
        // false) runs from 0.5 to 1.5 markW within its room.
        item.mark = {lx + (arrow ? markW * 0.5 : 0), ly - markH, arrow ? markW * 0.5 : markW,
                     markH};
        item.arrow = arrow;
        item.colour = colour;
        item.text = text;
        item.textX = lx + markW * (arrow ? 2 : 1) + charWidth * 0.6;
        item.textY = ly;
        g.legend.push_back(item);
        lx += w + gap;
    };
    add(BarColour, false, KeepsText);
    for (const LegendText& e : Legend) add(EndColour(e.kind, e.category), e.arrow, e.text);
    g.height = ly + rowHeight * 0.6;
    return g;
}

// The arrow spans two box widths and overhangs the box by one outward. For a low end at x, the
// base is at x + w and the tip at x - w; for a high end, the base is at x and the tip at x + 2w.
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

// NoChange, and any value not listed, fall through to a grey lighter than CategoryColour's
// default.
const char* EndColour(EndKind kind, int category) {
    switch (kind) {
        case EndKind::Category:
            return CategoryColour(category);
        case EndKind::DomainEdge:
            return "#1e5aa8";
        case EndKind::Fault:
            return "#000000";
        case EndKind::NoChange:
            break;
    }
    return "#8c8c8c";
}

std::string EndRole(EndKind kind, int category, bool low) {
    const std::string side = low ? "low-" : "high-";
    switch (kind) {
        case EndKind::Category:
            return side + std::to_string(category);
        case EndKind::DomainEdge:
            return side + "edge";
        case EndKind::Fault:
            return side + "fault";
        case EndKind::NoChange:
            break;
    }
    return side + "none";
}

}  // namespace gb
