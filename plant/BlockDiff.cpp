/*
 * Builds the comparison of two block versions and renders it as cells and as plain text. A version
 * comes from a block file through ComputeFile and ReadBlockTexts, or from the open document by
 * copying its model and field texts into a MemoryDocument and running done() there. CompareBlocks
 * walks the general parameters, then components 1 to MaxUzel, then the identity lines, and keeps
 * pointers to both versions. The cell and text functions read results through those pointers, so
 * the versions must stay alive while the comparison is used.
 */
#include "plant/BlockDiff.h"

#include <cmath>

#include "document/Document.h"
#include "document/MarginsTable.h"
#include "document/MemoryDocument.h"
#include "messages/CompareTexts.h"
#include "model/HazardSteps.h"
#include "model/IdentityFields.h"
#include "model/ListedComponents.h"
#include "model/Margins.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb {

namespace {

// A text as the calculation takes it: its value when it reads to its end, none otherwise
// (malformed, or beyond any double).
std::optional<double> CleanValue(const std::string& text) {
    // ValDS sets code to nonzero when the text does not read to its end; that case and a
    // FloatFault both give none.
    int code = 0;
    try {
        const double v = ValDS(text, code, {});
        if (code == 0) return v;
    } catch (const FloatFault&) {
    }
    return std::nullopt;
}

// Equal texts never differ; otherwise they differ unless both read cleanly to equal values, so
// "2.10" against "2.1" is no change while "abc" against "abd" is one.
bool Differ(const std::string& a, const std::string& b) {
    if (a == b) return false;
    const auto va = CleanValue(a), vb = CleanValue(b);
    return !va || !vb || *va != *vb;
}

// From a negative value the change keeps the sign of the difference.
std::optional<double> PercentChange(const std::optional<std::string>& a,
                                    const std::optional<std::string>& b) {
    // A side that is absent, as for a component one version lacks, or that is not a clean number
    // gives no percentage.
    if (!a || !b) return std::nullopt;
    const auto from = CleanValue(*a), to = CleanValue(*b);
    if (!from || !to) return std::nullopt;
    const auto relative = Relative(*to, *from);
    // A per cent that overflows to infinity is dropped, just as a case Relative gives none for.
    if (!relative || !std::isfinite(*relative * 100)) return std::nullopt;
    return *relative * 100;
}

InputChange Change(InputRef in, std::optional<std::string> a, std::optional<std::string> b) {
    // The percent and its text start empty and are filled only when PercentChange finds both sides
    // numeric.
    InputChange c{in, std::move(a), std::move(b), std::nullopt, {}};
    c.percent = PercentChange(c.a, c.b);
    if (c.percent) c.percentText = PercentText(*c.percent);
    return c;
}

// The identity lines in the comparison's order; the unknown ones as one text, line by line.
std::array<std::string, IdentityLineCount> IdentityLines(const BlockIdentity& id) {
    std::array<std::string, IdentityLineCount> lines;
    // Each known field is read through its member pointer in IdentityFields order; the extra last
    // slot collects the unknown lines.
    for (int i = 0; i < IdentityFieldCount; ++i) lines[i] = id.*IdentityFields[i].member;
    // The unknown lines are joined by " | ", and the slot stays empty when there are none.
    for (const std::string& line : id.Unknown)
        lines[IdentityFieldCount] += (lines[IdentityFieldCount].empty() ? "" : " | ") + line;
    return lines;
}

// The results of a version, or why it has none.
void Compute(BlockVersion& v, Document& doc) {
    // computed and results are set only when done() returns; a FloatFault leaves computed false
    // and keeps its text as the fault.
    try {
        doc.done();
        v.computed = true;
        v.results = doc.model().CalcResults;
    } catch (const FloatFault& e) {
        v.fault = e.what();
    }
}

}  // namespace

// A file that ComputeFile could not read returns at once with read false and no texts or identity;
// otherwise results and fault come from ComputeFile and the texts are read from the file.
BlockVersion ReadBlockVersion(const std::string& path) {
    BlockVersion v;
    v.file = ComputeFile(path);
    const FileResult& r = v.file;
    v.read = r.read;
    if (!r.read) return v;
    v.computed = r.computed();
    v.results = r.results;
    if (r.fault) v.fault = *r.fault;
    v.identity = r.identity;
    v.texts = ReadBlockTexts(path);
    return v;
}

