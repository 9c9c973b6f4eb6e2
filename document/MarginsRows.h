#pragma once
// The margins table as the panel lets one work it: sorted by any column, filtered by a text,
// and copied as plain text (the batch tool's layout), tab-separated values and HTML. All
// texts UTF-8.

#include <string>
#include <vector>

#include "document/MarginsTable.h"

namespace gb {

// The rows sorted by a column of MarginHeader: numbers by their value (a side's distance in
// per cent by its signed value, its category by the category, then by what lies there
// instead), texts by their letters; a row without a value in that column goes last either
// way, and ties keep their order (nearest change first).
std::vector<const InputMargin*> SortMargins(std::vector<const InputMargin*> rows, int column,
                                            bool descending);

// A row's cells as one text the filter looks in, its letters folded.
std::string MarginRowSearchText(const MarginRow& cells);
// Whether a row's search text holds the filter (any case; words in any order).
bool MarginRowMatches(const std::string& searchText, const std::string& filter);

// The rows under the header: aligned columns with a rule before each side and the
// elasticity, as `zmtcalc --margins` prints them (one line each, "\n" after each).
std::string MarginTableText(const std::vector<const InputMargin*>& rows);
// The same as tab-separated values and as an HTML table, for a spreadsheet.
std::string MarginTableTsv(const std::vector<const InputMargin*>& rows);
std::string MarginTableHtml(const std::vector<const InputMargin*>& rows);

}  // namespace gb
