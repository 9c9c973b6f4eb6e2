#pragma once
// Where the margins chart puts each thing, in the units of whoever draws it (pixels in the
// window's panel, millimetres in the documents), so that every form draws the same chart:
// the bars on an axis logarithmic beyond 1 %, its ticks, and a legend of every colour and
// mark the chart uses.

#include <array>
#include <string>
#include <vector>

#include "document/MarginsTable.h"

namespace gb {

struct ChartBox {
    double x = 0, y = 0, w = 0, h = 0;
};

// How a text stands against its x: its start, its middle or its end.
enum class ChartAlign { Left, Centre, Right };

struct ChartRow {
    std::string caption;  // UTF-8, drawn right-aligned before textRight, baseline textY
    double textRight = 0, textY = 0;
    ChartBox bar;              // from the nearest change below to the nearest above
    ChartBox lowEnd, highEnd;  // the ends, coloured by what each gives
    EndKind lowKind = EndKind::NoChange, highKind = EndKind::NoChange;
    int lowCategory = 0, highCategory = 0;
    bool lowClipped = false, highClipped = false;  // drawn as an arrow beyond the axis
    const InputMargin* input = nullptr;
};

struct ChartTick {
    double x = 0;
    std::string text;  // "-100%", "0", "+1000%"; empty where a label would run into another
    ChartAlign align = ChartAlign::Centre;
};

// One entry of the legend: a mark as the chart draws it and what it means.
struct ChartLegendItem {
    ChartBox mark;
    bool arrow = false;  // drawn as ClippedEndArrow(mark, false)
    std::string colour;  // "#rrggbb"
    std::string text;    // UTF-8, from textX at baseline textY
    double textX = 0, textY = 0;
};

struct ChartGeometry {
    double width = 0, height = 0;
    double plotLeft = 0, plotRight = 0,
           zeroX = 0;  // the axis: -spanLow at left, +spanHigh at right
    double plotTop = 0, plotBottom = 0;
    double spanLow = 10, spanHigh = 10;
    std::vector<ChartRow> rows;
    std::vector<ChartTick> ticks;  // under the plot, baseline tickY
    double tickY = 0;
    std::vector<ChartLegendItem> legend;  // under the ticks
    double fontSize = 0;                  // of every text
    std::string title;                    // above the plot, baseline titleY, from x 0
    double titleY = 0;
};

// The chart laid out in a box `width` wide, one row of `rowHeight` per bar. A character is
// taken as charWidth wide where texts must not run into each other (0: 0.55 of the font).
ChartGeometry LayoutChart(const MarginChart& chart, double width, double rowHeight,
                          double charWidth = 0);

// An end beyond the axis is drawn as an arrow pointing outward from its box, not as the box.
struct ChartPoint {
    double x = 0, y = 0;
};
std::array<ChartPoint, 3> ClippedEndArrow(const ChartBox& end, bool low);

// The horizontal position of a distance in per cent on the chart's axis: linear within 1 %,
// logarithmic beyond, each side reaching its span at the plot's edge.
double ChartX(const ChartGeometry& g, double percent);

// "#rrggbb" of the text of a category in the tables (1..3).
const char* CategoryColour(int category);
// "#rrggbb" of an end: of its category, or of the domain's edge, a fault or no change.
const char* EndColour(EndKind kind, int category);
// What an end is called in a document's file: "low-2", "high-edge", "low-fault", "high-none".
std::string EndRole(EndKind kind, int category, bool low);
// The neutral fill of the bars (the range where the category holds) and the axis.
constexpr const char* BarColour = "#d8d8d8";
constexpr const char* AxisColour = "#404040";

}  // namespace gb
