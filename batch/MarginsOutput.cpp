#include "batch/MarginsOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "batch/Output.h"
#include "batch/ResultForms.h"
#include "model/Cp1251.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"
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
    return in.general() ? GeneralParams.at(in.index).name : UzelParams.at(in.index).name;
}

std::string InputCaption(InputRef in) {
    return in.general() ? GeneralParams.at(in.index).captionUtf8
                        : UzelParams.at(in.index).captionUtf8;
}

namespace {

// The margins table's own texts, in one place.
struct TableTexts {
    const char* input = "параметр";
    const char* component = "комп.";
    const char* value = "значение";
    const char* below = "ниже";
    const char* above = "выше";
    const char* percent = "%";
    const char* category = "категория";
    const char* elasticity = "эласт.";
    const char* domainEdge = "граница области";
    const char* fault = "сбой расчёта";
    const char* none = "не меняется";
    const char* outside = "вне области";
    const char* nothing = "—";
};
constexpr TableTexts Texts;

std::string Six(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// The signed distance from the current value as a fraction of it; none from 0.
std::optional<double> Relative(double to, double from) {
    if (from == 0) return std::nullopt;
    return (to - from) / std::fabs(from);
}

std::string Percent(const std::optional<double>& r) {
    if (!r) return "";
    const double p = *r * 100;
    char buf[32];
    if (std::fabs(p) >= 1000)
        std::snprintf(buf, sizeof buf, "%+.0f%%", p);
    else
        std::snprintf(buf, sizeof buf, "%+.3g%%", p);
    return buf;
}

// The value a side names: the first value of the other category, the faulting value, or the
// last value searched inside the domain.
std::optional<double> SideValue(const MarginEdge& e) {
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            return e.change;
        case MarginEdge::Kind::Limit:
        case MarginEdge::Kind::Domain:
            return e.limit;
        case MarginEdge::Kind::None:
        case MarginEdge::Kind::Outside:
            break;
    }
    return std::nullopt;
}

// value, per cent, and what lies there.
std::array<std::string, 3> SideCells(const MarginEdge& e, double value, bool lower) {
    const std::optional<double> at = SideValue(e);
    const std::string pct = at ? Percent(Relative(*at, value)) : "";
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            return {Six(e.change), pct, IntToStr(e.category)};
        case MarginEdge::Kind::Limit:
            return {Six(e.limit), pct, Texts.fault};
        case MarginEdge::Kind::Domain:
            return {e.bound ? BoundText(*e.bound, lower) : Six(e.limit), pct, Texts.domainEdge};
        case MarginEdge::Kind::None:
            return {Texts.nothing, "", Texts.none};
        case MarginEdge::Kind::Outside:
            break;
    }
    return {Texts.nothing, "", Texts.outside};
}

std::string ElasticityText(const std::optional<double>& e) {
    if (!e) return Texts.nothing;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", *e);
    return buf;
}

// Columns on a terminal: one per UTF-8 character.
std::size_t Columns(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string Pad(const std::string& s, std::size_t width, bool right) {
    const std::size_t w = Columns(s);
    if (w >= width) return s;
    const std::string fill(width - w, ' ');
    return right ? fill + s : s + fill;
}

// How near the category is to changing: the smaller distance of the two sides' changes as a
// fraction of the value; an input without a change, or at 0, comes after.
double Nearness(const InputMargin& m) {
    double best = INFINITY;
    for (const MarginEdge* e : {&m.below, &m.above})
        if (e->kind == MarginEdge::Kind::Boundary)
            best = std::min(best, std::fabs(Relative(e->change, m.value).value_or(INFINITY)));
    return best;
}

bool HasChange(const InputMargin& m) {
    return m.below.kind == MarginEdge::Kind::Boundary || m.above.kind == MarginEdge::Kind::Boundary;
}

std::string JsonString(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonNumber(const std::optional<double>& v) {
    return v ? ShortestText(*v) : "null";
}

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

std::vector<const InputMargin*> ByNearness(const std::vector<InputMargin>& margins) {
    std::vector<const InputMargin*> rows;
    for (const auto& m : margins) rows.push_back(&m);
    std::stable_sort(rows.begin(), rows.end(), [](const InputMargin* a, const InputMargin* b) {
        if (HasChange(*a) != HasChange(*b)) return HasChange(*a);
        return Nearness(*a) < Nearness(*b);
    });
    return rows;
}

std::string ShortCaption(InputRef in) {
    return DomainOf(in).shortCaptionUtf8;
}

std::string MarginsText(const FileMargins& f) {
    std::string out = HumanText(f.result);
    if (!f.result.computed()) return out;

    constexpr int N = 10;
    using Row = std::array<std::string, N>;
    // Text columns to the left, numbers to the right.
    constexpr bool right[N] = {false, true, true, true, true, false, true, true, false, true};
    std::vector<Row> rows;
    rows.push_back({Texts.input, Texts.component, Texts.value, Texts.below, Texts.percent,
                    Texts.category, Texts.above, Texts.percent, Texts.category, Texts.elasticity});
    for (const InputMargin* m : ByNearness(f.margins)) {
        const auto below = SideCells(m->below, m->value, true);
        const auto above = SideCells(m->above, m->value, false);
        rows.push_back({ShortCaption(m->input), m->input.general() ? "" : IntToStr(m->input.slot),
                        Six(m->value), below[0], below[1], below[2], above[0], above[1], above[2],
                        ElasticityText(m->elasticity)});
    }
    std::size_t width[N] = {};
    for (const Row& r : rows)
        for (int c = 0; c < N; ++c) width[c] = std::max(width[c], Columns(r[c]));
    for (const Row& r : rows) {
        std::string line;
        for (int c = 0; c < N; ++c) {
            if (c) line += c == 3 || c == 6 || c == 9 ? " | " : " ";
            line += Pad(r[c], width[c], right[c]);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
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
             ",\"below\":" + EdgeJson(m.below, m.value) +
             ",\"above\":" + EdgeJson(m.above, m.value) + "}";
    }
    return j + "]" + ProblemJsonMembers(f.result) + "}";
}

int RunMargins(const std::vector<std::string>& files, bool json, bool strict, unsigned threads,
               Output& out, Output& err) {
    int status = 0;
    for (const auto& file : files) {
        const FileMargins f = MarginsOfFile(file, threads);
        if (!f.result.computed() || (strict && HasNotes(f.result))) status = 1;
        err.write(Diagnostics(f.result));
        out.write(json ? MarginsJson(f) + "\n" : MarginsText(f));
        if (!out.flush()) break;
    }
    return status;
}

}  // namespace gb::batch
