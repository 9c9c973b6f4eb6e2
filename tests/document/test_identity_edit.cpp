// The rules of a block's identity values: what a field takes, what a foreign text becomes,
// and that only a real change marks the document.

#include <gtest/gtest.h>

#include <string>

#include "DocFixture.h"
#include "document/IdentityEdit.h"
#include "model/IdentityFields.h"
#include "text/Cp1251.h"

namespace gb::test {
namespace {

// Converts a UTF-8 literal to CP1251, the byte encoding every identity text in these cases is
// checked in.
std::string W(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

const IdentityField& Position = IdentityFields[0];

TEST(IdentityText, FitsOnlyWhatALineHoldsAsItIs) {
    const struct {
        std::string text;
        bool fits;
    } cases[] = {
        {"", true},
        {W("Е-101 Ёё №2 \"ГФУ\" 50%, 1/2; a+b=c\t[x]"), true},
        {W("«ГФУ»"), false},
        {W("тире — нет"), false},
        {W("20 °C"), false},
        {"A\rB", false},
        {"A\nB", false},
        {std::string(IdentityValueLimit(Position), 'x'), true},
        {std::string(IdentityValueLimit(Position) + 1, 'x'), false},
    };
    // The failing text is printed with the mismatch so the case can be found.
    for (const auto& c : cases) EXPECT_EQ(IdentityTextFits(Position, c.text), c.fits) << c.text;
    // The limit leaves room for the key on its line.
    EXPECT_EQ(IdentityValueLimit(Position) + std::string("position=").size(), MaxLineLength);
}

TEST(IdentityText, ForeignTextIsMadeToFit) {
    const struct {
        std::string in, out;
    } cases[] = {
        {W("Е-101 ёмкость"), W("Е-101 ёмкость")},
        {"a\r\nb\nc\rd", "a b c d"},
        {W("«ГФУ» „А“ ‘Б’"), "\"" + W("ГФУ") + "\" \"" + W("А") + "\" '" + W("Б") + "'"},
        {W("1–2 — 3"), "1-2 - 3"},
        {W("20 °C\u00A0±"), W("20 ?C ?")},
    };
    for (const auto& c : cases) {
        const std::string fitted = FittedIdentityText(Position, c.in);
        EXPECT_EQ(fitted, c.out) << Cp1251ToUtf8(c.in);
        // Each fitted result must pass IdentityTextFits itself, so fitting and checking never
        // disagree.
        EXPECT_TRUE(IdentityTextFits(Position, fitted));
    }
    // A text too long is cut to the field's limit: MaxLineLength x's become MaxLineLength minus 9
    // (the length of "position="), the same limit the first test checks.
    EXPECT_EQ(FittedIdentityText(Position, std::string(MaxLineLength, 'x')).size(),
              IdentityValueLimit(Position));
}

using IdentityEdits = DocFixture;

TEST_F(IdentityEdits, OnlyAChangeMarksTheDocumentAndARefusalChangesNothing) {
    model.Identity.Equipment = W("насос");
    // Modified is cleared so only the calls below can set it.
    model.Modified = false;
    // Storing the value already held is accepted but is no change, so Modified stays false.
    EXPECT_TRUE(SetIdentityValue(doc, 1, W("насос")));
    EXPECT_FALSE(model.Modified);
    // Guillemets do not fit a line as they are, so the call is refused and leaves value and flag
    // as they were.
    EXPECT_FALSE(SetIdentityValue(doc, 1, W("«насос»")));
    EXPECT_FALSE(model.Modified);
    EXPECT_EQ(model.Identity.Equipment, W("насос"));
    // Index 4 stores into Remark, as index 1 stored into Equipment.
    EXPECT_TRUE(SetIdentityValue(doc, 4, W("ремонт")));
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(model.Identity.Remark, W("ремонт"));
    doc.newDocument();
    EXPECT_TRUE(model.Identity.empty());
}

}  // namespace
}  // namespace gb::test
