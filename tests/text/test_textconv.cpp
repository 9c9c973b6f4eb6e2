/*
 * Tests the number texts behind the reports. ValDS parses decimal text, reporting a 1-based error
 * position through its code and an optional warning callback, and raises FloatFault on overflow.
 * StrSD and FloatToStr format values with their own rounding and notation rules, checked against
 * exact values. DecimalDigits, the digit engine, is compared against the C library's long
 * expansion. IntToStr, FulSpc and ChangeWinDos are checked at their edges.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/DecimalDigits.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb {
namespace {

// Parses text, counting the warnings it raises.
struct Parsed {
    // The parsed value; on a malformed text, the digits read so far taken as one integer.
    double value;
    // 0 on success, otherwise the 1-based position of the error.
    int valCode;
    // Each position the warning callback was given, in order.
    std::vector<int> warnings;
};

Parsed Parse(std::string_view text) {
    Parsed p{};
    // Starts at -1 so a parse that never sets the code cannot pass for success.
    p.valCode = -1;
    // The callback captures p by reference, so each warning lands in the result returned.
    p.value = ValDS(text, p.valCode, [&](int pos) { p.warnings.push_back(pos); });
    return p;
}

// Worked examples from the table: "1.5x" gives 15 (digits 1 and 5 with the point ignored) and code
// 4, the position of x. "   " gives code 4, one past the end, and "" gives code 1.
TEST(ValDS, ParsesAndReportsErrorPositions) {
    struct Case {
        const char* text;
        double value;
        int valCode;
    } cases[] = {
        // Accepted forms.
        {"2.1", 2.1, 0},
        {"  -1.5e3", -1500, 0},
        {".5", 0.5, 0},
        {"+.5", 0.5, 0},
        {"   7", 7, 0},
        {"e5", 0, 0},
        {".e2", 0, 0},
        {"1500", 1500, 0},
        {"0.6", 0.6, 0},
        {"123456.1234567", 123456.1234567, 0},
        {"2.5E-3", 0.0025, 0},
        {"25e+2", 2500, 0},
        {"007.50", 7.5, 0},
        {"1e23", 1e23, 0},
        {"18446744073709551616", 18446744073709551616.0, 0},
        // Malformed: the value is the digits read so far as one integer.
        {"", 0, 1},
        {"   ", 0, 4},
        {"2,1", 2, 2},
        {"-2,5", 2, 3},
        {"1.5x", 15, 4},
        {"5.", 5, 3},
        {"-.", 0, 3},
        {".x", 0, 2},
        {"1.25 ", 125, 5},
        {"7 ", 7, 2},
        {"7\t", 7, 2},
        {"\t7", 0, 1},
        {"12e", 12, 4},
        {"1e", 1, 3},
        {"1e+", 1, 4},
        {"1.5e-x", 15, 6},
        {"1e5x", 1, 4},
        {"1.2.3", 12, 4},
        {"abc", 0, 1},
        {"-", 0, 2},
        {"+", 0, 2},
        {".", 0, 2},
        {"E", 0, 2},
        {"--1", 0, 2},
        {" - 1", 0, 3},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.text);
        // Doubles are compared exactly, so the parse must round to the nearest double.
        EXPECT_EQ(p.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(p.valCode, c.valCode) << '"' << c.text << '"';
        // An error raises exactly one warning, at the same position as the code; a clean parse
        // raises none.
        if (c.valCode == 0)
            EXPECT_TRUE(p.warnings.empty()) << '"' << c.text << '"';
        else
            EXPECT_EQ(p.warnings, std::vector<int>{c.valCode}) << '"' << c.text << '"';
    }
}

TEST(ValDS, SignOfZeroFollowsTheText) {
    EXPECT_TRUE(std::signbit(Parse("-0").value));
    EXPECT_TRUE(std::signbit(Parse("-0.0e5").value));
    // 1e-400 underflows to zero, but the text's minus sign is still applied.
    EXPECT_TRUE(std::signbit(Parse("-1e-400").value));
    EXPECT_FALSE(std::signbit(Parse("0").value));
    EXPECT_FALSE(std::signbit(Parse("-").value));  // the sign is not applied on an error
}

// A null callback is allowed: the error still comes back through the code.
TEST(ValDS, WorksWithoutWarningCallback) {
    int code = -1;
    EXPECT_EQ(ValDS("3x", code, nullptr), 3);
    EXPECT_EQ(code, 2);
}

// Underflow gives 0 without any error, and long mantissas balanced by their exponents come out
// exact. For example, a 1 followed by 400 zeros with e-390 gives exactly 1e10.
TEST(ValDS, RangeEdges) {
    // 100 nines times 10^-100 rounds to exactly 1.
    const std::string hundredDigits(100, '9');
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"1e-400", 0},
        {"1e-5120", 0},
        {"5e-5119", 0},
        {"1e-99999999999999", 0},
        {"0e99999999999999", 0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.2250738585072014e-308", DBL_MIN},
        {"1.7976931348623157e308", DBL_MAX},
        {"1.7976931348623158e308", DBL_MAX},  // below the halfway point to 2^1024
        {"1" + std::string(400, '0') + "e-390", 1e10},
        {"0." + std::string(399, '0') + "1e401", 10},
        {"1" + std::string(4900, '0') + "e-4940", 1e-40},  // divisor beyond the extended range
        {hundredDigits + "e-100", 1},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.text);
        EXPECT_EQ(p.value, c.value) << c.text.substr(0, 40);
        EXPECT_EQ(p.valCode, 0) << c.text.substr(0, 40);
        EXPECT_TRUE(p.warnings.empty()) << c.text.substr(0, 40);
    }
}

// Every text here overflows a double, including 0.1e5120, whose leading zero does not save it.
TEST(ValDS, OverflowRaisesTheFault) {
    const char* texts[] = {"1e400",  "-1e400", "1.8e308",          "1e4933",
                           "1e5119", "1e5120", "1e99999999999999", "0.1e5120"};
    for (const char* text : texts) {
        int code = -1;
        int warnings = 0;
        try {
            ValDS(text, code, [&](int) { ++warnings; });
            ADD_FAILURE() << text << " did not fault";
        } catch (const FloatFault& f) {
            EXPECT_EQ(f.kind(), FaultKind::Overflow) << text;
            EXPECT_EQ(f.step(), 0) << text;
            EXPECT_STREQ(f.what(), "Floating point overflow.") << text;
        }
        // Overflow is reported only by the throw; the warning callback is never called.
        EXPECT_EQ(warnings, 0) << text;
    }
    // A mantissa too long for extended precision overflows, whatever follows.
    int code = -1;
    EXPECT_THROW(ValDS(std::string(5000, '9') + ".5", code, nullptr), FloatFault);
}

// The warning text is Windows-1251 and ends in the decimal position.
TEST(ValDS, WarningText) {
    EXPECT_EQ(ValWarningText(5), ToCp1251("Ошибка в позиции: 5"));
    EXPECT_EQ(ValWarningText(12), ToCp1251("Ошибка в позиции: 12"));
}

// StrSD rounds to 10 decimals and drops trailing zeros and a bare point. A negative value that
// rounds to zero keeps its sign, so -1e-12 gives "-0". Infinities and NaN have fixed texts.
TEST(StrSD, FormatsFixedWithTenDecimals) {
    struct Case {
        double value;
        std::string text;
    } cases[] = {
        {2.1, "2.1"},
        {50, "50"},
        {0.6, "0.6"},
        {10.05, "10.05"},
        {100.5, "100.5"},
        {1.0 / 3, "0.3333333333"},
        {2.0 / 3, "0.6666666667"},
        {-2.5, "-2.5"},
        {-3, "-3"},
        {0, "0"},
        {-0.0, "-0"},
        {1e-11, "0"},
        {0.00000000004, "0"},
        {-1e-12, "-0"},
        {5e-11, "0.0000000001"},  // the double lies just above the half
        {0.99999999996, "1"},
        {-9.99999999996, "-10"},
        {1e20, "100000000000000000000"},
        {1e300, "100000000000000005" + std::string(283, '0')},  // 1.00000000000000005250e300
        // An exact half at the eleventh decimal rounds away from zero.
        {1.0 / 2048, "0.0004882813"},
        {-1.0 / 2048, "-0.0004882813"},
        // Digits beyond the eighteenth significant one are dropped first.
        {9223372036854775808.0, "9223372036854775810"},    // 2^63
        {18446744073709551616.0, "18446744073709551600"},  // 2^64
        {DBL_MAX, "179769313486231571" + std::string(291, '0')},
        {12345678 + 1.0 / 2048, "12345678.0004882813"},
        // ...which can turn a 4 at the eleventh decimal into a half: the exact values are
        // 556610.25132235744968... and 42637.941150254649983...
        {556610.2513223574, "556610.2513223575"},
        {42637.94115025465, "42637.9411502547"},
        {std::numeric_limits<double>::denorm_min(), "0"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    // Failure messages are cut to 30 characters because some expected texts run to hundreds of
    // digits.
    for (const auto& c : cases) EXPECT_EQ(StrSD(c.value), c.text) << c.text.substr(0, 30);
}

// Each default value, formatted by StrSD, gives its default text, and parsing that text gives back
// exactly the same double, so defaults round-trip between form and model.
TEST(StrSD, DefaultsMakeTheDefaultTextsAndParseBack) {
    const char* generalTexts[GeneralParamCount] = {
        "2.1",  "50", "20",  "3",    "1500", "0.6", "310", "350", "1.25", "20", "200",
        "8000", "2",  "0.6", "1800", "20",   "8",   "7",   "79",  "6",    "3.5"};
    const char* uzelTexts[UzelParamCount] = {"20",  "1200", "0.5", "2",   "25",  "3",    "2",  "15",
                                             "900", "0.5",  "0.4", "1.5", "2.3", "8000", "200"};
    std::vector<std::pair<double, std::string>> rows;
    for (int i = 0; i < GeneralParamCount; ++i)
        rows.emplace_back(GeneralParams[i].defaultValue, generalTexts[i]);
    for (int i = 0; i < UzelParamCount; ++i)
        rows.emplace_back(UzelParams[i].defaultValue, uzelTexts[i]);
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(StrSD(value), text);
        const Parsed p = Parse(text);
        EXPECT_EQ(p.value, value) << text;
        EXPECT_EQ(p.valCode, 0) << text;
        EXPECT_TRUE(p.warnings.empty()) << text;
    }
}

// FloatToStr keeps 15 significant digits. It switches to E notation below 1e-4 and from 1e15 up,
// and writes the exponent without a plus sign or leading zeros. Negative zero and negative
// infinity lose their sign.
TEST(FloatToStr, FifteenDigitsFixedOrScientific) {
    struct Case {
        double value;
        char separator;
        const char* text;
    } cases[] = {
        {2.5, '.', "2.5"},
        {2.5, ',', "2,5"},
        {-2.5, '.', "-2.5"},
        {100, '.', "100"},
        {0.0001, '.', "0.0001"},
        {0.000123, ',', "0,000123"},
        {0.00001, '.', "1E-5"},
        {0.00001, ',', "1E-5"},
        {1.5e-7, '.', "1.5E-7"},
        {-1.5e-7, ',', "-1,5E-7"},
        {0.0000999, '.', "9.99E-5"},
        {0.00009999999999999999, '.', "0.0001"},  // rounds up into fixed notation
        {1e15, '.', "1E15"},
        {123456789012345, '.', "123456789012345"},
        {999999999999999.9, '.', "1E15"},
        {1e100, '.', "1E100"},
        {1.0 / 3, '.', "0.333333333333333"},
        {2.0 / 3, '.', "0.666666666666667"},
        {0.1, '.', "0.1"},
        {0, '.', "0"},
        {-0.0, '.', "0"},
        {DBL_MAX, '.', "1.79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), '.', "4.94065645841247E-324"},
        // Exact halves at the sixteenth digit round away from zero.
        {1000000000000005, '.', "1.00000000000001E15"},
        {100000000000000.5, '.', "100000000000001"},
        {1234567890123.125, '.', "1234567890123.13"},
        {-1234567890123.125, '.', "-1234567890123.13"},
        {2.384185791015625e-7, '.', "2.38418579101563E-7"},  // 2^-22
        {std::numeric_limits<double>::infinity(), '.', "INF"},
        {-std::numeric_limits<double>::infinity(), '.', "INF"},
        {-std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value, c.separator), c.text) << c.text;
}

// The engine's digits against the C library's exact expansion (glibc prints every digit when
// asked for enough of them), over doubles of every exponent.
TEST(DecimalDigits, LeadingDigitsAreExact) {
    // A fixed seed makes the 3000 random doubles the same on every run.
    std::mt19937_64 rng(20240611);
    std::vector<double> values = {1,
                                  0.5,
                                  2.1,
                                  1e23,
                                  DBL_MAX,
                                  DBL_MIN,
                                  5e-324,
                                  std::ldexp(1.0, -1074 + 52),
                                  9007199254740993.0};
    for (int i = 0; i < 3000; ++i) {
        // Clearing bit 63 makes the bits positive; NaN, infinities and zero are filtered out.
        double v = std::bit_cast<double>(rng() & ~(std::uint64_t{1} << 63));
        if (std::isfinite(v) && v != 0) values.push_back(v);
    }
    std::vector<char> buf(1200);
    for (double v : values) {
        std::snprintf(buf.data(), buf.size(), "%.800e", v);
        std::string expected;
        // The expected significand is the digits before 'e' with the decimal point removed.
        for (const char* p = buf.data(); *p != 'e'; ++p)
            if (*p != '.') expected += *p;
        const int exponent = std::atoi(std::strchr(buf.data(), 'e') + 1);
        // The expected digits are cut, not rounded, to MaxDigits and lose their trailing zeros. So
        // Leading must give truncated digits with no trailing zeros in Count.
        expected.resize(DecimalDigits::MaxDigits);
        while (expected.back() == '0') expected.pop_back();

        const DecimalDigits d = DecimalDigits::Leading(v, DecimalDigits::MaxDigits);
        std::string got;
        for (int i = 0; i < d.Count(); ++i) got += static_cast<char>('0' + d.Digit(i));
        ASSERT_EQ(got, expected) << buf.data();
        // Point counts the digits before the decimal point: 2.1 has exponent 0 in %e form and
        // Point 1.
        ASSERT_EQ(d.Point(), exponent + 1) << buf.data();
    }
}

TEST(DecimalDigits, RoundingCarriesIntoANewDigit) {
    // Point here is -1: the leading 8 digits are 99999600.
    DecimalDigits d = DecimalDigits::Leading(0.0999996, 8);  // 0.099999600000000...
    // Rounding 99999|6 to 5 significant digits carries all the way up, giving the single digit 1
    // with Point 0.
    d.RoundToSignificant(5);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.Digit(0), 1);
    EXPECT_EQ(d.Point(), 0);  // 0.1
    // 0.1 rounded to whole units is 0.
    d.RoundToDecimals(0);
    EXPECT_TRUE(d.IsZero());
}

TEST(IntToStr, Decimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(3), "3");
    EXPECT_EQ(IntToStr(-17), "-17");
    EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
}

// Counts 1..254 give that many underscores; 255 and above, 0 and negatives give an empty string.
TEST(FulSpc, UnderscoresForOneTo254) {
    const std::pair<int, std::size_t> cases[] = {{1, 1}, {37, 37}, {254, 254},  {255, 0},
                                                 {0, 0}, {-1, 0},  {INT_MAX, 0}};
    for (auto [count, length] : cases) {
        const std::string s = FulSpc(count);
        EXPECT_EQ(s.size(), length) << count;
        EXPECT_EQ(s.find_first_not_of('_'), std::string::npos) << count;
    }
}

TEST(ChangeWinDos, MapsBytesToCodePage866) {
    const std::pair<unsigned char, unsigned char> cases[] = {
        {0x00, 0x00}, {0x41, 0x41}, {0x7F, 0x7F},                              // ASCII unchanged
        {0xC0, 0x80}, {0xDF, 0x9F},                                            // А, Я
        {0xE0, 0xA0}, {0xEF, 0xAF},                                            // а, п
        {0xF0, 0xE0}, {0xFF, 0xEF},                                            // р, я
        {0xA8, 0xF0}, {0xB8, 0xF1}, {0xB9, 0xFC},                              // Ё, ё, №
        {0x80, 0x40}, {0xA0, 0x60}, {0xAB, 0x6B}, {0xB0, 0x70}, {0xBF, 0x7F},  // signs
    };
    // ASCII passes through unchanged; the other bytes map to their code page 866 values, one byte
    // for one.
    for (auto [win, dos] : cases) EXPECT_EQ(ChangeWinDos(win), dos) << int{win};

    EXPECT_EQ(ChangeWinDos(Utf8ToCp1251("   Компонент №")),
              "   \x8A\xAE\xAC\xAF\xAE\xAD\xA5\xAD\xE2\x20\xFC");
    EXPECT_EQ(ChangeWinDos(Utf8ToCp1251("Приведённая")),
              "\x8F\xE0\xA8\xA2\xA5\xA4\xF1\xAD\xAD\xA0\xEF");
    // The length comes from the view, not a terminator, so an embedded NUL is kept and the bytes
    // after it are still converted.
    EXPECT_EQ(ChangeWinDos(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace gb
