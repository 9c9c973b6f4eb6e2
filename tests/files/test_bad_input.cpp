// The files a user really meets that are not good block files, from tests/data/bad/ and a few
// made here (a 1 MB line, a missing folder, a read-only target). Each read gives one clear
// message or a correct document, never touches the file it reads, and leaves the document
// unchanged where the file is refused. Other refused reads and failed saves (a folder as the
// file, a pipe, no permission, a missing or read-only folder to save in) are cases of
// RefusedFile and BlockWriteFails.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "FileFixture.h"
#include "files/BlockLines.h"
#include "messages/Messages.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"

namespace gb::test {
namespace {

const fs::path Bad = fs::path(GB_TEST_DATA) / "bad";

enum class End {
    Refused,  // not ok, the document untouched
    Kept,     // not ok, what was read before the problem kept
    Fault,    // FloatFault; the document holds what was read
    Read,     // ok
};

struct BadCase {
    const char* name;
    // The file to read: one of the corpus, or made in the test folder.
    std::function<std::string(const fs::path& dir)> file;
    End end;
    // UTF-8 part of the message, of the fault text, or of the note of a read that is ok
    const char* says = nullptr;
    int cur = 1, count = 1;
    std::function<void(const Model&)> more = nullptr;
    // UTF-8 part of a second note of a read that is ok
    const char* alsoSays = nullptr;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

std::function<std::string(const fs::path&)> Corpus(const char* name) {
    return [name](const fs::path&) { return (Bad / name).string(); };
}

// The reference block with its fourth general text (Adiabatic, line 5) replaced.
std::function<std::string(const fs::path&)> WithAdiabatic(std::string text) {
    return [text](const fs::path& dir) {
        auto lines = SplitLines(ReadBytes(fs::path(GB_TEST_DATA) / "start.zmt"));
        lines[4] = text;
        WriteBytes(dir / "long.zmt", Join(lines));
        return (dir / "long.zmt").string();
    };
}
// "3" after leading zeros, the whole of the given length.
std::string PaddedThree(std::size_t length) {
    return std::string(length - 1, '0') + "3";
}

const char* const NotBlock = "не является файлом блока: его первая строка не «ZMT»";
const char* const Overflow = "Floating point overflow.";

class BadInput : public FileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, ClearOutcomeAndNothingLost) {
    const BadCase& c = GetParam();
    const std::string file = c.file(dir);
    std::error_code ec;
    const bool regular = fs::is_regular_file(file, ec);
    const std::string bytes = regular ? ReadBytes(file) : "";

    editedDocumentBoundTo(file);
    const DocState before = Capture(model, fields);

    std::optional<FileOutcome> out;
    std::string fault;
    try {
        out = LoadFileZMT(doc, file);
    } catch (const FloatFault& f) {
        fault = f.what();
    }

    if (regular) {
        EXPECT_EQ(ReadBytes(file), bytes) << "the read changed its file";
    }
    switch (c.end) {
        case End::Refused:
        case End::Kept:
            ASSERT_TRUE(out);
            EXPECT_FALSE(out->ok);
            EXPECT_EQ(events.reports, std::vector{out->message});
            EXPECT_NE(out->message.find(Utf8ToCp1251(c.says)), std::string::npos)
                << Cp1251ToUtf8(out->message);
            EXPECT_NE(out->message.find(QuotedName(file)), std::string::npos);
            EXPECT_EQ(out->message.back(), '.');
            // Only a read that kept something says so: the window then unbinds the document.
            EXPECT_EQ(out->partial, c.end == End::Kept);
            break;
        case End::Fault:
            EXPECT_FALSE(out) << "no fault";
            EXPECT_EQ(fault, c.says);
            EXPECT_TRUE(events.reports.empty());
            break;
        case End::Read:
            ASSERT_TRUE(out) << fault;
            EXPECT_TRUE(out->ok) << Cp1251ToUtf8(out->message);
            // A read that rests on an assumption says it, once.
            if (c.says) {
                ASSERT_EQ(events.reports.size(), c.alsoSays ? 2u : 1u);
                EXPECT_NE(events.reports[0].find(Utf8ToCp1251(c.says)), std::string::npos)
                    << Cp1251ToUtf8(events.reports[0]);
                EXPECT_NE(events.reports[0].find(QuotedName(file)), std::string::npos);
                if (c.alsoSays) {
                    EXPECT_NE(events.reports[1].find(Utf8ToCp1251(c.alsoSays)), std::string::npos)
                        << Cp1251ToUtf8(events.reports[1]);
                }
            } else {
                EXPECT_TRUE(events.reports.empty());
            }
            break;
    }
    if (c.end == End::Refused) {
        EXPECT_EQ(Capture(model, fields), before);
        return;
    }
    EXPECT_EQ(model.CurUzel, c.cur);
    EXPECT_EQ(model.UzelCount, c.count);
    EXPECT_TRUE(model.UzelDefined[model.CurUzel]);
    EXPECT_EQ(text(Field::ComponentNumber), IntToStr(c.cur));
    EXPECT_EQ(text(Field::ComponentCount), IntToStr(c.count));
    if (c.more) c.more(model);
    if (c.end == End::Fault) return;

