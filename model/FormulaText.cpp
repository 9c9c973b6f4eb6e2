#include "model/FormulaText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ranges>
#include <string_view>

#include "model/ParamTable.h"

namespace gb {

namespace {

constexpr std::string_view Minus = "−";
constexpr const char* Superscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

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

// The digits each earlier quantity of a substituted formula is written with, in the order the
// formula names them; one not listed yet takes the note's usual digits.
struct OperandDigits {
    std::vector<int> of;
    std::size_t next = 0;
    int take() {
        if (next == of.size()) of.push_back(NoteDigits);
        return of[next++];
    }
};

// One reference in braces, as a symbol or a number. `component` is the component of the term
// or row being written, 0 outside one.
std::string reference(std::string_view ref, int component, const FormulaValues* v,
                      OperandDigits* digits) {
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
        const int shown = digits ? digits->take() : NoteDigits;
        return value ? substituted(*value, shown) : "?";
    }
    const int i = GeneralParamIndex(std::string(ref).c_str());
    if (i < 0) return "?";
    return v ? substituted(v->model->BlockParams.*GeneralParams[i].member)
             : GeneralParams[i].symbol;
}

// The text with its references written out; a sum "Σ[term]" in symbols as "Σ(term)", with
// numbers as the terms of the listed components.
std::string render(std::string_view text, int component, const FormulaValues* v,
                   OperandDigits* digits = nullptr) {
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
                    out += render(term, s, v, digits);
                    first = false;
                }
                out += ')';
            }
            i = end + 1;
            continue;
        }
        if (text[i] == '{') {
            const std::size_t end = text.find('}', i);
            out += reference(text.substr(i + 1, end - i - 1), component, v, digits);
            i = end + 1;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// A substituted formula read back as a reader would work it out: the numbers exactly as
// written, in extended precision, with the operators the formula texts use ("−a^b" is (−a)^b,
// as the texts never write it otherwise). Nothing when the text is not a formula of numbers
// (a value not formed, "?") or its value is not finite.
class Reckoner {
  public:
    explicit Reckoner(std::string_view text) : s_(text) {}

    std::optional<long double> value() {
        const long double v = sum();
        blanks();
        if (failed_ || at_ != s_.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    }

  private:
    void blanks() {
        while (at_ < s_.size() && s_[at_] == ' ') ++at_;
    }
    bool take(std::string_view token) {
        blanks();
        if (s_.compare(at_, token.size(), token) != 0) return false;
        at_ += token.size();
        return true;
    }
    long double fail() {
        failed_ = true;
        at_ = s_.size();
        return 0;
    }

    long double sum() {
        long double r = product();
        for (;;) {
            if (take("+"))
                r += product();
            else if (take(Minus))
                r -= product();
            else
                return r;
        }
    }
    long double product() {
        long double r = power();
        for (;;) {
            if (take("×"))
                r *= power();
            else if (take("/"))
                r /= power();
            else
                return r;
        }
    }
    long double power() {
        const long double base = unary();
        if (!take("^")) return base;
        return std::pow(base, unary());
    }
    long double unary() {
        if (take(Minus)) return -unary();
        if (take("√")) return std::sqrt(primary());
        if (take("exp")) return std::exp(primary());
        return primary();
    }
    long double primary() {
        if (take("(")) {
            const long double r = sum();
            return take(")") ? r : fail();
        }
        if (take("|")) {
            const long double r = sum();
            return take("|") ? std::fabs(r) : fail();
        }
        return number();
    }
    // "2,73135×10⁻¹⁴" as NoteNumber writes it, or a constant of the formula ("3,1416").
    long double number() {
        blanks();
        std::string plain;
        while (at_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[at_])) ||
                                   (s_[at_] == ',' && !plain.empty())))
            plain += s_[at_] == ',' ? '.' : s_[at_], ++at_;
        if (plain.empty()) return fail();
        constexpr std::string_view Times = "×10", Minus10 = "⁻";
        if (s_.compare(at_, Times.size(), Times) == 0) {
            std::size_t j = at_ + Times.size();
            std::string exponent = "e";
            if (s_.compare(j, Minus10.size(), Minus10) == 0) exponent += '-', j += Minus10.size();
            for (bool more = true; more;) {
                more = false;
                for (int d = 0; d < 10; ++d) {
                    const std::string_view sup = Superscript[d];
                    if (s_.compare(j, sup.size(), sup) == 0) {
                        exponent += char('0' + d);
                        j += sup.size();
                        more = true;
                    }
                }
            }
            if (std::isdigit(static_cast<unsigned char>(exponent.back()))) {
                plain += exponent;
                at_ = j;
            }
        }
        return std::strtold(plain.c_str(), nullptr);
    }

    std::string_view s_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Whether the formula as written gives `result` to the digits the note shows it with.
bool reproduces(const std::string& formula, double result) {
    const std::optional<long double> v = Reckoner(formula).value();
    return v && NoteNumber(static_cast<double>(*v)) == NoteNumber(result);
}

}  // namespace

std::string ReportCaption(std::string_view caption) {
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

std::string FormulaSubstituted(const QuantityInfo& row, int component, const FormulaValues& v,
                               std::optional<double> result, bool* reproduced) {
    if (reproduced) *reproduced = true;
    OperandDigits digits;
    std::string text = render(row.formula, component, &v, &digits);
    if (!result || reproduces(text, *result)) return text;
    // Every earlier quantity with more digits, until the formula gives the result; then each
    // back to the fewest that still do.
    const std::string rounded = text;
    for (int d = NoteDigits + 1; d <= MostDigits; ++d) {
        std::fill(digits.of.begin(), digits.of.end(), d);
        digits.next = 0;
        text = render(row.formula, component, &v, &digits);
        if (!reproduces(text, *result)) continue;
        for (int& operand : digits.of)
            for (const int fewer : std::views::iota(NoteDigits, d)) {
                operand = fewer;
                digits.next = 0;
                std::string shorter = render(row.formula, component, &v, &digits);
                if (reproduces(shorter, *result)) {
                    text = std::move(shorter);
                    break;
                }
                operand = d;
            }
        return text;
    }
    if (reproduced) *reproduced = false;
    return rounded;
}

}  // namespace gb
