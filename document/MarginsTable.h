#pragma once
// The margins as an engineer reads them, for every form that shows them (the batch tool's
// table, the window's panel, the chart documents): one row of cells per input, the rows
// nearest to a change of category first, and the chart's bars. All texts UTF-8.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/Margins.h"

namespace gb {

// The title of the margins wherever they are shown: the panel, its menu entry, the document.
inline constexpr const char* MarginsTitle = "Запас до смены категории";

// The signed distance from the current value as a fraction of it; none from 0.
std::optional<double> Relative(double to, double from);

// The value a side names: the first value of the other category, the faulting value, or the
// last value searched inside the domain; none for the other kinds.
std::optional<double> SideValue(const MarginEdge& e);

// The inputs nearest to a change of category first: by the smaller distance of the nearest
// change on either side as a fraction of the value; inputs without a change last; ties keep
// the canonical order.
std::vector<const InputMargin*> ByNearness(const std::vector<InputMargin>& margins);

// Caption and unit, short enough for a column.
std::string ShortCaption(InputRef in);

constexpr int MarginColumns = 10;
using MarginRow = std::array<std::string, MarginColumns>;
// The header: input, component, value, below (value, per cent, category), above (the same),
// elasticity.
const MarginRow& MarginHeader();
// Numbers to the right, texts to the left.
bool MarginColumnRight(int column);
// One input's cells: each side's value at 6 significant digits, its distance in per cent and
// the category it gives, or what lies there instead (the domain's edge, a fault, no change).
MarginRow MarginCells(const InputMargin& m);

// Columns on a terminal: one per UTF-8 character.
std::size_t TextColumns(const std::string& s);

// One bar of the chart: from the nearest change below to the nearest above, in per cent of the
// current value, 0 being the value itself.
struct MarginBar {
    const InputMargin* input = nullptr;
    std::string caption;       // short caption, with the component
    double low = 0, high = 0;  // per cent, each clipped to the chart's span
    bool lowClipped = false, highClipped = false;
    // What each end gives: the category 1..3, or 0 at the domain's edge, a fault or no change.
    int lowCategory = 0, highCategory = 0;
};
constexpr int ChartInputs = 12;
struct MarginChart {
    double span = 100;  // the axis runs from -span to +span per cent
    std::vector<MarginBar> bars;
};
// The chart of the inputs nearest to a change, at most ChartInputs of them (those with a
// change first). The span holds every end up to 100 % on the nearer scale; farther ends are
// clipped.
MarginChart MakeMarginChart(const std::vector<InputMargin>& margins);

}  // namespace gb
