#pragma once
// The user's substance file and the shipped library as CSV (UTF-8): read by the columns' headers,
// written a substance a line, in the one CSV form (Csv.h).

#include <string>
#include <string_view>
#include <vector>

#include "model/Substances.h"

namespace gb {

// Reads a whole file's text (UTF-8). Columns are taken by their headers; unknown columns are
// not read into the substance but kept in the row's cells, and missing ones stay empty.
SubstanceFile ParseSubstances(std::string_view utf8, bool user);

// The header line and one substance's line (UTF-8, cells quoted where they need it, no line
// end), as the user's file is written.
std::string SubstanceHeaderLine();
std::string SubstanceLine(const Substance& s);
// One substance's line in the columns a file has: a column the library does not know takes
// the cell of `keep` (the row it replaces, empty for a new one), and a text the code page
// cannot tell from keep's is written as keep has it, so that nothing outside the code page
// is lost by a rewrite.
std::string SubstanceLine(const Substance& s, const std::vector<std::string>& header,
                          const std::vector<std::string>& keep);
// A cell written as a file's cell: in double quotes when it needs them.
std::string SubstanceCell(const std::string& utf8);

}  // namespace gb
