#include "model/FormulaText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>

#include "model/ParamTable.h"

namespace gb {

namespace {

constexpr std::string_view Minus = "−";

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
        if (!v) return numbered(UzelParams[i].symbol, component);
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
    return v ? substituted(v->model->BlockParams.*GeneralParams[i].member)
             : GeneralParams[i].symbol;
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

std::string NoteNumber(double v, int digits) {
    if (v == 0 || !std::isfinite(v)) return v == 0 ? "0" : "?";
    // The digits and the decimal exponent of the first: d.ddddde±XX.
    char buf[64];
    const auto scientific = [&](int significant) {
        if (significant > 0) {
            std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
        } else {
            const auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v),
                                         std::chars_format::scientific);
            *r.ptr = 0;
        }
        std::string mantissa;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') mantissa += *p;
        return std::pair(mantissa, std::atoi(p + 1));
    };
    auto [mantissa, exponent] = scientific(digits);
    // An integer part longer than the digits asked for is shown whole: a rounded "1500050"
    // would pass for a number exact to the unit.
    if (digits > 0 && exponent >= digits && exponent < 15)
        std::tie(mantissa, exponent) = scientific(exponent + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = v < 0 ? std::string(Minus) : std::string();
    if (exponent >= -4 && exponent < 15) {
        const auto point = std::size_t(exponent + 1);
        if (exponent >= 0) {
            std::string whole = mantissa.substr(0, std::min(mantissa.size(), point));
            whole.resize(point, '0');
            out += whole;
            if (mantissa.size() > point) out += "," + mantissa.substr(point);
        } else {
            out += "0," + std::string(std::size_t(-exponent - 1), '0') + mantissa;
        }
        return out;
    }
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1) out += "," + mantissa.substr(1);
    // A power of ten as documents write it, "×10⁻¹⁴", never the "E" of a program's text.
    static constexpr const char* Superscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    out += "×10";
    if (exponent < 0) out += "⁻";
    for (const char d : std::to_string(std::abs(exponent))) out += Superscript[d - '0'];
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
