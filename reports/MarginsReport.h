#pragma once
// The margins as a report of A4 pages: a heading, the chart of the inputs nearest to a
// change with its legend, then the table of every input, nearest first, continued over as
// many pages as it takes; the footer of each page as the protocol's. Laid out here once, in
// millimetres from a page's top left corner, as plain shapes and texts that the SVG and PDF
// writers only draw.

#include <string>
#include <vector>

#include "document/MarginsChart.h"
#include "reports/Page.h"

namespace gb {

struct PageText {
    enum class Align { Left, Right, Centre };
    double x = 0, y = 0;  // the baseline's start, end or middle
    double size = 0;      // the font's em in millimetres
    std::string text;     // UTF-8
    Align align = Align::Left;
    bool bold = false;
    std::string colour = "#000000";
};

struct PageRect {
    ChartBox box;
    std::string colour;
    std::string role;  // what it shows, for a reader of the file ("bar", "end-1", "legend")
};

struct PagePolygon {
    std::vector<ChartPoint> points;
    std::string colour;
    std::string role;
};

struct PageLine {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width = 0.2;
    std::string colour = AxisColour;
    std::string role;  // "zero" for the chart's 0, "axis", "rule"
};

struct DrawnPage {
    std::vector<PageRect> rects;
    std::vector<PagePolygon> polygons;
    std::vector<PageLine> lines;
    std::vector<PageText> texts;
};

struct MarginsReport {
    double width = page::Width, height = page::Height;  // A4 upright
    // The content box: within the margins of every report's page.
    double left = page::Left, top = page::Top;
    double right = page::Width - page::Right, bottom = page::Height - page::Bottom;
    ChartGeometry chart;                 // as laid out on the first page
    double chartLeft = 0, chartTop = 0;  // where that geometry starts
    std::vector<DrawnPage> pages;
};

struct MarginsHeading {
    std::string fileName;   // UTF-8; empty for none
    std::string results;    // "категория 2, Qв = 36,7, m = 4860 кг" or the like
    std::string printedAt;  // as every report is dated (page::DateText)
    std::string identity;   // the block's, as IdentityHeading gives it; empty for none
};

MarginsReport MakeMarginsReport(const std::vector<InputMargin>& margins,
                                const MarginsHeading& heading);

// The footer of a page, in the protocol's form: "name    date    Лист N из M".
std::string MarginsFooter(const MarginsHeading& heading, int page, int pages);

}  // namespace gb
