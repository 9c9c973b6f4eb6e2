#pragma once
// zmtcalc --substances [TEXT]: the substance library as the window's panel would find it, so
// that scripts and reviewers see exactly what it holds.

#include <string>

#include "batch/Output.h"
#include "model/Substances.h"

namespace gb::batch {

// One line per substance: the values the fields take, gaps as "-" (UTF-8, a header first).
std::string SubstanceTable(const SubstanceIndex& index, const std::vector<int>& found);
// One JSON object per substance per line, with every column: numbers as numbers, gaps as
// null, texts as UTF-8, and whether it is the user's own.
std::string SubstanceJson(const SubstanceIndex& index, const std::vector<int>& found);

// Loads the shipped file and the user's, writes the faults to err and the substances whose
// names, CAS number or formula hold query (UTF-8) to out. Returns 0, or 1 when none was found
// or the shipped file could not be read.
int ListSubstances(const std::string& query, bool json, Output& out, Output& err);

}  // namespace gb::batch
