#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "FileFixture.h"
#include "document/InfoTexts.h"
#include "messages/Messages.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"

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
                  [](Document& d) { d.fields().setText(ComponentField(1), "0.00000000004"); },
                  39,
                  {{25, "0"}}},
        WriteCase{"TypedComponentValueReformatted",
                  [](Document& d) {
                      d.next();
                      d.fields().setText(ComponentField(0), "20.0");
                      d.fields().setText(ComponentField(2), "0.50");
                  },
                  55,
                  {{39, "2"}, {40, "20"}, {42, "0.5"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockWrite, FieldsShowTheCurrentComponentAsWrittenAfterwards) {
    model.FileBound = true;
    doc.next();  // component 2, a copy of 1
    type(ComponentField(0), "20.0");
    doc.previous();
    mark(11);  // component 1 differs, so listing component 2 changes the fields
    doc.next();
    model.Modified = false;
    doc.setFileButtonLayout(FileButtonLayout::TwoButtons);
    events.layouts.clear();

    ASSERT_TRUE(save().ok);
    EXPECT_EQ(model.CurUzel, 2);
    EXPECT_EQ(text(ComponentField(0)), "20");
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

// A fault of the Done command must not cost the user's texts: the file is written as the
// fields stand, the fault comes back once for the caller to show, and the file reads back to
// the same texts.
struct FaultCase {
    const char* name;
    std::function<void(TestDocument&)> edit;
    const char* fault;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultedSave : public FileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultedSave, WritesTheTextsAsTheyStand) {
    const FaultCase& c = GetParam();
    WriteBytes(path("block.zmt"), "old");
    doc.next();  // two components, the second one current, as typed
    type(ComponentField(0), "33");
    type(ComponentField(2), "0.50");
    c.edit(*this);
    type(Field::FileName, path("block.zmt"));
    DocState typed = Capture(model, fields);

    const FileOutcome out = save();
    ASSERT_TRUE(out.ok) << out.message;
    ASSERT_TRUE(out.fault);
    EXPECT_STREQ(out.fault->what(), c.fault);
    EXPECT_TRUE(events.reports.empty()) << "the caller shows the fault, once";
    EXPECT_TRUE(strayTemporaries().empty());
    // The fields still show what was typed; the result gives way to the no-result text.
    typed.texts[FieldIndex(Field::Info)] = NoResultText();
    for (int i = 0; i < FieldCount; ++i)
        EXPECT_EQ(fields.text(static_cast<Field>(i)), typed.texts[i]) << "field " << i;

    // The current component goes out as typed, not reformatted through its slot.
    const auto lines = SplitLines(ReadBytes(path("block.zmt")));
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(lines[38], "2");
    EXPECT_EQ(lines[41], "0.50");

    // Read back, with the component that was current shown again (its values as the model
    // formats them).
    std::vector<std::string> expected = typed.texts;
    expected[FieldIndex(ComponentField(2))] = "0.5";
    Session back;
    EXPECT_THROW(loadFrom(back.doc, path("block.zmt")), FloatFault);
    EXPECT_EQ(back.model.UzelCount, 2);
    back.type(Field::ComponentNumber, "2");
    for (int i = 0; i < GeneralParamCount + UzelParamCount; ++i)
        EXPECT_EQ(back.fields.text(static_cast<Field>(i)), expected[i]) << "field " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultedSave,
    ::testing::Values(FaultCase{"PressureZeroDividesByZero",
                                [](TestDocument& d) { d.type(GeneralField(0), "0"); },
                                "Floating point division by zero."},
                      FaultCase{"GeneralTextBeyondAnyDouble",
                                [](TestDocument& d) { d.type(GeneralField(2), "1e400"); },
                                "Floating point overflow."}),
    [](const auto& info) { return std::string(info.param.name); });

// Each failure is reported once, with the file and the system's reason, and leaves an
// existing target and the folder as they were.
struct FailCase {
    const char* name;
    std::function<std::string(const fs::path& dir)> prepare;  // gives the name to save to
    std::string reason;                                       // Windows-1251, in the message
    bool needsNonRoot = false;
};
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockWriteFails : public FileTest, public ::testing::WithParamInterface<FailCase> {};

// What the file at a path is, without following a link: kind and bytes of a regular file.
std::string Standing(const std::string& p) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return "none";
    if (S_ISREG(st.st_mode)) return "file " + ReadBytes(p);
    if (S_ISLNK(st.st_mode)) return "link " + fs::read_symlink(p).string();
    return "kind " + std::to_string(st.st_mode & S_IFMT);
}

TEST_P(BlockWriteFails, ReportsTheReasonAndLeavesFilesAlone) {
    const FailCase& c = GetParam();
    if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const std::string target = c.prepare(dir);
    std::error_code ec;
    std::vector<std::string> before;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
        before.push_back(e.path().string() + ": " + Standing(e.path().string()));

    const FileOutcome out = saveAs(doc, target);
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find(QuotedName(target).bytes()), std::string::npos) << out.message;
    EXPECT_NE(out.message.find(c.reason), std::string::npos) << Cp1251ToUtf8(out.message);
    EXPECT_EQ(out.message.back(), '.');
    EXPECT_EQ(events.reports, std::vector{out.message});
    // Nothing in the folder changed: no file replaced, created or left behind.
    std::vector<std::string> after;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
        after.push_back(e.path().string() + ": " + Standing(e.path().string()));
    EXPECT_EQ(after, before);
    // The fields still show the current component.
    EXPECT_EQ(text(ComponentField(0)), "20");
}

const std::string NotRegular = Utf8ToCp1251("это не обычный файл");

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockWriteFails,
    ::testing::Values(
        FailCase{"FolderIsARegularFile",
                 [](const fs::path& d) {
                     WriteBytes(d / "plain", "x");
                     return (d / "plain" / "block.zmt").string();
                 },
                 SystemErrorText(ENOTDIR).bytes()},
        FailCase{"FolderMissing",
                 [](const fs::path& d) { return (d / "missing" / "block.zmt").string(); },
                 SystemErrorText(ENOENT).bytes()},
        FailCase{"TargetIsAFolder",
                 [](const fs::path& d) {
                     fs::create_directory(d / "taken.zmt");
                     return (d / "taken.zmt").string();
                 },
                 SystemErrorText(EISDIR).bytes()},
        // A FIFO or a socket is never renamed over, nor opened (a FIFO would wait for a reader).
        FailCase{"TargetIsAFifo",
                 [](const fs::path& d) {
                     ::mkfifo((d / "pipe.zmt").c_str(), 0600);
                     return (d / "pipe.zmt").string();
                 },
                 NotRegular},
        FailCase{"LinkToAFifo",
                 [](const fs::path& d) {
                     ::mkfifo((d / "pipe").c_str(), 0600);
                     fs::create_symlink("pipe", d / "link.zmt");
                     return (d / "link.zmt").string();
                 },
                 NotRegular},
        FailCase{"TargetIsASocket",
                 [](const fs::path& d) {
                     const std::string p = (d / "sock.zmt").string();
                     const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                     sockaddr_un a{};
                     a.sun_family = AF_UNIX;
                     p.copy(a.sun_path, sizeof a.sun_path - 1);
                     ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
                     ::close(fd);
                     return p;
                 },
                 NotRegular},
        FailCase{"LinkInACircle",
                 [](const fs::path& d) {
                     fs::create_symlink("b.zmt", d / "a.zmt");
                     fs::create_symlink("a.zmt", d / "b.zmt");
                     return (d / "a.zmt").string();
                 },
                 SystemErrorText(ELOOP).bytes()},
        FailCase{"NewFileInAReadOnlyFolder",
                 [](const fs::path& d) {
                     fs::create_directory(d / "ro");
                     fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                     return (d / "ro" / "block.zmt").string();
                 },
                 SystemErrorText(EACCES).bytes(), true},
        FailCase{"ReadOnlyFileInAReadOnlyFolder",
                 [](const fs::path& d) {
                     fs::create_directory(d / "ro");
                     WriteBytes(d / "ro" / "block.zmt", "old");
                     fs::permissions(d / "ro" / "block.zmt", fs::perms::owner_read);
                     fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                     return (d / "ro" / "block.zmt").string();
                 },
                 SystemErrorText(EACCES).bytes(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Saves that must work where a plain write works: each writes the reference file where the
// name leads, keeps what should stay (the link, the file's permissions and identity).
struct WhereCase {
    const char* name;
    // Prepares the folder; gives the name to save to and the file that must receive the bytes.
    std::function<std::pair<std::string, std::string>(const fs::path& dir)> prepare;
    bool needsNonRoot = false;
};
void PrintTo(const WhereCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveLands : public FileTest, public ::testing::WithParamInterface<WhereCase> {};

TEST_P(SaveLands, WhereTheNameLeads) {
    const WhereCase& c = GetParam();
    if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const auto [name, file] = c.prepare(dir);
    const bool isLink = fs::is_symlink(name);
    const std::string linkTo = isLink ? fs::read_symlink(name).string() : "";
    struct stat old {};
    const bool existed = ::stat(file.c_str(), &old) == 0;

    const FileOutcome out = saveAs(doc, name);
    ASSERT_TRUE(out.ok) << Cp1251ToUtf8(out.message);
    EXPECT_TRUE(events.reports.empty());
    EXPECT_EQ(ReadBytes(file), ReadBytes(StartFile));
    if (isLink) {
        EXPECT_TRUE(fs::is_symlink(name)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(name).string(), linkTo);
    }
    if (existed) {
        struct stat now {};
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        EXPECT_EQ(now.st_mode, old.st_mode);
    }
    EXPECT_TRUE(strayTemporaries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveLands,
    ::testing::Values(
        // Names up to the longest a folder takes: the temporary name does not grow with them.
        WhereCase{"NameOf255Bytes",
                  [](const fs::path& d) {
                      const std::string p = (d / (std::string(251, 'n') + ".zmt")).string();
                      return std::pair{p, p};
                  }},
        WhereCase{"CyrillicNameOf254Bytes",
                  [](const fs::path& d) {
                      // 125 letters of two bytes each in UTF-8, and ".zmt".
                      std::string n;
                      for (int i = 0; i < 125; ++i) n += "ж";
                      const std::string p = (d / (n + ".zmt")).string();
                      return std::pair{p, p};
                  }},
        WhereCase{
            "LinkToAFileInAnotherFolder",
            [](const fs::path& d) {
                fs::create_directory(d / "real");
                WriteBytes(d / "real" / "block.zmt", "old");
                fs::create_symlink(d / "real" / "block.zmt", d / "link.zmt");
                return std::pair{(d / "link.zmt").string(), (d / "real" / "block.zmt").string()};
            }},
        // A link whose file does not exist yet: the file is made where it points.
        WhereCase{
            "DanglingRelativeLink",
            [](const fs::path& d) {
                fs::create_directory(d / "real");
                fs::create_symlink("real/new.zmt", d / "link.zmt");
                return std::pair{(d / "link.zmt").string(), (d / "real" / "new.zmt").string()};
            }},
        WhereCase{
            "ChainOfLinks",
            [](const fs::path& d) {
                fs::create_directory(d / "a");
                fs::create_directory(d / "b");
                WriteBytes(d / "b" / "block.zmt", "old");
                fs::create_symlink("../b/block.zmt", d / "a" / "second.zmt");
                fs::create_symlink("a/second.zmt", d / "first.zmt");
                return std::pair{(d / "first.zmt").string(), (d / "b" / "block.zmt").string()};
            }},
        // The folder takes no temporary file, the file itself may be written: written in place.
        WhereCase{"WritableFileInAReadOnlyFolder",
                  [](const fs::path& d) {
                      fs::create_directory(d / "ro");
                      WriteBytes(d / "ro" / "block.zmt", std::string(1000, 'o'));
                      fs::permissions(d / "ro" / "block.zmt", fs::perms(0640));
                      fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                      const std::string p = (d / "ro" / "block.zmt").string();
                      return std::pair{p, p};
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockWrite, WithoutFileNameNothingIsWritten) {
    const FileOutcome out = saveAs(doc, "");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(events.reports, std::vector{out.message});
    EXPECT_TRUE(fs::is_empty(dir));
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
    EXPECT_NE(out.message.find(SystemErrorText(EFBIG).bytes()), std::string::npos) << out.message;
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

}  // namespace
}  // namespace gb::test

namespace gb::test {
namespace {

// The path is the file system's bytes, written and read as given: Cyrillic and characters
// outside Windows-1251 alike; only messages show them converted.
TEST_F(FileTest, CyrillicFileNameReachesTheDiskAsUtf8) {
    for (const std::string name : {"блок №2.zmt", "Kühler 日本.zmt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(saveAs(doc, path(name)).ok);
        EXPECT_EQ(ReadBytes(path(name)).size(), 173u);
        Session other;
        EXPECT_TRUE(loadFrom(other.doc, path(name)).ok);
    }
    const FileOutcome missing = loadFrom(doc, path("Kühler.zmt"));
    EXPECT_NE(missing.message.find(Utf8ToCp1251("K?hler.zmt")), std::string::npos);
}

}  // namespace
}  // namespace gb::test
