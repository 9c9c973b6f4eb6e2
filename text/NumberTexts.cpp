#include "text/NumberTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

#include "text/DecimalDigits.h"

namespace gb {
namespace {

// Appends digits [from, to) of d, zeros beyond its count.
char* PutDigits(char* out, const DecimalDigits& d, int from, int to) {
    for (int i = from; i < to; ++i) *out++ = static_cast<char>('0' + d.Digit(i));
    return out;
}

// Fixed notation of d without trailing fraction zeros: integer digits ("0" below 1), then
// the separator and the fraction digits when any is non-zero.
char* PutFixed(char* out, const DecimalDigits& d, char separator) {
    const int point = d.Point();
    if (point <= 0)
        *out++ = '0';
    else
        out = PutDigits(out, d, 0, point);
    if (d.Count() > point) {
        *out++ = separator;
        for (int i = point; i < 0; ++i) *out++ = '0';
        out = PutDigits(out, d, point < 0 ? 0 : point, d.Count());
    }
    return out;
}

constexpr std::string_view Minus = "−";

// A printf form of one double; the forms used here never exceed the buffer.
template <class... Args>
std::string Printed(const char* form, Args... args) {
    char buf[400];
    std::snprintf(buf, sizeof buf, form, args...);
    return buf;
}

std::string WithSeparator(std::string s, char separator) {
    if (separator != '.')
        for (char& c : s)
            if (c == '.') c = separator;
    return s;
}

}  // namespace

std::string StrSD(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Eighteen significant digits first, then ten decimals; both halves away from zero.
    DecimalDigits d = DecimalDigits::Leading(value, 19);
    d.RoundToSignificant(18);
    d.RoundToDecimals(10);

    char buf[16 + 310];  // sign, up to 309 integer digits, point, 10 decimals
    char* out = buf;
    if (std::signbit(value)) *out++ = '-';
    out = PutFixed(out, d, '.');
    return std::string(buf, out);
}

std::string FloatToStr(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return "INF";
    if (value == 0) return "0";
    DecimalDigits d = DecimalDigits::Leading(value, 16);
    d.RoundToSignificant(15);

    char buf[48];
    char* out = buf;
    if (value < 0) *out++ = '-';
    const int point = d.Point();
    if (point >= -3 && point <= 15) {  // at least 0.0001, at most 15 integer digits
        out = PutFixed(out, d, decimalSeparator);
    } else {
        *out++ = static_cast<char>('0' + d.Digit(0));
        if (d.Count() > 1) {
            *out++ = decimalSeparator;
            out = PutDigits(out, d, 1, d.Count());
        }
        *out++ = 'E';
        int exponent = point - 1;
        if (exponent < 0) {
            *out++ = '-';
            exponent = -exponent;
        }
        char exp[8];
        char* e = exp + sizeof exp;
        do {
            *--e = static_cast<char>('0' + exponent % 10);
            exponent /= 10;
        } while (exponent != 0);
        while (e < exp + sizeof exp) *out++ = *e++;
    }
    return std::string(buf, out);
}

std::string IntToStr(int value) {
    return std::to_string(value);
}

std::string ShortestText(double v) {
    std::string out;
    AppendShortestText(out, v);
    return out;
}

void AppendShortestText(std::string& out, double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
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

std::string SixSignificant(double v, char decimalSeparator) {
    return WithSeparator(Printed("%.6g", v), decimalSeparator);
}

std::string ThreeSignificant(double v) {
    return Printed("%.3g", v);
}

std::string PercentText(double percent) {
    return std::fabs(percent) >= 1000 ? WholePercentText(percent) : Printed("%+.3g%%", percent);
}

std::string WholePercentText(double percent) {
    return Printed("%+.0f%%", percent);
}

std::string BoundNumber(double v) {
    // Bounds are small round numbers.
    std::string s = Printed("%f", v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return WithSeparator(std::move(s), ',');
}

std::string SvgNumber(double v) {
    std::string s = Printed("%.3f", v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace gb
