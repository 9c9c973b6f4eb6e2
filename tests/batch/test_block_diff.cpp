// The comparison of two versions of a block: which texts count as a change, the change in per
// cent, components in one version only, the identity beside the inputs, a block file's texts
// as written (a repeated group, a group cut short), and the window's document as typed.

#include <gtest/gtest.h>

#include <fstream>

#include "../TempFolder.h"
#include "document/MemoryDocument.h"
#include "files/BlockFile.h"
#include "files/BlockTexts.h"
#include "model/ParamTable.h"
#include "plant/BlockDiff.h"

namespace gb {
namespace {

const std::string kData = GB_TEST_DATA;

BlockVersion Version(const std::string& pressure, std::vector<int> components = {1}) {
    BlockVersion v;
    v.read = true;
    v.texts.general.fill("1");
    v.texts.general[0] = pressure;
    for (const int n : components) v.texts.components[n].fill("2");
    return v;
}

struct TextCase {
    const char *a, *b;
    bool differ;
    const char* percent;  // "" for none
};

TEST(BlockDiff, WhichTextsDifferAndByHowMuch) {
    const TextCase cases[] = {
        {"2.1", "2.1", false, ""},  {"2.1", "2.10", false, ""},  // the same value written otherwise
        {"2.1", "2,1", true, ""},  // read as 2: said, but no per cent of a malformed text
        {"2", "2,", true, ""},     // the same value, but only one reads to its end
        {"x", "x", false, ""},     // the same malformed text
        {"x", "y", true, ""},      // both read as 0, yet typed otherwise
        {"2", "2.5", true, "+25%"}, {"4", "1", true, "-75%"},
        {"-2", "-1", true, "+50%"},  // from a negative value: the sign of the difference
        {"0", "1", true, ""},        // no per cent of 0
        {"1", "1e400", true, ""},    // beyond any double
        {"3", "3e0", false, ""},
    };
    for (const TextCase& t : cases) {
        SCOPED_TRACE(std::string(t.a) + " → " + t.b);
        const BlockVersion a = Version(t.a), b = Version(t.b);
        const BlockComparison c = CompareBlocks(a, b);
        ASSERT_EQ(c.inputs.size(), t.differ ? 1u : 0u);
        EXPECT_EQ(c.sameInputs(), !t.differ);
        if (!t.differ) continue;
        const InputChange& ch = c.inputs[0];
        EXPECT_TRUE(ch.input.general());
        EXPECT_EQ(ch.input.index, 0);
        EXPECT_EQ(ch.a, t.a);
        EXPECT_EQ(ch.b, t.b);
        EXPECT_EQ(ch.percentText, t.percent);
        EXPECT_EQ(ch.percent.has_value(), *t.percent != 0);
    }
}

TEST(BlockDiff, AComponentInOneVersionOnlyIsEveryValueOnItsSide) {
    BlockVersion a = Version("2", {1, 3}), b = Version("2", {1, 2});
    b.texts.components[1][4] = "7";
    const BlockComparison c = CompareBlocks(a, b);
    ASSERT_EQ(c.inputs.size(), 1u + 2 * UzelParamCount);
    EXPECT_EQ(c.inputs[0].input.slot, 1);
    EXPECT_EQ(c.inputs[0].input.index, 4);
    EXPECT_EQ(c.inputs[0].percentText, "+250%");
    // In component order: 2 only in B, then 3 only in A, each value in the registry's order.
    for (int i = 0; i < UzelParamCount; ++i) {
        const InputChange& two = c.inputs[1 + i];
        const InputChange& three = c.inputs[1 + UzelParamCount + i];
        EXPECT_EQ(two.input.slot, 2);
        EXPECT_EQ(two.input.index, i);
        EXPECT_FALSE(two.a);
        EXPECT_EQ(two.b, "2");
        EXPECT_EQ(three.input.slot, 3);
        EXPECT_EQ(three.a, "2");
        EXPECT_FALSE(three.b);
        EXPECT_FALSE(three.percent);
    }
    const std::string text = ComparisonText(c, "a.zmt", "b.zmt");
    EXPECT_NE(text.find("Различаются исходные данные: 31\n"), std::string::npos) << text;
}

TEST(BlockDiff, TheIdentityIsComparedBesideTheInputs) {
    BlockVersion a = Version("2"), b = Version("2");
    a.identity.Position = "\xC5-101";  // Е-101
    b.identity.Position = "\xC5-102";
    a.identity.Unknown = {"Later=1"};
    b.identity.Remark = "x";
    const BlockComparison c = CompareBlocks(a, b);
    EXPECT_TRUE(c.sameInputs());
    ASSERT_EQ(c.identity.size(), 3u);
    EXPECT_EQ(c.identity[0].line, 0);
    EXPECT_EQ(c.identity[1].line, 4);
    EXPECT_EQ(c.identity[2].line, 5);
    EXPECT_EQ(c.identity[2].a, "Later=1");
    const auto cells = IdentityCells(c);
    EXPECT_EQ(cells[0], (CompareCells{"Позиция", "Е-101", "Е-102"}));
    EXPECT_EQ(cells[2][0], "Прочие строки реквизитов");
}

TEST(BlockDiff, TheCategoryChangesAlsoToNoResult) {
    BlockVersion a = Version("2"), b = Version("2");
    a.computed = b.computed = true;
    a.results.Category = b.results.Category = 2;
    EXPECT_FALSE(CompareBlocks(a, b).categoryChanged());
    b.results.Category = 1;
    EXPECT_TRUE(CompareBlocks(a, b).categoryChanged());
    EXPECT_EQ(CategoryVerdict(CompareBlocks(a, b)), "Категория изменилась: 2 → 1.");
    b.computed = false;
    EXPECT_EQ(CategoryVerdict(CompareBlocks(a, b)), "Категория изменилась: 2 → нет результата.");
}

void Write(const std::string& path, const std::string& lines) {
    std::ofstream(path, std::ios::binary) << lines;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

TEST(BlockDiff, AFilesTextsAreAsTheReaderTakesThem) {
    test::TempFolder dir;
    std::vector<std::string> general(GeneralParamCount, "1");
    general[3] = "3,5";
    const std::vector<std::string> group(UzelParamCount, "4");
    std::vector<std::string> all{"ZMT"};
    all.insert(all.end(), general.begin(), general.end());
    // Group 2 twice (the last is kept), then group 5 cut short (left out).
    for (const char* n : {"2", "2.9"}) {
        all.push_back(n);
        all.insert(all.end(), group.begin(), group.end());
    }
    all.back() = "9";
    all.push_back("5");
    all.push_back("6");
    Write(dir.file("b.zmt"), Lines(all));
    const BlockTexts t = ReadBlockTexts(dir.file("b.zmt"));
    EXPECT_EQ(t.general[3], "3,5");
    ASSERT_EQ(t.components.size(), 1u);
    EXPECT_EQ(t.components.at(2)[UzelParamCount - 1], "9");

    Write(dir.file("not.zmt"), "ZMTX\r\n1\r\n");
    const BlockTexts none = ReadBlockTexts(dir.file("not.zmt"));
    EXPECT_TRUE(none.components.empty());
    EXPECT_EQ(none.general[0], "");
}

TEST(BlockDiff, AFileThatCannotBeReadIsSaidNamingIt) {
    const BlockVersion v = ReadBlockVersion(kData + "/diff/no_such_file.zmt");
    EXPECT_FALSE(v.read);
    ASSERT_EQ(v.file.reports.size(), 1u);
    EXPECT_NE(v.file.reports[0].find("no_such_file.zmt"), std::string::npos);
}

// The document as typed, not yet calculated, against the file it was read from: the typed
// texts are the change, the results are those of the typed values, and the document itself is
// left as it was.
TEST(BlockDiff, TheDocumentAsTypedAgainstItsFile) {
    const std::string file = kData + "/diff/base.zmt";
    MemoryDocument<> d;
    ASSERT_TRUE(LoadFileZMT(d.doc, file).ok);
    d.fields.setText(GeneralField(1), "5000");    // the volume: category 3 → 2
    d.fields.setText(ComponentField(1), "1500");  // component 1's density, typed only
    const Model before = d.model;
    const std::string infoBefore = d.fields.text(Field::Info);

    const BlockVersion mine = DocumentVersion(d.doc);
    const BlockVersion saved = ReadBlockVersion(file);
    const BlockComparison c = CompareBlocks(saved, mine);
    ASSERT_EQ(c.inputs.size(), 2u);
    EXPECT_EQ(c.inputs[0].b, "5000");
    EXPECT_EQ(c.inputs[1].input.slot, 1);
    EXPECT_EQ(c.inputs[1].input.index, 1);
    EXPECT_EQ(c.inputs[1].b, "1500");
    EXPECT_EQ(c.inputs[1].percentText, "+25%");
    ASSERT_TRUE(mine.computed);
    EXPECT_EQ(saved.results.Category, 3);
    EXPECT_EQ(mine.results.Category, 2);
    EXPECT_TRUE(c.categoryChanged());

    EXPECT_EQ(d.model.BlockParams.GasVolume, before.BlockParams.GasVolume);
    EXPECT_EQ(d.model.UzelTable[1].Density, before.UzelTable[1].Density);
    EXPECT_EQ(d.model.CalcResults.Category, 3);
    EXPECT_EQ(d.fields.text(Field::Info), infoBefore);
    EXPECT_EQ(d.fields.text(GeneralField(1)), "5000");

    // The same document saved reads back as what was compared.
    test::TempFolder dir;
    ASSERT_TRUE(SaveFileZMT(d.doc, dir.file("mine.zmt")).ok);
    const BlockVersion written = ReadBlockVersion(dir.file("mine.zmt"));
    EXPECT_TRUE(CompareBlocks(written, mine).sameInputs());
    EXPECT_EQ(written.results.RelPotential, mine.results.RelPotential);
}

}  // namespace
}  // namespace gb
