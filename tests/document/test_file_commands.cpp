#include <string>
#include <vector>

#include "DocFixture.h"
#include "document/FileCommands.h"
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
        {"*x", "zmt", "*x.zmt", false},
        {"block.dat", "zmt", "block.dat.zmt", true},  // a typed name is taken as it is
        {"a.b", "dat", "a.b.dat", true},
        {"", "", "*.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileNameFor(c.name, c.extension), c.fileName);
        EXPECT_EQ(AcceptShown(c.name), c.accept);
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

// ---- flags of the file and quit commands ----

class FileFlags : public DocFixture {
  protected:
    bool saveResult = true, loadResult = true;
    int saves = 0, loads = 0;
    std::vector<std::string> namesUsed;
    // A read that changes a general field before it ends, as a file cut short does.
    bool loadChangesField = false;

    FileCommands files{doc,
                       [this] {
                           ++saves;
                           namesUsed.push_back(text(Field::FileName));
                           return saveResult;
                       },
                       [this] {
                           ++loads;
                           namesUsed.push_back(text(Field::FileName));
                           if (loadChangesField) type(GeneralField(1), "77");
                           return loadResult;
                       }};

    // Opens the file window and chooses a name as the window does.
    void chooseName(const std::string& name) {
        files.windowOpening();
        files.nameChanged("", "zmt");
        files.nameChanged(name, "zmt");
    }
};

TEST_F(FileFlags, SaveWithoutFileNameOpensTheWindowForSaving) {
    model.Modified = true;
    EXPECT_FALSE(files.hasFileName());
    EXPECT_EQ(files.bmSave(), NextStep::OpenFileWindow);
    EXPECT_TRUE(model.SaveMode);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(model.Modified);
}

TEST_F(FileFlags, SaveUnderTheFileName) {
    type(Field::FileName, "block.zmt");
    model.FileBound = true;
    type(GeneralField(1), "51");
    ASSERT_EQ(doc.fileButtonLayout(), FileButtonLayout::ThreeButtons);
    EXPECT_EQ(files.bmSave(), NextStep::Stay);
    EXPECT_EQ(namesUsed, std::vector<std::string>{"block.zmt"});
    EXPECT_FALSE(model.Modified);
    EXPECT_TRUE(model.FileBound);
    EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::TwoButtons);
}

TEST_F(FileFlags, FailedSaveLeavesFlagsAndLayout) {
    type(Field::FileName, "block.zmt");
    model.FileBound = true;
    type(GeneralField(1), "51");
    saveResult = false;
    EXPECT_EQ(files.bmSave(), NextStep::Stay);
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(model.FileBound);
    EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::ThreeButtons);
    EXPECT_EQ(text(Field::FileName), "block.zmt");
}

TEST_F(FileFlags, OpeningCommandsSetTheDirection) {
    EXPECT_EQ(files.bmLoadAs(), NextStep::OpenFileWindow);
    EXPECT_FALSE(model.SaveMode);
    EXPECT_EQ(files.bmSaveAs(), NextStep::OpenFileWindow);
    EXPECT_TRUE(model.SaveMode);
}

TEST_F(FileFlags, NameChangesSetTheDocumentsFileName) {
    EXPECT_TRUE(files.nameChanged("block", "zmt"));
    EXPECT_EQ(text(Field::FileName), "block.zmt");
    EXPECT_FALSE(files.nameChanged("", "dat"));
    EXPECT_EQ(text(Field::FileName), "*.dat");
    EXPECT_FALSE(model.Modified);  // the file name is no part of the block
}

