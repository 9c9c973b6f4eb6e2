#pragma once
// Where the margins chart puts each thing, in the units of whoever draws it (pixels in the
// window's panel, millimetres in the documents), so that every form draws the same chart.

#include <array>
#include <string>
#include <vector>

#include "document/MarginsTable.h"

namespace gb {

struct ChartBox {
    double x = 0, y = 0, w = 0, h = 0;
};

struct ChartRow {
    std::string caption;  // UTF-8, drawn right-aligned before textRight, baseline textY
    double textRight = 0, textY = 0;
    ChartBox bar;              // from the nearest change below to the nearest above
    ChartBox lowEnd, highEnd;  // the ends, coloured by what each gives
    int lowCategory = 0, highCategory = 0;
    bool lowClipped = false, highClipped = false;
};

struct ChartTick {
    double x = 0;
    std::string text;  // "-50%", "0", "+50%"
};

struct ChartGeometry {
    double width = 0, height = 0;
    double plotLeft = 0, plotRight = 0, zeroX = 0;  // the axis: -span at left, +span at right
    double plotTop = 0, plotBottom = 0;
    double span = 100;
    std::vector<ChartRow> rows;
    std::vector<ChartTick> ticks;  // under the plot, baseline tickY
    double tickY = 0;
    double fontSize = 0;  // of every text
    std::string title;    // above the plot, baseline titleY, from x 0
    double titleY = 0;
};

// The chart laid out in a box `width` wide, one row of `rowHeight` per bar.
ChartGeometry LayoutChart(const MarginChart& chart, double width, double rowHeight);

// An end beyond the axis is drawn as an arrow pointing outward from its box, not as the box.
struct ChartPoint {
    double x = 0, y = 0;
};
std::array<ChartPoint, 3> ClippedEndArrow(const ChartBox& end, bool low);

// The horizontal position of a distance in per cent on the chart's axis.
double ChartX(const ChartGeometry& g, double percent);

// "#rrggbb" of an end that gives this category; 0: the domain's edge, a fault or no change.
const char* CategoryColour(int category);
// The neutral fill of the bars and the colour of the axis.
constexpr const char* BarColour = "#d8d8d8";
constexpr const char* AxisColour = "#404040";

// The chart's legend entries, in order: category 1, 2, 3, then "no change".
struct LegendEntry {
    int category;
    const char* textUtf8;
};
const std::vector<LegendEntry>& ChartLegend();

}  // namespace gb
