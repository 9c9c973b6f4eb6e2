#pragma once
// The calculation note of one block: where it comes from, every input as in its field, every
// quantity in the order the calculation forms it (its formula in symbols, with the numbers, and
// its value), the result with the rule that gave the category, and the notes the block has. A
// block that faults has its note up to the quantity that faulted, with the fault and the inputs
// that quantity read.
//
// The values shown are those the calculation stored, and the formulas those of its step table:
// the note cannot disagree with the result.

#include <chrono>
#include <string>
#include <vector>

#include "document/Document.h"
#include "reports/DocModel.h"

namespace gb {

struct NoteSource {
    std::string path;  // the block file's full path (UTF-8); empty for a document without a file
    std::chrono::system_clock::time_point made = std::chrono::system_clock::now();
    std::vector<std::string> notes;  // malformed numbers, assumptions, reports (UTF-8)
    // The fault of a number's parse (a number beyond the range of a double), which ended the
    // commit before any calculation; empty when none.
    std::string inputFault;
};

// Makes the note from the document as its last Done command left it (committed inputs, field
// texts). Shows each listed component in the component fields to read its texts, and the
// current one again at the end, as the protocol does.
DocModel CalcNote(Document& doc, const NoteSource& source);

// The rule that gave the category, with the numbers:
// "27 < Qв = 36,7149 < 37 и m = 4860,2 < 5000 → категория 2".
std::string CategoryRuleText(double relPotential, double reducedMass);

// A caption of ParamTable without the unit it ends with, and that unit ("" when none).
std::pair<std::string, std::string> CaptionAndUnit(const std::string& captionUtf8);

}  // namespace gb
