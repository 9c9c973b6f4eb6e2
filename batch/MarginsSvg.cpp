/*
 * Writes a MarginsDocument as one SVG whose height is the page height times the page count. Each
 * page is a group shifted down by its index times the page height. Within a page, rects, polygons,
 * lines and texts are written in that order, so each later kind paints over the earlier ones.
 * Coordinates are written unscaled, so through the viewBox one user unit is one millimetre.
 */
#include "batch/MarginsSvg.h"

#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb::batch {

namespace {

// Maps a DocText alignment to an SVG text-anchor; Left, and any value not listed, falls through to
// start.
const char* Anchor(DocText::Align a) {
    switch (a) {
        case DocText::Align::Right:
            return "end";
        case DocText::Align::Centre:
            return "middle";
        case DocText::Align::Left:
            break;
    }
    return "start";
}

}  // namespace

std::string MarginsSvg(const MarginsDocument& d) {
    // Example: three pages of height 297 give a total of 891, which is used both for the
    // millimetre height and for the viewBox.
    const double total = d.height * static_cast<double>(d.pages.size());
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + SvgNumber(d.width) +
         "mm\" height=\"" + SvgNumber(total) + "mm\" viewBox=\"0 0 " + SvgNumber(d.width) + " " +
         SvgNumber(total) + "\" font-family=\"Liberation Sans, Arial, sans-serif\">\n";
    for (std::size_t i = 0; i < d.pages.size(); ++i) {
        const DocPage& p = d.pages[i];
        // Page i is translated down by height times i, so each page's own coordinates start at 0.
        s += "<g class=\"page\" transform=\"translate(0 " + SvgNumber(d.height * i) + ")\">\n";
        // The white sheet with its grey border is written first, so it lies under every shape of
        // the page.
        s += "<rect class=\"sheet\" x=\"0\" y=\"0\" width=\"" + SvgNumber(d.width) +
             "\" height=\"" + SvgNumber(d.height) +
             "\" fill=\"#ffffff\" stroke=\"#c0c0c0\" stroke-width=\"0.2\"/>\n";
        for (const DocRect& r : p.rects)
            s += "<rect class=\"" + r.role + "\" x=\"" + SvgNumber(r.box.x) + "\" y=\"" +
                 SvgNumber(r.box.y) + "\" width=\"" + SvgNumber(r.box.w) + "\" height=\"" +
                 SvgNumber(r.box.h) + "\" fill=\"" + r.colour + "\"/>\n";
        for (const DocPolygon& g : p.polygons) {
            s += "<polygon class=\"" + g.role + "\" points=\"";
            for (std::size_t k = 0; k < g.points.size(); ++k)
                s += (k ? " " : "") + SvgNumber(g.points[k].x) + "," + SvgNumber(g.points[k].y);
            s += "\" fill=\"" + g.colour + "\"/>\n";
        }
        for (const DocLine& l : p.lines)
            s += "<line class=\"" + l.role + "\" x1=\"" + SvgNumber(l.x0) + "\" y1=\"" +
                 SvgNumber(l.y0) + "\" x2=\"" + SvgNumber(l.x1) + "\" y2=\"" + SvgNumber(l.y1) +
                 "\" stroke=\"" + l.colour + "\" stroke-width=\"" + SvgNumber(l.width) + "\"/>\n";
        for (const DocText& t : p.texts)
            s += "<text x=\"" + SvgNumber(t.x) + "\" y=\"" + SvgNumber(t.y) + "\" font-size=\"" +
                 SvgNumber(t.size) + "\" text-anchor=\"" + Anchor(t.align) + "\"" +
                 (t.bold ? " font-weight=\"bold\"" : "") +
                 (t.colour != "#000000" ? " fill=\"" + t.colour + "\"" : "") + ">" +
                 MarkupText(t.text) + "</text>\n";
        s += "</g>\n";
    }
    return s + "</svg>\n";
}

}  // namespace gb::batch
