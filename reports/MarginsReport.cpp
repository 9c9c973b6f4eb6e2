/*
 * Lays out the input margins report as drawn pages in page millimetres. MakeMarginsReport fills
 * the first page from the top, keeping y as the running baseline: title, identity, results line,
 * then the chart from MakeMarginChart and LayoutChart, whose boxes are shifted to
 * chartLeft/chartTop. The table follows in ByNearness order, and a new page with "(продолжение)"
 * and the header again starts when y passes the last usable baseline. Footers are added only at
 * the end, once the number of pages is known.
 */
#include "reports/MarginsReport.h"

#include "document/MarginsTable.h"
#include "reports/Page.h"
#include "text/NumberTexts.h"

namespace gb {

namespace {

// The report's own texts.
struct ReportTexts {
    const char* title = MarginsTitle;
    const char* continued = "(продолжение)";
};
constexpr ReportTexts Texts;

// Sizes and steps are in millimetres, the units of the page coordinates to which ColumnWidth is
// added.
constexpr double TitleSize = 5, TextSize = 3, TableSize = 2.3, RowStep = 3.8;
constexpr double ChartRowHeight = 5, FooterSize = 2.8;
// The table's columns, in millimetres, as MarginHeader orders them; 175 mm in all.
constexpr double ColumnWidth[MarginColumns] = {46, 8, 16, 15, 13, 21, 15, 13, 21, 7};

// Counts characters by UTF-8 lead bytes (those not of the form 10xxxxxx). It keeps columns − 1
// characters and adds "…", so the result fills exactly the column. For column 0, 46 / 1.25 gives
// 36, so a 40-character caption keeps 35 characters plus "…".
std::string Clip(const std::string& s, std::size_t columns) {
    if (TextColumns(s) <= columns) return s;
    std::string out;
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool start = (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
        if (start && ++n > columns - 1) break;
        out += s[i];
    }
    return out + "…";
}

// One row of the table at baseline y.
void TableRow(DrawnPage& page, const MarginsReport& d, const MarginRow& cells, double y,
              bool header, const std::string& categoryBelow, const std::string& categoryAbove) {
    double x = d.left;
    for (int c = 0; c < MarginColumns; ++c) {
        PageText t;
        t.size = TableSize;
        t.y = y;
        t.bold = header;
        const bool right = !header && MarginColumnRight(c);
        t.align = right ? PageText::Align::Right : PageText::Align::Left;
        // Right-aligned values end 1 mm inside their column's right edge.
        t.x = right ? x + ColumnWidth[c] - 1 : x;
        // A character of this face is about 1.25 mm wide: a caption too long for its column
        // ends in an ellipsis rather than running into the next one.
        t.text =
            c == 0 ? Clip(cells[c], static_cast<std::size_t>(ColumnWidth[c] / 1.25)) : cells[c];
        // The sixth and ninth columns take the colour of the lower and upper edge's category; an
        // empty colour leaves the default.
        if (c == 5 && !categoryBelow.empty()) t.colour = categoryBelow;
        if (c == 8 && !categoryAbove.empty()) t.colour = categoryAbove;
        page.texts.push_back(t);
        x += ColumnWidth[c];
    }
    // Under the header, a rule runs 1 mm below the baseline across the full width.
    if (header) page.lines.push_back({d.left, y + 1, d.right, y + 1, 0.2, AxisColour, "rule"});
}

std::string Colour(const MarginEdge& e) {
    // Only a boundary edge has a category colour; any other kind gets none.
    return e.kind == MarginEdge::Kind::Boundary ? CategoryColour(e.category) : "";
}

}  // namespace

std::string MarginsFooter(const MarginsHeading& h, int sheet, int sheets) {
    return page::FooterText(h.fileName, h.printedAt, sheet, sheets);
}

MarginsReport MakeMarginsReport(const std::vector<InputMargin>& margins,
                                const MarginsHeading& heading) {
    MarginsReport d;
    d.pages.emplace_back();
    // y is a baseline, so the title's baseline is one title size below the top.
    double y = d.top + TitleSize;
    {
        DrawnPage& p = d.pages.back();
        p.texts.push_back({d.left, y, TitleSize, Texts.title, PageText::Align::Left, true});
        y += TextSize * 1.8;
        if (!heading.identity.empty()) {
            p.texts.push_back({d.left, y, TextSize, heading.identity});
            y += TextSize * 1.4;
        }
        p.texts.push_back(
            {d.left, y, TextSize, page::FooterName(heading.fileName) + ": " + heading.results});
        y += TextSize;
    }

    // The chart, its legend under it.
    const MarginChart chart = MakeMarginChart(margins);
    // A character of the table's face is about 1.25 mm wide.
    d.chart = LayoutChart(chart, d.right - d.left, ChartRowHeight, 1.25);
    d.chartLeft = d.left;
    d.chartTop = y;
    {
        DrawnPage& p = d.pages.back();
        const ChartGeometry& g = d.chart;
        // Chart geometry is relative to the chart's origin; at moves a box to page coordinates.
        const auto at = [&](ChartBox b) {
            b.x += d.chartLeft;
            b.y += d.chartTop;
            return b;
        };
        p.texts.push_back({d.left, y + g.titleY, TextSize, g.title});
        for (const ChartRow& r : g.rows) {
            p.texts.push_back({d.left + r.textRight, y + r.textY, TableSize + 0.4, r.caption,
                               PageText::Align::Right});
            p.rects.push_back({at(r.bar), BarColour, "bar"});
            const auto end = [&](const ChartBox& b, EndKind kind, int category, bool clipped,
                                 bool low) {
                const std::string colour = EndColour(kind, category);
                const std::string role = EndRole(kind, category, low);
                // An end inside the plot is a rectangle. An end cut off at the plot's edge becomes
                // an arrow, and its role gets "-beyond".
                if (!clipped) return p.rects.push_back({at(b), colour, role});
                PagePolygon arrow{{}, colour, role + "-beyond"};
                for (ChartPoint q : ClippedEndArrow(at(b), low)) arrow.points.push_back(q);
                p.polygons.push_back(arrow);
            };
            end(r.lowEnd, r.lowKind, r.lowCategory, r.lowClipped, true);
            end(r.highEnd, r.highKind, r.highCategory, r.highClipped, false);
        }
        const double x0 = d.chartLeft;
        p.lines.push_back(
            {x0 + g.zeroX, y + g.plotTop, x0 + g.zeroX, y + g.plotBottom, 0.3, AxisColour, "zero"});
        p.lines.push_back({x0 + g.plotLeft, y + g.plotBottom, x0 + g.plotRight, y + g.plotBottom,
                           0.2, AxisColour, "axis"});
        // Indexed by the tick's align value, in the order Left, Centre, Right.
        const PageText::Align aligns[] = {PageText::Align::Left, PageText::Align::Centre,
                                          PageText::Align::Right};
        for (const ChartTick& t : g.ticks) {
            p.lines.push_back({x0 + t.x, y + g.plotBottom, x0 + t.x, y + g.plotBottom + 1, 0.2,
                               AxisColour, "tick"});
            // A tick without text gets only its mark.
            if (!t.text.empty())
                p.texts.push_back(
                    {x0 + t.x, y + g.tickY, TableSize, t.text, aligns[static_cast<int>(t.align)]});
        }
        for (const ChartLegendItem& e : g.legend) {
            if (e.arrow) {
                PagePolygon arrow{{}, e.colour, "legend"};
                for (ChartPoint q : ClippedEndArrow(at(e.mark), false)) arrow.points.push_back(q);
                p.polygons.push_back(arrow);
            } else {
                p.rects.push_back({at(e.mark), e.colour, "legend"});
            }
            p.texts.push_back({x0 + e.textX, y + e.textY, TableSize, e.text});
        }
        y += g.height + RowStep;
    }

    // The table, its header again on every page.
    const double last = d.bottom - FooterSize * 2.5;
    const std::vector<const InputMargin*> rows = ByNearness(margins);
    TableRow(d.pages.back(), d, MarginHeader(), y, true, "", "");
    y += RowStep * 1.3;
    for (const InputMargin* m : rows) {
        // The check is made before each row, so a row starting at or above last is still drawn on
        // the current page.
        if (y > last) {
            d.pages.emplace_back();
            y = d.top + TextSize;
            d.pages.back().texts.push_back({d.left, y, TextSize, Texts.continued});
            y += RowStep * 1.5;
            TableRow(d.pages.back(), d, MarginHeader(), y, true, "", "");
            y += RowStep * 1.3;
        }
        TableRow(d.pages.back(), d, MarginCells(*m), y, false, Colour(m->below), Colour(m->above));
        y += RowStep;
    }

    // Each footer needs the total sheet count, so footers are added after every page exists, on
    // the baseline d.bottom.
    const int pages = static_cast<int>(d.pages.size());
    for (int i = 0; i < pages; ++i)
        d.pages[i].texts.push_back(
            {d.left, d.bottom, FooterSize, MarginsFooter(heading, i + 1, pages)});
    return d;
}

}  // namespace gb
