/*
 * Works the table's rows by pointer. SortMargins reorders them by any column of MarginHeader, and
 * MarginRowSearchText with MarginRowMatches filter them by a text. The three writers render the
 * header and rows as aligned text, TSV or HTML, all from MarginCells, so every form shows the same
 * cells.
 */
#include "document/MarginsRows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "text/Cp1251.h"
#include "text/TextConv.h"

namespace gb {

namespace {

// The sort key of a side's category column: the category, then the kinds without one.
double KindKey(const MarginEdge& e) {
    // A boundary keys on its category; the kinds without one follow as 4 to 7, so they sort after
    // categories 1..3.
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            return e.category;
        case MarginEdge::Kind::Domain:
            return 4;
        case MarginEdge::Kind::Limit:
            return 5;
        case MarginEdge::Kind::None:
            return 6;
        case MarginEdge::Kind::Outside:
            break;
    }
    return 7;
}

std::optional<double> NumberKey(const InputMargin& m, int column) {
    // Columns 3 to 5 read the below side and 6 to 8 the above. Columns 4 and 7 key on the signed
    // fraction, not the printed per cent. Column 0 and any column past 9 have no number key.
    const MarginEdge& side = column < 6 ? m.below : m.above;
    switch (column) {
        case 1:
            return m.input.slot;
        case 2:
            return m.value;
        case 3:
        case 6:
            return SideValue(side);
        case 4:
        case 7:
            if (const auto at = SideValue(side)) return Relative(*at, m.value);
            return std::nullopt;
        case 5:
        case 8:
            return KindKey(side);
        case 9:
            return m.elasticity;
        default:
            return std::nullopt;
    }
}

std::string CellText(const std::string& s) {
    std::string out = s;
    // A tab or line break would split a TSV cell or row, so each becomes a space.
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

}  // namespace

std::vector<const InputMargin*> SortMargins(std::vector<const InputMargin*> rows, int column,
                                            bool descending) {
    // Folded captions are computed once per row and carried with its pointer, not once per
    // comparison.
    if (column == 0) {
        std::vector<std::pair<std::string, const InputMargin*>> keyed;
        for (const InputMargin* m : rows)
            keyed.emplace_back(FoldCaseUtf8(ShortCaption(m->input)), m);
        std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
            return descending ? b.first < a.first : a.first < b.first;
        });
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
        return rows;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [column, descending](const InputMargin* a, const InputMargin* b) {
                         const auto ka = NumberKey(*a, column), kb = NumberKey(*b, column);
                         // A row without a key sorts after every row with one, in either
                         // direction. Two rows without keys compare equal and keep their order.
                         if (!ka || !kb) return ka.has_value() && !kb.has_value();
                         return descending ? *kb < *ka : *ka < *kb;
                     });
    return rows;
}

std::string MarginRowSearchText(const MarginRow& cells) {
    std::string text;
    // The tab after each cell keeps the end of one cell from running into the start of the next.
    for (const std::string& c : cells) text += c + '\t';
    return FoldCaseUtf8(text);
}

bool MarginRowMatches(const std::string& searchText, const std::string& filter) {
    return HoldsWordsUtf8(searchText, filter);
}

std::string MarginTableText(const std::vector<const InputMargin*>& margins) {
    std::vector<MarginRow> rows{MarginHeader()};
    for (const InputMargin* m : margins) rows.push_back(MarginCells(*m));
    std::size_t width[MarginColumns] = {};
    // Widths count UTF-8 characters over the header and every row, so the header can widen a
    // column.
    for (const MarginRow& r : rows)
        for (int c = 0; c < MarginColumns; ++c) width[c] = std::max(width[c], TextColumns(r[c]));
    std::string out;
    for (const MarginRow& r : rows) {
        std::string line;
        for (int c = 0; c < MarginColumns; ++c) {
            // A rule goes before columns 3, 6 and 9: the below side, the above side and the
            // elasticity.
            if (c) line += c == 3 || c == 6 || c == 9 ? " | " : " ";
            line += PadColumns(r[c], width[c], MarginColumnRight(c));
        }
        // Padding at the line's end is trimmed; a line of only spaces becomes empty.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

std::string MarginTableTsv(const std::vector<const InputMargin*>& margins) {
    std::string out;
    const auto row = [&out](const MarginRow& r) {
        for (int c = 0; c < MarginColumns; ++c) out += (c ? "\t" : "") + CellText(r[c]);
        out += '\n';
    };
    row(MarginHeader());
    for (const InputMargin* m : margins) row(MarginCells(*m));
    return out;
}

std::string MarginTableHtml(const std::vector<const InputMargin*>& margins) {
    // The meta element declares the bytes UTF-8 for whoever reads the HTML.
    std::string out = "<meta charset=\"utf-8\"><table>\n";
    const auto row = [&out](const MarginRow& r, const char* cell) {
        out += "<tr>";
        for (const std::string& c : r)
            out += std::string("<") + cell + ">" + MarkupText(c) + "</" + cell + ">";
        out += "</tr>\n";
    };
    row(MarginHeader(), "th");
    for (const InputMargin* m : margins) row(MarginCells(*m), "td");
    return out + "</table>\n";
}

}  // namespace gb
