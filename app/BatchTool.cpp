#include "app/BatchTool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <span>
#include <tuple>

#include "document/Document.h"
#include "document/FieldTexts.h"
#include "files/BlockFile.h"
#include "model/Cp1251.h"
#include "model/FloatFault.h"
#include "model/HazardSteps.h"
#include "model/ParamTable.h"
#include "model/SystemIo.h"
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
    } else if (IsComponentField(w.field)) {
        const int i = FieldIndex(w.field) - GeneralParamCount;
        out.field = UzelParams[i].field;
        out.param = UzelParams[i].name;
    }
    return out;
}

// The name in quotes, as the reader's messages name a file.
std::string QuotedName(const std::string& name) {
    return "\"" + name + "\"";
}

// The reader names a file in Windows-1251, with "?" for what the code page lacks; the message
// is given the name as the system passed it, so that it names the file the user gave.
std::string ExactName(std::string message, const std::string& file) {
    const std::string lossy = QuotedName(Cp1251ToUtf8(Utf8ToCp1251(file)));
    if (const auto at = message.find(lossy); at != std::string::npos)
        message.replace(at, lossy.size(), QuotedName(file));
    return message;
}

// Collects what the document says; the Done command commits every text twice, the batch
// tool reports each malformed text once.
class Collector : public DocumentEvents {
  public:
    explicit Collector(FileResult& r) : r_(r) {}

    void warning(const NumberWarning& w) override {
        // The same text of the same field and line says the same again: found without
        // describing it (most come again from the Done command's passes).
        for (const auto& [field, line, text] : heard_)
            if (field == w.field && line == w.line && text == w.text) return;
        heard_.emplace_back(w.field, w.line, w.text);
        Warning out = Describe(w);
        for (const Warning& said : r_.warnings)
            if (said.field == out.field && said.line == out.line && said.text == out.text) return;
        r_.warnings.push_back(std::move(out));
    }
    void report(const std::string& message) override {
        r_.reports.push_back(ExactName(Cp1251ToUtf8(message), r_.file));
    }
    void fileButtonLayout(FileButtonLayout) override {}

  private:
    FileResult& r_;
    std::vector<std::tuple<Field, int, std::string>> heard_;
};

// Fields in memory that know whether a parameter's text changed since the last calculation
// pass, which ends by showing its result in the information field.
class BatchFields : public MemoryFields {
  public:
    void setText(Field f, const std::string& text) override {
        const int before = changeCount(f);
        MemoryFields::setText(f, text);
        if (f == Field::Info)
            changedSinceCalculation_ = false;
        else if (IsParamField(f) && changeCount(f) != before)
            changedSinceCalculation_ = true;
    }
    bool changedSinceCalculation() const { return changedSinceCalculation_; }

  private:
    bool changedSinceCalculation_ = true;
};

// A document of its own, read from a block file. The path stays in the file system's bytes;
// only the name field shows it converted.
struct LoadedDocument {
    Model model;
    BatchFields fields;
    Collector events;
    Document doc{model, fields, events};
    std::string path;
    LoadedDocument(FileResult& r, const std::string& file) : events(r), path(file) {
        fields.setText(Field::FileName, Utf8ToCp1251(file));
    }
};

}  // namespace

namespace {

// Reads the block file into the document: "-" is standard input; a pipe, a named pipe or a
// device is read as it comes, waiting for its writer like any reader of a pipe. A plain file,
// a folder and a name that cannot be opened go to the reader, which says why it refuses one.
// A fault comes back in the outcome.
FileOutcome Load(Document& doc, const std::string& path) {
    if (path == "-") return LoadFileZMTKeepingFault(doc, STDIN_FILENO, path);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() >= 0) return LoadFileZMTKeepingFault(doc, fd.get(), path);
    }
    return LoadFileZMTKeepingFault(doc, path);
}

// Keeps a fault with its place in r.
void KeepFault(LoadedDocument& d, FileResult& r, const FloatFault& e) {
    r.read = true;
    r.fault = e.what();
    // A number beyond the range of a double faults in its parse: say which text it was.
    if (e.step() == 0 && d.doc.parseFault()) r.faultAt = Describe(*d.doc.parseFault());
    r.faultQuantity = e.quantity();
    r.faultComponent = e.component();
}

