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
#include <optional>
#include <string>
#include <vector>

#include "document/Document.h"
#include "model/Plausibility.h"
#include "model/ReportSettings.h"
#include "reports/ReportModel.h"

namespace gb {

struct NoteSource {
    std::string path;  // the block file's full path (UTF-8); empty for a document without a file
    std::chrono::system_clock::time_point made = std::chrono::system_clock::now();
    // The block file's modification time, for a note that describes the file as saved.
    std::optional<std::chrono::system_clock::time_point> fileTime;
    // The note describes data on screen that no file holds (unsaved edits, or no file at all).
    bool unsaved = false;
    // What was found about the inputs, as one list: each is a remark of the note.
    std::vector<Finding> findings;
    // The fault of a number's parse (a number beyond the range of a double), which ended the
    // commit before any calculation, in Russian; empty when none.
    std::string inputFault;
    ReportSettings settings;  // the title and signature blocks
};

// Makes the note from the document as its last Done command left it (committed inputs, field
// texts). Shows each listed component in the component fields to read its texts, and the
// current one again at the end, as the protocol does.
ReportModel CalcNote(Document& doc, const NoteSource& source);

// The rule that gave the category, with the numbers:
// "27 < Qв = 36,7149 < 37 и m = 4860,2 < 5000 → категория 2".
std::string CategoryRuleText(double relPotential, double reducedMass);

// The title block every report starts with: organisation, object, the block's name (the
// settings', else `fallbackName`) and the basis of the method; a value not set is a line to
// write on by hand.
std::vector<std::string> TitleBlock(const ReportSettings& s, const std::string& fallbackName);
// The signature block every report ends with: «Составил» and «Проверил», each with
// position, a line to sign, name and date (the author's the report's, the checker's by hand).
std::vector<std::string> SignatureBlock(const ReportSettings& s,
                                        std::chrono::system_clock::time_point made);

// A number's text as typed, as reports write it: the decimal comma and the minus sign.
std::string ReportTypedNumber(const std::string& typedUtf8);

}  // namespace gb
