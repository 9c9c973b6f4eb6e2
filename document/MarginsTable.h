#pragma once
// The margins as an engineer reads them, for every form that shows them (the batch tool's
// table, the window's panel, the chart documents): one row of cells per input, the rows
// nearest to a change of category first, and the chart's bars. All texts UTF-8.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/Margins.h"
#include "text/FloatFault.h"

namespace gb {

// The title of the margins wherever they are shown: the panel, its menu entry, the document.
inline constexpr const char* MarginsTitle = "Запас до смены категории";

// The value a side names: the first value of the other category, the faulting value, or the
// last value searched inside the domain; none for the other kinds.
std::optional<double> SideValue(const MarginEdge& e);

// The inputs nearest to a change of category first: by the smaller distance of the nearest
// change on either side as a fraction of the value; inputs without a change last; ties keep
// the canonical order.
std::vector<const InputMargin*> ByNearness(const std::vector<InputMargin>& margins);

// Caption and unit, short enough for a column.
std::string ShortCaption(InputRef in);
// The short caption with its component, where it is one's: "…, комп. 2".
std::string ShortCaptionOf(InputRef in);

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
// The text filled with spaces to `width` columns, on its left when `right`.
std::string PadColumns(const std::string& s, std::size_t width, bool right);

// What an end of a chart's bar shows: a change to another category, the edge of the input's
// physical domain, a value at which the calculation faults, or no change within the search.
enum class EndKind { Category, DomainEdge, Fault, NoChange };

// One bar of the chart: from the nearest change below to the nearest above, in per cent of the
// current value, 0 being the value itself.
struct MarginBar {
    const InputMargin* input = nullptr;
    std::string caption;       // short caption, with the component
    double low = 0, high = 0;  // per cent; an end with nothing there lies at the axis' end
    // Nothing bounds that side within the search: the bar runs on beyond the axis.
    bool lowClipped = false, highClipped = false;
    EndKind lowKind = EndKind::NoChange, highKind = EndKind::NoChange;
    int lowCategory = 0, highCategory = 0;  // for EndKind::Category
};
constexpr int ChartInputs = 12;
struct MarginChart {
    // The axis runs from -spanLow to +spanHigh per cent, each a power of ten that holds every
    // end on its side, on a scale logarithmic beyond 1 % (near and far changes both show).
    double spanLow = 10, spanHigh = 10;
    std::vector<MarginBar> bars;
};
// The chart of the inputs nearest to a change, at most ChartInputs of them (those with a
// change first).
MarginChart MakeMarginChart(const std::vector<InputMargin>& margins);

// The results of the block the margins are of, at 6 significant digits: "категория 2,
// относительный энергетический потенциал 36,7063, приведённая масса 4859,58 кг".
std::string MarginsResultsText(int category, double relPotential, double reducedMass);

// Why the margins of a block cannot be searched: its calculation faulted. The fault in
// Russian, the quantity it stopped at (and the component) and the captions of the fields that
// quantity reads.
std::string MarginsFaultText(const FloatFault& fault);

// What a tool tip over an input's bar says: its caption and value, and each side's exact
// value, its distance in per cent and what lies there (several lines).
std::string MarginTip(const InputMargin& m);

}  // namespace gb
