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

// Names copied from older machines are Windows-1251 bytes: read so, part by part, while UTF-8
// parts (and the bytes a name is opened by) stay as they are.
TEST(Cp1251, DiskNamesReadAsUtf8OrElseAsWindows1251) {
    struct Case {
        const char* disk;
        bool utf8;
        const char* cp1251;
    } cases[] = {
        {"block.zmt", true, "block.zmt"},
        {"блок.zmt", true, "\xE1\xEB\xEE\xEA.zmt"},
        {"\xE1\xEB\xEE\xEA.zmt", false, "\xE1\xEB\xEE\xEA.zmt"},
        {"/папка/\xE1\xEB\xEE\xEA.zmt", false, "/\xEF\xE0\xEF\xEA\xE0/\xE1\xEB\xEE\xEA.zmt"},
        {"\xD0", false, "\xD0"},                  // cut in the middle of a sequence
        {"\xC0\x80", false, "\xC0\x80"},          // an overlong form
        {"\xED\xA0\x80", false, "\xED\xA0\x80"},  // a surrogate
        {"\xF0\x9F\x98\x80", true, "?"},          // UTF-8 Windows-1251 lacks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8(c.disk), c.utf8) << c.disk;
        EXPECT_EQ(DiskNameToCp1251(c.disk), c.cp1251) << c.disk;
        EXPECT_TRUE(IsUtf8(DiskNameToUtf8(c.disk))) << c.disk;
    }
    EXPECT_EQ(DiskNameToUtf8("/папка/\xE1\xEB\xEE\xEA.zmt"), "/папка/блок.zmt");
}

}  // namespace
}  // namespace gb