// Reads the file and runs `then` on the document read; a fault of either is kept with its
// place in r.
template <class Then>
void LoadAndRun(LoadedDocument& d, FileResult& r, Then then) {
    const FileOutcome outcome = Load(d.doc, d.path);
    if (outcome.fault) return KeepFault(d, r, *outcome.fault);
    if (!outcome.ok) return;  // the reader has reported why
    r.read = true;
    try {
        then();
    } catch (const FloatFault& e) {
        KeepFault(d, r, e);
    }
}

}  // namespace

FileResult ComputeFile(const std::string& path, Model* model) {
    FileResult r;
    r.file = path;
    LoadedDocument d(r, path);
    LoadAndRun(d, r, [&] {
        // The Done command computes from the texts in the fields. The reader has run it; when
        // no text has changed since (the component shown after it kept its texts), another
        // would compute the same again. The margins start from the model itself and take it
        // as the second command leaves it.
        if (model || d.fields.changedSinceCalculation()) d.doc.done();
    });
    if (r.read) {
        r.results = d.model.CalcResults;
        r.quantities = d.doc.quantities();
    }
    if (model) *model = d.model;
    return r;
}

std::vector<std::string> ReportOfFile(const std::string& path, ReportKind kind, FileResult& r) {
    r = FileResult{};
    r.file = path;
    LoadedDocument d(r, path);
    std::vector<std::string> lines;
    LoadAndRun(d, r, [&] {
        lines = kind == ReportKind::Table ? TableLines(d.doc) : ProtocolLines(d.doc);
    });
    if (r.fault) lines.clear();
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
void appendInputText(std::string& out, const QuantityInput& in, int component) {
    out += in.name;
    const char *field, *caption;
    if (in.kind == QuantityInput::Kind::General) {
        const auto& p = GeneralParams[GeneralParamIndex(in.name)];
        field = p.field;
        caption = p.captionUtf8;
    } else if (in.kind == QuantityInput::Kind::Component) {
        const auto& p = UzelParams[ComponentParamIndex(in.name)];
        field = p.field;
        caption = p.captionUtf8;
        if (component) {
            out += " of component ";
            out += IntToStr(component);
        }
    } else {
        return;
    }
    out += " [";
    out += field;
    out += " \"";
    out += caption;
    out += "\"]";
}

}  // namespace

std::string FaultPlaceText(const FileResult& r) {
    if (r.faultQuantity < 0) return {};
    const QuantityInfo& row = Quantities[r.faultQuantity];
    std::string out;
    out.reserve(256);
    out += "while forming ";
    out += row.name;
    if (r.faultComponent) {
        out += " for component ";
        out += IntToStr(r.faultComponent);
    }
    out += " (step ";
    out += IntToStr(row.step);
    out += "), which reads ";
    bool first = true;
    for (const auto& in : row.inputs) {
        if (in.kind == QuantityInput::Kind::None) break;
        // In a sum with a share of the block's own, name the inputs of the share that faulted.
        if (!row.perComponent && in.share != (r.faultComponent != 0)) continue;
        if (!first) out += ", ";
        appendInputText(out, in, r.faultComponent);
        first = false;
    }
    return out;
}

namespace {

bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more;
        unsigned min;
        unsigned code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1, min = 0x80, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, min = 0x800, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i <= static_cast<std::size_t>(more)) return false;
        for (int k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            code = code << 6 | (b & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

std::string Base64(std::string_view bytes) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += Digits[v >> shift & 63];
    }
    if (const std::size_t rest = bytes.size() - i) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += rest == 2 ? Digits[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool NeedsEscape(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || c == '\\';
}

}  // namespace

std::string ShownName(std::string_view name) {
    if (std::none_of(name.begin(), name.end(), NeedsEscape)) return std::string(name);
    std::string out;
    for (const char c : name) {
        if (!NeedsEscape(c)) {
            out += c;
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                static constexpr char Hex[] = "0123456789ABCDEF";
                const auto u = static_cast<unsigned char>(c);
                out += "\\x";
                out += Hex[u >> 4];
                out += Hex[u & 15];
            }
        }
    }
    return out;
}

