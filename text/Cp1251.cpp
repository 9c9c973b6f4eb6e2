/*
 * Converts text between UTF-8 and the Windows-1251 code page, and folds letter case in both. Both
 * directions go through Unicode code points: toUnicode and fromUnicode map single bytes using the
 * table for 0x80..0xBF and a linear run for 0xC0..0xFF, and appendUtf8 writes code points back
 * out. A byte-to-byte fold table is built at compile time from the same mappings. Disk names are
 * converted one slash-separated part at a time, each part tested on its own for valid UTF-8.
 */
#include "text/Cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gb {

namespace {

// Unicode code points of the Windows-1251 bytes 0x80..0xBF (0x98 is unassigned).
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr char32_t toUnicode(unsigned char b) {
    if (b < 0x80) return b;
    // 0xC0..0xFF map in order onto U+0410..U+044F, so 0xC0 gives А (U+0410) and 0xFF gives я
    // (U+044F).
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return kHigh[b - 0x80];
}

// Inverts toUnicode by range checks and then a linear scan of the 64 table entries; any code point
// the page lacks becomes '?'.
constexpr char fromUnicode(char32_t u) {
    if (u < 0x80) return static_cast<char>(u);
    if (u >= 0x0410 && u <= 0x044F) return static_cast<char>(0xC0 + (u - 0x0410));
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

// The small letter of a capital, in Unicode: Ѐ..Џ, А..Я and Ґ are the Cyrillic capitals of
// Windows-1251 (with Latin A..Z).
constexpr char32_t smallLetter(char32_t u) {
    if (u >= 'A' && u <= 'Z') return u + ('a' - 'A');
    if (u >= 0x0400 && u <= 0x040F) return u + 0x50;
    if (u >= 0x0410 && u <= 0x042F) return u + 0x20;
    if (u == 0x0490) return 0x0491;
    return u;
}

constexpr std::array<char, 256> makeFolded() {
    std::array<char, 256> folded{};
    for (int b = 0; b < 256; ++b) {
        const char32_t u = toUnicode(static_cast<unsigned char>(b));
        const char32_t small = smallLetter(u);
        // Bytes whose letter has no small form keep their own value; 0xA8 (Ё, U+0401) becomes
        // U+0451 and then byte 0xB8.
        folded[b] = small == u ? static_cast<char>(b) : fromUnicode(small);
    }
    return folded;
}

// Writes one to three bytes; every value toUnicode yields is below U+10000, so three bytes
// suffice. U+0410 gives D0 90.
void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the count of continuation bytes, and -1 marks a byte that cannot
        // start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence cut short by the end of input becomes '?', and only one byte is consumed.
        if (extra < 0 || (extra > 0 && i + extra >= utf8.size())) {
            out += '?';
            ++i;
            continue;
        }
        // Shifting 0x3F right by the count leaves the payload bits of the lead byte: 0x1F for
        // two-byte forms and 0x07 for four-byte forms.
        char32_t u = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            u = (u << 6) | (c & 0x3F);
        }
        if (!ok) {
            out += '?';
            // Only the lead byte is skipped, so the next byte is read again as a possible start;
            // "\xD0A" gives "?A".
            ++i;
            continue;
        }
        // Four-byte code points are past every entry of the page, so they come out as '?'.
        out += fromUnicode(u);
        i += extra + 1;
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (char c : cp1251) appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
    return out;
}

Cp1251Text ToCp1251(std::string_view utf8) {
    return Cp1251Text(Utf8ToCp1251(utf8));
}

std::string ToUtf8(const Cp1251Text& text) {
    return Cp1251ToUtf8(text.bytes());
}

// Made while compiling: the table is constant data, ready before any code runs.
constinit const std::array<char, 256> FoldedBytes = makeFolded();

std::string FoldCase(std::string_view cp1251) {
    std::string out(cp1251);
    for (char& c : out) c = FoldCase(c);
    return out;
}

std::string FoldCaseUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += FoldCase(utf8[i]);
            continue;
        }
        // Every capital the code page has is U+0400..U+04FF, two bytes in UTF-8.
        if ((b == 0xD0 || b == 0xD2) && i + 1 < utf8.size()) {
            const auto c = static_cast<unsigned char>(utf8[i + 1]);
            if ((c & 0xC0) == 0x80) {
                const char32_t u = ((b & 0x1F) << 6) | (c & 0x3F);
                appendUtf8(out, fromUnicode(u) == '?' ? u : smallLetter(u));
                ++i;
                continue;
            }
        }
        out += utf8[i];
    }
    return out;
}

std::size_t Utf8Length(std::string_view utf8) {
    std::size_t n = 0;
    // Counts every byte that is not a continuation byte; "Яa" (D0 AF 61) gives 2.
    for (const unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

bool IsUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Leads 0xC0, 0xC1 and 0xF5 and up are rejected here because they could only encode
        // overlong or out-of-range values.
        const int extra = b < 0x80                 ? 0
                          : b >= 0xC2 && b <= 0xDF ? 1
                          : (b >> 4) == 0xE        ? 2
                          : b >= 0xF0 && b <= 0xF4 ? 3
                                                   : -1;
        if (extra < 0 || i + size_t(extra) >= bytes.size()) return false;
        char32_t u = b & (0x7F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            u = (u << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((extra == 2 && u < 0x800) || (extra == 3 && (u < 0x10000 || u > 0x10FFFF)) ||
            (u >= 0xD800 && u <= 0xDFFF))
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

namespace {

template <class Convert>
std::string ByParts(std::string_view bytes, Convert convert) {
    std::string out;
    out.reserve(bytes.size());
    size_t from = 0;
    // Using <= makes empty input, and a trailing slash, yield one final empty part. "a/b" yields
    // "a", a slash, then "b".
    while (from <= bytes.size()) {
        size_t to = bytes.find('/', from);
        if (to == std::string_view::npos) to = bytes.size();
        // Each part is tested separately, so one name may mix UTF-8 parts and Windows-1251 parts.
        out += convert(bytes.substr(from, to - from), IsUtf8(bytes.substr(from, to - from)));
        if (to < bytes.size()) out += '/';
        from = to + 1;
    }
    return out;
}

}  // namespace

std::string DiskNameToCp1251(std::string_view bytes) {
    return ByParts(bytes, [](std::string_view part, bool utf8) {
        // Parts that are not valid UTF-8 are taken to be Windows-1251 already and copied as they
        // are.
        return utf8 ? Utf8ToCp1251(part) : std::string(part);
    });
}

std::string DiskNameToUtf8(std::string_view bytes) {
    return ByParts(bytes, [](std::string_view part, bool utf8) {
        return utf8 ? std::string(part) : Cp1251ToUtf8(part);
    });
}

bool HoldsWordsUtf8(std::string_view folded, std::string_view filter) {
    // Only the filter is folded here; the caller passes text already folded by FoldCaseUtf8. An
    // empty filter, or one made only of spaces, matches anything.
    const std::string words = FoldCaseUtf8(filter);
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t start = words.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(words.find(' ', start), words.size());
        // Words are matched as plain substrings, in any order, and runs of spaces between them are
        // skipped.
        if (folded.find(words.substr(start, end - start)) == std::string::npos) return false;
        at = end;
    }
    return true;
}

}  // namespace gb
