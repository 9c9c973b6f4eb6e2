#pragma once
// The margins as a document of A4 pages: a heading, the chart of the inputs nearest to a
// change with its legend, then the table of every input, nearest first, continued over as
// many pages as it takes; the footer of each page as the protocol's. Laid out here once, in
// millimetres from a page's top left corner, as plain shapes and texts that the SVG and PDF
// writers only draw.

#include <string>
#include <vector>

#include "document/MarginsChart.h"

namespace gb {

struct DocText {
    enum class Align { Left, Right, Centre };
    double x = 0, y = 0;  // the baseline's start, end or middle
    double size = 0;      // the font's em in millimetres
    std::string text;     // UTF-8
    Align align = Align::Left;
    bool bold = false;
    std::string colour = "#000000";
};

struct DocRect {
    ChartBox box;
    std::string colour;
    std::string role;  // what it shows, for a reader of the file ("bar", "end-1", "legend")
};

struct DocPolygon {
    std::vector<ChartPoint> points;
    std::string colour;
    std::string role;
};

struct DocLine {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width = 0.2;
    std::string colour = AxisColour;
    std::string role;  // "zero" for the chart's 0, "axis", "rule"
};

struct DocPage {
    std::vector<DocRect> rects;
    std::vector<DocPolygon> polygons;
    std::vector<DocLine> lines;
    std::vector<DocText> texts;
};

struct MarginsDocument {
    double width = 210, height = 297;  // A4 upright
    // The content box: as the protocol's pages, 20 mm at the left and 15 mm elsewhere.
    double left = 20, top = 15, right = 195, bottom = 282;
    ChartGeometry chart;                 // as laid out on the first page
    double chartLeft = 0, chartTop = 0;  // where that geometry starts
    std::vector<DocPage> pages;
};

struct MarginsHeading {
    std::string fileName;   // UTF-8; empty for none
    std::string results;    // "категория 2, Qв = 36,7, m = 4860 кг" or the like
    std::string printedAt;  // "dd.mm.yyyy hh:mm", as the protocol's footer shows it
};

MarginsDocument MakeMarginsDocument(const std::vector<InputMargin>& margins,
                                    const MarginsHeading& heading);

// The footer of a page, in the protocol's form: "name    date    Лист N из M".
std::string MarginsFooter(const MarginsHeading& heading, int page, int pages);

}  // namespace gb