namespace {

constexpr std::string_view Prefix = "zmtcalc: ";

// The text of a malformed-number warning in UTF-8.
void appendWarningText(std::string& out, int position) {
    static const std::string prefix = [] {
        std::string t = Cp1251ToUtf8(ValWarningText(0));
        t.pop_back();  // the position
        return t;
    }();
    out += prefix;
    out += IntToStr(position);
}

// What the file's problem is when it gave no result: the fault of its calculation, or the
// reader's reason for not reading it.
const std::string* faultText(const FileResult& r) {
    static const std::string notRead = "not read";
    if (r.fault) return &*r.fault;
    if (!r.read) return r.reports.empty() ? &notRead : &r.reports.front();
    return nullptr;
}

// The reports that are not the fault: all of a file that was read.
std::span<const std::string> notes(const FileResult& r) {
    std::span<const std::string> all(r.reports);
    return r.read || all.empty() ? all : all.subspan(1);
}

// A report of the reader for plain and CSV output: the file it names is shown as ShownName
// shows it. Returns whether the report names the file.
bool appendReport(std::string& out, const std::string& message, const FileResult& r,
                  const std::string& shown) {
    const std::string quoted = QuotedName(r.file);
    const auto at = message.find(quoted);
    if (at == std::string::npos) {
        out += message;
        return false;
    }
    out.append(message, 0, at);
    out += '"';
    out += shown;
    out += '"';
    out.append(message, at + quoted.size());
    return true;
}

// "line 6: MaskEdit7 (GasDensity) "15x00"" without the line when unknown.
void appendPlace(std::string& out, const Warning& w) {
    if (w.field.empty()) {
        out += "component number";
    } else {
        out += w.field;
        out += " (";
        out += w.param;
        out += ')';
    }
    out += " \"";
    out += w.text;
    out += '"';
}

// "zmtcalc: file:line: field (parameter) "text": "
void appendPlacedLine(std::string& out, const std::string& shown, const Warning& w) {
    out += Prefix;
    out += shown;
    out += ':';
    if (w.line) {
        out += IntToStr(w.line);
        out += ':';
    }
    out += ' ';
    appendPlace(out, w);
    out += ": ";
}

}  // namespace

std::string HumanText(const FileResult& r) {
    if (!r.computed()) return {};
    return ShownName(r.file) + ": category " + IntToStr(r.results.Category) +
           ", relative energy potential " + FloatToStr(r.results.RelPotential) + ", reduced mass " +
           FloatToStr(r.results.ReducedMass) + "\n";
}

