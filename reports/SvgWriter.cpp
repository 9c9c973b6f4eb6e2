/*
 * Turns a margins report into one SVG document in which each page is a group shifted down by its
 * index times the page height, so the pages stack on one canvas. Width and height are given in
 * millimetres and the viewBox uses the same numbers, so one user unit is one millimetre. Inside
 * each group a white sheet is drawn first, then rectangles, polygons, lines and texts in that
 * order, so each later kind paints over the earlier ones. Every coordinate goes through Num and
 * every text through MarkupText.
 */
#include "reports/SvgWriter.h"

#include <cstdio>

#include "text/TextConv.h"

namespace gb {

namespace {

// Formats with three decimals, then drops trailing zeros and a bare point. 2.500 gives "2.5",
// 10.000 gives "10" because the point stops the erase, and -0.0004 gives "-0.000", then "-0", then
// "0".
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Left, and any value the switch does not list, fall through to "start".
const char* Anchor(PageText::Align a) {
    switch (a) {
        case PageText::Align::Right:
            return "end";
        case PageText::Align::Centre:
            return "middle";
        case PageText::Align::Left:
            break;
    }
    return "start";
}

}  // namespace

std::string MarginsReportSvg(const MarginsReport& d) {
    // The canvas height is the page height times the page count; a report with no pages gives
    // height 0.
    const double total = d.height * static_cast<double>(d.pages.size());
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(d.width) + "mm\" height=\"" +
         Num(total) + "mm\" viewBox=\"0 0 " + Num(d.width) + " " + Num(total) +
         "\" font-family=\"Liberation Sans, Arial, sans-serif\">\n";
    for (std::size_t i = 0; i < d.pages.size(); ++i) {
        const DrawnPage& p = d.pages[i];
        s += "<g class=\"page\" transform=\"translate(0 " + Num(d.height * i) + ")\">\n";
        s += "<rect class=\"sheet\" x=\"0\" y=\"0\" width=\"" + Num(d.width) + "\" height=\"" +
             Num(d.height) + "\" fill=\"#ffffff\" stroke=\"#c0c0c0\" stroke-width=\"0.2\"/>\n";
        for (const PageRect& r : p.rects)
            s += "<rect class=\"" + r.role + "\" x=\"" + Num(r.box.x) + "\" y=\"" + Num(r.box.y) +
                 "\" width=\"" + Num(r.box.w) + "\" height=\"" + Num(r.box.h) + "\" fill=\"" +
                 r.colour + "\"/>\n";
        for (const PagePolygon& g : p.polygons) {
            s += "<polygon class=\"" + g.role + "\" points=\"";
            for (std::size_t k = 0; k < g.points.size(); ++k)
                s += (k ? " " : "") + Num(g.points[k].x) + "," + Num(g.points[k].y);
            s += "\" fill=\"" + g.colour + "\"/>\n";
        }
        for (const PageLine& l : p.lines)
            s += "<line class=\"" + l.role + "\" x1=\"" + Num(l.x0) + "\" y1=\"" + Num(l.y0) +
                 "\" x2=\"" + Num(l.x1) + "\" y2=\"" + Num(l.y1) + "\" stroke=\"" + l.colour +
                 "\" stroke-width=\"" + Num(l.width) + "\"/>\n";
        // The fill attribute is left out for black, which is SVG's default fill.
        for (const PageText& t : p.texts)
            s += "<text x=\"" + Num(t.x) + "\" y=\"" + Num(t.y) + "\" font-size=\"" + Num(t.size) +
                 "\" text-anchor=\"" + Anchor(t.align) + "\"" +
                 (t.bold ? " font-weight=\"bold\"" : "") +
                 (t.colour != "#000000" ? " fill=\"" + t.colour + "\"" : "") + ">" +
                 MarkupText(t.text) + "</text>\n";
        s += "</g>\n";
    }
    return s + "</svg>\n";
}

}  // namespace gb
