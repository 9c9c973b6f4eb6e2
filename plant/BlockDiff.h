#pragma once
// What changed between two versions of a block: every input whose value differs, with both
// texts as the versions hold them and the change in per cent; the identity lines that differ;
// the results of both and whether the category changed. A version is a block file, or the
// window's document as its fields now hold it. Both front ends show the same comparison.

#include <optional>
#include <string>
#include <vector>

#include "files/BlockTexts.h"
#include "model/BlockIdentity.h"
#include "model/IdentityFields.h"
#include "model/Model.h"
#include "model/ParamTable.h"
#include "plant/ComputeFile.h"

namespace gb {

class Document;

// One version of a block: its texts, its identity and what its calculation came to.
struct BlockVersion {
    BlockTexts texts;
    BlockIdentity identity;
    // Whether the version could be compared at all (a file read as a block file).
    bool read = false;
    bool computed = false;
    TCalcResults results{};
    // Why there is no result (the fault's text, UTF-8), when read but not computed.
    std::string fault;
    // What reading and computing the file said, as ComputeFile gives it; empty for a document.
    FileResult file;
};

// A block file read and computed as zmtcalc computes it.
BlockVersion ReadBlockVersion(const std::string& path);

// The document as its fields now hold it: the texts a save would write, computed by the Done
// command on a copy, so that the document itself, its fields and its modification mark stay as
// they are.
BlockVersion DocumentVersion(Document& doc);

// An input whose value differs. A component's value that one version lacks (the component is
// in the other only) is a row of its own with no text on that side: the engineer sees every
// value the component brings or took away.
struct InputChange {
    InputRef input;                // slot 0: a general parameter; else the component's number
    std::optional<std::string> a;  // the texts, Windows-1251; none where the component is absent
    std::optional<std::string> b;
    // The change from A to B in per cent, and its text ("+12.5%"); none when either text is no
    // clean number or A is 0.
    std::optional<double> percent;
    std::string percentText;
};

// The identity lines of the two versions that differ. `line` indexes IdentityLineCount rows:
// the identity's values in the order of IdentityFields, then the lines this program does not
// know, compared as a whole.
constexpr int IdentityLineCount = IdentityFieldCount + 1;
// A line's caption, UTF-8.
const char* IdentityLineCaption(int line);
struct IdentityChange {
    int line;
    std::string a, b;  // Windows-1251
};

struct BlockComparison {
    std::vector<InputChange> inputs;
    std::vector<IdentityChange> identity;
    const BlockVersion* a = nullptr;
    const BlockVersion* b = nullptr;

    bool sameInputs() const { return inputs.empty(); }
    // The category is another, or one version has a category and the other none.
    bool categoryChanged() const;
};

// An input differs when the values the calculation takes from the texts differ ("2.10" and
// "2.1" do not), or when the texts differ and either is malformed (it does not read to its
// end, and what it stands for is unknown). The versions outlive the comparison.
BlockComparison CompareBlocks(const BlockVersion& a, const BlockVersion& b);

// The comparison's tables as cells (UTF-8), for every form that shows them, each under its
// header: the inputs (caption, component, A, B, change), the identity lines (line, A, B) and
// the results (E, m, Qв and the category: caption, A, B); then the sentence that says whether
// the category changed.
using CompareCells = std::vector<std::string>;
const CompareCells& InputHeader();
const CompareCells& IdentityHeader();
const CompareCells& ResultHeader();
std::vector<CompareCells> InputCells(const BlockComparison& c);
std::vector<CompareCells> IdentityCells(const BlockComparison& c);
std::vector<CompareCells> ResultCells(const BlockComparison& c);
// Which columns of each table hold numbers, shown to the right.
const std::vector<bool>& InputNumberColumns();
const std::vector<bool>& IdentityNumberColumns();
const std::vector<bool>& ResultNumberColumns();
// The line over the inputs (how many differ, or that none does) and over the identity lines.
std::string InputsTitle(const BlockComparison& c);
std::string IdentityTitle(const BlockComparison& c);
std::string CategoryVerdict(const BlockComparison& c);

// The comparison as a plain text table, UTF-8, one line each ("\n" after each): the names of
// the versions (as given), the inputs that differ, the identity lines that differ, the results
// of both and whether the category changed.
std::string ComparisonText(const BlockComparison& c, const std::string& nameA,
                           const std::string& nameB);

}  // namespace gb
