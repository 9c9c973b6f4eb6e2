#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "text/NumberTexts.h"

namespace gb {
namespace {

TEST(NumberTexts, ShortestTextIsShortestAndExact) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0.1, "0.1"}, {75000, "75000"}, {1e-300, "1e-300"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& c : cases) EXPECT_EQ(ShortestText(c.v), c.text);
    std::string row = "a,";
    AppendShortestText(row, 0.1);
    EXPECT_EQ(row, "a,0.1");
}

// The forms of the margins table, its chart, the domain messages and the SVG drawing, each at
// the places where its rule turns: the exponent of %g, the switch to whole per cents, the
// trailing zeros, the sign of a zero.
TEST(NumberTexts, EachFormAtItsTurningPoints) {
    struct Case {
        std::function<std::string(double)> form;
        double v;
        const char* text;
    } cases[] = {
        {[](double v) { return SixSignificant(v); }, 1500.25, "1500.25"},
        {[](double v) { return SixSignificant(v); }, 1234567, "1.23457e+06"},
        {[](double v) { return SixSignificant(v); }, 0.0001, "0.0001"},
        {[](double v) { return SixSignificant(v); }, 0.00001, "1e-05"},
        {[](double v) { return SixSignificant(v, ','); }, -0.125, "-0,125"},
        {[](double v) { return SixSignificant(v, ','); }, 42, "42"},
        {ThreeSignificant, 0.12345, "0.123"},
        {ThreeSignificant, 1234, "1.23e+03"},
        {PercentText, 12.5, "+12.5%"},
        {PercentText, -0.1, "-0.1%"},
        {PercentText, 999.4, "+999%"},
        {PercentText, 1000, "+1000%"},
        {PercentText, -1500.7, "-1501%"},
        {WholePercentText, 100, "+100%"},
        {WholePercentText, -20, "-20%"},
        {BoundNumber, 0.5, "0,5"},
        {BoundNumber, 273.15, "273,15"},
        {BoundNumber, 100, "100"},
        {BoundNumber, 0, "0"},
        {SvgNumber, 12.5, "12.5"},
        {SvgNumber, 210, "210"},
        {SvgNumber, 1.0 / 3, "0.333"},
        {SvgNumber, -0.0001, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.form(c.v), c.text) << c.v;
}

}  // namespace
}  // namespace gb