// Accept, by direction and result: what the flags, the file name and the next step become.
TEST_F(FileFlags, AcceptSettlesFlagsByResult) {
    struct Case {
        const char* what;
        bool saving, ok, quitPending, boundBefore;
        NextStep step;
        bool modified, bound;
        const char* fileName;
    };
    const Case cases[] = {
        {"save", true, true, false, false, NextStep::Stay, false, true, "new.zmt"},
        {"save on exit", true, true, true, false, NextStep::Quit, false, true, "new.zmt"},
        {"restore", false, true, false, true, NextStep::Stay, false, true, "new.zmt"},
        {"failed save", true, false, false, true, NextStep::Stay, true, true, "old.zmt"},
        {"failed save, unbound", true, false, false, false, NextStep::Stay, true, false, "old.zmt"},
        {"failed save on exit", true, false, true, false, NextStep::ReturnToProgram, true, false,
         "old.zmt"},
        {"failed restore", false, false, false, false, NextStep::Stay, true, false, "old.zmt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetToDefaults(model);
        type(Field::FileName, "old.zmt");
        model.Modified = true;
        model.FileBound = c.boundBefore;
        model.QuitPending = c.quitPending;
        model.SaveMode = c.saving;
        saveResult = loadResult = c.ok;
        saves = loads = 0;
        chooseName("new");
        EXPECT_EQ(files.bfPrinat(), c.step);
        EXPECT_EQ(saves, c.saving ? 1 : 0);
        EXPECT_EQ(loads, c.saving ? 0 : 1);
        EXPECT_EQ(model.Modified, c.modified);
        EXPECT_EQ(model.FileBound, c.bound);
        EXPECT_EQ(text(Field::FileName), c.fileName);
        EXPECT_EQ(model.QuitPending, c.quitPending && c.ok);
    }
}

TEST_F(FileFlags, FailedSaveOfUnmodifiedDocumentStaysUnmodified) {
    model.SaveMode = true;
    saveResult = false;
    chooseName("new");
    EXPECT_EQ(files.bfPrinat(), NextStep::Stay);
    EXPECT_FALSE(model.Modified);
    EXPECT_EQ(text(Field::FileName), "*.zmt");
}

// A read that stops part way keeps what it read: the document is modified and not bound.
TEST_F(FileFlags, PartialRestoreLeavesTheDocumentModified) {
    model.SaveMode = false;
    loadResult = false;
    loadChangesField = true;
    chooseName("cut");
    EXPECT_EQ(files.bfPrinat(), NextStep::Stay);
    EXPECT_TRUE(model.Modified);
    EXPECT_FALSE(model.FileBound);
    EXPECT_EQ(text(Field::FileName), "*.zmt");
    EXPECT_EQ(text(GeneralField(1)), "77");
}

TEST_F(FileFlags, CancelKeepsFlagsAndEndsTheProgramOnlyWhenSavingOnExit) {
    model.FileBound = true;
    model.Modified = true;
    type(Field::FileName, "old.zmt");
    chooseName("typed");
    EXPECT_EQ(files.bfOtmen(), NextStep::Stay);
    EXPECT_TRUE(model.FileBound);
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(text(Field::FileName), "*.zmt");
    model.QuitPending = true;
    EXPECT_EQ(files.bfOtmen(), NextStep::Quit);
    EXPECT_EQ(saves + loads, 0);
}

TEST_F(FileFlags, QuitAsksOnlyForModifiedDocument) {
    EXPECT_EQ(files.bmQuit(), NextStep::Quit);
    model.Modified = true;
    EXPECT_EQ(files.bmQuit(), NextStep::ShowQuitPanel);
}

TEST_F(FileFlags, SaveOnExit) {
    model.Modified = true;
    // Without a file name: the file window asks for one, and ends the program when it closes.
    EXPECT_EQ(files.QuitSave(), NextStep::OpenFileWindow);
    EXPECT_TRUE(model.QuitPending);
    EXPECT_TRUE(model.SaveMode);
    EXPECT_EQ(saves, 0);

    model.QuitPending = false;
    type(Field::FileName, "block.zmt");
    EXPECT_EQ(files.QuitSave(), NextStep::Quit);
    EXPECT_EQ(namesUsed, std::vector<std::string>{"block.zmt"});

    saveResult = false;
    EXPECT_EQ(files.QuitSave(), NextStep::ReturnToProgram);
    EXPECT_TRUE(model.Modified);
    EXPECT_FALSE(model.QuitPending);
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
