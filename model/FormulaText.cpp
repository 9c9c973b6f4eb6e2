#include "model/FormulaText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "model/ParamTable.h"

namespace gb {

namespace {

// In the order of GeneralParams and UzelParams.
constexpr const char* GeneralSymbols[GeneralParamCount] = {
    "P", "V",  "q", "k",  "ρ",  "μ", "T",  "Tк", "λ", "c", "mж",
    "r", "ΔP", "τ", "ρт", "cт", "F", "Fз", "M",  "R", "η",
};
constexpr const char* ComponentSymbols[UzelParamCount] = {
    "q_i",  "ρг_i", "tз_i", "P_i",  "v_i",  "Sг_i", "Sж_i", "c_i",
    "ρж_i", "Nж_i", "Nг_i", "tэ_i", "tт_i", "r_i",  "ΔT_i",
};

// The unit of each input as documents write it: the caption's where it has one, corrected
// where the caption's is not what the value is in (a heat capacity in kJ/(kg·K), a specific
// volume per kilogram), and one for every input whose caption names none ("" for a number
// without a unit).
constexpr const char* GeneralUnits[GeneralParamCount] = {
    "МПа",   "м3",         "кДж/кг",     "",   "кг/м3",  "",           "К",
    "К",     "Вт/(м·К)",   "кДж/(кг·К)", "кг", "кДж/кг", "МПа",        "с",
    "кг/м3", "кДж/(кг·К)", "м2",         "м2", "г/моль", "кДж/(кг·К)", "",
};
constexpr const char* ComponentUnits[UzelParamCount] = {
    "кДж/кг", "кг/м3", "с",   "МПа", "м3/кг", "м2",     "м2", "кДж/(кг·К)",
    "кг/м3",  "кВт",   "кВт", "с",   "с",     "кДж/кг", "К",
};

// "_i" in a symbol made "_n" for a component n.
std::string numbered(std::string symbol, int component) {
    if (component && symbol.size() >= 2 && symbol.compare(symbol.size() - 2, 2, "_i") == 0)
        symbol.replace(symbol.size() - 1, 1, std::to_string(component));
    return symbol;
}

// A parameter is put in as exactly as it is held (as typed, mostly), a quantity with the
// digits it is shown with at its own step.
std::string substituted(double v, int digits = 0) {
    std::string s = NoteNumber(v, digits);
    return v < 0 ? "(" + s + ")" : s;
}

const QuantityInfo* quantityNamed(std::string_view name) {
    for (const QuantityInfo& row : Quantities)
        if (name == row.name) return &row;
    return nullptr;
}

// One reference in braces, as a symbol or a number. `component` is the component of the term
// or row being written, 0 outside one.
std::string reference(std::string_view ref, int component, const FormulaValues* v) {
    if (ref == "P0") return v ? substituted(AtmPressure) : "P0";
    if (ref == "T0") return v ? substituted(BaseTemperature) : "T0";
    if (ref.substr(0, 2) == "c.") {
        const int i = ComponentParamIndex(std::string(ref.substr(2)).c_str());
        if (i < 0) return "?";
        if (!v) return numbered(ComponentSymbols[i], component);
        if (component < 1 || component > MaxUzel) return "?";
        return substituted(v->model->UzelTable[component].*UzelParams[i].member);
    }
    if (ref.substr(0, 2) == "q.") {
        const QuantityInfo* row = quantityNamed(ref.substr(2));
        if (!row) return "?";
        const int of = OnePerComponent(*row) ? component : 0;
        if (!v) return QuantitySymbol(*row, of);
        const std::optional<double> value = v->stored(row->id, of);
        return value ? substituted(*value, NoteDigits) : "?";
    }
    const int i = GeneralParamIndex(std::string(ref).c_str());
    if (i < 0) return "?";
    return v ? substituted(v->model->BlockParams.*GeneralParams[i].member) : GeneralSymbols[i];
}

// The text with its references written out; a sum "Σ[term]" in symbols as "Σ(term)", with
// numbers as the terms of the listed components.
std::string render(std::string_view text, int component, const FormulaValues* v) {
    std::string out;
    out.reserve(text.size() * 2);
    constexpr std::string_view Sum = "Σ[";
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, Sum.size(), Sum) == 0) {
            const std::size_t end = text.find(']', i);
            const std::string_view term = text.substr(i + Sum.size(), end - i - Sum.size());
            if (!v) {
                out += "Σ(" + render(term, 0, nullptr) + ")";
            } else if (v->components.empty()) {
                out += "0";
            } else {
                out += '(';
                bool first = true;
                for (const int s : v->components) {
                    if (!first) out += " + ";
                    out += render(term, s, v);
                    first = false;
                }
                out += ')';
            }
            i = end + 1;
            continue;
        }
        if (text[i] == '{') {
            const std::size_t end = text.find('}', i);
            out += reference(text.substr(i + 1, end - i - 1), component, v);
            i = end + 1;
            continue;
        }
        out += text[i++];
    }
    return out;
}

}  // namespace

const char* GeneralSymbol(int i) {
    return GeneralSymbols[i];
}

const char* GeneralUnit(int i) {
    return GeneralUnits[i];
}

const char* ComponentUnit(int i) {
    return ComponentUnits[i];
}

const char* ComponentSymbol(int i) {
    return ComponentSymbols[i];
}

std::string DocCaption(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    const auto digit = [&](std::size_t i) {
        return i < caption.size() && std::isdigit(static_cast<unsigned char>(caption[i]));
    };
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        if (c == '.' && i > 0 && digit(i - 1) && digit(i + 1))
            out += ',';
        else if (c == ',' && i > 0 && digit(i - 1))
            out += ';';
        else
            out += c;
    }
    return out;
}

std::optional<double> PassValues::operator()(Quantity q, int component) const {
    const int row = static_cast<int>(q);
    const bool perComponent = OnePerComponent(QuantityRow(q));
    bool later = false;
    for (auto it = trace_.rbegin(); it != trace_.rend(); ++it) {
        if (it->quantity == row && (!perComponent || it->component == component)) return it->value;
        later |= it->quantity > row;
    }
    if (later && !perComponent) return 0.0;
    return std::nullopt;
}

bool OnePerComponent(const QuantityInfo& row) {
    const std::string_view symbol = row.symbol;
    return symbol.size() > 2 && symbol.substr(symbol.size() - 2) == "_i";
}

std::string QuantitySymbol(const QuantityInfo& row, int component) {
    return numbered(row.symbol, component);
}

std::string FormulaSymbols(const QuantityInfo& row, int component) {
    return render(row.formula, component, nullptr);
}

std::string FormulaSubstituted(const QuantityInfo& row, int component, const FormulaValues& v) {
    return render(row.formula, component, &v);
}

}  // namespace gb
