#include "text/TextConv.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/Cp1251.h"
#include "text/DecimalDigits.h"
#include "text/FloatFault.h"

namespace gb {
namespace {

// Decimal exponents this far out are decided without arithmetic: overflow above, zero below.
constexpr int ExponentLimit = 5120;
// 10^k is finite in extended precision up to this k.
constexpr int MaxPow10 = 4932;

// 10^k in extended precision, k in 0..MaxPow10: exact up to 10^27 (5^27 < 2^64), correctly
// rounded beyond.
long double Pow10(int k) {
    static constexpr std::array<long double, 28> exact = [] {
        std::array<long double, 28> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    if (k < static_cast<int>(exact.size())) return exact[k];
    // The library's conversion rounds correctly; it runs once per power, on first need.
    static const std::vector<long double> large = [] {
        std::vector<long double> t(MaxPow10 + 1);
        char text[16];
        for (int i = 0; i <= MaxPow10; ++i) {
            std::snprintf(text, sizeof text, "1e%d", i);
            t[i] = std::strtold(text, nullptr);
        }
        return t;
    }();
    return large[k];
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void Overflow() {
    throw FloatFault(FaultKind::Overflow, 0);
}

double ToDouble(long double x) {
    const double d = static_cast<double>(x);
    if (std::isinf(d)) Overflow();
    return d;
}

// mantissa * 10^exponent for a whole-number mantissa, rounded once to extended precision per
// operation and then to double.
double Scale(long double mantissa, int exponent) {
    if (mantissa == 0) return 0;
    if (exponent >= ExponentLimit) Overflow();
    if (exponent <= -ExponentLimit) return 0;
    long double x;
    if (exponent >= 0) {
        if (exponent > MaxPow10) Overflow();  // mantissa >= 1
        x = mantissa * Pow10(exponent);
    } else if (-exponent <= MaxPow10) {
        x = mantissa / Pow10(-exponent);
    } else {
        x = mantissa / Pow10(MaxPow10) / Pow10(-exponent - MaxPow10);
    }
    if (std::isinf(x)) Overflow();
    return ToDouble(x);
}

constexpr std::array<unsigned char, 256> WinDosTable = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        if (b < 0x80)
            t[b] = static_cast<unsigned char>(b);
        else if (b >= 0xF0)
            t[b] = static_cast<unsigned char>(b - 0x10);
        else
            t[b] = static_cast<unsigned char>(b - 0x40);  // 0x80-0xBF signs, 0xC0-0xEF letters
    }
    t[0xA8] = 0xF0;  // Ё
    t[0xB8] = 0xF1;  // ё
    t[0xB9] = 0xFC;  // №
    return t;
}();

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

}  // namespace

double ValDS(std::string_view text, int& valCode, const ValWarning& warn) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    long double mantissa = 0;
    int fractionDigits = 0;
    int exponent = 0;
    bool negative = false;
    bool negativeExponent = false;

    // On a malformed text: the 1-based position of the offending character (n + 1 for the end).
    std::size_t errorAt = 0;
    const auto digits = [&](bool fraction) {
        for (; i < n && IsDigit(text[i]); ++i) {
            mantissa = mantissa * 10 + (text[i] - '0');
            if (fraction) ++fractionDigits;
        }
    };

    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) {
        errorAt = n + 1;  // nothing but blanks and a sign
    } else {
        digits(false);
        if (i < n && text[i] == '.') {
            ++i;
            if (i == n) errorAt = n + 1;  // a point may not end the text
            digits(true);
        }
        if (errorAt == 0 && i < n && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
            if (i == n || !IsDigit(text[i])) errorAt = i + 1;
            for (; i < n && IsDigit(text[i]); ++i) {
                // Saturates far beyond the range that still means anything.
                if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            }
        }
        if (errorAt == 0 && i < n) errorAt = i + 1;
    }

    if (errorAt != 0) {
        const double partial = ToDouble(mantissa);
        valCode = static_cast<int>(errorAt);
        if (warn) warn(valCode);
        return partial;
    }
    valCode = 0;
    const double v = Scale(mantissa, (negativeExponent ? -exponent : exponent) - fractionDigits);
    return negative ? -v : v;
}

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

std::string FulSpc(int count) {
    if (count < 1 || count > 254) return {};
    return std::string(static_cast<std::size_t>(count), '_');
}

unsigned char ChangeWinDos(unsigned char b) {
    return WinDosTable[b];
}

std::string ChangeWinDos(std::string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(WinDosTable[static_cast<unsigned char>(text[i])]);
    return out;
}

std::string DosLine(std::string_view text) {
    std::string out = ChangeWinDos(text);
    out += "\r\n";
    return out;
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

std::string MarkupText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                // A control character has no place in XML: a file name may hold one.
                out +=
                    (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') ||
                            c == '\x7F'
                        ? '?'
                        : c;
        }
    }
    return out;
}

}  // namespace gb
