#include "text/TextConv.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/Cp1251.h"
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

std::string FulSpc(int count) {
    if (count < 1 || count > 254) return {};
    return std::string(static_cast<std::size_t>(count), '_');
}

unsigned char ChangeWinDos(unsigned char b) {
    return WinDosTable[b];
}

bool DosLineHolds(unsigned char b) {
    if (b == '\r' || b == '\n') return false;
    return b < 0x80 || b >= 0xC0 || b == 0xA8 || b == 0xB8 || b == 0xB9;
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
