#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "text/Cp1251.h"

namespace gb {
namespace {

// A text of one code page given where the other is meant does not compile: no conversion
// either way, no mixed concatenation, and the typed conversions take only their own side.
template <class T>
concept ConvertsToUtf8 = requires(const T& t) {
    ToUtf8(t);
};
template <class A, class B>
concept Concatenates = requires(const A& a, const B& b) {
    a + b;
};
static_assert(!std::is_convertible_v<std::string, Cp1251Text>);
static_assert(!std::is_convertible_v<const char*, Cp1251Text>);
static_assert(!std::is_convertible_v<Cp1251Text, std::string>);
static_assert(ConvertsToUtf8<Cp1251Text> && !ConvertsToUtf8<std::string>);
static_assert(!ConvertsToUtf8<const char*>);
static_assert(Concatenates<Cp1251Text, Cp1251Text>);
static_assert(!Concatenates<Cp1251Text, std::string> && !Concatenates<std::string, Cp1251Text>);
static_assert(!Concatenates<Cp1251Text, const char*> && !Concatenates<const char*, Cp1251Text>);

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
        // The typed conversions give the same bytes.
        EXPECT_EQ(ToCp1251(c.utf8), Cp1251Text(c.cp1251)) << c.utf8;
        EXPECT_EQ(ToUtf8(Cp1251Text(c.cp1251)), c.utf8) << c.utf8;
    }
}

TEST(Cp1251, TextJoinsAndComparesByItsBytes) {
    Cp1251Text text = ToCp1251("Файл ") + ToCp1251("«а»");
    text += ToCp1251(".");
    EXPECT_EQ(text.bytes(), "\xD4\xE0\xE9\xEB \xAB\xE0\xBB.");
    EXPECT_EQ(text.size(), 9u);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(Cp1251Text().empty());
    EXPECT_LT(ToCp1251("А"), ToCp1251("Б"));
    EXPECT_EQ(std::move(text).bytes(), "\xD4\xE0\xE9\xEB \xAB\xE0\xBB.");
}

TEST(Cp1251, UnmappableAndBrokenInputBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1251("a\xE2\x82"), "a??");   // cut in the middle of a sequence
    EXPECT_EQ(Utf8ToCp1251("\xE4\xB8\xAD"), "?");  // a character Windows-1251 lacks
    EXPECT_EQ(Utf8ToCp1251("\xFF"), "?");
}

// Names are compared regardless of case over every letter of the code page, not only А..Я: a
// capital and its small letter meet, and every other byte (signs, small letters, 0x98) stays.
TEST(Cp1251, FoldsEveryCapitalOfTheCodePage) {
    const std::pair<const char*, const char*> letters[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"},
        {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдежзийклмнопрстуфхцчшщъыьэюя"},
        {"ЁЂЃЄЅІЇЈЉЊЋЌЎЏҐ", "ёђѓєѕіїјљњћќўџґ"},
    };
    std::string capitals, smalls;
    for (const auto& [big, small] : letters) {
        capitals += Utf8ToCp1251(big);
        smalls += Utf8ToCp1251(small);
        EXPECT_EQ(FoldCaseUtf8(big), small);
        EXPECT_EQ(FoldCaseUtf8(small), small);
    }
    ASSERT_EQ(capitals.size(), smalls.size());
    ASSERT_EQ(capitals.find('?'), std::string::npos);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const auto at = capitals.find(c);
        EXPECT_EQ(FoldCase(c), at == std::string::npos ? c : smalls[at]) << "byte " << b;
        // The UTF-8 folding agrees with the code page's for every character it has.
        const std::string one(1, c);
        EXPECT_EQ(FoldCaseUtf8(Cp1251ToUtf8(one)), Cp1251ToUtf8(FoldCase(one))) << "byte " << b;
    }
}

// Characters the code page lacks and broken UTF-8 stay as they are, so that two names that
// differ there are never taken for one.
TEST(Cp1251, FoldingLeavesWhatTheCodePageLacks) {
    const std::pair<const char*, const char*> cases[] = {
        {"ЀЍΑÉ", "ЀЍΑÉ"},          // capitals outside Windows-1251
        {"\xD0", "\xD0"},          // cut in the middle of a sequence
        {"\xD0\x41", "\xD0\x61"},  // a lead byte without its continuation
        {"Блок.ZMT", "блок.zmt"},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(FoldCaseUtf8(text), folded) << text;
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
