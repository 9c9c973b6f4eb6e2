#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DocFixture.h"
#include "document/FileCommands.h"
#include "document/FilePaths.h"
#include "model/Cp1251.h"

namespace gb::test {
namespace {

// ---- name, extension and mask ----

TEST(FileNames, NameAndExtensionGiveTheFileNameAndTheAcceptButton) {
    struct Case {
        const char* name;
        const char* extension;
        const char* fileName;
        bool accept;
    };
    const Case cases[] = {
        {"block", "zmt", "block.zmt", true},
        {"", "zmt", "*.zmt", false},
        {"*", "zmt", "*.zmt", false},
        {"*x", "zmt", "*x.zmt", true},                // shown, and answered when pressed
        {"block.dat", "zmt", "block.dat.zmt", true},  // a typed name is taken as it is
        {"a.b", "dat", "a.b.dat", true},
        {"", "", "*.", false},
        {"*.zmt;*", "zmt;*.dat", "*.zmt;*.zmt;*.dat", false},  // the mask the extension makes
        {"*.zmt;*", "zmt", "*.zmt;*.zmt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileNameFor(c.name, c.extension), c.fileName);
        EXPECT_EQ(AcceptShown(c.name, c.extension), c.accept);
    }
}

TEST(FileNames, ListedFileLosesItsLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.b.zmt", "a.b"}, {"*.zmt", "*"}, {"block", "block"},         {"a.", "a"},
        {".zmt", ""},       {"", ""},       {"*.zmt;*.dat", "*.zmt;*"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(WithoutExtension(text), expected) << text;
    EXPECT_EQ(MaskFor("dat"), "*.dat");
    EXPECT_EQ(MaskFor(""), "*.");
}

TEST(FileNames, MaskPatternsAreSplitAtSemicolons) {
    EXPECT_EQ(MaskPatterns("*.zmt"), std::vector<std::string>{"*.zmt"});
    EXPECT_EQ(MaskPatterns(" *.zmt ;;*.dat; "), (std::vector<std::string>{"*.zmt", "*.dat"}));
    EXPECT_TRUE(MaskPatterns("").empty());
    EXPECT_TRUE(MaskPatterns(" ; ").empty());
}

TEST(FileNames, MaskMatching) {
    struct Case {
        std::string mask;
        std::string file;
        bool matches;
    };
    const Case cases[] = {
        {"*.zmt", "block.zmt", true},
        {"*.zmt", "BLOCK.ZMT", true},
        {"*.zmt", "a.b.zmt", true},
        {"*.zmt", ".zmt", true},
        {"*.zmt", "block.zmt.bak", false},
        {"*.zmt", "blockzmt", false},
        {"*.zmt", "block.zm", false},
        {"*.zmt;*.dat", "x.dat", true},
        {"*.zmt; *.dat", "x.txt", false},
        {"a.a", "a.a", true},
        {"a.a", "A.A", true},
        {"a.a", "b.a", false},
        {"?.zmt", "1.zmt", true},
        {"?.zmt", "12.zmt", false},
        {"*a*b", "xaxxb", true},  // the first "a" is not the one the "b" needs
        {"*a*b", "xaxxbx", false},
        {"*", "anything", true},
        {"", "anything", false},
        {"*.zmt", Utf8ToCp1251("Блок.zmt"), true},
        {Utf8ToCp1251("блок*"), Utf8ToCp1251("БЛОК.zmt"), true},
        {Utf8ToCp1251("ё.*"), Utf8ToCp1251("Ё.zmt"), true},
        {Utf8ToCp1251("б.*"), Utf8ToCp1251("в.zmt"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.file, c.mask), c.matches) << c.mask << " / " << c.file;
}

TEST(FileNames, LongFolderKeepsRootAndTrailingFolders) {
    const auto chars = [](const std::string& s) { return static_cast<int>(s.size()); };
    const std::string path = "/home/user/projects/plant/block";
    EXPECT_EQ(ShortenPath(path, chars, 100), path);
    EXPECT_EQ(ShortenPath(path, chars, int(path.size())), path);
    EXPECT_EQ(ShortenPath(path, chars, 24), "/\xE2\x80\xA6/plant/block");  // "/…" is 4 bytes
    EXPECT_EQ(ShortenPath(path, chars, 10), "/\xE2\x80\xA6/block");  // the last one always stays
    EXPECT_EQ(ShortenPath("/", chars, 0), "/");
    EXPECT_EQ(ShortenPath("/averyveryverylongname", chars, 5), "/averyveryverylongname");
}

TEST(FileNames, PathsKeepTheirBytesAndFieldsShowTheName) {
    EXPECT_EQ(FileNameOf("/a/b/block.zmt"), "block.zmt");
    EXPECT_EQ(FileNameOf("block.zmt"), "block.zmt");
    EXPECT_EQ(FolderOf("/a/b/block.zmt"), "/a/b");
    EXPECT_EQ(FolderOf("/block.zmt"), "/");
    EXPECT_EQ(FolderOf("block.zmt"), ".");
    EXPECT_EQ(JoinPath("/a", "b.zmt"), "/a/b.zmt");
    EXPECT_EQ(JoinPath("/", "b.zmt"), "/b.zmt");
    EXPECT_EQ(ShownName(""), "*.zmt");
    EXPECT_EQ(ShownName("/\xE6\x97\xA5\xE6\x9C\xAC/K\xC3\xBChler.zmt"), "K?hler.zmt");
    EXPECT_EQ(ShownName("/a/\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA.zmt"), Utf8ToCp1251("Блок.zmt"));
    // A name in Windows-1251 bytes, as older machines wrote them, is shown as it reads there.
    EXPECT_EQ(ShownName("/\xD0\xB0/\xC1\xEB\xEE\xEA.zmt"), Utf8ToCp1251("Блок.zmt"));
}

// A typed name is a file's name in the folder shown: nothing hidden, nothing elsewhere unseen.
TEST(FileNames, TypedNamesStayInTheFolderShown) {
    using K = TypedName::Kind;
    struct Case {
        const char* name;
        const char* extension;
        K kind;
        const char* folder;
        const char* name2;  // the file's or what is left for the name field
    };
    const Case cases[] = {
        {"block", "zmt", K::File, "", "block.zmt"},
        {" block ", "zmt", K::File, "", " block .zmt"},  // blanks inside a name are the user's
        {"a.b", "zmt", K::File, "", "a.b.zmt"},
        {"x*", "zmt", K::Refused, "", ""},
        {"*x", "zmt", K::Refused, "", ""},
        {"*.zmt; *", "zmt", K::Refused, "", ""},  // what a mask of two patterns leaves
        {"", "zmt", K::Refused, "", ""},
        {" \t ", "zmt", K::Refused, "", ""},
        {"/", "zmt", K::Refused, "", ""},
        {"sub/", "zmt", K::Refused, "", ""},
        {".hidden", "zmt", K::Refused, "", ""},
        {"sub/.x", "zmt", K::Refused, "", ""},
        {"block", "z/../../x", K::Refused, "", ""},
        {"../esc", "zmt", K::Folder, "..", "esc"},
        {"/tmp/x", "zmt", K::Folder, "/tmp", "x"},
        {"/x", "zmt", K::Folder, "/", "x"},
        {"a/b/c", "zmt", K::Folder, "a/b", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypedName t = ReadTypedName(c.name, c.extension);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.folder, c.folder);
        EXPECT_EQ(t.name, c.name2);
        EXPECT_EQ(t.message.empty(), c.kind != K::Refused);
    }
    EXPECT_EQ(ReadTypedName("/", "zmt").message,
              Utf8ToCp1251("Имя «/» не принято: после «/» нет имени файла."));
}

// A name is looked up among the folder's files regardless of case, so that a file is never
// doubled by a name that differs only in case; an exact or ambiguous name is taken as it is.
TEST(FileNames, NameOnDiskRegardlessOfCase) {
    const std::vector<std::string> folder = {"BIG.ZMT",
                                             "small.zmt",
                                             "Twin.zmt",
                                             "TWIN.zmt",
                                             "\xD0\x91\xD0\x9B\xD0\x9E\xD0\x9A.zmt",
                                             "\xD0\x81\xD0\x96.zmt",
                                             "K\xC3\xBChler.zmt",
                                             "\xCB\xE8\xF1\xF2.zmt"};  // Лист in Windows-1251
    const std::pair<std::string, std::string> cases[] = {
        {"big.zmt", "BIG.ZMT"},
        {"BIG.ZMT", "BIG.ZMT"},
        {"small.zmt", "small.zmt"},
        {"SMALL.zmt", "small.zmt"},
        {"twin.zmt", "twin.zmt"},  // two files would fit: none is chosen
        {"Twin.zmt", "Twin.zmt"},
        {"new.zmt", "new.zmt"},
        {"\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA.zmt", "\xD0\x91\xD0\x9B\xD0\x9E\xD0\x9A.zmt"},  // блок
        {"\xD1\x91\xD0\xB6.zmt", "\xD0\x81\xD0\x96.zmt"},                                  // ёж
        {"K\xC3\x9Chler.zmt", "K\xC3\x9Chler.zmt"},  // Ü is no letter of the rule
        {"k\xC3\xBChler.zmt", "K\xC3\xBChler.zmt"},
        {"\xD0\xBB\xD0\xB8\xD1\x81\xD1\x82.zmt", "\xCB\xE8\xF1\xF2.zmt"},  // лист
    };
    for (const auto& [wanted, found] : cases)
        EXPECT_EQ(NameOnDisk(wanted, folder), found) << wanted;
    EXPECT_EQ(NameOnDisk("a.zmt", {}), "a.zmt");
}

// ---- flags of the file and quit commands ----

// The file commands over a pretend disk: paths written get a new stamp, questions are answered
// from a list (Cancel when it runs out).
class FileFlags : public DocFixture {
  protected:
    bool saveResult = true;
    LoadResult loadResult = LoadResult::Read;
    std::vector<std::string> saved, loaded;
    std::map<std::string, FileStamp> disk;
    std::vector<Question> asked;
    std::vector<Answer> answers;
    bool loadChangesField = false;  // a read that changes a field before it ends
    std::int64_t clock = 0;

    FileCommands files{doc, FileAccess{
                                [this](const std::string& p) {
                                    saved.push_back(p);
                                    if (saveResult) disk[p] = FileStamp{173, ++clock};
                                    return saveResult;
                                },
                                [this](const std::string& p) {
                                    loaded.push_back(p);
                                    if (loadChangesField) type(GeneralField(1), "77");
                                    return loadResult;
                                },
                                [this](const std::string& p) -> std::optional<FileStamp> {
                                    const auto it = disk.find(p);
                                    if (it == disk.end()) return std::nullopt;
                                    return it->second;
                                },
                                [this](Question q, const std::string&) {
                                    asked.push_back(q);
                                    if (answers.empty()) return Answer::Cancel;
                                    const Answer a = answers.front();
                                    answers.erase(answers.begin());
                                    return a;
                                },
                            }};

    // The file window: a name typed, then "Принять" (which may keep the window open).
    std::optional<NextStep> accept(const std::string& path) {
        files.nameChanged("", "zmt");
        files.nameChanged(WithoutExtension(FileNameOf(path)), "zmt");
        if (!files.mayAccept(path)) return std::nullopt;
        return files.accept(path);
    }
    // Binds the document to a saved file and forgets what that took.
    void boundTo(const std::string& path) {
        files.cancel();  // unbound first, so that no earlier file's stamp is compared
        model.SaveMode = true;
        saveResult = true;
        ASSERT_EQ(accept(path), NextStep::Stay);
        saved.clear();
        asked.clear();
    }
};

TEST_F(FileFlags, SaveWithoutFileNameOpensTheWindowForSaving) {
    model.Modified = true;
    EXPECT_FALSE(files.hasFileName());
    EXPECT_EQ(files.save(), NextStep::OpenFileWindow);
    EXPECT_TRUE(model.SaveMode);
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(model.Modified);
}

TEST_F(FileFlags, SaveUnderTheFileNameAndFailedSave) {
    boundTo("/plant/block.zmt");
    EXPECT_EQ(text(Field::FileName), "block.zmt");
    EXPECT_EQ(doc.filePath(), "/plant/block.zmt");
    type(GeneralField(1), "51");
    ASSERT_EQ(doc.fileButtonLayout(), FileButtonLayout::ThreeButtons);

    saveResult = false;
    EXPECT_EQ(files.save(), NextStep::Stay);
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(model.FileBound);
    EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::ThreeButtons);

    saveResult = true;
    EXPECT_EQ(files.save(), NextStep::Stay);
    EXPECT_EQ(saved, (std::vector<std::string>{"/plant/block.zmt", "/plant/block.zmt"}));
    EXPECT_FALSE(model.Modified);
    EXPECT_TRUE(model.FileBound);
    EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::TwoButtons);
    EXPECT_TRUE(asked.empty());
}

TEST_F(FileFlags, NameChangesShowTheNameButBindNothing) {
    boundTo("/plant/block.zmt");
    EXPECT_TRUE(files.nameChanged("other", "zmt"));
    EXPECT_EQ(text(Field::FileName), "other.zmt");
    EXPECT_FALSE(files.nameChanged("", "dat"));
    EXPECT_EQ(text(Field::FileName), "*.dat");
    EXPECT_EQ(doc.filePath(), "/plant/block.zmt");
    EXPECT_FALSE(model.Modified);  // the file name is no part of the block
}

// Accept, by direction and result: what the flags, the file and the next step become. The
// document was bound to /a/old.zmt or to nothing.
TEST_F(FileFlags, AcceptSettlesFlagsByResult) {
    struct Case {
        const char* what;
        bool saving, quitPending, boundBefore;
        bool saveOk;
        LoadResult read;
        NextStep step;
        bool modified, bound;
        const char* path;  // the document's file afterwards
    };
    constexpr auto R = LoadResult::Read;
    const Case cases[] = {
        {"save", true, false, false, true, R, NextStep::Stay, false, true, "/b/new.zmt"},
        {"save on exit", true, true, false, true, R, NextStep::Quit, false, true, "/b/new.zmt"},
        {"failed save", true, false, true, false, R, NextStep::Stay, true, true, "/a/old.zmt"},
        {"failed save, unbound", true, false, false, false, R, NextStep::Stay, true, false, ""},
        {"failed save on exit", true, true, false, false, R, NextStep::ReturnToProgram, true, false,
         ""},
        {"restore", false, false, true, true, R, NextStep::Stay, false, true, "/b/new.zmt"},
        {"refused restore", false, false, true, true, LoadResult::Refused, NextStep::Stay, true,
         true, "/a/old.zmt"},
        // What was read is neither file: bound to none, so that no save replaces either.
        {"partial restore", false, false, true, true, LoadResult::Partial, NextStep::Stay, true,
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.newDocument();
        disk.clear();
        model.QuitPending = false;
        if (c.boundBefore) boundTo("/a/old.zmt");
        type(GeneralField(0), "5");
        ASSERT_TRUE(model.Modified);
        model.QuitPending = c.quitPending;
        model.SaveMode = c.saving;
        saveResult = c.saveOk;
        loadResult = c.read;
        saved.clear();
        loaded.clear();
        EXPECT_EQ(accept("/b/new.zmt"), c.step);
        EXPECT_EQ(saved.size(), c.saving ? 1u : 0u);
        EXPECT_EQ(loaded.size(), c.saving ? 0u : 1u);
        EXPECT_EQ(model.Modified, c.modified);
        EXPECT_EQ(model.FileBound, c.bound);
        EXPECT_EQ(doc.filePath(), c.path);
        EXPECT_EQ(text(Field::FileName), ShownName(c.path));
        EXPECT_EQ(model.QuitPending, c.step == NextStep::Quit);  // the program ends
        if (!c.bound) {
            EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::TwoButtons);
        }
        EXPECT_TRUE(asked.empty());
    }
}

TEST_F(FileFlags, PartialRestoreKeepsWhatWasReadAndAsksForANameOnSave) {
    boundTo("/a/old.zmt");
    model.SaveMode = false;
    loadResult = LoadResult::Partial;
    loadChangesField = true;
    EXPECT_EQ(accept("/b/cut.zmt"), NextStep::Stay);
    EXPECT_EQ(text(GeneralField(1)), "77");
    EXPECT_TRUE(model.Modified);
    EXPECT_FALSE(files.hasFileName());
    EXPECT_EQ(files.save(), NextStep::OpenFileWindow);
    EXPECT_EQ(files.quitSaving(), NextStep::OpenFileWindow);
    EXPECT_TRUE(saved.empty());
}

// Saving onto a file that exists and is not the document's own asks first; "Нет" keeps the
// file window open and writes nothing.
TEST_F(FileFlags, SavingOverAnotherExistingFileAsks) {
    struct Case {
        const char* what;
        const char* target;
        bool saving;
        std::vector<Answer> answers;
        bool asks, written;
    };
    const Case cases[] = {
        {"new file", "/a/new.zmt", true, {}, false, true},
        {"own file", "/a/own.zmt", true, {}, false, true},
        {"other file, yes", "/a/other.zmt", true, {Answer::Yes}, true, true},
        {"other file, no", "/a/other.zmt", true, {Answer::No}, true, false},
        {"restore", "/a/other.zmt", false, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.clear();
        disk["/a/other.zmt"] = FileStamp{10, 1};
        boundTo("/a/own.zmt");
        model.SaveMode = c.saving;
        answers = c.answers;
        const std::optional<NextStep> step = accept(c.target);
        EXPECT_EQ(asked.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(asked[0], Question::ReplaceExisting);
        }
        EXPECT_EQ(saved.size(), c.written ? 1u : 0u);
        EXPECT_EQ(step.has_value(), c.written || !c.saving);
        if (!c.written && c.saving) {
            EXPECT_EQ(doc.filePath(), "/a/own.zmt");
            EXPECT_EQ(disk["/a/other.zmt"], (FileStamp{10, 1}));
        }
    }
}

// Every write of the document's own file asks before replacing a file another program changed
// or removed since the document read or wrote it: "Сохранить", saving on exit, and "Новое имя"
// with the document's own name.
TEST_F(FileFlags, FileChangedOnDiskAsksBeforeReplacing) {
    enum class Disk { Same, Changed, Grown, Removed };
    enum class Via { Save, Exit, OwnName };
    struct Case {
        const char* what;
        Disk disk;
        Answer answer;
        Via via;
        std::optional<Question> asks;
        bool written;
        NextStep step;
    };
    const Case cases[] = {
        {"untouched", Disk::Same, Answer::Cancel, Via::Save, std::nullopt, true, NextStep::Stay},
        {"changed, yes", Disk::Changed, Answer::Yes, Via::Save, Question::ReplaceChanged, true,
         NextStep::Stay},
        {"grown, no", Disk::Grown, Answer::No, Via::Save, Question::ReplaceChanged, false,
         NextStep::Stay},
        {"removed, yes", Disk::Removed, Answer::Yes, Via::Save, Question::SaveRemoved, true,
         NextStep::Stay},
        {"removed, no", Disk::Removed, Answer::No, Via::Save, Question::SaveRemoved, false,
         NextStep::Stay},
        {"on exit, yes", Disk::Changed, Answer::Yes, Via::Exit, Question::ReplaceChanged, true,
         NextStep::Quit},
        {"on exit, no", Disk::Changed, Answer::No, Via::Exit, Question::ReplaceChanged, false,
         NextStep::ReturnToProgram},
        {"own name, untouched", Disk::Same, Answer::Cancel, Via::OwnName, std::nullopt, true,
         NextStep::Stay},
        {"own name, changed, yes", Disk::Changed, Answer::Yes, Via::OwnName,
         Question::ReplaceChanged, true, NextStep::Stay},
        {"own name, changed, no", Disk::Changed, Answer::No, Via::OwnName, Question::ReplaceChanged,
         false, NextStep::Stay},
        {"own name, removed, no", Disk::Removed, Answer::No, Via::OwnName, Question::SaveRemoved,
         false, NextStep::Stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.clear();
        type(GeneralField(1), "50");
        boundTo("/a/block.zmt");
        type(GeneralField(1), "51");
        FileStamp& s = disk["/a/block.zmt"];
        if (c.disk == Disk::Changed) s.modifiedNs += 1;
        if (c.disk == Disk::Grown) s.size += 1;
        if (c.disk == Disk::Removed) disk.clear();
        const std::optional<FileStamp> onDisk =
            disk.count("/a/block.zmt") ? std::optional(disk["/a/block.zmt"]) : std::nullopt;
        answers = {c.answer};
        std::optional<NextStep> step;
        switch (c.via) {
            case Via::Save:
                step = files.save();
                break;
            case Via::Exit:
                step = files.quitSaving();
                break;
            case Via::OwnName:
                ASSERT_EQ(files.saveAs(), NextStep::OpenFileWindow);
                step = accept("/a/block.zmt");
                break;
        }
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(asked.empty() ? std::nullopt : std::optional(asked[0]), c.asks);
        EXPECT_EQ(saved.size(), c.written ? 1u : 0u);
        EXPECT_EQ(model.Modified, !c.written);
        EXPECT_FALSE(model.QuitPending);
        // A declined write leaves the document bound to its file, and the file as it was.
        EXPECT_EQ(doc.filePath(), "/a/block.zmt");
        EXPECT_EQ(text(Field::FileName), "block.zmt");
        if (!c.written) {
            EXPECT_EQ(
                disk.count("/a/block.zmt") ? std::optional(disk["/a/block.zmt"]) : std::nullopt,
                onDisk);
        }
        if (c.written) {
            // The stamp of the new write is the one compared next time.
            asked.clear();
            type(GeneralField(1), "52");
            files.save();
            EXPECT_TRUE(asked.empty());
        }
    }
}

// "Новый" and "Восстановить" with unsaved edits ask first; they go on only when the edits were
// given up or saved.
TEST_F(FileFlags, NewAndRestoreAskBeforeDroppingEdits) {
    struct Case {
        const char* what;
        bool restore, bound, saveOk;
        Answer answer;
        NextStep step;     // right after the command
        bool windowSaves;  // the step opens the file window for a name first
        bool goesOn;
    };
    const Case cases[] = {
        {"new, cancel", false, true, true, Answer::Cancel, NextStep::Stay, false, false},
        {"new, don't save", false, true, true, Answer::No, NextStep::Stay, false, true},
        {"new, save", false, true, true, Answer::Yes, NextStep::Stay, false, true},
        {"new, save fails", false, true, false, Answer::Yes, NextStep::Stay, false, false},
        {"new, save under a name", false, false, true, Answer::Yes, NextStep::OpenFileWindow, true,
         true},
        {"restore, cancel", true, true, true, Answer::Cancel, NextStep::Stay, false, false},
        {"restore, don't save", true, true, true, Answer::No, NextStep::OpenFileWindow, false,
         true},
        {"restore, save", true, true, true, Answer::Yes, NextStep::OpenFileWindow, false, true},
        {"restore, save fails", true, true, false, Answer::Yes, NextStep::Stay, false, false},
        {"restore, save under a name", true, false, true, Answer::Yes, NextStep::OpenFileWindow,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.newDocument();
        disk.clear();
        if (c.bound) boundTo("/a/block.zmt");
        type(GeneralField(1), "51");
        saved.clear();
        asked.clear();
        saveResult = c.saveOk;
        answers = {c.answer};
        NextStep step = c.restore ? files.restore() : files.newDocument();
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(asked, std::vector{Question::SaveChanges});
        if (c.windowSaves) {
            EXPECT_TRUE(model.SaveMode);
            EXPECT_TRUE(saved.empty());
            step = *accept("/a/named.zmt");
            EXPECT_EQ(saved, std::vector<std::string>{"/a/named.zmt"});
            EXPECT_EQ(step, c.restore ? NextStep::OpenFileWindow : NextStep::Stay);
        }
        const bool savedIt = c.answer == Answer::Yes && c.saveOk;
        EXPECT_EQ(saved.size(), c.answer == Answer::Yes ? 1u : 0u);
        if (c.restore) {
            if (c.goesOn) {
                EXPECT_FALSE(model.SaveMode);
            }
            // The document is dropped only once the restore reads a file.
            EXPECT_EQ(text(GeneralField(1)), "51");
        } else {
            EXPECT_EQ(text(GeneralField(1)), c.goesOn ? "50" : "51");
            if (c.goesOn) {
                EXPECT_FALSE(files.hasFileName());
            }
        }
        EXPECT_EQ(model.Modified, !savedIt && !(c.goesOn && !c.restore));
    }
    // Unmodified, nothing is asked.
    asked.clear();
    EXPECT_EQ(files.restore(), NextStep::OpenFileWindow);
    EXPECT_EQ(files.newDocument(), NextStep::Stay);
    EXPECT_TRUE(asked.empty());
}

TEST_F(FileFlags, CancelLeavesNoFileAndReturnsToTheProgramWhenSavingOnExit) {
    boundTo("/a/old.zmt");
    type(GeneralField(1), "51");
    model.SaveMode = true;
    files.nameChanged("typed", "zmt");
    EXPECT_EQ(files.cancel(), NextStep::Stay);
    EXPECT_TRUE(model.FileBound);
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(text(Field::FileName), "*.zmt");
    EXPECT_FALSE(files.hasFileName());
    // On exit the user asked to save: cancelling the name keeps the edits and the program.
    EXPECT_EQ(files.quitSaving(), NextStep::OpenFileWindow);
    EXPECT_TRUE(model.QuitPending);
    EXPECT_EQ(files.cancel(), NextStep::ReturnToProgram);
    EXPECT_FALSE(model.QuitPending);
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(text(GeneralField(1)), "51");
    EXPECT_TRUE(saved.empty() && loaded.empty());
}

TEST_F(FileFlags, QuitAsksOnlyForModifiedDocument) {
    EXPECT_EQ(files.quit(), NextStep::Quit);
    model.Modified = true;
    EXPECT_EQ(files.quit(), NextStep::ShowQuitPanel);
}

TEST_F(FileFlags, SaveOnExit) {
    model.Modified = true;
    // Without a file name: the file window asks for one, and ends the program when it closes.
    EXPECT_EQ(files.quitSaving(), NextStep::OpenFileWindow);
    EXPECT_TRUE(model.QuitPending);
    EXPECT_TRUE(model.SaveMode);
    EXPECT_TRUE(saved.empty());

    model.QuitPending = false;
    boundTo("/a/block.zmt");
    type(GeneralField(1), "51");
    EXPECT_EQ(files.quitSaving(), NextStep::Quit);
    EXPECT_EQ(saved, std::vector<std::string>{"/a/block.zmt"});

    type(GeneralField(1), "52");
    saveResult = false;
    EXPECT_EQ(files.quitSaving(), NextStep::ReturnToProgram);
    EXPECT_TRUE(model.Modified);
    EXPECT_FALSE(model.QuitPending);
}

// A block file given by path (the command line, the desktop): its folder becomes the current
// one and the file is opened there; a refusal leaves folder, file and name as they were.
TEST_F(FileFlags, GivenFileOpensInItsFolderOrRollsBack) {
    struct Case {
        const char* what;
        const char* given;
        LoadResult read;
        const char* folderAfter;
        const char* fileAfter;
        std::size_t reports;
    };
    const Case cases[] = {
        {"read", "/plant/b.zmt", LoadResult::Read, "/plant", "/plant/b.zmt", 0},
        {"relative to the current folder", "b.zmt", LoadResult::Read, "/start", "/start/b.zmt", 0},
        {"refused", "/plant/b.zmt", LoadResult::Refused, "/start", "/start/old.zmt", 0},
        {"partial", "/plant/b.zmt", LoadResult::Partial, "/start", "", 0},
        {"folder not entered", "/locked/b.zmt", LoadResult::Read, "/start", "/start/old.zmt", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string current = "/start";
        const FolderAccess folders{[&] { return current; },
                                   [&](const std::string& f) {
                                       if (f == "/locked") return false;
                                       if (f != ".") current = f;
                                       return true;
                                   }};
        doc.newDocument();
        disk.clear();
        events.reports.clear();
        boundTo("/start/old.zmt");
        loadResult = c.read;
        loaded.clear();
        files.openGivenFile(c.given, folders);
        EXPECT_EQ(current, c.folderAfter);
        EXPECT_EQ(doc.filePath(), c.fileAfter);
        EXPECT_EQ(text(Field::FileName), ShownName(c.fileAfter));
        EXPECT_EQ(events.reports.size(), c.reports);
        EXPECT_EQ(loaded.size(), c.reports ? 0u : 1u);
        if (!loaded.empty()) {
            EXPECT_EQ(FileNameOf(loaded[0]), "b.zmt");
        }
    }
}

// "Принять" with a typed name: a refused one is reported and enters nothing; a folder in it is
// entered first and the rest left to accept there; one that cannot be entered is reported.
TEST_F(FileFlags, TypedNameIsReportedOrEntersItsFolderFirst) {
    struct Case {
        const char* typed;
        bool proceed;
        const char* entered;  // "" for none
        const char* left;     // "" for none
        std::size_t reports;
    };
    const Case cases[] = {
        {"block", true, "", "", 0},
        {"/", false, "", "", 1},
        {".x", false, "", "", 1},
        {"../esc", false, "/start/..", "esc", 0},
        {"/plant/b", false, "/plant", "b", 0},
        {"/locked/b", false, "/locked", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> entered;
        const FolderAccess folders{[] { return std::string("/start"); },
                                   [&](const std::string& f) {
                                       entered.push_back(f);
                                       return f != "/locked";
                                   }};
        events.reports.clear();
        const FileCommands::TypedStep step = files.acceptTyped(c.typed, "zmt", folders);
        EXPECT_EQ(step.proceed, c.proceed);
        EXPECT_EQ(entered,
                  *c.entered ? std::vector<std::string>{c.entered} : std::vector<std::string>{});
        EXPECT_EQ(step.nameLeft.value_or(""), c.left);
        EXPECT_EQ(events.reports.size(), c.reports);
        EXPECT_TRUE(saved.empty());
    }
}

// A file dropped on the window with unsaved edits asks first, as "Восстановить" does, and is
// read only once the edits are saved or given up.
TEST_F(FileFlags, GivenFileAsksAboutUnsavedEditsFirst) {
    struct Case {
        const char* what;
        bool bound;
        Answer answer;
        NextStep step;
        std::size_t savedCount, loadedCount;
    };
    const Case cases[] = {
        {"cancel", true, Answer::Cancel, NextStep::Stay, 0, 0},
        {"don't save", true, Answer::No, NextStep::Stay, 0, 1},
        {"save", true, Answer::Yes, NextStep::Stay, 1, 1},
        {"save under a name", false, Answer::Yes, NextStep::OpenFileWindow, 0, 0},
    };
    std::string current = "/start";
    const FolderAccess folders{[&] { return current; },
                               [&](const std::string& f) {
                                   current = f;
                                   return true;
                               }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.newDocument();
        disk.clear();
        if (c.bound) boundTo("/start/old.zmt");
        type(GeneralField(1), "51");
        saved.clear();
        loaded.clear();
        asked.clear();
        answers = {c.answer};
        EXPECT_EQ(files.openGivenFile("/plant/b.zmt", folders), c.step);
        EXPECT_EQ(asked, std::vector{Question::SaveChanges});
        EXPECT_EQ(saved.size(), c.savedCount);
        EXPECT_EQ(loaded.size(), c.loadedCount);
        if (c.step == NextStep::OpenFileWindow) {
            // Named and saved in the file window, then the dropped file is read.
            ASSERT_TRUE(model.SaveMode);
            EXPECT_EQ(accept("/start/named.zmt"), NextStep::Stay);
            EXPECT_EQ(saved, std::vector<std::string>{"/start/named.zmt"});
            EXPECT_EQ(loaded, std::vector<std::string>{"/plant/b.zmt"});
        }
    }
    EXPECT_EQ(doc.filePath(), "/plant/b.zmt");
}

TEST_F(FileFlags, FrameCloseAsksForModifiedDocumentAndCallsOffSavingOnExit) {
    EXPECT_EQ(files.closeRequested(), NextStep::Quit);
    model.Modified = true;
    model.QuitPending = true;
    EXPECT_EQ(files.closeRequested(), NextStep::ShowQuitPanel);
    EXPECT_FALSE(model.QuitPending);
}

}  // namespace
}  // namespace gb::test