BlockVersion DocumentVersion(Document& doc) {
    BlockVersion v;
    // A document is always comparable, so read is set without a check.
    v.read = true;
    const Model& m = doc.model();
    FieldTexts& fields = doc.fields();
    for (int i = 0; i < GeneralParamCount; ++i) v.texts.general[i] = fields.text(GeneralField(i));
    // The current component as typed; the others as their fields would show them, which is
    // what a save writes.
    for (const int n : ListedComponents(m, m.CurUzel)) {
        // components is keyed by component number and only listed components get an entry;
        // CompareBlocks treats any other as absent.
        auto& group = v.texts.components[n];
        for (int i = 0; i < UzelParamCount; ++i)
            group[i] = n == m.CurUzel ? fields.text(ComponentField(i))
                                      : StrSD(m.UzelTable[n].*UzelParams[i].member);
    }
    v.identity = m.Identity;

    // The copy receives the model and the texts just collected, so done() runs on them and doc
    // itself is left untouched.
    MemoryDocument<> copy;
    copy.model = m;
    for (int i = 0; i < GeneralParamCount; ++i)
        copy.fields.setText(GeneralField(i), v.texts.general[i]);
    for (int i = 0; i < UzelParamCount; ++i)
        copy.fields.setText(ComponentField(i), fields.text(ComponentField(i)));
    Compute(v, copy.doc);
    return v;
}

bool BlockComparison::categoryChanged() const {
    // One version computed and the other not counts as a change; two uncomputed versions do not.
    if (a->computed != b->computed) return true;
    return a->computed && a->results.Category != b->results.Category;
}

BlockComparison CompareBlocks(const BlockVersion& a, const BlockVersion& b) {
    BlockComparison c;
    c.a = &a;
    c.b = &b;
    for (int i = 0; i < GeneralParamCount; ++i)
        if (Differ(a.texts.general[i], b.texts.general[i]))
            c.inputs.push_back(Change({0, i}, a.texts.general[i], b.texts.general[i]));
    // Rows come out general parameters first, then by component number, then by parameter within a
    // component.
    for (int n = 1; n <= MaxUzel; ++n) {
        const auto inA = a.texts.components.find(n), inB = b.texts.components.find(n);
        const bool hasA = inA != a.texts.components.end(), hasB = inB != b.texts.components.end();
        if (!hasA && !hasB) continue;
        for (int i = 0; i < UzelParamCount; ++i) {
            std::optional<std::string> ta, tb;
            if (hasA) ta = inA->second[i];
            if (hasB) tb = inB->second[i];
            // When only one version has the component, every one of its parameters becomes a row,
            // with none on the missing side.
            if (hasA && hasB && !Differ(*ta, *tb)) continue;
            c.inputs.push_back(Change({n, i}, std::move(ta), std::move(tb)));
        }
    }
    const auto idA = IdentityLines(a.identity), idB = IdentityLines(b.identity);
    // Identity lines are compared as exact texts, not as numbers.
    for (int i = 0; i < IdentityLineCount; ++i)
        if (idA[i] != idB[i]) c.identity.push_back({i, idA[i], idB[i]});
    return c;
}

namespace {

std::string ResultText(const BlockVersion& v, double TCalcResults::*member) {
    // An uncomputed version shows the NoResult text in place of a number.
    return v.computed ? FloatToStr(v.results.*member) : compare::NoResult;
}

std::string CategoryText(const BlockVersion& v) {
    return v.computed ? IntToStr(v.results.Category) : compare::NoResult;
}

// "Относительный энергетический потенциал Qв", "Приведённая масса паров m, кг".
std::string ResultCaption(const QuantityInfo& row) {
    std::string s = std::string(row.title) + " " + row.symbol;
    // The comma and unit are appended only when the row has a unit.
    if (*row.unit) s += std::string(", ") + row.unit;
    return s;
}

// Rows of cells as aligned columns, two spaces between them; `right` marks the columns of
// numbers.
void AppendTable(std::string& out, const CompareCells& header,
                 const std::vector<CompareCells>& rows, const std::vector<bool>& right) {
    // Widths are sized by right, so no row may have more cells than right has entries; widths come
    // from TextColumns and cells are padded by PadColumns.
    std::vector<std::size_t> width(right.size());
    for (std::size_t c = 0; c < header.size(); ++c) width[c] = TextColumns(header[c]);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            width[c] = std::max(width[c], TextColumns(row[c]));
    const auto append = [&](const CompareCells& row) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) line += "  ";
            line += PadColumns(row[c], width[c], right[c]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    };
    append(header);
    for (const auto& row : rows) append(row);
}

}  // namespace

