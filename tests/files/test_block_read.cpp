/*
 * Tests of reading a block file. Each test builds the file from line vectors (the general lines,
 * component groups, a terminator), writes it into the test folder and loads it through the
 * document. It then checks three things: the model's component slots and position, the texts the
 * fields show, and the reports and warnings the event recorder gathered. Refused files must leave
 * a captured snapshot of model and fields unchanged. A fault from number parsing or from the
 * calculation either leaves the load as a thrown FloatFault or comes back inside the outcome; one
 * test runs both paths on the same bytes and requires them to leave the same state.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <set>

#include "FileFixture.h"
#include "document/InfoTexts.h"
#include "files/BlockLines.h"
#include "messages/Messages.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"

namespace gb::test {
namespace {

// The reference block. LineEnds reloads its lines with other line ends and compares against it.
const fs::path StartFile = fs::path(GB_TEST_DATA) / "start.zmt";

using BlockRead = FileTest;

// The component position after any read: within 1..20, shown, and the current slot defined.
void ExpectSettledPosition(const Model& m, const FieldTexts& f) {
    EXPECT_GE(m.CurUzel, 1);
    EXPECT_LE(m.CurUzel, m.UzelCount);
    EXPECT_LE(m.UzelCount, MaxUzel);
    EXPECT_TRUE(m.UzelDefined[m.CurUzel]);
    // The number and count fields must show the model's values as text, so a read that moves the
    // position must also update what is shown.
    EXPECT_EQ(f.text(Field::ComponentNumber), IntToStr(m.CurUzel));
    EXPECT_EQ(f.text(Field::ComponentCount), IntToStr(m.UzelCount));
}

// ---- the component list ----

struct ListCase {
    const char* name;
    // Joined after Head() with the default line end; an empty vector gives a file that stops after
    // the general lines.
    std::vector<std::string> tail;  // the lines after the general ones
    int cur, count;
    std::set<int> defined;
    std::vector<std::pair<int, double>> heats;  // slot, Heat
    const char* report = nullptr;               // text the one report holds, none if null
    // All expected warnings sit on the same line, warnedLine, and on Field::Count, as the loop
    // after the load checks.
    int warnings = 0;                           // number-line warnings (line, field)
    int warnedLine = 0;
    // The component number typed before the load, so a read can start from a shown number other
    // than 1.
    const char* numberShownBefore = "1";
    // When set, the last line's two-byte line end is cut off the joined bytes.
    bool lastLineEndless = false;  // the file's last line has no line end
    // Only one of report and note is set per case; report means the read fails, note means it
    // succeeds but says what it assumed.
    const char* note = nullptr;    // a read that is ok but says what it assumed: text of the note
};
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class ComponentList : public FileTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ComponentList, ReadsAsExpected) {
    const ListCase& c = GetParam();
    std::string bytes = Join(Cat({Head(), c.tail}));
    if (c.lastLineEndless) bytes.resize(bytes.size() - 2);
    WriteBytes(path("block.zmt"), bytes);
    // A previous document with every slot in use, so that what is not cleared shows.
    mark(99);
    type(Field::ComponentNumber, "20");
    type(Field::ComponentNumber, c.numberShownBefore);
    // Typing the numbers may warn; clearing here leaves only the load's own warnings for the exact
    // count checked below.
    events.warnings.clear();

    const FileOutcome out = load();

    EXPECT_EQ(model.CurUzel, c.cur);
    EXPECT_EQ(model.UzelCount, c.count);
    // Every slot up to MaxUzel is scanned, so a slot left over from mark(99) that the read failed
    // to clear shows up as an extra member of the set.
    std::set<int> defined;
    for (int n = 1; n <= MaxUzel; ++n)
        if (model.UzelDefined[n]) defined.insert(n);
    EXPECT_EQ(defined, c.defined);
    for (const auto& [slot, heat] : c.heats) EXPECT_EQ(model.UzelTable[slot].Heat, heat) << slot;
    ExpectSettledPosition(model, fields);
    // The heat field must follow the current slot, not the slot that was shown before the read.
    EXPECT_EQ(shownHeat(), model.UzelTable[model.CurUzel].Heat);

    // A refused read has ok false and its single report is the outcome's message. A noted read is
    // ok with one report. A plain read has no reports. Both kinds of report must contain the
    // file's path.
    if (c.report) {
        EXPECT_FALSE(out.ok);
        ASSERT_EQ(events.reports.size(), 1u);
        EXPECT_EQ(events.reports[0], out.message);
        EXPECT_NE(out.message.find(Utf8ToCp1251(c.report)), std::string::npos) << out.message;
        EXPECT_NE(out.message.find(path("block.zmt")), std::string::npos);
    } else if (c.note) {
        EXPECT_TRUE(out.ok) << out.message;
        ASSERT_EQ(events.reports.size(), 1u);
        EXPECT_NE(events.reports[0].find(Utf8ToCp1251(c.note)), std::string::npos)
            << events.reports[0];
        EXPECT_NE(events.reports[0].find(path("block.zmt")), std::string::npos);
    } else {
        EXPECT_TRUE(out.ok) << out.message;
        EXPECT_TRUE(events.reports.empty());
    }
    ASSERT_EQ(events.warnings.size(), static_cast<std::size_t>(c.warnings));
    for (const auto& w : events.warnings) {
        EXPECT_EQ(w.field, Field::Count);
        EXPECT_EQ(w.line, c.warnedLine);
    }
    // The result shown covers every component read.
    const TCalcResults shown = model.CalcResults;
    // done() recalculates from the model, so an equal EnergyPotential shows that the load's
    // calculation ran after every group was in place.
    doc.done();
    EXPECT_EQ(model.CalcResults.EnergyPotential, shown.EnergyPotential);
}

// The words every note about a file without components holds.
constexpr const char* NoComponentNote = "нет ни одного компонента";

std::vector<std::string> G(const char* number, const char* heat) {
    return Group(number, heat);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentList,
    ::testing::Values(ListCase{.name = "HoleInNumbering",
                               .tail = Cat({G("1", "11"), G("3", "33"), {"0"}}),
                               .cur = 1,
                               .count = 3,
                               .defined = {1, 3},
                               .heats = {{1, 11}, {3, 33}}},
                      ListCase{.name = "NumberTruncatedTowardZero",
                               .tail = Cat({G("2.9", "22"), {"0"}}),
                               .cur = 2,
                               .count = 2,
                               .defined = {2},
                               .heats = {{2, 22}}},
                      ListCase{.name = "MinusHalfEndsTheList",
                               .tail = {"-0.5"},
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 20}},
                               .note = NoComponentNote},
                      ListCase{.name = "LaterDuplicateWins",
                               .tail = Cat({G("1", "11"), G("1", "12"), {"0"}}),
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 12}},
                               .note = "(1, 1)"},
                      // Every group read stays within the count, whatever the order.
                      ListCase{.name = "GroupsOutOfOrderAllCount",
                               .tail = Cat({G("1", "11"), G("3", "33"), G("2", "22"), {"0"}}),
                               .cur = 1,
                               .count = 3,
                               .defined = {1, 2, 3},
                               .heats = {{1, 11}, {2, 22}, {3, 33}},
                               .note = "(1, 3, 2)"},
                      // The first group is the current one; the count is raised to it.
                      ListCase{.name = "DescendingGroups",
                               .tail = Cat({G("3", "33"), G("1", "11"), {"0"}}),
                               .cur = 3,
                               .count = 3,
                               .defined = {1, 3},
                               .heats = {{1, 11}, {3, 33}},
                               .note = "(3, 1)"},
                      ListCase{.name = "DescendingGroupsWithNumberAlreadyShown",
                               .tail = Cat({G("3", "33"), G("1", "11"), {"0"}}),
                               .cur = 3,
                               .count = 3,
                               .defined = {1, 3},
                               .heats = {{1, 11}, {3, 33}},
                               .numberShownBefore = "3",
                               .note = "(3, 1)"},
                      // Read as no components, but said: they are kept as they are.
                      ListCase{.name = "LinesAfterTheTerminatorNotComponents",
                               .tail = Cat({G("1", "11"), {"0"}, G("2", "22")}),
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 11}},
                               .note = "не являются сведениями о блоке"},
                      ListCase{.name = "TerminatorWithoutLineEnd",
                               .tail = Cat({G("1", "11"), {"0"}}),
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 11}},
                               .lastLineEndless = true},
                      ListCase{.name = "NoComponentLeavesComponentOne",
                               .tail = {"0"},
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 20}},
                               .note = NoComponentNote},
                      ListCase{.name = "MalformedNumberUsesItsDigits",
                               .tail = Cat({G("2x", "22"), {"0"}}),
                               .cur = 2,
                               .count = 2,
                               .defined = {2},
                               .heats = {{2, 22}},
                               .warnings = 1,
                               .warnedLine = 23},
                      ListCase{.name = "EmptyNumberLineEndsTheList",
                               .tail = Cat({G("1", "11"), {""}}),
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 11}},
                               .warnings = 1,
                               .warnedLine = 39},
                      // Our choices where the format leaves them open.
                      ListCase{.name = "NumberAboveTwentyEndsTheList",
                               .tail = Cat({G("1", "11"), G("21", "5"), {"0"}}),
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 11}},
                               .report = "«21»"},
                      ListCase{.name = "NegativeFirstNumberMeansNoComponent",
                               .tail = Cat({G("-3", "5"), {"0"}}),
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 20}},
                               .report = "«-3»"},
                      ListCase{.name = "NumberBeyondAnyDoubleEndsTheList",
                               .tail = Cat({G("1", "11"), G("1e999", "5")}),
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 11}},
                               .report = "«1e999»"},
                      ListCase{.name = "FileEndsAfterGeneralLines",
                               .tail = {},
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 20}},
                               .report = "«0»"},
                      ListCase{.name = "FileEndsBeforeTheTerminator",
                               .tail = Cat({G("1", "11"), G("2", "22")}),
                               .cur = 1,
                               .count = 2,
                               .defined = {1, 2},
                               .heats = {{2, 22}},
                               .report = "«0»"},
                      ListCase{.name = "FileEndsInsideAComponent",
                               .tail = Cat({G("1", "11"), {"2", "22", "1200", "0.5"}}),
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 11}},
                               .report = "компонента 2"},
                      ListCase{.name = "FileEndsInsideTheFirstComponent",
                               .tail = {"4", "44"},
                               .cur = 1,
                               .count = 1,
                               .defined = {1},
                               .heats = {{1, 20}},
                               .report = "компонента 4"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files that are refused ----

struct RefusedCase {
    // The case name is also the test's name, through the name generator at the end of the
    // instantiation.
    const char* name;
    // Runs in the test's own folder and may create the file, folder or pipe there; an empty string
    // stands for a read without a file name.
    std::function<std::string(const fs::path& dir)> prepare;  // gives the name to read
    const char* reason;                                       // UTF-8, in the message
    // Set where the refusal depends on file permissions, which the effective root user is not
    // bound by.
    bool needsNonRoot = false;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedFile : public FileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, ChangesNothingAndIsReportedOnce) {
    const RefusedCase& c = GetParam();
    if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const std::string file = c.prepare(dir);
    // Sets up an edited document bound to the file, so that there is state a refused read could
    // disturb; the snapshot taken next must match after the read.
    editedDocumentBoundTo(file);
    const DocState before = Capture(model, fields);
    // Only layout changes made by the refused read are counted, and there must be none.
    events.layouts.clear();

    const FileOutcome out = LoadFileZMT(doc, file);

    EXPECT_FALSE(out.ok);
    EXPECT_EQ(Capture(model, fields), before);
    EXPECT_EQ(events.reports, std::vector{out.message});
    EXPECT_TRUE(events.warnings.empty());
    EXPECT_TRUE(events.layouts.empty());
    EXPECT_NE(out.message.find(Utf8ToCp1251(c.reason)), std::string::npos) << out.message;
    // The case without a file name has no name to quote, so only the reason is checked.
    if (!file.empty()) {
        EXPECT_NE(out.message.find(QuotedName(file)), std::string::npos);
    }
}

// Every case writes the same name, f.zmt, but into its own test folder.
std::string Made(const fs::path& d, const std::string& bytes) {
    WriteBytes(d / "f.zmt", bytes);
    return (d / "f.zmt").string();
}

std::string Garbage(std::size_t size) {
    // A fixed seed gives the same bytes on every run, so a failure repeats.
    std::mt19937 gen(7);
    std::string s(size, '\0');
    for (auto& ch : s) ch = static_cast<char>(gen());
    return s;
}

// The shared reason for files that open but whose content is not a block.
const std::string NotBlock = "не является файлом блока";

// The first line must be exactly "ZMT": lower case, a trailing blank or a longer first line such
// as "ZMT2.1" are each refused as not a block. For the missing, folder and no-permission cases the
// expected reason is built from the system error number, through ReasonUtf8.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFile,
    ::testing::Values(
        RefusedCase{"Missing", [](const fs::path& d) { return (d / "none.zmt").string(); },
                    ReasonUtf8(ENOENT)},
        RefusedCase{"Folder",
                    [](const fs::path& d) {
                        // A folder named like a block file must be refused with the system's
                        // is-a-directory reason.
                        fs::create_directory(d / "sub.zmt");
                        return (d / "sub.zmt").string();
                    },
                    ReasonUtf8(EISDIR)},
        // Opening a pipe must not wait for a writer.
        RefusedCase{"Pipe",
                    [](const fs::path& d) {
                        ::mkfifo((d / "pipe.zmt").c_str(), 0600);
                        // The pipe has no writer; the read must refuse it as not a regular file
                        // instead of blocking in open.
                        return (d / "pipe.zmt").string();
                    },
                    "не обычный файл"},
        RefusedCase{"NoPermission",
                    [](const fs::path& d) {
                        // A well-formed block, so the only reason left for refusal is the
                        // permission removed next.
                        const std::string f = Made(d, Join(Cat({Head(), G("1", "1"), {"0"}})));
                        // With no permission bits set, opening for reading fails for any user but
                        // root.
                        fs::permissions(f, fs::perms::none);
                        return f;
                    },
                    ReasonUtf8(EACCES), true},
        RefusedCase{"NoFileName", [](const fs::path&) { return std::string(); }, "нет имени файла"},
        RefusedCase{"Empty", [](const fs::path& d) { return Made(d, ""); }, NotBlock.c_str()},
        RefusedCase{"LowerCaseMagic",
                    [](const fs::path& d) {
                        auto l = Cat({Head(), G("1", "1"), {"0"}});
                        l[0] = "zmt";
                        return Made(d, Join(l));
                    },
                    NotBlock.c_str()},
        RefusedCase{"MagicWithTrailingBlank",
                    [](const fs::path& d) {
                        auto l = Cat({Head(), G("1", "1"), {"0"}});
                        l[0] = "ZMT ";
                        return Made(d, Join(l));
                    },
                    NotBlock.c_str()},
        RefusedCase{"MagicAsPrefix", [](const fs::path& d) { return Made(d, "ZMT2.1\r\n50\r\n"); },
                    NotBlock.c_str()},
        RefusedCase{"BinaryGarbage", [](const fs::path& d) { return Made(d, Garbage(65536)); },
                    NotBlock.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- line ends ----

struct LineEndCase {
    const char* name;
    const char* end;
    // When set, the last line is left without its line end, which the read must still accept.
    bool lastEndless;
};
void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEnds : public FileTest, public ::testing::WithParamInterface<LineEndCase> {};

// The reference session reads the block as it is stored; the same lines rejoined with the case's
// line end must give an identical snapshot.
TEST_P(LineEnds, ReadLikeCrLf) {
    Session reference;
    ASSERT_TRUE(loadFrom(reference.doc, StartFile.string()).ok);

    auto lines = SplitLines(ReadBytes(StartFile));
    std::string bytes = Join(lines, GetParam().end);
    // The length removed is that of the case's own line end, whether one or two bytes.
    if (GetParam().lastEndless) bytes.resize(bytes.size() - std::strlen(GetParam().end));
    WriteBytes(path("block.zmt"), bytes);
    const FileOutcome out = load();
    EXPECT_TRUE(out.ok) << out.message;
    // The file name field is the one field that differs between the two sessions; setting it to
    // the reference's name leaves only differences the line ends would cause.
    type(Field::FileName, StartFile.string());
    EXPECT_EQ(Capture(model, fields), Capture(reference.model, reference.fields));
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         ::testing::Values(LineEndCase{"Lf", "\n", false},
                                           LineEndCase{"Cr", "\r", false},
                                           LineEndCase{"CrLfLastLineOpen", "\r\n", true},
                                           LineEndCase{"LfLastLineOpen", "\n", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here "\r\n" counts as one line end, and a lone "\r" or "\n" as one each. So "d\r\r\n" gives "d"
// and then an empty line, "e\n\n" gives "e" and an empty line, and the final "f" counts although
// it has no line end. That makes 8 lines, with no error.
TEST(LineReader, MixedEndsAndEmptyLines) {
    const std::string bytes = "a\r\nb\nc\rd\r\r\ne\n\nf";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The write end is closed after writing, so the reader meets end of file once the bytes are
    // read instead of waiting for more.
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    LineReader in(fds[0]);
    std::vector<std::string> got;
    while (auto line = in.LodStr()) got.push_back(*line);
    ::close(fds[0]);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "d", "", "e", "", "f"}));
    EXPECT_EQ(in.lineNumber(), 8);
    EXPECT_EQ(in.error(), 0);
}

// ---- texts ----

TEST(CodePage, LettersComeBackOtherBytesStay) {
    // The Windows-1251 bytes this test treats as letters: three single codes and the whole range
    // 0xC0 to 0xFF.
    std::set<int> letters{0xA8, 0xB8, 0xB9};
    for (int b = 0xC0; b <= 0xFF; ++b) letters.insert(b);
    std::set<int> dosLetters;
    for (int b : letters) {
        // Each letter must survive the trip to code page 866 and back; its image in 866 is kept
        // for the second check.
        EXPECT_EQ(ChangeDosWin(ChangeWinDos(static_cast<unsigned char>(b))), b) << b;
        dosLetters.insert(ChangeWinDos(static_cast<unsigned char>(b)));
    }
    // A byte that is not the 866 image of a letter must pass ChangeDosWin unchanged, so that
    // saving and reading leaves such bytes as they were.
    for (int b = 0; b < 256; ++b)
        if (!dosLetters.count(b)) {
            EXPECT_EQ(ChangeDosWin(static_cast<unsigned char>(b)), b) << b;
        }
}

TEST_F(BlockRead, CyrillicGeneralTextSurvivesSaveAndRestore) {
    std::string all;
    // Every letter byte goes into one general text, so one save and one read cover the whole set.
    for (int b = 0xC0; b <= 0xFF; ++b) all += static_cast<char>(b);
    all += "\xA8\xB8\xB9";
    type(GeneralField(3), Utf8ToCp1251("3 Блок №1 ") + all);  // still reads as 3
    ASSERT_TRUE(save().ok);
    Session other;
    ASSERT_TRUE(loadFrom(other.doc, path("block.zmt")).ok);
    EXPECT_EQ(other.fields.text(GeneralField(3)), text(GeneralField(3)));
}

// The comma stays in the text on the way through the file. The value uses the digits before it,
// giving 2.0, and each of done()'s two passes warns at position 2, where the comma stands.
TEST_F(BlockRead, CommaGeneralTextComesBackAndDoneWarnsAboutIt) {
    type(GeneralField(0), "2,1");
    ASSERT_TRUE(save().ok);
    Session other;
    ASSERT_TRUE(loadFrom(other.doc, path("block.zmt")).ok);
    EXPECT_EQ(other.fields.text(GeneralField(0)), "2,1");
    ASSERT_EQ(other.events.warnings.size(), 2u);  // the two passes of the Done command
    for (const auto& w : other.events.warnings) {
        EXPECT_EQ(w.field, GeneralField(0));
        EXPECT_EQ(w.position, 2);
    }
    EXPECT_EQ(other.model.BlockParams.Pressure, 2.0);
}

// Before its first commit the model holds zeros; a file without components must not show them.
TEST_F(BlockRead, FileWithoutComponentsGivesTheDefaultComponent) {
    // Both a lone terminator and a file ending right after the general lines are tried. The second
    // gives a failed outcome, which is why the result of loadFrom is not checked.
    for (const auto& tail : {std::vector<std::string>{"0"}, std::vector<std::string>{}}) {
        Session fresh;
        WriteBytes(path("block.zmt"), Join(Cat({Head(), tail})));
        loadFrom(fresh.doc, path("block.zmt"));
        EXPECT_EQ(fresh.model.UzelTable[1].Heat, DefaultUzelParams().Heat);
        EXPECT_EQ(fresh.model.UzelTable[1].TempExcess, DefaultUzelParams().TempExcess);
        // The component field must show its design text, not the zeros a model never committed
        // would hold.
        EXPECT_EQ(fresh.fields.text(ComponentField(0)), DesignText(ComponentField(0)));
        EXPECT_EQ(fresh.model.CalcResults.Category, 3);
    }
}

TEST_F(BlockRead, MalformedComponentValueWarnsWithItsLine) {
    auto lines = Cat({Head(), G("1", "11"), G("2", "22"), {"0"}});
    lines[23 + 16 + 2 - 1] = "9q";  // Density of component 2, line 41
    WriteBytes(path("block.zmt"), Join(lines));
    ASSERT_TRUE(load().ok);
    ASSERT_FALSE(events.warnings.empty());
    EXPECT_EQ(events.warnings[0].field, ComponentField(1));
    EXPECT_EQ(events.warnings[0].line, 41);
    EXPECT_EQ(events.warnings[0].text, "9q");
    // The digits before the stray letter are used, so "9q" reads as 9.
    EXPECT_EQ(model.UzelTable[2].Density, 9.0);
}

TEST_F(BlockRead, ReadMarksTheDocumentWhenFieldsChange) {
    // A document already bound to a file; the read then marks it modified and asks for the
    // three-button file layout once.
    model.FileBound = true;
    auto lines = Cat({Head(), G("1", "11"), {"0"}});
    WriteBytes(path("block.zmt"), Join(lines));
    ASSERT_TRUE(load().ok);
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(events.layouts, std::vector{FileButtonLayout::ThreeButtons});
}

// ---- faults and hostile input ----

TEST_F(BlockRead, FaultOfTheDoneCommandLeavesAfterTheNumberIsShown) {
    auto lines = Cat({Head(), G("3", "33"), {"0"}});
    // Index 1 is the first general line, the one after the magic line.
    lines[1] = "1e999";
    WriteBytes(path("block.zmt"), Join(lines));
    // The fault comes after the component list was read: the general text is shown and component 3
    // is in place and current when the load throws.
    EXPECT_THROW(load(), FloatFault);
    EXPECT_EQ(text(GeneralField(0)), "1e999");
    EXPECT_EQ(model.UzelTable[3].Heat, 33.0);
    ExpectSettledPosition(model, fields);
    EXPECT_EQ(model.CurUzel, 3);
}

TEST_F(BlockRead, FaultOfAComponentValueDropsThatComponent) {
    // Component 2's heat overflows while parsing, so the slot is left undefined and the count
    // stays at the one component read before it.
    auto lines = Cat({Head(), G("1", "11"), G("2", "1e999"), {"0"}});
    WriteBytes(path("block.zmt"), Join(lines));
    EXPECT_THROW(load(), FloatFault);
    EXPECT_FALSE(model.UzelDefined[2]);
    ExpectSettledPosition(model, fields);
    EXPECT_EQ(model.UzelCount, 1);
}

// The window's restore: a file read to its end is read, whatever its calculation gives; a
// fault while reading cuts the file like any other problem. Either way the information field
// no longer shows the result of the block that was shown before.
TEST_F(BlockRead, RestoreTellsAFaultOfTheCalculationFromACutFile) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool ok;
        std::optional<FaultKind> fault;  // of the calculation, returned
        const char* report;              // the one report, none if null
    };
    auto pressureZero = Cat({Head(), G("1", "11"), {"0"}});
    pressureZero[1] = "0";
    auto generalBeyond = Cat({Head(), G("1", "11"), {"0"}});
    generalBeyond[1] = "1e999";
    // The first two are faults of the calculation after a complete read, returned in the outcome
    // with ok set. The third is a parse fault inside a component, which makes the read partial and
    // reports the component as not read.
    const Case cases[] = {
        {"calculation divides by zero", pressureZero, true, FaultKind::DivByZero, nullptr},
        {"general text beyond any double", generalBeyond, true, FaultKind::Overflow, nullptr},
        {"component value beyond any double", Cat({Head(), G("1", "11"), G("2", "1e999"), {"0"}}),
         false, std::nullopt, "компонент 2 не прочитан"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        // A first done() puts a result in the information field, so the check after the restore
        // can see that this result was replaced.
        s.doc.done();
        const std::string otherResult = s.fields.text(Field::Info);
        WriteBytes(path("block.zmt"), Join(c.lines));

        const FileOutcome out = RestoreFileZMT(s.doc, path("block.zmt"));

        EXPECT_EQ(out.ok, c.ok);
        // partial is set exactly when the restore is not ok.
        EXPECT_EQ(out.partial, !c.ok);
        EXPECT_EQ(out.fault.has_value(), c.fault.has_value());
        if (c.fault && out.fault) {
            EXPECT_EQ(out.fault->kind(), *c.fault);
        }
        if (c.report) {
            ASSERT_EQ(s.events.reports.size(), 1u);
            EXPECT_EQ(s.events.reports[0], out.message);
            EXPECT_NE(out.message.find(Utf8ToCp1251(c.report)), std::string::npos)
                << Cp1251ToUtf8(out.message);
        } else {
            EXPECT_TRUE(s.events.reports.empty());
        }
        EXPECT_NE(s.fields.text(Field::Info), otherResult);
        // Whatever the case, the information field ends up showing the no-result text.
        EXPECT_EQ(s.fields.text(Field::Info), NoResultText());
        EXPECT_EQ(s.model.UzelTable[1].Heat, 11.0);
        ExpectSettledPosition(s.model, s.fields);
    }
}

// A reader of many files takes the fault back in the outcome instead of catching it: the
// document, the reports and the warnings must be what the throwing read leaves, and the fault
// the same, with its place.
TEST_F(BlockRead, FaultKeptInTheOutcomeLeavesWhatTheThrownOneLeaves) {
    auto pressureZero = Cat({Head(), G("2", "22"), G("1", "11"), {"0"}});
    pressureZero[1] = "0";
    auto generalBeyond = Cat({Head(), G("1", "11"), {"0"}});
    generalBeyond[1] = "1e999";
    auto malformedThenZero = Cat({Head(), G("1", "1x1"), {"0"}});
    malformedThenZero[1] = "";
    // Files that throw are checked on the fault's kind, step, quantity and component. Files that
    // do not throw are checked on ok and message instead.
    const std::vector<std::string> files[] = {
        pressureZero,                                         // the calculation, out of order
        generalBeyond,                                        // a general text's parse
        Cat({Head(), G("1", "11"), G("2", "1e999"), {"0"}}),  // a component value's parse
        malformedThenZero,                                    // with warnings
        Cat({Head(), G("1", "11")}),                          // no fault: cut short
        Cat({Head(), G("3", "33"), G("1", "11"), {"0"}}),     // no fault: out of order
    };
    for (const auto& lines : files) {
        SCOPED_TRACE(Join(lines).substr(0, 200));
        WriteBytes(path("block.zmt"), Join(lines));
        Session thrown, kept;
        std::optional<FloatFault> caught;
        FileOutcome thrownOut;
        try {
            // When this throws, thrownOut keeps its default value; it is compared only in the case
            // that does not throw.
            thrownOut = LoadFileZMT(thrown.doc, path("block.zmt"));
        } catch (const FloatFault& f) {
            caught = f;
        }
        const FileOutcome keptOut = LoadFileZMTKeepingFault(kept.doc, path("block.zmt"));

        // Both readers must leave the same snapshot of model and fields, the same reports, and
        // warnings with the same texts and lines.
        EXPECT_EQ(Capture(kept.model, kept.fields), Capture(thrown.model, thrown.fields));
        EXPECT_EQ(kept.events.reports, thrown.events.reports);
        ASSERT_EQ(kept.events.warnings.size(), thrown.events.warnings.size());
        for (std::size_t i = 0; i < kept.events.warnings.size(); ++i) {
            EXPECT_EQ(kept.events.warnings[i].text, thrown.events.warnings[i].text);
            EXPECT_EQ(kept.events.warnings[i].line, thrown.events.warnings[i].line);
        }
        ASSERT_EQ(keptOut.fault.has_value(), caught.has_value());
        if (caught) {
            EXPECT_EQ(keptOut.fault->kind(), caught->kind());
            EXPECT_EQ(keptOut.fault->step(), caught->step());
            EXPECT_EQ(keptOut.fault->quantity(), caught->quantity());
            EXPECT_EQ(keptOut.fault->component(), caught->component());
        } else {
            EXPECT_EQ(keptOut.ok, thrownOut.ok);
            EXPECT_EQ(keptOut.message, thrownOut.message);
        }
    }
}

TEST_F(BlockRead, HugeLinesAndGarbageFinish) {
    // 1<<20 bytes, far over MaxLineLength.
    const std::string huge(1 << 20, 'x');
    const std::vector<std::string> tails[] = {
        {huge},                                            // as a number line
        Cat({G("1", "11"), {std::string(1 << 20, '7')}}),  // a number beyond any double
    };
    for (const auto& tail : tails) {
        auto lines = Cat({Head(), tail});
        // Index 5 is the line of GeneralField(4), the field whose length is checked below.
        lines[5] = huge;
        WriteBytes(path("block.zmt"), Join(lines));
        try {
            load();
        } catch (const FloatFault&) {  // the Done command may fault on such texts
        }
        // A line longer than any field holds ends the read: it never reaches a field.
        EXPECT_LE(text(GeneralField(4)).size(), MaxLineLength);
        ExpectSettledPosition(model, fields);
    }
    // Twenty fixed seeds of random tails after a valid magic line. Each byte is a CR for r == 0,
    // an LF for r == 1, a digit for r from 2 to 4, and a random byte otherwise, so number-like
    // lines and line ends come often. Every read must end with a settled position, and any
    // FloatFault is tolerated.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 gen(seed);
        std::string bytes = "ZMT\r\n";
        for (int i = 0; i < 20000; ++i) {
            const auto r = gen() % 8;
            bytes += static_cast<char>(r == 0   ? '\r'
                                       : r == 1 ? '\n'
                                       : r < 5  ? '0' + gen() % 10
                                                : gen());
        }
        WriteBytes(path("block.zmt"), bytes);
        try {
            load();
        } catch (const FloatFault&) {
        }
        ExpectSettledPosition(model, fields);
    }
}

}  // namespace
}  // namespace gb::test
