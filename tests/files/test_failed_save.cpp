// The file commands over the real writer and the real disk. The writer lists every component
// through the fields, which marks the document modified on the way; a save that fails must
// leave the mark as it found it.

#include <filesystem>

#include "FileFixture.h"
#include "document/FileCommands.h"
#include "files/FileStamp.h"

namespace gb::test {
namespace {

class FailedSave : public FileTest {
  protected:
    FileCommands files{doc, FileAccess{
                                [this](const std::string& p) { return SaveFileZMT(doc, p).ok; },
                                [this](const std::string& p) {
                                    return LoadFileZMT(doc, p).ok ? LoadResult::Read
                                                                  : LoadResult::Refused;
                                },
                                [](const std::string& p) { return StampOf(p); },
                                [](Question, const Cp1251Text&) { return Answer::Yes; },
                            }};

    // Two components with different values, the second one shown, saved under folder/name.
    void twoComponentsSavedIn(const std::string& folder) {
        fs::create_directory(dir / folder);
        doc.next();
        mark(44);
        model.SaveMode = true;
        ASSERT_EQ(files.accept(path(folder + "/block.zmt")), NextStep::Stay);
        ASSERT_TRUE(files.acceptSucceeded());
        ASSERT_EQ(model.UzelCount, 2);
        ASSERT_FALSE(model.Modified);
        events.reports.clear();
    }
};

// "Сохранить" of the bound file after its folder went away, and "Принять" of a name in a folder
// that does not exist; with and without unsaved edits. Nothing of the document changes but the
// one report of the failure.
TEST_F(FailedSave, LeavesTheDocumentAsItWas) {
    struct Case {
        const char* what;
        bool accept;  // through the file window, else "Сохранить"
        bool modified;
    };
    const Case cases[] = {
        {"save, unmodified", false, false},
        {"save, modified", false, true},
        {"accept, unmodified", true, false},
        {"accept, modified", true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = "f" + std::to_string(n++);
        twoComponentsSavedIn(folder);
        if (c.modified) {
            type(GeneralField(1), "51");
            doc.done();  // as the save does first
        }
        if (c.accept) model.SaveMode = true;
        const DocState before = Capture(model, fields);

        if (c.accept) {
            EXPECT_EQ(files.accept(path("missing/other.zmt")), NextStep::Stay);
            EXPECT_FALSE(files.acceptSucceeded());
        } else {
            fs::remove_all(dir / folder);
            EXPECT_EQ(files.save(), NextStep::Stay);
        }

        EXPECT_EQ(Capture(model, fields), before);
        EXPECT_EQ(model.Modified, c.modified);
        EXPECT_EQ(doc.filePath(), path(folder + "/block.zmt"));
        EXPECT_EQ(events.reports.size(), 1u);
        doc.newDocument();
    }
}

}  // namespace
}  // namespace gb::test
