#include "app/BatchTool.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "document/MemoryDocument.h"
#include "files/BlockFile.h"
#include "model/Cp1251.h"
#include "model/FloatFault.h"
#include "model/HazardSteps.h"
#include "model/ParamTable.h"
#include "model/TextConv.h"
#include "reports/ReportLines.h"

namespace gb::batch {

namespace {

// A malformed or out-of-range text with its place in the block file.
Warning Describe(const NumberWarning& w) {
    // A text beyond any number (a pasted page, a 1 MB line) is shown by its beginning; the
    // position says where it went wrong.
    constexpr std::size_t Shown = 64;
    Warning out;
    out.text = Cp1251ToUtf8(w.text.size() > Shown ? w.text.substr(0, Shown) + "..." : w.text);
    out.position = w.position;
    out.line = w.line;
    if (IsGeneralField(w.field)) {
        const int i = FieldIndex(w.field);
        out.field = GeneralParams[i].field;
        out.param = GeneralParams[i].name;
        if (!out.line) out.line = 2 + i;  // general texts stand on lines 2..22
    } else if (IsUzelField(w.field)) {
        const int i = FieldIndex(w.field) - GeneralParamCount;
        out.field = UzelParams[i].field;
        out.param = UzelParams[i].name;
    }
    return out;
}

// Collects what the document says; the Done command commits every text twice, the batch
// tool reports each malformed text once.
class Collector : public DocumentEvents {
  public:
    explicit Collector(FileResult& r) : r_(r) {}

    void warning(const NumberWarning& w) override {
        const Warning out = Describe(w);
        if (seen_.insert({out.field, out.line, out.text}).second) r_.warnings.push_back(out);
    }
    void report(const std::string& message) override {
        r_.reports.push_back(Cp1251ToUtf8(message));
    }
    void fileButtonLayout(FileButtonLayout) override {}

