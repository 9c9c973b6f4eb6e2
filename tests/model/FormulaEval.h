#pragma once
// Reads a formula with numbers as a document shows it ("(1 − (0,1 / 2,1)^(2 / 3)) × 50") and
// evaluates it over intervals: each number stands for every value that rounds to it, so the
// result is the range the shown numbers allow. A shown result agrees with the formula when its
// own range meets that one.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace gb::test {

struct Range {
    long double lo = 0, hi = 0;
    bool meets(const Range& o) const { return lo <= o.hi && o.lo <= hi; }
};

// A power of ten as documents write it, "×10⁻¹⁴", as the "E-14" the parser reads.
inline std::string PlainPowers(const std::string& text) {
    static const char* const Superscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    const std::string times = "×10", minus = "⁻";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, times.size(), times) == 0) {
            std::size_t j = i + times.size();
            std::string exponent;
            if (text.compare(j, minus.size(), minus) == 0) exponent = "-", j += minus.size();
            for (bool more = true; more;) {
                more = false;
                for (int d = 0; d < 10; ++d)
                    if (text.compare(j, std::string(Superscript[d]).size(), Superscript[d]) == 0) {
                        exponent += char('0' + d);
                        j += std::string(Superscript[d]).size();
                        more = true;
                    }
            }
            if (!exponent.empty() && exponent != "-") {
                out += "E" + exponent;
                i = j;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// A shown number's value exactly as written, and the decimal exponent of its last digit.
struct Written {
    long double value = 0;
    int lastDigitExp = 0;
};

inline Written WrittenValue(const std::string& shown) {
    const std::string text = PlainPowers(shown);
    std::string ascii;
    int lastDigitExp = 0;
    bool fraction = false;
    int fractionDigits = 0;
    int exponent = 0;
    std::size_t i = 0;
    bool negative = false;
    if (text.compare(0, 3, "−") == 0) negative = true, i = 3;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ascii += c;
            if (fraction) ++fractionDigits;
        } else if (c == ',' || c == '.') {
            ascii += '.';
            fraction = true;
        } else if (c == 'E') {
            exponent = std::stoi(text.substr(i + 1));
            break;
        } else {
            throw std::runtime_error("not a number: " + text);
        }
    }
    lastDigitExp = exponent - fractionDigits;
    // Read with its exponent in one piece: a product with a power of ten would round twice.
    ascii += "e" + std::to_string(exponent);
    return {std::stold(ascii) * (negative ? -1 : 1), lastDigitExp};
}

// The values a shown number stands for. Every number is good to six significant digits at
// least (a rounded one drops its trailing zeros), so it stands for half a unit of its sixth
// digit either way, or of its last digit where it shows more.
inline Range ShownRange(const std::string& shown) {
    const auto [v, lastDigitExp] = WrittenValue(shown);
    if (v == 0) return {0, 0};
    const int firstDigitExp = int(std::floor(std::log10(std::fabs(v))));
    const long double half = 0.5L * std::pow(10.0L, std::min(lastDigitExp, firstDigitExp - 5));
    return {v - half, v + half};
}

class FormulaEval {
  public:
    // `exact`: each number stands for its value as written alone, so the range is the one
    // value a reader working the formula out gets.
    explicit FormulaEval(const std::string& text, bool exact = false)
        : s_(PlainPowers(text)), exact_(exact) {}

    Range evaluate() {
        Range r = sum();
        skipBlanks();
        if (at_ != s_.size()) fail("unexpected text");
        return r;
    }

  private:
    static Range hull(std::initializer_list<long double> v) {
        return {*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    }

    [[noreturn]] void fail(const char* why) const {
        throw std::runtime_error(std::string(why) + " at " + std::to_string(at_) + " in " + s_);
    }
    void skipBlanks() {
        while (at_ < s_.size() && s_[at_] == ' ') ++at_;
    }
    bool take(const char* token) {
        skipBlanks();
        const std::string t(token);
        if (s_.compare(at_, t.size(), t) != 0) return false;
        at_ += t.size();
        return true;
    }

    Range sum() {
        Range r = product();
        for (;;) {
            if (take("+")) {
                const Range b = product();
                r = {r.lo + b.lo, r.hi + b.hi};
            } else if (take("−")) {
                const Range b = product();
                r = {r.lo - b.hi, r.hi - b.lo};
            } else {
                return r;
            }
        }
    }

    Range product() {
        Range r = power();
        for (;;) {
            if (take("×")) {
                const Range b = power();
                r = hull({r.lo * b.lo, r.lo * b.hi, r.hi * b.lo, r.hi * b.hi});
            } else if (take("/")) {
                const Range b = power();
                if (b.lo <= 0 && b.hi >= 0) fail("division by a range holding 0");
                r = hull({r.lo / b.lo, r.lo / b.hi, r.hi / b.lo, r.hi / b.hi});
            } else {
                return r;
            }
        }
    }

    Range power() {
        Range base = unary();
        if (!take("^")) return base;
        const Range e = unary();
        if (base.lo <= 0) fail("power of a range reaching 0");
        return hull({std::pow(base.lo, e.lo), std::pow(base.lo, e.hi), std::pow(base.hi, e.lo),
                     std::pow(base.hi, e.hi)});
    }

    Range unary() {
        if (take("−")) {
            const Range r = unary();
            return {-r.hi, -r.lo};
        }
        if (take("√")) {
            const Range r = primary();
            if (r.lo < 0) fail("root of a negative range");
            return {std::sqrt(r.lo), std::sqrt(r.hi)};
        }
        if (take("exp")) {
            const Range r = primary();
            return {std::exp(r.lo), std::exp(r.hi)};
        }
        return primary();
    }

    Range primary() {
        if (take("(")) {
            const Range r = sum();
            if (!take(")")) fail("missing )");
            return r;
        }
        if (take("|")) {
            const Range r = sum();
            if (!take("|")) fail("missing |");
            if (r.lo >= 0) return r;
            if (r.hi <= 0) return {-r.hi, -r.lo};
            return {0, std::max(-r.lo, r.hi)};
        }
        skipBlanks();
        const std::size_t start = at_;
        while (at_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[at_])) ||
                                   s_[at_] == ',' || (s_[at_] == 'E' && at_ + 1 < s_.size()) ||
                                   (s_[at_] == '-' && at_ > start && s_[at_ - 1] == 'E')))
            ++at_;
        if (at_ == start) fail("expected a number");
        const std::string number = s_.substr(start, at_ - start);
        if (!exact_) return ShownRange(number);
        const long double v = WrittenValue(number).value;
        return {v, v};
    }

    std::string s_;
    bool exact_ = false;
    std::size_t at_ = 0;
};

}  // namespace gb::test
