#include <gtest/gtest.h>

#include "model/Cp1251.h"

namespace gb {
namespace {

TEST(Cp1251, ConvertsCyrillicAndSignsBothWays) {
    struct Case {
        const char* utf8;
        const char* cp1251;
    } cases[] = {
        {"ZMT 2.1", "ZMT 2.1"},
        {"АЯая", "\xC0\xDF\xE0\xFF"},
        {"Ёё№", "\xA8\xB8\xB9"},
        {"«—»", "\xAB\x97\xBB"},
        {"Приведённая", "\xCF\xF0\xE8\xE2\xE5\xE4\xB8\xED\xED\xE0\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(Cp1251, UnmappableAndBrokenInputBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1251("a\xE2\x82"), "a??");   // cut in the middle of a sequence
    EXPECT_EQ(Utf8ToCp1251("\xE4\xB8\xAD"), "?");  // a character Windows-1251 lacks
    EXPECT_EQ(Utf8ToCp1251("\xFF"), "?");
}

}  // namespace
}  // namespace gb