const CompareCells& InputHeader() {
    static const CompareCells h{compare::InputColumn, compare::ComponentColumn, "A", "B",
                                compare::ChangeColumn};
    return h;
}

const CompareCells& IdentityHeader() {
    static const CompareCells h{compare::IdentityColumn, "A", "B"};
    return h;
}

const CompareCells& ResultHeader() {
    static const CompareCells h{compare::ResultColumn, "A", "B"};
    return h;
}

const std::vector<bool>& InputNumberColumns() {
    // Component, A, B and change are aligned right; only the caption is aligned left.
    static const std::vector<bool> right{false, true, true, true, true};
    return right;
}

const std::vector<bool>& IdentityNumberColumns() {
    static const std::vector<bool> right{false, false, false};
    return right;
}

const std::vector<bool>& ResultNumberColumns() {
    static const std::vector<bool> right{false, true, true};
    return right;
}

std::string InputsTitle(const BlockComparison& c) {
    // With no differing inputs the SameInputs line replaces the heading with its count.
    if (c.sameInputs()) return compare::SameInputs;
    return compare::InputsHeading + IntToStr(static_cast<int>(c.inputs.size()));
}

std::string IdentityTitle(const BlockComparison& c) {
    return compare::IdentityHeading + IntToStr(static_cast<int>(c.identity.size()));
}

std::vector<CompareCells> InputCells(const BlockComparison& c) {
    std::vector<CompareCells> rows;
    for (const InputChange& ch : c.inputs)
        rows.push_back({ShortCaption(ch.input), ch.input.general() ? "" : IntToStr(ch.input.slot),
                        ch.a ? Cp1251ToUtf8(*ch.a) : compare::Absent,
                        ch.b ? Cp1251ToUtf8(*ch.b) : compare::Absent, ch.percentText});
    return rows;
}

const char* IdentityLineCaption(int line) {
    // Every index past the known fields names the single line of unknown identity.
    return line < IdentityFieldCount ? IdentityFields[line].captionUtf8 : compare::UnknownIdentity;
}

std::vector<CompareCells> IdentityCells(const BlockComparison& c) {
    std::vector<CompareCells> rows;
    for (const IdentityChange& ch : c.identity)
        rows.push_back({IdentityLineCaption(ch.line), Cp1251ToUtf8(ch.a), Cp1251ToUtf8(ch.b)});
    return rows;
}

std::vector<CompareCells> ResultCells(const BlockComparison& c) {
    std::vector<CompareCells> rows;
    // The three results in fixed order, with the category row added after them.
    for (const Quantity q :
         {Quantity::EnergyPotential, Quantity::ReducedMass, Quantity::RelPotential}) {
        const QuantityInfo& row = QuantityRow(q);
        rows.push_back(
            {ResultCaption(row), ResultText(*c.a, row.result), ResultText(*c.b, row.result)});
    }
    rows.push_back({compare::CategoryRow, CategoryText(*c.a), CategoryText(*c.b)});
    return rows;
}

std::string CategoryVerdict(const BlockComparison& c) {
    // Unchanged means both versions are computed with the same category, or neither is computed,
    // so A's text alone stands for both.
    if (!c.categoryChanged()) return compare::CategorySame + CategoryText(*c.a) + ".";
    return compare::CategoryChanged + CategoryText(*c.a) + compare::Arrow + CategoryText(*c.b) +
           ".";
}

std::string ComparisonText(const BlockComparison& c, const std::string& nameA,
                           const std::string& nameB) {
    // The inputs table is left out when no input differs and the identity section when no line
    // differs; the results and the verdict always follow.
    std::string out = "A: " + nameA + "\nB: " + nameB + "\n\n";
    out += InputsTitle(c) + "\n";
    if (!c.sameInputs()) AppendTable(out, InputHeader(), InputCells(c), InputNumberColumns());
    if (!c.identity.empty()) {
        out += "\n" + IdentityTitle(c) + "\n";
        AppendTable(out, IdentityHeader(), IdentityCells(c), IdentityNumberColumns());
    }
    out += "\n" + std::string(compare::ResultsHeading) + "\n";
    AppendTable(out, ResultHeader(), ResultCells(c), ResultNumberColumns());
    out += "\n" + CategoryVerdict(c) + "\n";
    return out;
}

}  // namespace gb
