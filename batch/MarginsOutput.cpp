#include "batch/MarginsOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "batch/Output.h"
#include "batch/ResultForms.h"
#include "model/Cp1251.h"
#include "model/TextConv.h"

namespace gb::batch {

double StoredValue(const Model& m, InputRef in, double value) {
    int code = 0;
    const double read = ValDS(ShortestText(value), code, {});
    // The current component's fields show the model's value as text and are committed again
    // by the Done command.
    if (in.slot == m.CurUzel) return ValDS(StrSD(read), code, {});
    return read;
}

FileMargins MarginsOfFile(const std::string& path, unsigned threads) {
    FileMargins f;
    Model m;
    f.result = ComputeFile(path, &m);
    if (!f.result.computed()) return f;
    MarginOptions options;
    options.threads = threads;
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

std::string EdgeText(const MarginEdge& e) {
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            return ShortestText(e.keep) + " / " + ShortestText(e.change) + " (" +
                   IntToStr(e.category) + ")";
        case MarginEdge::Kind::Limit:
            return "limit " + ShortestText(e.limit) + ": " + e.fault;
        case MarginEdge::Kind::None:
            break;
    }
    return "none";
}

std::string ElasticityText(const std::optional<double>& e) {
    if (!e) return "n/a";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", *e);
    return buf;
}

std::string Pad(const std::string& s, std::size_t width, bool right) {
    if (s.size() >= width) return s;
    const std::string fill(width - s.size(), ' ');
    return right ? fill + s : s + fill;
}

// Sorted by the magnitude of the elasticity, largest first, unavailable last; ties keep the
// canonical order.
std::vector<const InputMargin*> BySensitivity(const std::vector<InputMargin>& margins) {
    std::vector<const InputMargin*> rows;
    for (const auto& m : margins) rows.push_back(&m);
    std::stable_sort(rows.begin(), rows.end(), [](const InputMargin* a, const InputMargin* b) {
        if (!a->elasticity || !b->elasticity) return a->elasticity && !b->elasticity;
        return std::fabs(*a->elasticity) > std::fabs(*b->elasticity);
    });
    return rows;
}

std::string JsonString(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string EdgeJson(const MarginEdge& e) {
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            return "{\"keep\":" + ShortestText(e.keep) + ",\"change\":" + ShortestText(e.change) +
                   ",\"category\":" + IntToStr(e.category) + "}";
        case MarginEdge::Kind::Limit:
            return "{\"limit\":" + ShortestText(e.limit) + ",\"fault\":" + JsonString(e.fault) +
                   "}";
        case MarginEdge::Kind::None:
            break;
    }
    return "null";
}

}  // namespace

std::string MarginsText(const FileMargins& f) {
    std::string out = HumanText(f.result);
    if (!f.result.computed()) return out;

    struct Row {
        std::string cells[5];
        std::string caption;
    };
    std::vector<Row> rows;
    rows.push_back({{"elasticity", "comp.", "value", "below: keep / change (category)",
                     "above: keep / change (category)"},
                    "input"});
    for (const InputMargin* m : BySensitivity(f.margins)) {
        rows.push_back(
            {{ElasticityText(m->elasticity), m->input.general() ? "-" : IntToStr(m->input.slot),
              ShortestText(m->value), EdgeText(m->below), EdgeText(m->above)},
             InputCaption(m->input)});
    }
    // Every cell but the caption is ASCII, so bytes count as columns; the caption goes last.
    std::size_t width[5] = {};
    for (const Row& r : rows)
        for (int c = 0; c < 5; ++c) width[c] = std::max(width[c], r.cells[c].size());
    for (const Row& r : rows) {
        std::string line;
        for (int c = 0; c < 5; ++c) line += Pad(r.cells[c], width[c], c < 3) + "  ";
        out += line + r.caption + "\n";
    }
    return out;
}

std::string MarginsJson(const FileMargins& f) {
    const bool computed = f.result.computed();
    std::string j =
        "{" + FileJsonMembers(f.result.file) +
        ",\"Category\":" + (computed ? IntToStr(f.result.results.Category) : "null") +
        ",\"RelPotential\":" + (computed ? ShortestText(f.result.results.RelPotential) : "null") +
        ",\"margins\":[";
    bool first = true;
    for (const InputMargin& m : f.margins) {
        if (!first) j += ",";
        first = false;
        j += "{\"param\":" + JsonString(InputName(m.input)) +
             ",\"component\":" + (m.input.general() ? "null" : IntToStr(m.input.slot)) +
             ",\"value\":" + ShortestText(m.value) +
             ",\"elasticity\":" + (m.elasticity ? ShortestText(*m.elasticity) : "null") +
             ",\"below\":" + EdgeJson(m.below) + ",\"above\":" + EdgeJson(m.above) + "}";
    }
    return j + "]" + ProblemJsonMembers(f.result) + "}";
}

int RunMargins(const std::vector<std::string>& files, bool json, bool strict, Output& out,
               Output& err) {
    int status = 0;
    for (const auto& file : files) {
        const FileMargins f = MarginsOfFile(file);
        if (!f.result.computed() || (strict && HasNotes(f.result))) status = 1;
        err.write(Diagnostics(f.result));
        out.write(json ? MarginsJson(f) + "\n" : MarginsText(f));
        if (!out.flush()) break;
    }
    return status;
}

}  // namespace gb::batch
