/*
 * Compares two block files and writes the result either as ComparisonText's table or as one JSON
 * object built here. RunDiff reads both versions and sends what reading said to err before
 * anything else. ComparisonJson then writes each version's results and fault, the sameInputs and
 * categoryChanged flags, and the input and identity changes as two arrays of objects. Texts from
 * the files are converted from CP1251 to UTF-8 before quoting, and every absent value becomes JSON
 * null.
 */
#include "batch/DiffOutput.h"

#include "batch/ResultForms.h"
#include "model/IdentityFields.h"
#include "model/ParamTable.h"
#include "plant/BlockDiff.h"
#include "text/Cp1251.h"
#include "text/EscapedName.h"
#include "text/NumberTexts.h"

namespace gb::batch {

namespace {

// An absent value is written as the literal null, not as an empty string, so a reader can tell a
// missing line from an empty one.
std::string JsonText(const std::optional<std::string>& cp1251) {
    return cp1251 ? JsonString(Cp1251ToUtf8(*cp1251)) : "null";
}

// An identity line's key: the block file's, or "unknown" for the lines this program does not
// know.
const char* IdentityKey(int line) {
    // Lines past the known fields share the one key "unknown". Their caption still comes from
    // IdentityLineCaption.
    return line < IdentityFieldCount ? IdentityFields[line].key : "unknown";
}

// When the version was not computed, Category and the three numbers are all null and fault carries
// its text. When it was computed, fault is null instead, so exactly one of the two is filled.
std::string VersionJson(const std::string& file, const BlockVersion& v) {
    std::string s = "{" + FileJsonMembers(file);
    const auto number = [&](const char* key, double value) {
        s += std::string(",\"") + key + "\":" + (v.computed ? ShortestText(value) : "null");
    };
    s += std::string(",\"Category\":") + (v.computed ? IntToStr(v.results.Category) : "null");
    number("RelPotential", v.results.RelPotential);
    number("ReducedMass", v.results.ReducedMass);
    number("EnergyPotential", v.results.EnergyPotential);
    s += ",\"fault\":" + (v.computed ? std::string("null") : JsonString(v.fault));
    return s + "}";
}

std::string ComparisonJson(const BlockComparison& c, const std::string& a, const std::string& b) {
    std::string s = "{\"a\":" + VersionJson(a, *c.a) + ",\"b\":" + VersionJson(b, *c.b);
    s += std::string(",\"sameInputs\":") + (c.sameInputs() ? "true" : "false");
    s += std::string(",\"categoryChanged\":") + (c.categoryChanged() ? "true" : "false");
    s += ",\"inputs\":[";
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
        const InputChange& ch = c.inputs[i];
        const ParamRow& row = ParamInfo(ch.input);
        // Every element but the first is opened with a comma, so the array stays valid JSON.
        s += i ? ",{" : "{";
        s += "\"name\":" + JsonString(row.name) + ",\"caption\":" + JsonString(row.captionUtf8);
        // A general parameter belongs to no component, so it is written as null; otherwise the
        // component's slot number is written.
        s += ",\"component\":" + (ch.input.general() ? "null" : IntToStr(ch.input.slot));
        s += ",\"a\":" + JsonText(ch.a) + ",\"b\":" + JsonText(ch.b);
        // percent is written only when the change carries one, for example when both sides hold
        // numbers; otherwise it is null.
        s += ",\"percent\":" + (ch.percent ? ShortestText(*ch.percent) : "null") + "}";
    }
    s += "],\"identity\":[";
    for (std::size_t i = 0; i < c.identity.size(); ++i) {
        const IdentityChange& ch = c.identity[i];
        s += i ? ",{" : "{";
        s += "\"line\":" + JsonString(IdentityKey(ch.line)) +
             ",\"caption\":" + JsonString(IdentityLineCaption(ch.line)) +
             ",\"a\":" + JsonText(ch.a) + ",\"b\":" + JsonText(ch.b) + "}";
    }
    return s + "]}";
}

}  // namespace

int RunDiff(const std::string& a, const std::string& b, bool json, Output& out, Output& err) {
    // Both files are read and both diagnostics are written before the status check, so a failure
    // of the first file still reports the second.
    const BlockVersion va = ReadBlockVersion(a), vb = ReadBlockVersion(b);
    err.write(Diagnostics(va.file));
    err.write(Diagnostics(vb.file));
    // Status 2 is returned before any comparison is made, so nothing goes to out.
    if (!va.read || !vb.read) return 2;
    const BlockComparison c = CompareBlocks(va, vb);
    out.write(json ? ComparisonJson(c, a, b) + "\n"
                   : ComparisonText(c, EscapedName(a), EscapedName(b)));
    // The status follows sameInputs alone: identity lines that differ do not by themselves turn 0
    // into 1.
    return c.sameInputs() ? 0 : 1;
}

}  // namespace gb::batch
