#include "document/FileCommands.h"

#include <utility>

#include "document/FileNames.h"
#include "document/FilePaths.h"
#include "messages/Messages.h"
#include "text/Cp1251.h"

namespace gb {

FileCommands::FileCommands(Document& doc, FileAccess access)
    : doc_(doc), access_(std::move(access)) {}

bool FileCommands::hasFileName() const {
    return NamesAFile(doc_.filePath());
}

void FileCommands::bind(const std::string& path) {
    doc_.setFilePath(path);
    doc_.fields().setText(Field::FileName, ShownName(path));
    stamp_ = NamesAFile(path) ? access_.stamp(path) : std::nullopt;
}

// The document holds what the file at path holds: it is bound to it, unmodified, and the file's
// stamp is the one a later save compares against.
void FileCommands::settleWritten(const std::string& path) {
    bind(path);
    Model& m = doc_.model();
    m.Modified = false;
    m.FileBound = true;
}

// Every write of a block file goes through here, whichever command asked for it, so that the
// document's own file is never replaced unasked after another program has been at it.
FileCommands::SaveResult FileCommands::write(const std::string& path) {
    Model& m = doc_.model();
    if (hasFileName() && path == doc_.filePath()) {
        const std::optional<FileStamp> now = access_.stamp(path);
        if (now != stamp_) {
            // Another program has been at the file since this document read or wrote it.
            const Question q = now ? Question::ReplaceChanged : Question::SaveRemoved;
            if (access_.ask(q, QuestionText(q, ShownName(path))) != Answer::Yes)
                return SaveResult::Declined;
        }
    }
    const bool modifiedBefore = m.Modified;
    if (!access_.save(path)) {
        m.Modified = modifiedBefore;  // nothing was written: the edits are still unsaved
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

FileCommands::SaveResult FileCommands::saveBound() {
    const std::string path = doc_.filePath();
    const SaveResult result = write(path);
    if (result != SaveResult::Saved) return result;
    settleWritten(path);
    doc_.setFileButtonLayout(FileButtonLayout::TwoButtons);
    return SaveResult::Saved;
}

NextStep FileCommands::save() {
    if (!hasFileName()) return saveAs();
    saveBound();
    return NextStep::Stay;
}

NextStep FileCommands::askBeforeDropping(After then) {
    after_ = After::Nothing;
    if (!doc_.model().Modified) return proceed(then);
    switch (access_.ask(Question::SaveChanges, QuestionText(Question::SaveChanges, {}))) {
        case Answer::Cancel:
            return NextStep::Stay;
        case Answer::No:
            return proceed(then);
        case Answer::Yes:
            break;
    }
    if (!hasFileName()) {
        // The file window asks for a name; a successful accept goes on.
        after_ = then;
        doc_.model().SaveMode = true;
        return NextStep::OpenFileWindow;
    }
    return saveBound() == SaveResult::Saved ? proceed(then) : NextStep::Stay;
}

NextStep FileCommands::proceed(After then) {
    switch (then) {
        case After::Nothing:
            break;
        case After::New:
            doc_.newDocument();
            stamp_.reset();
            break;
        case After::Restore:
            doc_.model().SaveMode = false;
            return NextStep::OpenFileWindow;
        case After::OpenGiven:
            return openGiven();
    }
    return NextStep::Stay;
}

NextStep FileCommands::newDocument() {
    return askBeforeDropping(After::New);
}

NextStep FileCommands::restore() {
    return askBeforeDropping(After::Restore);
}

NextStep FileCommands::saveAs() {
    doc_.model().SaveMode = true;
    return NextStep::OpenFileWindow;
}

bool FileCommands::nameChanged(const std::string& name, const std::string& extension) {
    doc_.fields().setText(Field::FileName, FileNameFor(name, extension));
    return AcceptShown(name, extension);
}

FileCommands::TypedStep FileCommands::acceptTyped(const std::string& name,
                                                  const std::string& extension,
                                                  const FolderAccess& folders) {
    const TypedName typed = ReadTypedName(name, extension);
    switch (typed.kind) {
        case TypedName::Kind::File:
            return {true, std::nullopt};
        case TypedName::Kind::Refused:
            doc_.events().report(typed.message);
            return {};
        case TypedName::Kind::Folder:
            break;
    }
    const std::string folder =
        typed.folder[0] == '/' ? typed.folder : JoinPath(folders.current(), typed.folder);
    if (!folders.enter(folder)) {
        doc_.events().report(FolderUnavailableText(DiskNameToCp1251(typed.folder)));
        return {};
    }
    return {false, typed.name};
}

bool FileCommands::mayAccept(const std::string& path) {
    if (!doc_.model().SaveMode || path == doc_.filePath() || !access_.stamp(path)) return true;
    return access_.ask(Question::ReplaceExisting,
                       QuestionText(Question::ReplaceExisting, ShownName(path))) == Answer::Yes;
}

NextStep FileCommands::accept(const std::string& path) {
    Model& m = doc_.model();
    const After then = std::exchange(after_, After::Nothing);
    if (m.SaveMode) {
        acceptSucceeded_ = write(path) == SaveResult::Saved;
        if (!acceptSucceeded_) {
            // The document stays bound to the file it had.
            doc_.fields().setText(Field::FileName, ShownName(doc_.filePath()));
            if (m.QuitPending) {
                // Ending now would lose the edits: back to the program instead.
                m.QuitPending = false;
                return NextStep::ReturnToProgram;
            }
            return NextStep::Stay;
        }
        settleWritten(path);
        if (m.QuitPending) return NextStep::Quit;
        return proceed(then);
    }

    const LoadResult read = access_.load(path);
    acceptSucceeded_ = read == LoadResult::Read;
    switch (read) {
        case LoadResult::Read:
            settleWritten(path);
            break;
        case LoadResult::Refused:
            doc_.fields().setText(Field::FileName, ShownName(doc_.filePath()));
            break;
        case LoadResult::Partial:
            // What was read is neither the old file nor the new one: a save must ask for a name.
            bind({});
            m.FileBound = false;
            m.Modified = true;
            doc_.setFileButtonLayout(FileButtonLayout::TwoButtons);
            break;
    }
    return NextStep::Stay;
}

NextStep FileCommands::cancel() {
    after_ = After::Nothing;
    // A name typed and then cancelled is no file of the document's.
    bind({});
    Model& m = doc_.model();
    if (m.QuitPending) {
        // The user asked to save: cancelling the name returns to the edits, it does not drop
        // them.
        m.QuitPending = false;
        return NextStep::ReturnToProgram;
    }
    return NextStep::Stay;
}

NextStep FileCommands::openFile(const std::string& path) {
    doc_.model().SaveMode = false;
    after_ = After::Nothing;
    return accept(path);
}

NextStep FileCommands::openGivenFile(const std::string& path, const FolderAccess& folders) {
    givenPath_ = path;
    givenFolders_ = folders;
    return askBeforeDropping(After::OpenGiven);
}

NextStep FileCommands::openGiven() {
    const std::string path = givenPath_;
    const FolderAccess folders = givenFolders_;
    const std::string folderBefore = folders.current();
    const std::string nameBefore = doc_.fields().text(Field::FileName);
    if (!folders.enter(FolderOf(path))) {
        doc_.events().report(FileFolderUnavailableText(DiskNameToCp1251(path)));
        return NextStep::Stay;
    }
    // Reading the new folder's list has emptied the name; the document keeps its own until the
    // file has been read. The file keeps its name's bytes; only its folder is made absolute.
    doc_.fields().setText(Field::FileName, nameBefore);
    const auto rollBack = [&] {
        if (acceptSucceeded_) return;
        folders.enter(folderBefore);
        doc_.fields().setText(Field::FileName, ShownName(doc_.filePath()));
    };
    NextStep next = NextStep::Stay;
    try {
        next = openFile(JoinPath(folders.current(), FileNameOf(path)));
    } catch (...) {
        rollBack();
        throw;
    }
    rollBack();
    return next;
}

NextStep FileCommands::quit() {
    return doc_.model().Modified ? NextStep::ShowQuitPanel : NextStep::Quit;
}

NextStep FileCommands::quitSaving() {
    Model& m = doc_.model();
    if (!hasFileName()) {
        m.QuitPending = true;
        m.SaveMode = true;
        return NextStep::OpenFileWindow;
    }
    if (saveBound() == SaveResult::Saved) return NextStep::Quit;
    m.QuitPending = false;
    return NextStep::ReturnToProgram;
}

NextStep FileCommands::closeRequested() {
    doc_.model().QuitPending = false;
    after_ = After::Nothing;
    return quit();
}

}  // namespace gb
