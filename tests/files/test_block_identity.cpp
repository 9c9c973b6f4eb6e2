// The block's identity in its block file: what is written after the end line, what is read
// back, and that nothing of the block or of a later version's lines is lost on the way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileFixture.h"
#include "files/BlockLines.h"
#include "model/IdentityFields.h"
#include "text/Cp1251.h"
#include "text/TextConv.h"

namespace gb::test {
namespace {

const fs::path StartFile = fs::path(GB_TEST_DATA) / "start.zmt";

// A UTF-8 text as a block file holds it: Windows-1251, then code page 866.
std::string Dos(const char* utf8) {
    return ChangeWinDos(Utf8ToCp1251(utf8));
}
std::string Win(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

BlockIdentity Tank() {
    BlockIdentity id;
    id.Position = Win("Е-101");
    id.Equipment = Win("Ёмкость пропана №2");
    id.Installation = Win("установка ГФУ");
    id.Substance = Win("пропан");
    id.Remark = Win("осмотр 2026 г.; \"по проекту\" = 50 м3");
    return id;
}

class BlockIdentityFile : public FileTest {
  protected:
    // The bytes of the reference block followed by tail.
    std::string withTail(const std::string& tail, const std::string& name = "block.zmt") {
        WriteBytes(dir / name, ReadBytes(StartFile) + tail);
        return path(name);
    }
};

struct RoundTrip {
    const char* name;
    BlockIdentity identity;
    std::vector<std::string> tail;  // the lines after "0", as the file holds them
};
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class IdentityRoundTrip : public BlockIdentityFile,
                          public ::testing::WithParamInterface<RoundTrip> {};

// The block's own bytes never change for its identity; the identity's lines are those
// expected; read back they give the same identity, and saved again the same bytes.
TEST_P(IdentityRoundTrip, WritesItsLinesAfterTheBlockAndReadsThemBack) {
    const RoundTrip& c = GetParam();
    model.Identity = c.identity;
    ASSERT_TRUE(save().ok);
    const std::string bytes = ReadBytes(path("block.zmt"));
    const std::string block = ReadBytes(StartFile);
    ASSERT_EQ(bytes.substr(0, block.size()), block);
    EXPECT_EQ(bytes.substr(block.size()), Join(c.tail));

    Session back;
    back.model.Identity.Remark = "left from before";
    ASSERT_TRUE(loadFrom(back.doc, path("block.zmt")).ok);
    EXPECT_EQ(back.model.Identity, c.identity);
    EXPECT_TRUE(back.events.reports.empty());
    EXPECT_EQ(back.model.CalcResults.Category, model.CalcResults.Category);
    ASSERT_TRUE(saveAs(back.doc, path("again.zmt")).ok);
    EXPECT_EQ(ReadBytes(path("again.zmt")), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityRoundTrip,
    ::testing::Values(
        RoundTrip{"None", {}, {}},
        RoundTrip{
            "AllFive",
            Tank(),
            {"[identity]", "position=" + Dos("Е-101"), "equipment=" + Dos("Ёмкость пропана №2"),
             "installation=" + Dos("установка ГФУ"), "substance=" + Dos("пропан"),
             "remark=" + Dos("осмотр 2026 г.; \"по проекту\" = 50 м3")}},
        // Every key is written, so that the file shows what it can hold.
        RoundTrip{
            "PositionOnly",
            [] {
                BlockIdentity id;
                id.Position = "K-7";
                return id;
            }(),
            {"[identity]", "position=K-7", "equipment=", "installation=", "substance=", "remark="}},
        // A later version's lines, with bytes code page 866 has beyond the letters (box
        // drawing), go back as they came, after the five.
        RoundTrip{"UnknownLinesByteForByte",
                  [] {
                      BlockIdentity id;
                      id.Unknown = {"zone=B-1", "\xB0\xB1\xB2 \xDB=\xA0\xE0", "", "no equals sign"};
                      return id;
                  }(),
                  {"[identity]", "position=", "equipment=", "installation=", "substance=",
                   "remark=", "zone=B-1", "\xB0\xB1\xB2 \xDB=\xA0\xE0", "", "no equals sign"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A value that no line holds is written so that the file stays whole: its line ends become
// spaces, a sign code page 866 lacks a near one.
TEST_F(BlockIdentityFile, ValueThatNoLineHoldsIsWrittenFitted) {
    model.Identity.Position = "A\r\nB";
    model.Identity.Remark = Win("«ГФУ» — 2");
    ASSERT_TRUE(save().ok);
    Session back;
    ASSERT_TRUE(loadFrom(back.doc, path("block.zmt")).ok);
    EXPECT_EQ(back.model.Identity.Position, "A B");
    EXPECT_EQ(back.model.Identity.Remark, Win("\"ГФУ\" - 2"));
    EXPECT_TRUE(back.model.Identity.Unknown.empty());
}

// A file of the older layout reads as it always did and clears an identity read before; saved,
// it is written byte for byte as it was.
TEST_F(BlockIdentityFile, FileWithoutIdentityClearsItAndIsWrittenUnchanged) {
    model.Identity = Tank();
    ASSERT_TRUE(loadFrom(doc, StartFile.string()).ok);
    EXPECT_TRUE(model.Identity.empty());
    EXPECT_TRUE(events.reports.empty());
    ASSERT_TRUE(save().ok);
    EXPECT_EQ(ReadBytes(path("block.zmt")), ReadBytes(StartFile));
}

struct TailCase {
    const char* name;
    std::string tail;  // the bytes after the reference block
    BlockIdentity identity;
    const char* says;  // UTF-8 part of the one report, nullptr for none
};
void PrintTo(const TailCase& c, std::ostream* os) {
    *os << c.name;
}

class IdentityTails : public BlockIdentityFile, public ::testing::WithParamInterface<TailCase> {};

// Whatever follows the end line, the block reads whole; anything that is no identity is said
// once, naming the file, and kept so that a save writes it back.
TEST_P(IdentityTails, BlockReadsWholeAndTheTailIsKeptOrSaid) {
    const TailCase& c = GetParam();
    const std::string file = withTail(c.tail);
    const FileOutcome out = loadFrom(doc, file);
    ASSERT_TRUE(out.ok) << Cp1251ToUtf8(out.message);
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(model.CalcResults.Category, 3);
    EXPECT_EQ(model.UzelCount, 1);
    EXPECT_EQ(model.Identity, c.identity);
    if (c.says) {
        ASSERT_EQ(events.reports.size(), 1u);
        EXPECT_NE(events.reports[0].find(Utf8ToCp1251(c.says)), std::string::npos)
            << Cp1251ToUtf8(events.reports[0]);
        EXPECT_NE(events.reports[0].find(QuotedName(file)), std::string::npos);
    } else {
        EXPECT_TRUE(events.reports.empty()) << Cp1251ToUtf8(events.reports[0]);
    }
    // Saved, the block is the same and what was kept reads back the same.
    ASSERT_TRUE(save("saved.zmt").ok);
    const std::string block = ReadBytes(StartFile);
    EXPECT_EQ(ReadBytes(path("saved.zmt")).substr(0, block.size()), block);
    Session back;
    ASSERT_TRUE(loadFrom(back.doc, path("saved.zmt")).ok);
    EXPECT_EQ(back.model.Identity, c.identity);
    EXPECT_TRUE(back.events.reports.empty());
}

BlockIdentity Made(std::string position, std::string remark, std::vector<std::string> unknown) {
    BlockIdentity id;
    id.Position = std::move(position);
    id.Remark = std::move(remark);
    id.Unknown = std::move(unknown);
    return id;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityTails,
    ::testing::Values(
        TailCase{"BlankLinesOnly", "\r\n\n\r\n", {}, nullptr},
        // Keys in any order, line ends of any editor; a repeated key and a later version's key
        // are kept as lines of their own.
        TailCase{"KeysInAnotherOrder",
                 "\n[identity]\nremark=" + Dos("ремонт") + "\rzone=2\r\nposition=" + Dos("Е-1") +
                     "\nposition=" + Dos("Е-2") + "\n",
                 Made(Win("Е-1"), Win("ремонт"), {"zone=2", "position=" + Dos("Е-2")}), nullptr},
        // A value code page 866 would not give back as it was (a box-drawing byte) stays a line.
        TailCase{"ValueNotBroughtBack", "[identity]\r\nposition=\xB3-1\r\n",
                 Made("", "", {"position=\xB3-1"}), nullptr},
        TailCase{"NoMarker", Dos("заметки инженера") + "\r\n" + "position=X\r\n",
                 Made("", "", {Dos("заметки инженера"), "position=X"}),
                 "начиная со строки 40, не являются сведениями о блоке"},
        TailCase{"LineTooLong",
                 "[identity]\r\nposition=P\r\nremark=" + std::string(MaxLineLength, 'x') +
                     "\r\nsubstance=S\r\n",
                 Made("P", "", {}), "строка 42 сведений о блоке: длиннее 32767 знаков"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file cut inside its components has no end line and so no identity.
TEST_F(BlockIdentityFile, FileCutBeforeItsEndLineHasNoIdentity) {
    model.Identity = Tank();
    const std::string file = (fs::path(GB_TEST_DATA) / "bad" / "cut_in_group.zmt").string();
    const FileOutcome out = loadFrom(doc, file);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(model.Identity.empty());
}

}  // namespace
}  // namespace gb::test