std::string Diagnostics(const FileResult& r) {
    if (r.reports.empty() && r.warnings.empty() && !r.fault) return {};
    const std::string shown = ShownName(r.file);
    std::string out;
    out.reserve((r.reports.size() + r.warnings.size() + 2) * (shown.size() + 112));
    // A report of the reader names its file; any other is preceded by the name.
    for (const auto& m : r.reports) {
        out += Prefix;
        std::string text;
        if (!appendReport(text, m, r, shown)) {
            out += shown;
            out += ": ";
        }
        out += text;
        out += '\n';
    }
    for (const auto& w : r.warnings) {
        appendPlacedLine(out, shown, w);
        appendWarningText(out, w.position);
        out += '\n';
    }
    if (r.fault && r.faultAt) {
        appendPlacedLine(out, shown, *r.faultAt);
        out += *r.fault;
        out += '\n';
    } else if (r.fault) {
        out += std::string(Prefix) + shown + ": " + *r.fault + "\n";
        if (r.faultQuantity >= 0)
            out += std::string(Prefix) + shown + ": " + FaultPlaceText(r) + "\n";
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

std::string FileJsonMembers(const std::string& file) {
    std::string j = "\"file\":" + jsonString(file);
    // Invalid UTF-8 is replaced in "file": the bytes keep two such names apart.
    if (!IsUtf8(file)) j += ",\"fileBytes\":\"" + Base64(file) + "\"";
    return j;
}

std::string ProblemJsonMembers(const FileResult& r) {
    std::string j;
    auto member = [&](const char* key, const std::string& value) {
        j += std::string(",\"") + key + "\":" + value;
    };
    std::string warnings = "[";
    for (const auto& w : r.warnings) {
        if (warnings.size() > 1) warnings += ",";
        warnings += "{\"field\":" + jsonString(w.field) + ",\"text\":" + jsonString(w.text) +
                    ",\"position\":" + IntToStr(w.position) + ",\"line\":" + IntToStr(w.line) + "}";
    }
    member("warnings", warnings + "]");
    std::string reports = "[";
    for (const auto& m : notes(r)) reports += (reports.size() > 1 ? "," : "") + jsonString(m);
    member("reports", reports + "]");
    const std::string* fault = faultText(r);
    member("fault", fault ? jsonString(*fault) : "null");
    member("faultAt", r.faultAt ? "{\"field\":" + jsonString(r.faultAt->field) +
                                      ",\"text\":" + jsonString(r.faultAt->text) +
                                      ",\"line\":" + IntToStr(r.faultAt->line) + "}"
                                : "null");
    if (r.faultQuantity >= 0) {
        const QuantityInfo& row = Quantities[r.faultQuantity];
        member("faultQuantity", jsonString(row.name));
        member("faultComponent", r.faultComponent ? IntToStr(r.faultComponent) : "null");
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
                const auto& p = UzelParams[ComponentParamIndex(in.name)];
                field = jsonString(p.field);
                caption = jsonString(p.captionUtf8);
            }
            inputs += (inputs.size() > 1 ? ",{\"name\":" : "{\"name\":") + jsonString(in.name) +
                      ",\"field\":" + field + ",\"caption\":" + caption + "}";
        }
        member("faultInputs", inputs + "]");
    } else {
        member("faultQuantity", "null");
        member("faultComponent", "null");
        member("faultInputs", "null");
    }
    return j;
}

// Built by hand around the numbers, so that every number is the shortest text that reads
// back to the same double.
std::string JsonLine(const FileResult& r) {
    std::string j = "{" + FileJsonMembers(r.file);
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
    return j + ProblemJsonMembers(r) + "}";
}

std::string CsvHeader() {
    return "file,Category,RelPotential,ReducedMass,EnergyPotential,fault,warnings,notes";
}

namespace {

void appendCsvField(std::string& out, std::string_view s) {
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += s;
        return;
    }
    out += '"';
    for (std::size_t quote; (quote = s.find('"')) != std::string_view::npos;) {
        out.append(s.data(), quote + 1);
        out += '"';
        s.remove_prefix(quote + 1);
    }
    out += s;
    out += '"';
}

void appendNumber(std::string& out, double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

}  // namespace

std::string CsvRow(const FileResult& r) {
    const std::string shown = ShownName(r.file);
    std::string row;
    row.reserve(128);
    appendCsvField(row, shown);
    row += ',';
    if (r.computed()) {
        row += IntToStr(r.results.Category);
        for (const double v :
             {r.results.RelPotential, r.results.ReducedMass, r.results.EnergyPotential}) {
            row += ',';
            appendNumber(row, v);
        }
        row += ',';
    } else {
        row += ",,,,";
    }
    std::string text;
    if (const std::string* fault = faultText(r)) {
        appendReport(text, *fault, r, shown);
        appendCsvField(row, text);
    }
    // What was read with a note, so that a cut-off number never passes unseen: the malformed
    // texts with their places and the file's reports (an unread file's is its fault above).
    text.clear();
    text.reserve((r.reports.size() + r.warnings.size()) * (shown.size() + 96));
    int count = 0;
    const auto next = [&] {
        if (count++) text += "; ";
    };
    if (r.read) {
        for (const auto& m : r.reports) {
            next();
            appendReport(text, m, r, shown);
        }
        for (const auto& w : r.warnings) {
            next();
            if (w.line) {
                text += "line ";
                text += IntToStr(w.line);
                text += ": ";
            }
            appendPlace(text, w);
            text += ": ";
            appendWarningText(text, w.position);
        }
    }
    row += ',';
    row += IntToStr(count);
    row += ',';
    appendCsvField(row, text);
    return row;
}

}  // namespace gb::batch
