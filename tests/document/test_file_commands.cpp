/*
 * Tests FileCommands over a pretend disk made of four callbacks. A save records its path and, when
 * allowed, stamps it with a new time. A load records its path, may change a field midway, and
 * returns loadResult. A stamp lookup reads the map. A question is recorded and answered from a
 * list. accept() plays the file window, and boundTo() binds the document to a freshly saved file
 * and clears the records, so each case starts from a known binding. Tests check the returned
 * NextStep, the model's flags, the document's path and shown name, and what was saved, loaded or
 * asked.
 */
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DocFixture.h"
#include "document/FileCommands.h"
#include "document/FileNames.h"
#include "document/FilePaths.h"
#include "text/Cp1251.h"

namespace gb::test {
namespace {

// The file commands over a pretend disk: paths written get a new stamp, questions are answered
// from a list (Cancel when it runs out).
class FileFlags : public DocFixture {
  protected:
    // What the pretend save returns. When it is false the disk is left untouched, so a failed save
    // keeps the old stamp.
    bool saveResult = true;
    // What every pretend load returns. Read, Refused and Partial each settle the binding
    // differently.
    LoadResult loadResult = LoadResult::Read;
    // Paths passed to save and load, in call order. Tests count them to tell whether a write or a
    // read took place.
    std::vector<std::string> saved, loaded;
    // The pretend disk, mapping a path to its stamp. A path missing from the map looks up as no
    // file, which is how a removed file is shown.
    std::map<std::string, FileStamp> disk;
    // Questions put to the user, in order, so a test can check both which one was asked and how
    // many.
    std::vector<Question> asked;
    // Answers given from the front, one per question.
    std::vector<Answer> answers;
    bool loadChangesField = false;  // a read that changes a field before it ends
    // Incremented on each successful save, so two writes of the same path never share a stamp.
    std::int64_t clock = 0;

    // The callbacks are given in the order save, load, stamp lookup, question. Each captures this,
    // so it sees the fixture's fields as each case sets them.
    FileCommands files{doc, FileAccess{
                                [this](const std::string& p) {
                                    saved.push_back(p);
                                    // Size 173 and the next clock tick. A later change to either
                                    // member makes the stamp differ from this write's.
                                    if (saveResult) disk[p] = FileStamp{173, ++clock};
                                    return saveResult;
                                },
                                [this](const std::string& p) {
                                    loaded.push_back(p);
                                    // Lets a test check that a partial read keeps whatever it
                                    // changed before it ended.
                                    if (loadChangesField) type(GeneralField(1), "77");
                                    return loadResult;
                                },
                                [this](const std::string& p) -> std::optional<FileStamp> {
                                    const auto it = disk.find(p);
                                    if (it == disk.end()) return std::nullopt;
                                    return it->second;
                                },
                                [this](Question q, const Cp1251Text&) {
                                    asked.push_back(q);
                                    // With no answer left the user is taken to cancel, so a
                                    // question a case did not expect never counts as agreement.
                                    if (answers.empty()) return Answer::Cancel;
                                    const Answer a = answers.front();
                                    answers.erase(answers.begin());
                                    return a;
                                },
                            }};

    // The file window: a name typed, then "Принять" (which may keep the window open).
    std::optional<NextStep> accept(const std::string& path) {
        // Clearing the name first and then typing the stem plays the window's name field.
        // nameChanged takes the name without its extension.
        files.nameChanged("", "zmt");
        files.nameChanged(WithoutExtension(FileNameOf(path)), "zmt");
        // mayAccept returns false when a save onto another file was declined. The window then
        // stays open, shown here as no step.
        if (!files.mayAccept(path)) return std::nullopt;
        return files.accept(path);
    }
    // Binds the document to a saved file and forgets what that took.
    void boundTo(const std::string& path) {
        files.cancel();  // unbound first, so that no earlier file's stamp is compared
        // SaveMode makes accept write rather than read. boundTo always saves, so the document ends
        // bound with the stamp of that very write.
        model.SaveMode = true;
        saveResult = true;
        ASSERT_EQ(accept(path), NextStep::Stay);
        saved.clear();
        asked.clear();
    }
};

TEST_F(FileFlags, SaveWithoutFileNameOpensTheWindowForSaving) {
    // Without a file name, save() writes nothing. It switches to saving mode and asks for the file
    // window, and the edits stay unsaved.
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

    // A failed save changes nothing: the document is still bound, still modified, and still on
    // three buttons.
    saveResult = false;
    EXPECT_EQ(files.save(), NextStep::Stay);
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(model.FileBound);
    EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::ThreeButtons);

