#pragma once
// What the file window and the quit panel do without pixels: the rules that turn the name,
// extension and mask fields into the document's file name, the file list's mask matching, the
// shortened folder caption, and the flags that the file and quit commands set. The window
// draws, animates and lists folders; after each command it does the step this class returns.
//
// The document's file is a full path in the file system's bytes (Document::filePath), taken
// when a file is accepted or opened; the file-name field shows its name. The file window's folder
// and the name typed into it are only a choice until "Принять" succeeds: browsing, a refused file
// and a cancel never move a later save to another file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/Document.h"

namespace gb {

// The document's file name made of the name field and the extension field: an empty name
// stands for none ("*"), so "" and "zmt" give "*.zmt".
std::string FileNameFor(const std::string& name, const std::string& extension);

// "Принять" can be pressed unless the name field is empty, exactly "*", which stands for no
// name, or what the extension's mask leaves once its extension is taken off ("*.zmt;*" of
// "zmt;*.dat"): the mask shown there. Any other name gets an answer when accepted.
bool AcceptShown(const std::string& name, const std::string& extension);

// The file list's mask for an extension: "*." followed by it.
std::string MaskFor(const std::string& extension);

// A listed file's name without its last extension ("a.b.zmt" → "a.b"); a text without a point
// stays as it is.
std::string WithoutExtension(const std::string& text);

// The patterns of a mask: separated by ";", blanks around each dropped, empty ones skipped.
std::vector<std::string> MaskPatterns(const std::string& mask);

// Whether a file name (Windows-1251) matches one of the mask's patterns: "*" stands for any
// run of characters, "?" for one; letters match regardless of case, Cyrillic ones included.
bool MatchesMask(const std::string& fileName, const std::string& mask);

// A mask split into its patterns once, for a listing that matches every name of a folder.
class FileMask {
  public:
    explicit FileMask(const std::string& mask) : patterns_(MaskPatterns(mask)) {}
    // As MatchesMask.
    bool matches(const std::string& fileName) const;

  private:
    std::vector<std::string> patterns_;
};

// A folder path ("/" separated, UTF-8) for a caption no wider than maxWidth: when it is wider,
// its leading folders give way to an ellipsis, keeping the root and as many trailing folders
// as fit, at least the last one ("/…/main/build").
std::string ShortenPath(const std::string& path,
                        const std::function<int(const std::string&)>& width, int maxWidth);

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

// A regular file as last seen: enough to tell that another program has changed it.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The questions the file commands ask before anything is lost or replaced.
enum class Question {
    ReplaceExisting,  // Да / Нет: the accepted name is another file that exists
    ReplaceChanged,   // Да / Нет: the document's file was changed by another program
    SaveRemoved,      // Да / Нет: the document's file was removed by another program
    SaveChanges,  // Сохранить / Не сохранять / Отмена: unsaved edits before New or restore
};
enum class Answer { Yes, No, Cancel };  // Yes: Да or Сохранить; No: Нет or Не сохранять

// The text of a question about the file shown as `name` (Windows-1251).
std::string QuestionText(Question q, const std::string& name);

// The note added to the report of a restore that read part of its file.
std::string PartialRestoreNote();

// What the file commands need from the window and the disk.
struct FileAccess {
    // Writes or reads the block file at path; a failure has been shown to the user already
    // (the writer and reader report it themselves).
    std::function<bool(const std::string& path)> save;
    std::function<LoadResult(const std::string& path)> load;
    // The stamp of the regular file at path; none when there is no regular file there.
    std::function<std::optional<FileStamp>(const std::string& path)> stamp;
    // Asks the user; the text is Windows-1251.
    std::function<Answer(Question, const std::string& text)> ask;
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
