#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "FileFixture.h"
#include "model/Cp1251.h"
#include "model/FloatFault.h"

namespace gb::test {
namespace {

const fs::path StartFile = fs::path(GB_TEST_DATA) / "start.zmt";

using BlockWrite = FileTest;

TEST_F(BlockWrite, StartStateWritesTheReferenceFileByteForByte) {
    const FileOutcome out = save();
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.message, "");
    const std::string bytes = ReadBytes(path("block.zmt"));
    EXPECT_EQ(bytes.size(), 173u);
    EXPECT_EQ(SplitLines(bytes).size(), 39u);
    EXPECT_EQ(bytes, ReadBytes(StartFile));
    EXPECT_TRUE(events.reports.empty());
    EXPECT_TRUE(strayTemporaries().empty());
    // Listing component 1 set the texts it already showed: nothing marked.
    EXPECT_FALSE(model.Modified);
}

TEST_F(BlockWrite, ReferenceFileReadsBackIntoTheSameDocument) {
    ASSERT_TRUE(save().ok);
    Session other;
    const FileOutcome out = loadFrom(other.doc, StartFile.string());
    EXPECT_TRUE(out.ok) << out.message;
    other.fields.setText(Field::FileName, text(Field::FileName));
    EXPECT_EQ(Capture(other.model, other.fields), Capture(model, fields));
    EXPECT_TRUE(other.events.warnings.empty());
    EXPECT_TRUE(other.events.reports.empty());
}

struct WriteCase {
    const char* name;
    std::function<void(Document&)> setup;
    std::size_t lineCount;
    std::vector<std::pair<int, std::string>> lines;  // 1-based line number, expected bytes
};
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockWriteCases : public BlockWrite, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(BlockWriteCases, WritesTheExpectedLines) {
    const WriteCase& c = GetParam();
    c.setup(doc);
    ASSERT_TRUE(save().ok);
    const auto lines = SplitLines(ReadBytes(path("block.zmt")));
    ASSERT_EQ(lines.size(), c.lineCount);
    EXPECT_EQ(lines.front(), "ZMT");
    EXPECT_EQ(lines.back(), "0");
    for (const auto& [at, expected] : c.lines)
        EXPECT_EQ(lines.at(at - 1), expected) << "line " << at;
}

const std::string LongText(300, '7');

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockWriteCases,
    ::testing::Values(
        // Slots 1 and 3 defined, 2 never filled: number 2 is missing from the file.
        WriteCase{"HoleInNumbering",
                  [](Document& d) {
                      d.model().UzelCount = 3;
                      d.model().UzelDefined[3] = true;
                      d.model().UzelTable[3] = DefaultUzelParams();
                      d.model().UzelTable[3].Heat = 77;
                  },
                  55,
                  {{23, "1"}, {24, "20"}, {39, "3"}, {40, "77"}}},
        WriteCase{"DefinedSlotAboveTheCountIsNotWritten",
                  [](Document& d) { d.model().UzelDefined[5] = true; },
                  39,
                  {{23, "1"}}},
        // General texts go out exactly as shown, numbers or not.
        WriteCase{"CommaInGeneralTextKept",
                  [](Document& d) { d.fields().setText(GeneralField(0), "2,1"); },
                  39,
                  {{2, "2,1"}, {3, "50"}}},
        WriteCase{"EmptyGeneralTextWritten",
                  [](Document& d) { d.fields().setText(GeneralField(20), ""); },
                  39,
                  {{22, ""}}},
        WriteCase{"GeneralTextBeyond253Written",
                  [](Document& d) { d.fields().setText(GeneralField(1), LongText); },
                  39,
                  {{3, LongText}}},
        // Component values go out as the model formats them, ten decimals at most.
        WriteCase{"TinyComponentValueWrittenAsZero",
                  [](Document& d) { d.fields().setText(UzelField(1), "0.00000000004"); },
                  39,
                  {{25, "0"}}},
        WriteCase{"TypedComponentValueReformatted",
                  [](Document& d) {
                      d.next();
                      d.fields().setText(UzelField(0), "20.0");
                      d.fields().setText(UzelField(2), "0.50");
                  },
                  55,
                  {{39, "2"}, {40, "20"}, {42, "0.5"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockWrite, FieldsShowTheCurrentComponentAsWrittenAfterwards) {
    model.FileBound = true;
    doc.next();  // component 2, a copy of 1
    type(UzelField(0), "20.0");
    doc.previous();
    mark(11);  // component 1 differs, so listing component 2 changes the fields
    doc.next();
    model.Modified = false;
    doc.setFileButtonLayout(FileButtonLayout::TwoButtons);
    events.layouts.clear();

    ASSERT_TRUE(save().ok);
    EXPECT_EQ(model.CurUzel, 2);
    EXPECT_EQ(text(UzelField(0)), "20");
    EXPECT_EQ(text(Field::ComponentNumber), "2");
    // Listing component 1 changed the fields: marked, and a bound document shows "Save".
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(events.layouts, std::vector{FileButtonLayout::ThreeButtons});
}

TEST_F(BlockWrite, CyrillicGeneralTextIsWrittenInCodePage866) {
    // The leading 3 keeps the value the Done command takes from the text.
    const std::string text1251 = Utf8ToCp1251("3 Блок №1: Ёж и ёлка");
    type(GeneralField(3), text1251);
    ASSERT_TRUE(save().ok);
    const auto lines = SplitLines(ReadBytes(path("block.zmt")));
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[4], ChangeWinDos(text1251));
    EXPECT_NE(lines[4], text1251);
}

TEST_F(BlockWrite, FaultOfTheDoneCommandWritesNothing) {
    WriteBytes(path("block.zmt"), "old");
    type(GeneralField(0), "0");  // pressure 0 divides by zero
    EXPECT_THROW(save(), FloatFault);
    EXPECT_EQ(ReadBytes(path("block.zmt")), "old");
    EXPECT_TRUE(strayTemporaries().empty());
    EXPECT_THROW(save("new.zmt"), FloatFault);
    EXPECT_FALSE(fs::exists(path("new.zmt")));
}

// Each failure is reported once, with the file and the system's reason, and leaves an
// existing target and the folder as they were.
struct FailCase {
    const char* name;
    std::function<std::string(const fs::path& dir)> prepare;  // gives the name to save to
    int err;
    bool needsNonRoot = false;
};
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockWriteFails : public FileTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(BlockWriteFails, ReportsTheReasonAndLeavesFilesAlone) {
    const FailCase& c = GetParam();
    if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const std::string target = c.prepare(dir);
    std::error_code ec;
    const bool existed = fs::exists(target, ec);
    const std::string before = existed && fs::is_regular_file(target) ? ReadBytes(target) : "";

    const FileOutcome out = saveAs(doc, target);
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find("\"" + target + "\""), std::string::npos) << out.message;
    EXPECT_NE(out.message.find(std::strerror(c.err)), std::string::npos) << out.message;
    EXPECT_EQ(out.message.back(), '.');
    EXPECT_EQ(events.reports, std::vector{out.message});
    EXPECT_EQ(fs::exists(target, ec), existed);
    if (existed && fs::is_regular_file(target)) {
        EXPECT_EQ(ReadBytes(target), before);
    }
    EXPECT_TRUE(strayTemporaries().empty());
    // The fields still show the current component.
    EXPECT_EQ(text(UzelField(0)), "20");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockWriteFails,
    ::testing::Values(
        FailCase{"FolderIsARegularFile",
                 [](const fs::path& d) {
                     WriteBytes(d / "plain", "x");
                     return (d / "plain" / "block.zmt").string();
                 },
                 ENOTDIR},
        FailCase{"FolderMissing",
                 [](const fs::path& d) { return (d / "missing" / "block.zmt").string(); }, ENOENT},
        FailCase{"TargetIsAFolder",
                 [](const fs::path& d) {
                     fs::create_directory(d / "taken.zmt");
                     return (d / "taken.zmt").string();
                 },
                 EISDIR},
        FailCase{"ReadOnlyFolder",
                 [](const fs::path& d) {
                     fs::create_directory(d / "ro");
                     WriteBytes(d / "ro" / "block.zmt", "old");
                     fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                     return (d / "ro" / "block.zmt").string();
                 },
                 EACCES, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockWrite, WithoutFileNameNothingIsWritten) {
    const FileOutcome out = saveAs(doc, "*.zmt");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(events.reports, std::vector{out.message});
    EXPECT_FALSE(fs::exists("*.zmt"));
}

// A write cut short (here by the file size limit) must not reach the target.
TEST_F(BlockWrite, WriteCutShortLeavesTheOldFile) {
    WriteBytes(path("block.zmt"), "old contents");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileOutcome out = save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find(std::strerror(EFBIG)), std::string::npos) << out.message;
    EXPECT_EQ(events.reports.size(), 1u);
    EXPECT_EQ(ReadBytes(path("block.zmt")), "old contents");
    EXPECT_TRUE(strayTemporaries().empty());
}

TEST_F(BlockWrite, ReplacedFileKeepsItsPermissionsNewFileFollowsTheUmask) {
    WriteBytes(path("block.zmt"), "old");
    fs::permissions(path("block.zmt"), fs::perms(0640));
    ASSERT_TRUE(save().ok);
    EXPECT_EQ(fs::status(path("block.zmt")).permissions(), fs::perms(0640));

    const mode_t old = ::umask(027);
    const FileOutcome out = save("new.zmt");
    ::umask(old);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(fs::status(path("new.zmt")).permissions(), fs::perms(0640));
}

TEST_F(BlockWrite, SaveThroughALinkReplacesTheFileItPointsTo) {
    fs::create_directory(dir / "real");
    WriteBytes(dir / "real" / "block.zmt", "old");
    fs::create_symlink(dir / "real" / "block.zmt", dir / "link.zmt");
    ASSERT_TRUE(save("link.zmt").ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link.zmt"));
    EXPECT_EQ(ReadBytes(dir / "real" / "block.zmt"), ReadBytes(StartFile));
}

}  // namespace
}  // namespace gb::test

namespace gb::test {
namespace {

// The document's file name is Windows-1251 text; on disk the name is UTF-8.
TEST_F(FileTest, CyrillicFileNameReachesTheDiskAsUtf8) {
    const std::string name = "блок №2.zmt";
    ASSERT_TRUE(saveAs(doc, Utf8ToCp1251(path(name))).ok);
    EXPECT_EQ(ReadBytes(path(name)).size(), 173u);
    Session other;
    EXPECT_TRUE(loadFrom(other.doc, Utf8ToCp1251(path(name))).ok);
}

}  // namespace
}  // namespace gb::test
