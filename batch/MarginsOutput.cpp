/*
 * Computes one block file and then the margins of each of its inputs, and renders them as a plain
 * table or as one JSON object per file. MarginsOfFile fills a local Model through ComputeFile and,
 * only when that succeeded, passes it to ComputeMargins with a callback that turns each trial
 * value into the value a saved and reread file would hold. MarginsText and MarginsJson both read
 * the FileMargins that results. RunMargins runs all of this over a list of files, writing each
 * file's results to one Output and its diagnostics to the other.
 */
#include "batch/MarginsOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "batch/Output.h"
#include "batch/ResultForms.h"
#include "document/MarginsRows.h"
#include "document/MarginsTable.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"
#include "text/Cp1251.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb::batch {

// Every value is parsed once from its shortest text; a value in the CurUzel slot is then formatted
// by StrSD and parsed a second time, so it carries StrSD's rounding as well. The conversion status
// left in code is not used.
double StoredValue(const Model& m, InputRef in, double value) {
    int code = 0;
    const double read = ValDS(ShortestText(value), code, {});
    // The current component's fields show the model's value as text and are committed again
    // by the Done command.
    if (in.slot == m.CurUzel) return ValDS(StrSD(read), code, {});
    return read;
}

// When ComputeFile fails, the result is returned with margins left empty, so a caller must test
// result.computed() before reading margins.
FileMargins MarginsOfFile(const std::string& path, unsigned threads) {
    FileMargins f;
    Model m;
    f.result = ComputeFile(path, &m);
    if (!f.result.computed()) return f;
    MarginOptions options;
    options.threads = threads;
    // The lambda holds m by reference and m is local to this call, so the callback is usable only
    // while ComputeMargins runs.
    options.stored = [&m](InputRef in, double v) { return StoredValue(m, in, v); };
    f.margins = ComputeMargins(m, options);
    return f;
}

std::string InputName(InputRef in) {
    return ParamInfo(in).name;
}

std::string InputCaption(InputRef in) {
    return ParamInfo(in).captionUtf8;
}

namespace {

// An absent value is written as the JSON literal null instead of a number.
std::string JsonNumber(const std::optional<double>& v) {
    return v ? ShortestText(*v) : "null";
}

// Builds one side of a margin as a JSON object whose members depend on the edge kind. relative is
// a number only when SideValue yields a point, and bound is written as null when the edge has
// none. Outside leaves relative out, and None, like any kind not listed, gives a bare null.
std::string EdgeJson(const MarginEdge& e, double value) {
    const std::optional<double> at = SideValue(e);
    const std::string relative =
        ",\"relative\":" + JsonNumber(at ? Relative(*at, value) : std::nullopt);
    const std::string bound = e.bound ? ",\"bound\":" + ShortestText(e.bound->value) +
                                            ",\"open\":" + (e.bound->open ? "true" : "false")
                                      : ",\"bound\":null";
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            return "{\"keep\":" + ShortestText(e.keep) + ",\"change\":" + ShortestText(e.change) +
                   ",\"category\":" + IntToStr(e.category) + relative + bound + "}";
        case MarginEdge::Kind::Limit:
            return "{\"limit\":" + ShortestText(e.limit) + ",\"fault\":" + JsonString(e.fault) +
                   relative + bound + "}";
        case MarginEdge::Kind::Domain:
            return "{\"edge\":" + ShortestText(e.limit) + relative + bound + "}";
        case MarginEdge::Kind::Outside:
            return "{\"outside\":true" + bound + "}";
        case MarginEdge::Kind::None:
            break;
    }
    return "null";
}

}  // namespace

// A file that did not compute shows only its usual lines; otherwise the table follows, with its
// rows ordered by ByNearness.
std::string MarginsText(const FileMargins& f) {
    std::string out = HumanText(f.result);
    if (!f.result.computed()) return out;
    return out + MarginTableText(ByNearness(f.margins));
}

// Category and RelPotential are null for a file that did not compute, and margins is then an empty
// array, because MarginsOfFile fills it only after a successful computation.
std::string MarginsJson(const FileMargins& f) {
    const bool computed = f.result.computed();
    std::string j =
        "{" + FileJsonMembers(f.result.file) +
        ",\"Category\":" + (computed ? IntToStr(f.result.results.Category) : "null") +
        ",\"RelPotential\":" + (computed ? ShortestText(f.result.results.RelPotential) : "null") +
        ",\"margins\":[";
    // first keeps the commas between entries only, so two margins give {…},{…} with no comma at
    // the front.
    bool first = true;
    for (const InputMargin& m : f.margins) {
        if (!first) j += ",";
        first = false;
        j += "{\"param\":" + JsonString(InputName(m.input)) +
             ",\"component\":" + (m.input.general() ? "null" : IntToStr(m.input.slot)) +
             ",\"value\":" + ShortestText(m.value) +
             ",\"elasticity\":" + (m.elasticity ? ShortestText(*m.elasticity) : "null") +
             ",\"below\":" + EdgeJson(m.below, m.value) +
             ",\"above\":" + EdgeJson(m.above, m.value) + "}";
    }
    // The problem members follow the closed margins array, inside the same outer object.
    return j + "]" + ProblemJsonMembers(f.result) + "}";
}

// status becomes 1 when a file fails to compute, or, under strict, when a file has notes. It is
// never reset, so a single bad file fails the whole run. Each file's diagnostics go to err before
// its result goes to out.
int RunMargins(const std::vector<std::string>& files, bool json, bool strict, unsigned threads,
               Output& out, Output& err) {
    int status = 0;
    for (const auto& file : files) {
        const FileMargins f = MarginsOfFile(file, threads);
        if (!f.result.computed() || (strict && HasNotes(f.result))) status = 1;
        err.write(Diagnostics(f.result));
        out.write(json ? MarginsJson(f) + "\n" : MarginsText(f));
        // Once out fails to flush, for example because the pipe closed, no later file is computed;
        // status is left as it was, and the failure stays recorded in out.failed().
        if (!out.flush()) break;
    }
    return status;
}

}  // namespace gb::batch