    // The retry writes the same path, clears Modified and returns to two buttons. It asks nothing,
    // because the stamp on disk is the one boundTo's write left.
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
    // A non-empty stem returns true and shows stem plus extension. An empty stem returns false and
    // shows "*." with the extension. Neither moves the binding or counts as an edit.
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
    // Each case gives the direction, a pending quit, the prior binding and the outcomes of save
    // and load, followed by the expected step, flags and path.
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
    // Only a successful save or a full read rebinds to /b/new.zmt. A failed save keeps whatever
    // binding there was, and a refused read keeps the old file and its edits. A failed save on
    // exit returns to the program instead of quitting. A partial read unbinds from both files.
    const Case cases[] = {
        {.what = "save",
         .saving = true,
         .quitPending = false,
         .boundBefore = false,
         .saveOk = true,
         .read = R,
         .step = NextStep::Stay,
         .modified = false,
         .bound = true,
         .path = "/b/new.zmt"},
        {.what = "save on exit",
         .saving = true,
         .quitPending = true,
         .boundBefore = false,
         .saveOk = true,
         .read = R,
         .step = NextStep::Quit,
         .modified = false,
         .bound = true,
         .path = "/b/new.zmt"},
        {.what = "failed save",
         .saving = true,
         .quitPending = false,
         .boundBefore = true,
         .saveOk = false,
         .read = R,
         .step = NextStep::Stay,
         .modified = true,
         .bound = true,
         .path = "/a/old.zmt"},
        {.what = "failed save, unbound",
         .saving = true,
         .quitPending = false,
         .boundBefore = false,
         .saveOk = false,
         .read = R,
         .step = NextStep::Stay,
         .modified = true,
         .bound = false,
         .path = ""},
        {.what = "failed save on exit",
         .saving = true,
         .quitPending = true,
         .boundBefore = false,
         .saveOk = false,
         .read = R,
         .step = NextStep::ReturnToProgram,
         .modified = true,
         .bound = false,
         .path = ""},
        {.what = "restore",
         .saving = false,
         .quitPending = false,
         .boundBefore = true,
         .saveOk = true,
         .read = R,
         .step = NextStep::Stay,
         .modified = false,
         .bound = true,
         .path = "/b/new.zmt"},
        {.what = "refused restore",
         .saving = false,
         .quitPending = false,
         .boundBefore = true,
         .saveOk = true,
         .read = LoadResult::Refused,
         .step = NextStep::Stay,
         .modified = true,
         .bound = true,
         .path = "/a/old.zmt"},
        // What was read is neither file: bound to none, so that no save replaces either.
        {.what = "partial restore",
         .saving = false,
         .quitPending = false,
         .boundBefore = true,
         .saveOk = true,
         .read = LoadResult::Partial,
         .step = NextStep::Stay,
         .modified = true,
         .bound = false,
         .path = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a new document and an empty disk, so no binding or stamp from the
        // previous case can answer for this one.
        doc.newDocument();
        disk.clear();
        model.QuitPending = false;
        if (c.boundBefore) boundTo("/a/old.zmt");
        // An edit after binding sets Modified, so each case can show whether the save or the read
        // cleared it.
        type(GeneralField(0), "5");
        ASSERT_TRUE(model.Modified);
        // The flags are set only after boundTo, because boundTo itself saves with SaveMode true.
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
        // QuitPending survives only when the step is Quit, so a failed save on exit clears it as
        // well.
        EXPECT_EQ(model.QuitPending, c.step == NextStep::Quit);  // the program ends
        // An unbound document must show two buttons, because three appear only for a file-bound
        // one.
        if (!c.bound) {
            EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::TwoButtons);
        }
        // /b/new.zmt never has a stamp on disk, so no case asks a question.
        EXPECT_TRUE(asked.empty());
    }
}

TEST_F(FileFlags, PartialRestoreKeepsWhatWasReadAndAsksForANameOnSave) {
    // A partial read that changed a field keeps that change and Modified but leaves no file name.
    // Both save and save-on-exit then ask for a name instead of writing to either file.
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
    // The other file exists on disk and own.zmt is the bound one. Only saving onto an existing
    // file that is not the document's own asks. A restore reads without asking.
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
        // other.zmt is put back each case with a fixed stamp, so a declined save can be shown to
        // have left it alone.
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
        // A step comes back unless the user declined a save, which keeps the window open.
        EXPECT_EQ(step.has_value(), c.written || !c.saving);
        // A declined save keeps the old binding and the other file's stamp.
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
    // Same keeps the stamp of boundTo's write, Changed moves its time, Grown its size, and Removed
    // deletes the entry.
    enum class Disk { Same, Changed, Grown, Removed };
    // The three ways of writing the own file: save(), quitSaving(), and saveAs() followed by
    // accepting the document's own path.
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
    // A changed or grown file asks ReplaceChanged, a removed one asks SaveRemoved, and an
    // untouched one asks nothing. In the untouched cases the Cancel answer is never used. On exit,
    // declining returns to the program rather than quitting.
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
        // The field is 50 when boundTo saves and 51 afterwards, so the document is modified
        // relative to its file.
        type(GeneralField(1), "50");
        boundTo("/a/block.zmt");
        type(GeneralField(1), "51");
        FileStamp& s = disk["/a/block.zmt"];
        if (c.disk == Disk::Changed) s.modifiedNs += 1;
        if (c.disk == Disk::Grown) s.size += 1;
        if (c.disk == Disk::Removed) disk.clear();
        // The disk as it was just before the command, kept to check that a declined write left it
        // unchanged.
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
                // saveAs opens the window. Accepting the own path then goes through the same stamp
                // check as save().
                ASSERT_EQ(files.saveAs(), NextStep::OpenFileWindow);
                step = accept("/a/block.zmt");
                break;
        }
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(asked.empty() ? std::nullopt : std::optional(asked[0]), c.asks);
        EXPECT_EQ(saved.size(), c.written ? 1u : 0u);
        EXPECT_EQ(model.Modified, !c.written);
        // quitSaving leaves QuitPending false whether it quits or returns to the program.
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
    // New goes on at once after No or after a successful save. Restore in those cases opens the
    // file window to pick the file. A failed save stops both. An unbound Yes first opens the
    // window to name the save.
    const Case cases[] = {
        {.what = "new, cancel",
         .restore = false,
         .bound = true,
         .saveOk = true,
         .answer = Answer::Cancel,
         .step = NextStep::Stay,
         .windowSaves = false,
         .goesOn = false},
        {.what = "new, don't save",
         .restore = false,
         .bound = true,
         .saveOk = true,
         .answer = Answer::No,
         .step = NextStep::Stay,
         .windowSaves = false,
         .goesOn = true},
        {.what = "new, save",
         .restore = false,
         .bound = true,
         .saveOk = true,
         .answer = Answer::Yes,
         .step = NextStep::Stay,
         .windowSaves = false,
         .goesOn = true},
        {.what = "new, save fails",
         .restore = false,
         .bound = true,
         .saveOk = false,
         .answer = Answer::Yes,
         .step = NextStep::Stay,
         .windowSaves = false,
         .goesOn = false},
        {.what = "new, save under a name",
         .restore = false,
         .bound = false,
         .saveOk = true,
         .answer = Answer::Yes,
         .step = NextStep::OpenFileWindow,
         .windowSaves = true,
         .goesOn = true},
        {.what = "restore, cancel",
         .restore = true,
         .bound = true,
         .saveOk = true,
         .answer = Answer::Cancel,
         .step = NextStep::Stay,
         .windowSaves = false,
         .goesOn = false},
        {.what = "restore, don't save",
         .restore = true,
         .bound = true,
         .saveOk = true,
         .answer = Answer::No,
         .step = NextStep::OpenFileWindow,
         .windowSaves = false,
         .goesOn = true},
        {.what = "restore, save",
         .restore = true,
         .bound = true,
         .saveOk = true,
         .answer = Answer::Yes,
         .step = NextStep::OpenFileWindow,
         .windowSaves = false,
         .goesOn = true},
        {.what = "restore, save fails",
         .restore = true,
         .bound = true,
         .saveOk = false,
         .answer = Answer::Yes,
         .step = NextStep::Stay,
         .windowSaves = false,
         .goesOn = false},
        {.what = "restore, save under a name",
         .restore = true,
         .bound = false,
         .saveOk = true,
         .answer = Answer::Yes,
         .step = NextStep::OpenFileWindow,
         .windowSaves = true,
         .goesOn = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts unmodified, without a binding, and with the field back at its default
        // 50.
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
        // Every case has unsaved edits, so each asks SaveChanges exactly once.
        EXPECT_EQ(asked, std::vector{Question::SaveChanges});
        // Naming the file in the window saves it. After that, new is done, while restore opens the
        // window again to choose the file to read.
        if (c.windowSaves) {
            EXPECT_TRUE(model.SaveMode);
            EXPECT_TRUE(saved.empty());
            step = *accept("/a/named.zmt");
            EXPECT_EQ(saved, std::vector<std::string>{"/a/named.zmt"});
            EXPECT_EQ(step, c.restore ? NextStep::OpenFileWindow : NextStep::Stay);
        }
        // Saved only when the answer was Yes and the save succeeded. A Yes that fails still counts
        // one save attempt.
        const bool savedIt = c.answer == Answer::Yes && c.saveOk;
        EXPECT_EQ(saved.size(), c.answer == Answer::Yes ? 1u : 0u);
        if (c.restore) {
            if (c.goesOn) {
                EXPECT_FALSE(model.SaveMode);
            }
            // The document is dropped only once the restore reads a file.
            EXPECT_EQ(text(GeneralField(1)), "51");
        } else {
            // A new document that went on shows the default 50 again and has no file name.
            EXPECT_EQ(text(GeneralField(1)), c.goesOn ? "50" : "51");
            if (c.goesOn) {
                EXPECT_FALSE(files.hasFileName());
            }
        }
        // Modified stays true unless the edits were saved or replaced by a new document. A restore
        // that goes on has read nothing yet, so its edits remain.
        EXPECT_EQ(model.Modified, !savedIt && !(c.goesOn && !c.restore));
    }
    // Unmodified, nothing is asked.
    asked.clear();
    // The last case saved, so the document is unmodified: restore opens the window and new resets,
    // neither asking anything.
    EXPECT_EQ(files.restore(), NextStep::OpenFileWindow);
    EXPECT_EQ(files.newDocument(), NextStep::Stay);
    EXPECT_TRUE(asked.empty());
}

TEST_F(FileFlags, CancelLeavesNoFileAndReturnsToTheProgramWhenSavingOnExit) {
    // Cancel in the file window drops the typed name and shows "*.zmt", yet FileBound and the
    // edits stay. When the window was opened by quitSaving, cancel returns to the program and
    // clears QuitPending.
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
    // An unmodified document quits at once; a modified one shows the quit panel.
    EXPECT_EQ(files.quit(), NextStep::Quit);
    model.Modified = true;
    EXPECT_EQ(files.quit(), NextStep::ShowQuitPanel);
}

TEST_F(FileFlags, SaveOnExit) {
    // Without a file name, quitSaving sets QuitPending and SaveMode, opens the window and writes
    // nothing yet.
    model.Modified = true;
    // Without a file name: the file window asks for one, and ends the program when it closes.
    EXPECT_EQ(files.quitSaving(), NextStep::OpenFileWindow);
    EXPECT_TRUE(model.QuitPending);
    EXPECT_TRUE(model.SaveMode);
    EXPECT_TRUE(saved.empty());

    // Once bound, quitSaving writes the file directly and quits. A failed write returns to the
    // program with the edits kept and QuitPending cleared.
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
    // The given file's folder is entered before the read. A relative path is read in the current
    // folder. A refused read rolls back both folder and binding. A partial read rolls back the
    // folder but leaves the document unbound. A folder that cannot be entered is reported, and
    // nothing is read.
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
        // Entering /locked fails. Entering "." succeeds but leaves the current folder as it is.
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
        // A report means the folder was not entered, in which case nothing is read.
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
    // A plain stem proceeds. "/" and ".x" are refused with a report. A name with a folder enters
    // that folder ("../esc" enters /start/..) and leaves only the last part to accept there. If
    // that folder cannot be entered, it is reported and nothing is left.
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
        // With nothing left to accept, nameLeft is empty.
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
    // The answers work as for restore. Cancel reads nothing, No reads at once, and a Yes on a
    // bound document saves and then reads. A Yes without a binding opens the window to name the
    // save first.
    const Case cases[] = {
        {"cancel", true, Answer::Cancel, NextStep::Stay, 0, 0},
        {"don't save", true, Answer::No, NextStep::Stay, 0, 1},
        {"save", true, Answer::Yes, NextStep::Stay, 1, 1},
        {"save under a name", false, Answer::Yes, NextStep::OpenFileWindow, 0, 0},
    };
    // The current folder is shared across the cases, and every folder can be entered.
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
    // The last case read /plant/b.zmt after naming the save, so the document ends bound to that
    // file.
    EXPECT_EQ(doc.filePath(), "/plant/b.zmt");
}

TEST_F(FileFlags, FrameCloseAsksForModifiedDocumentAndCallsOffSavingOnExit) {
    // An unmodified document closes at once. A modified one shows the quit panel and also clears a
    // pending save-on-exit.
    EXPECT_EQ(files.closeRequested(), NextStep::Quit);
    model.Modified = true;
    model.QuitPending = true;
    EXPECT_EQ(files.closeRequested(), NextStep::ShowQuitPanel);
    EXPECT_FALSE(model.QuitPending);
}

}  // namespace
}  // namespace gb::test
