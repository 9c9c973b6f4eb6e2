/*
 * Checks ParseInt32 against a table of texts. Leading spaces, a sign, leading zeros and $
 * hexadecimal are accepted over the full 32-bit range. Empty text, a lone sign or $, trailing
 * text, tabs, decimal points and out-of-range values are rejected. On success the code is 0; on
 * failure no value is returned and the code is positive.
 */
#include <gtest/gtest.h>

#include "text/IntParse.h"

namespace gb {
namespace {

TEST(ParseInt32, PlatformIntegerRules) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"7", true, 7},
        {"  7", true, 7},
        {"+7", true, 7},
        {"-7", true, -7},
        {"007", true, 7},
        {"$1F", true, 31},
        {"-$a", true, -10},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"$80000000", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"+", false, 0},
        {"$", false, 0},
        {"7 ", false, 0},
        {"1a", false, 0},
        {"1.0", false, 0},
        {"\t7", false, 0},
    };
    for (const auto& c : cases) {
        // The code starts at -1 so that both the success and failure branches show it was written.
        int code = -1;
        auto v = ParseInt32(c.text, code);
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
            EXPECT_EQ(code, 0);
        } else {
            EXPECT_GT(code, 0) << c.text;
        }
    }
}

}  // namespace
}  // namespace gb