  private:
    FileResult& r_;
    std::set<std::tuple<std::string, int, std::string>> seen_;
};

// A document of its own, read from a block file. The path stays in the file system's bytes;
// only the name field shows it converted.
struct LoadedDocument : MemoryDocument<Collector> {
    std::string path;
    LoadedDocument(FileResult& r, const std::string& file)
        : MemoryDocument<Collector>(r), path(file) {
        fields.setText(Field::FileName, Utf8ToCp1251(file));
    }
};

}  // namespace

FileResult ComputeFile(const std::string& path, Model* model) {
    FileResult r;
    r.file = path;
    LoadedDocument d(r, path);
    try {
        const FileOutcome outcome =
            path == "-" ? LoadFileZMT(d.doc, 0, path) : LoadFileZMT(d.doc, d.path);
        if (!outcome.ok) return r;  // the reader has reported why
        r.read = true;
        d.doc.done();
    } catch (const FloatFault& e) {
        r.read = true;
        r.fault = e.what();
        // A number beyond the range of a double faults in its parse: say which text it was.
        if (e.step() == 0 && d.doc.parseFault()) r.faultAt = Describe(*d.doc.parseFault());
        r.faultQuantity = e.quantity();
        r.faultComponent = e.component();
    }
    r.results = d.model.CalcResults;
    r.quantities = d.doc.quantities();
    if (model) *model = d.model;
    return r;
}

std::vector<std::string> ReportOfFile(const std::string& path, ReportKind kind,
                                      std::vector<std::string>& problems) {
    FileResult r;
    LoadedDocument d(r, path);
    std::vector<std::string> lines;
    try {
        if ((path == "-" ? LoadFileZMT(d.doc, 0, path) : LoadFileZMT(d.doc, d.path)).ok)
            lines = kind == ReportKind::Table ? TableLines(d.doc) : ProtocolLines(d.doc);
    } catch (const FloatFault& e) {
        r.reports.push_back(e.what());
        lines.clear();
    }
    problems = r.reports;
    for (const auto& w : r.warnings)
        problems.push_back(path + ":" + std::to_string(w.line) + ": " + w.field + " \"" + w.text +
                           "\": " + Cp1251ToUtf8(ValWarningText(w.position)));
    return lines;
}

std::string ShortestText(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::vector<std::pair<const char*, double>> QuantityList(const HazardQuantities& q) {
    std::vector<std::pair<const char*, double>> out;
    for (const auto& row : Quantities)
        if (row.member) out.emplace_back(row.name, q.*row.member);
    return out;
}

namespace {

// One input of the faulted formula: "Pressure [MaskEdit2 "caption"]", a component's
// parameter with its number, an earlier quantity by its name.
std::string inputText(const QuantityInput& in, int component) {
    const std::string name = in.name;
    if (in.kind == QuantityInput::Kind::General) {
        const auto& p = GeneralParams[GeneralParamIndex(in.name)];
        return name + " [" + p.field + " \"" + p.captionUtf8 + "\"]";
    }
    if (in.kind == QuantityInput::Kind::Component) {
        const auto& p = UzelParams[UzelParamIndex(in.name)];
        const std::string of = component ? " of component " + IntToStr(component) : "";
        return name + of + " [" + p.field + " \"" + p.captionUtf8 + "\"]";
    }
    return name;
}

}  // namespace

std::string FaultPlaceText(const FileResult& r) {
    if (r.faultQuantity < 0) return {};
    const QuantityInfo& row = Quantities[r.faultQuantity];
    std::string out = std::string("while forming ") + row.name;
    if (r.faultComponent) out += " for component " + IntToStr(r.faultComponent);
    out += " (step " + IntToStr(row.step) + "), which reads ";
    bool first = true;
    for (const auto& in : row.inputs) {
        if (in.kind == QuantityInput::Kind::None) break;
        // In a sum with a share of the block's own, name the inputs of the share that faulted.
        if (!row.perComponent && in.share != (r.faultComponent != 0)) continue;
        out += (first ? "" : ", ") + inputText(in, r.faultComponent);
        first = false;
    }
    return out;
}

namespace {

// "file:line: field (parameter) "text": message"
std::string placedLine(const FileResult& r, const Warning& w, const std::string& message) {
    std::string where = r.file + ":" + (w.line ? std::to_string(w.line) + ":" : "");
    std::string what = w.field.empty() ? "component number" : w.field + " (" + w.param + ")";
    return where + " " + what + " \"" + w.text + "\": " + message + "\n";
}

}  // namespace

std::string HumanText(const FileResult& r) {
    if (!r.computed()) return {};
    return r.file + ": category " + IntToStr(r.results.Category) + ", relative energy potential " +
           FloatToStr(r.results.RelPotential) + ", reduced mass " +
           FloatToStr(r.results.ReducedMass) + "\n";
}

std::string Diagnostics(const FileResult& r) {
    std::string out;
    for (const auto& m : r.reports) out += r.file + ": " + m + "\n";
    for (const auto& w : r.warnings)
        out += placedLine(r, w, Cp1251ToUtf8(ValWarningText(w.position)));
    if (r.fault && r.faultAt) return out + placedLine(r, *r.faultAt, *r.fault);
    if (r.fault) {
        out += r.file + ": " + *r.fault + "\n";
        if (r.faultQuantity >= 0) out += r.file + ": " + FaultPlaceText(r) + "\n";
    }
    return out;
}

bool HasNotes(const FileResult& r) {
    return r.read && (!r.warnings.empty() || !r.reports.empty());
}

namespace {

// JSON text of a string; invalid UTF-8 is replaced rather than stopping the line.
std::string jsonString(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Built by hand around the numbers, so that every number is the shortest text that reads
// back to the same double.
std::string JsonLine(const FileResult& r) {
    std::string j = "{\"file\":" + jsonString(r.file);
    auto number = [&](const char* key, const std::string& value) {
        j += std::string(",\"") + key + "\":" + value;
    };
    if (r.computed()) {
        number("Category", IntToStr(r.results.Category));
        number("RelPotential", ShortestText(r.results.RelPotential));
        number("ReducedMass", ShortestText(r.results.ReducedMass));
        number("EnergyPotential", ShortestText(r.results.EnergyPotential));
        std::string q = "{";
        for (const auto& [name, value] : QuantityList(r.quantities))
            q += (q.size() > 1 ? ",\"" : "\"") + std::string(name) + "\":" + ShortestText(value);
        number("quantities", q + "}");
    } else {
        for (const char* k :
             {"Category", "RelPotential", "ReducedMass", "EnergyPotential", "quantities"})
            number(k, "null");
    }
    std::string warnings = "[";
    for (const auto& w : r.warnings) {
        if (warnings.size() > 1) warnings += ",";
        warnings += "{\"field\":" + jsonString(w.field) + ",\"text\":" + jsonString(w.text) +
                    ",\"position\":" + IntToStr(w.position) + ",\"line\":" + IntToStr(w.line) + "}";
    }
    number("warnings", warnings + "]");
    std::string reports = "[";
    for (const auto& m : r.reports) reports += (reports.size() > 1 ? "," : "") + jsonString(m);
    number("reports", reports + "]");
    number("fault", r.fault ? jsonString(*r.fault) : "null");
    number("faultAt", r.faultAt ? "{\"field\":" + jsonString(r.faultAt->field) +
                                      ",\"text\":" + jsonString(r.faultAt->text) +
                                      ",\"line\":" + IntToStr(r.faultAt->line) + "}"
                                : "null");
    if (r.faultQuantity >= 0) {
        const QuantityInfo& row = Quantities[r.faultQuantity];
        number("faultQuantity", jsonString(row.name));
        number("faultComponent", r.faultComponent ? IntToStr(r.faultComponent) : "null");
        std::string inputs = "[";
        for (const auto& in : row.inputs) {
            if (in.kind == QuantityInput::Kind::None) break;
            if (!row.perComponent && in.share != (r.faultComponent != 0)) continue;
            std::string field = "null", caption = "null";
            if (in.kind == QuantityInput::Kind::General) {
                const auto& p = GeneralParams[GeneralParamIndex(in.name)];
                field = jsonString(p.field);
                caption = jsonString(p.captionUtf8);
            } else if (in.kind == QuantityInput::Kind::Component) {
                const auto& p = UzelParams[UzelParamIndex(in.name)];
                field = jsonString(p.field);
                caption = jsonString(p.captionUtf8);
            }
            inputs += (inputs.size() > 1 ? ",{\"name\":" : "{\"name\":") + jsonString(in.name) +
                      ",\"field\":" + field + ",\"caption\":" + caption + "}";
        }
        number("faultInputs", inputs + "]");
    } else {
        number("faultQuantity", "null");
        number("faultComponent", "null");
        number("faultInputs", "null");
    }
    return j + "}";
}

std::string CsvHeader() {
    return "file,Category,RelPotential,ReducedMass,EnergyPotential,fault,warnings,notes";
}

namespace {
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}
}  // namespace

std::string CsvRow(const FileResult& r) {
    std::string row = csvField(r.file) + ",";
    if (r.computed())
        row += IntToStr(r.results.Category) + "," + ShortestText(r.results.RelPotential) + "," +
               ShortestText(r.results.ReducedMass) + "," + ShortestText(r.results.EnergyPotential) +
               ",";
    else
        row += ",,,,";
    if (r.fault)
        row += csvField(*r.fault);
    else if (!r.read)
        row += csvField(r.reports.empty() ? "not read" : r.reports.front());
    // What was read with a note, so that a cut-off number never passes unseen: the malformed
    // texts with their places and the file's reports (an unread file's is its fault above).
    std::string notes;
    int count = 0;
    const auto note = [&](const std::string& text) { notes += (count++ ? "; " : "") + text; };
    if (r.read) {
        for (const auto& m : r.reports) note(m);
        for (const auto& w : r.warnings) {
            const std::string what =
                w.field.empty() ? "component number" : w.field + " (" + w.param + ")";
            note((w.line ? "line " + IntToStr(w.line) + ": " : "") + what + " \"" + w.text +
                 "\": " + Cp1251ToUtf8(ValWarningText(w.position)));
        }
    }
    return row + "," + IntToStr(count) + "," + csvField(notes);
}

}  // namespace gb::batch
