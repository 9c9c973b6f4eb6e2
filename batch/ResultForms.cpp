#include "batch/ResultForms.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>

#include "files/Csv.h"
#include "messages/Messages.h"
#include "model/HazardSteps.h"
#include "model/IdentityFields.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/EscapedName.h"
#include "text/NumberTexts.h"

namespace gb::batch {

std::vector<std::pair<const char*, double>> QuantityList(const HazardQuantities& q) {
    std::vector<std::pair<const char*, double>> out;
    for (const auto& row : Quantities)
        if (row.member) out.emplace_back(row.name, q.*row.member);
    return out;
}

namespace {

// An input of the formula that faulted, with the field and caption of a parameter (null for an
// earlier quantity).
struct FaultInput {
    const QuantityInput* input;
    const char* field = nullptr;
    const char* caption = nullptr;
};

// The inputs of the formula that faulted, in the order of its row; in a sum with a share of the
// block's own, those of the share that faulted.
std::vector<FaultInput> FaultInputs(const FileResult& r) {
    std::vector<FaultInput> out;
    const QuantityInfo& row = Quantities[r.faultQuantity];
    for (const auto& in : row.inputs) {
        if (in.kind == QuantityInput::Kind::None) break;
        if (!row.perComponent && in.share != (r.faultComponent != 0)) continue;
        FaultInput f{&in};
        if (in.kind == QuantityInput::Kind::General) {
            const auto& p = GeneralParams[GeneralParamIndex(in.name)];
            f.field = p.field;
            f.caption = p.captionUtf8;
        } else if (in.kind == QuantityInput::Kind::Component) {
            const auto& p = UzelParams[ComponentParamIndex(in.name)];
            f.field = p.field;
            f.caption = p.captionUtf8;
        }
        out.push_back(f);
    }
    return out;
}

// One input of the faulted formula: a parameter by the caption of its field ("«Регламентированное
// абсолютное давление в блоке (МПа)»", a component's with its number), an earlier quantity by
// its name.
void appendInputText(std::string& out, const FaultInput& in, int component) {
    if (!in.field) {
        out += in.input->name;
        return;
    }
    out += QuotedUtf8(in.caption);
    if (in.input->kind == QuantityInput::Kind::Component && component) {
        out += " of component ";
        out += IntToStr(component);
    }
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
    for (const FaultInput& in : FaultInputs(r)) {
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

constexpr std::string_view Prefix = "zmtcalc: ";

// The text of a malformed-number warning in UTF-8.
void appendWarningText(std::string& out, int position) {
    static const std::string prefix = [] {
        std::string t = ToUtf8(ValWarningText(0));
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

// A report of the reader for plain and CSV output: the file it names is shown as EscapedName
// shows it. Returns whether the report names the file.
bool appendReport(std::string& out, const std::string& message, const FileResult& r,
                  const std::string& shown) {
    const std::string quoted = QuotedUtf8(r.file);
    const auto at = message.find(quoted);
    if (at == std::string::npos) {
        out += message;
        return false;
    }
    out.append(message, 0, at);
    out += QuotedUtf8(shown);
    out.append(message, at + quoted.size());
    return true;
}

// "«Плотность ПГФ (кг/м3)» "15x00"": the field by its caption.
void appendPlace(std::string& out, const Warning& w) {
    if (w.field.empty()) {
        out += "component number";
    } else {
        out += QuotedUtf8(w.caption);
    }
    out += " \"";
    out += w.text;
    out += '"';
}

// "zmtcalc: file:line: «caption» "text": "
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
    return EscapedName(r.file) + ": category " + IntToStr(r.results.Category) +
           ", relative energy potential " + FloatToStr(r.results.RelPotential) + ", reduced mass " +
           FloatToStr(r.results.ReducedMass) + "\n";
}

std::string Diagnostics(const FileResult& r) {
    if (r.reports.empty() && r.warnings.empty() && !r.fault) return {};
    const std::string shown = EscapedName(r.file);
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

std::string JsonString(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string FileJsonMembers(const std::string& file) {
    std::string j = "\"file\":" + JsonString(file);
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
        warnings += "{\"field\":" + JsonString(w.field) + ",\"text\":" + JsonString(w.text) +
                    ",\"position\":" + IntToStr(w.position) + ",\"line\":" + IntToStr(w.line) + "}";
    }
    member("warnings", warnings + "]");
    std::string reports = "[";
    for (const auto& m : notes(r)) reports += (reports.size() > 1 ? "," : "") + JsonString(m);
    member("reports", reports + "]");
    const std::string* fault = faultText(r);
    member("fault", fault ? JsonString(*fault) : "null");
    member("faultAt", r.faultAt ? "{\"field\":" + JsonString(r.faultAt->field) +
                                      ",\"text\":" + JsonString(r.faultAt->text) +
                                      ",\"line\":" + IntToStr(r.faultAt->line) + "}"
                                : "null");
    if (r.faultQuantity >= 0) {
        const QuantityInfo& row = Quantities[r.faultQuantity];
        member("faultQuantity", JsonString(row.name));
        member("faultComponent", r.faultComponent ? IntToStr(r.faultComponent) : "null");
        std::string inputs = "[";
        for (const FaultInput& in : FaultInputs(r)) {
            const std::string field = in.field ? JsonString(in.field) : "null";
            const std::string caption = in.caption ? JsonString(in.caption) : "null";
            inputs += (inputs.size() > 1 ? ",{\"name\":" : "{\"name\":") +
                      JsonString(in.input->name) + ",\"field\":" + field +
                      ",\"caption\":" + caption + "}";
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
    // The block's identity, when its file gives any of its values: each by its key in the file.
    if (std::any_of(IdentityFields.begin(), IdentityFields.end(),
                    [&](const IdentityField& f) { return !(r.identity.*f.member).empty(); })) {
        std::string id;
        for (const IdentityField& f : IdentityFields)
            id += (id.empty() ? "\"" : ",\"") + std::string(f.key) +
                  "\":" + JsonString(Cp1251ToUtf8(r.identity.*f.member));
        j += ",\"identity\":{" + id + "}";
    }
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

std::string CsvRow(const FileResult& r) {
    const std::string shown = EscapedName(r.file);
    std::string row;
    row.reserve(128);
    AppendCsvField(row, shown);
    row += ',';
    if (r.computed()) {
        row += IntToStr(r.results.Category);
        for (const double v :
             {r.results.RelPotential, r.results.ReducedMass, r.results.EnergyPotential}) {
            row += ',';
            AppendShortestText(row, v);
        }
        row += ',';
    } else {
        row += ",,,,";
    }
    std::string text;
    if (const std::string* fault = faultText(r)) {
        appendReport(text, *fault, r, shown);
        AppendCsvField(row, text);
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
    AppendCsvField(row, text);
    return row;
}

}  // namespace gb::batch