    // What was read can be kept: it saves whole and reads back the same.
    ASSERT_TRUE(saveAs(doc, path("kept.zmt")).ok);
    Session back;
    ASSERT_TRUE(loadFrom(back.doc, path("kept.zmt")).ok);
    EXPECT_EQ(back.model.UzelCount, model.UzelCount);
    for (int n = 1; n <= model.UzelCount; ++n) {
        ASSERT_EQ(back.model.UzelDefined[n], model.UzelDefined[n]) << n;
        if (model.UzelDefined[n]) {
            EXPECT_EQ(back.model.UzelTable[n].Heat, model.UzelTable[n].Heat) << n;
        }
    }
    EXPECT_EQ(back.model.CalcResults.EnergyPotential, model.CalcResults.EnergyPotential);
    EXPECT_EQ(back.model.Identity, model.Identity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{
            .name = "Empty",
            .file = Corpus("empty.zmt"),
            .end = End::Refused,
            .says = NotBlock,
        },
        BadCase{
            .name = "BinaryGarbage",
            .file = Corpus("garbage.zmt"),
            .end = End::Refused,
            .says = NotBlock,
        },
        BadCase{
            .name = "TextFile",
            .file = Corpus("not_zmt.txt"),
            .end = End::Refused,
            .says = NotBlock,
        },
        BadCase{
            .name = "MissingFolder",
            .file = [](const fs::path& d) { return (d / "gone" / "block.zmt").string(); },
            .end = End::Refused,
            .says = ReasonUtf8(ENOENT),
        },
        // The first component is cut in its eighth value: it is dropped and
        // the document keeps the general texts with the default component.
        BadCase{
            .name = "CutInsideAGroup",
            .file = Corpus("cut_in_group.zmt"),
            .end = End::Kept,
            .says = "кончается на строке 31, внутри компонента 1",
            .more =
                [](const Model& m) {
                    EXPECT_EQ(m.UzelTable[1].Density, 1200);
                    EXPECT_EQ(m.BlockParams.Pressure, 2.1);
                },
        },
        BadCase{
            .name = "LfLineEnds",
            .file = Corpus("lf_only.zmt"),
            .end = End::Read,
            .more = [](const Model& m) { EXPECT_EQ(m.CalcResults.Category, 3); },
        },
        // A line is read up to the longest text a field holds; one beyond it
        // ends the read.
        BadCase{
            .name = "LongestLine",
            .file = WithAdiabatic(PaddedThree(MaxLineLength)),
            .end = End::Read,
            .more = [](const Model& m) { EXPECT_EQ(m.BlockParams.Adiabatic, 3); },
        },
        BadCase{
            .name = "LineTooLong",
            .file = WithAdiabatic(PaddedThree(MaxLineLength + 1)),
            .end = End::Kept,
            .says = "строка 5: длиннее 32767 знаков",
        },
        BadCase{
            .name = "HugeLine",
            .file = WithAdiabatic(std::string(1 << 20, 'x')),
            .end = End::Kept,
            .says = "строка 5: длиннее 32767 знаков",
            .more = [](const Model& m) { EXPECT_EQ(m.BlockParams.GasHeat, 20); },
        },
        BadCase{
            .name = "General1e400",
            .file = Corpus("general_1e400.zmt"),
            .end = End::Fault,
            .says = Overflow,
        },
        BadCase{
            .name = "GeneralMinus1e400",
            .file = Corpus("general_minus_1e400.zmt"),
            .end = End::Fault,
            .says = Overflow,
        },
        BadCase{
            .name = "General1eMinus400",
            .file = Corpus("general_1e-400.zmt"),
            .end = End::Read,
            .more = [](const Model& m) { EXPECT_EQ(m.BlockParams.GasVolume, 0); },
        },
        // A component value beyond any double faults its commit; that
        // component is dropped.
        BadCase{
            .name = "Component1e400",
            .file = Corpus("component_1e400.zmt"),
            .end = End::Fault,
            .says = Overflow,
            .more = [](const Model& m) { EXPECT_EQ(m.UzelTable[1].Density, 1200); },
        },
        BadCase{
            .name = "ComponentMinus1e400",
            .file = Corpus("component_minus_1e400.zmt"),
            .end = End::Fault,
            .says = Overflow,
        },
        BadCase{
            .name = "Component1eMinus400",
            .file = Corpus("component_1e-400.zmt"),
            .end = End::Read,
            .more = [](const Model& m) { EXPECT_EQ(m.UzelTable[1].Density, 0); },
        },
        // 0 is the terminator: the group after it is not read, but kept as
        // lines after it.
        BadCase{
            .name = "GroupZero",
            .file = Corpus("group_0.zmt"),
            .end = End::Read,
            .says = "нет ни одного компонента",
            .more = [](const Model& m) { EXPECT_EQ(m.Identity.Unknown.size(), 16u); },
            .alsoSays = "начиная со строки 24, не являются сведениями о блоке",
        },
        // Lines after the end line that are no identity: the block is read,
        // the lines are kept.
        BadCase{
            .name = "IdentityWithoutMarker",
            .file = Corpus("identity_without_marker.zmt"),
            .end = End::Read,
            .says = "не являются сведениями о блоке",
            .more =
                [](const Model& m) {
                    EXPECT_EQ(m.CalcResults.Category, 3);
                    EXPECT_EQ(m.Identity.Unknown.size(), 3u);
                },
        },
        BadCase{
            .name = "Group21",
            .file = Corpus("group_21.zmt"),
            .end = End::Kept,
            .says = "номер компонента «21» вне",
        },
        BadCase{
            .name = "GroupMinus3",
            .file = Corpus("group_minus3.zmt"),
            .end = End::Kept,
            .says = "номер компонента «-3» вне",
        },
        BadCase{
            .name = "Group2Point9",
            .file = Corpus("group_2_9.zmt"),
            .end = End::Read,
            .cur = 2,
            .count = 2,
        },
        // Groups 1, 2, 1: the later group 1 wins, and component 2 stays within
        // the count.
        BadCase{
            .name = "DuplicateGroups",
            .file = Corpus("duplicate_groups.zmt"),
            .end = End::Read,
            .says = "не по возрастанию номеров (1, 2, 1)",
            .count = 2,
            .more =
                [](const Model& m) {
                    EXPECT_EQ(m.UzelTable[1].Heat, 30);
                    EXPECT_TRUE(m.UzelDefined[2]);
                },
        }),
    [](const auto& info) { return std::string(info.param.name); });

// A large file (1 GiB, sparse) is judged from its first bytes: the reader never holds or reads
// more than a line a block file can hold, in the window's restore and in the batch reader
// alike. The file's offset after the read shows how far it got.
TEST_F(FileTest, LargeFileIsRefusedFromItsFirstBytes) {
    constexpr off_t Size = off_t{1} << 30;
    constexpr off_t ReadAtMost = 2 * 65536;
    struct Case {
        const char* what;
        std::string head;  // the bytes before the zeros
        bool partial;
        const char* says;
    };
    const Case cases[] = {
        {"no line break at all", "", false, NotBlock},
        {"a long first line", "ZMT and more", false, NotBlock},
        {"a long second line", "ZMT\r\n", true, "строка 2: длиннее 32767 знаков"},
        {"a long general line", Join(Head()).substr(0, 20), true, "длиннее 32767 знаков"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = path("large.zmt");
        WriteBytes(file, c.head);
        ASSERT_EQ(::truncate(file.c_str(), Size), 0);
        for (const bool restore : {false, true}) {
            Session s;
            FileOutcome out;
            off_t offset = -1;
            if (restore) {
                out = RestoreFileZMT(s.doc, file);
            } else {
                Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
                ASSERT_GE(fd.get(), 0);
                out = LoadFileZMT(s.doc, fd.get(), file);
                offset = ::lseek(fd.get(), 0, SEEK_CUR);
            }
            EXPECT_FALSE(out.ok);
            EXPECT_EQ(out.partial, c.partial);
            EXPECT_NE(out.message.find(Utf8ToCp1251(c.says)), std::string::npos)
                << Cp1251ToUtf8(out.message);
            EXPECT_EQ(s.events.reports, std::vector{out.message});
            if (!restore) {
                EXPECT_LE(offset, ReadAtMost);
            }
        }
    }
}

// A read-only block file is not replaced by a save, though its folder would allow it.
TEST_F(FileTest, ReadOnlyTargetIsRefusedAndKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    WriteBytes(path("ro.zmt"), "old");
    fs::permissions(path("ro.zmt"), fs::perms::owner_read | fs::perms::group_read);

    const FileOutcome out = save("ro.zmt");

    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find(SystemErrorText(EACCES)), std::string::npos) << out.message;
    EXPECT_EQ(events.reports, std::vector{out.message});
    EXPECT_EQ(ReadBytes(path("ro.zmt")), "old");
    EXPECT_EQ(fs::status(path("ro.zmt")).permissions(),
              fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(strayTemporaries().empty());
}

}  // namespace
}  // namespace gb::test
