#pragma once
// What the file window and the quit panel do without pixels: the flags and the file that the
// file and quit commands set, and the questions they ask first. The window draws, animates and
// lists folders; after each command it does the step this class returns.
//
// The document's file is a full path in the file system's bytes (Document::filePath), taken
// when a file is accepted or opened; the file-name field shows its name. The file window's folder
// and the name typed into it are only a choice until "Принять" succeeds: browsing, a refused file
// and a cancel never move a later save to another file.

#include <functional>
#include <optional>
#include <string>

#include "document/Document.h"
#include "document/FilePaths.h"
#include "messages/FileQuestions.h"

namespace gb {

// What the window does after a file or quit command.
enum class NextStep {
    Stay,             // nothing more
    OpenFileWindow,   // open the file window in the mode SaveMode holds
    ShowQuitPanel,    // hide the pages and ask whether to save
    ReturnToProgram,  // hide the quit panel and show the pages again
    Quit,             // the shrinking close that ends the program
};

// What a restore came to.
enum class LoadResult {
    Read,     // the whole file
    Refused,  // nothing was read: the document is as it was
    Partial,  // the file broke off or faulted part way: the document holds what was read
};

// What the file commands need from the window and the disk.
struct FileAccess {
    // Writes or reads the block file at path; a failure has been shown to the user already
    // (the writer and reader report it themselves).
    std::function<bool(const std::string& path)> save;
    std::function<LoadResult(const std::string& path)> load;
    // The stamp of the regular file at path; none when there is no regular file there.
    std::function<std::optional<FileStamp>(const std::string& path)> stamp;
    // Asks the user; the text is Windows-1251.
    std::function<Answer(Question, const Cp1251Text& text)> ask;
};

// The file window's folder as the commands see it, in the file system's bytes.
struct FolderAccess {
    std::function<std::string()> current;
    // Makes a folder the listed and the process's current one; false when it cannot be entered.
    std::function<bool(const std::string& folder)> enter;
};

class FileCommands {
  public:
    FileCommands(Document& doc, FileAccess access);

    // The document is bound to a file.
    bool hasFileName() const;

    // "Сохранить": writes the document's file (asking first when another program changed or
    // removed it since this document read or wrote it); without one it asks for a name in the
    // file window instead.
    NextStep save();
    // "Новый" and "Восстановить" drop the document: with unsaved edits they ask first whether
    // to save them, and go on only when the edits were saved or given up.
    NextStep newDocument();
    NextStep restore();
    // "Новое имя": opens the file window for saving.
    NextStep saveAs();

    // The name field changed: the file-name field shows the name being chosen; returns whether
    // "Принять" is shown.
    bool nameChanged(const std::string& name, const std::string& extension);
    // "Принять" while saving, first of all: the typed name (the file system's bytes) read as
    // ReadTypedName does. A refused name is reported; a name with a folder enters that folder
    // (reported when it cannot be entered) and leaves the rest of the name to be accepted
    // there. proceed: the name is a file's name in the folder shown.
    struct TypedStep {
        bool proceed = false;
        std::optional<std::string> nameLeft;  // for the name field, in the file system's bytes
    };
    TypedStep acceptTyped(const std::string& name, const std::string& extension,
                          const FolderAccess& folders);
    // "Принять" before the file window closes: false keeps it open. Saving onto an existing
    // file that is not the document's own asks first.
    bool mayAccept(const std::string& path);
    // "Принять" and "Отменить", after the window has closed. Saving under the document's own
    // name asks as "Сохранить" does when another program changed or removed the file; a "Нет"
    // writes nothing and keeps the document as it was. Cancelling leaves the document without
    // a file name, whatever was typed, and calls off saving on exit.
    NextStep accept(const std::string& path);
    NextStep cancel();
    // Opens the file at path as an accepted restore does (a file given on the command line).
    NextStep openFile(const std::string& path);
    // Restores the block file at path (a file given on the command line or dropped on the
    // window) as choosing it in the file window and accepting would: its folder becomes the
    // listed one. Unsaved edits are asked about first, as "Восстановить" does. A folder that
    // cannot be entered is reported; a refused file leaves the document with the file it had,
    // in the folder it had.
    NextStep openGivenFile(const std::string& path, const FolderAccess& folders);
    // Whether the last "Принять" wrote or read its whole file.
    bool acceptSucceeded() const { return acceptSucceeded_; }

    // "Выход" and the quit panel's "Выход с сохранением изменений".
    NextStep quit();
    NextStep quitSaving();
    // The window is asked to close through its frame. The file window has been cancelled
    // already when it was open; saving on exit is called off.
    NextStep closeRequested();

  private:
    // What follows the edits being saved or given up.
    enum class After { Nothing, New, Restore, OpenGiven };
    enum class SaveResult { Saved, Declined, Failed };

    void bind(const std::string& path);
    void settleWritten(const std::string& path);
    SaveResult write(const std::string& path);
    SaveResult saveBound();
    NextStep askBeforeDropping(After then);
    NextStep proceed(After then);
    NextStep openGiven();

    Document& doc_;
    FileAccess access_;
    std::optional<FileStamp> stamp_;  // the bound file as this document last read or wrote it
    After after_ = After::Nothing;    // waits for a save through the file window
    std::string givenPath_;           // the file openGivenFile opens once edits are settled
    FolderAccess givenFolders_;
    bool acceptSucceeded_ = false;
};

}  // namespace gb
