#pragma once
// What the file window and the quit panel do without pixels: the rules that turn the name,
// extension and mask fields into the document's file name, the file list's mask matching, the
// shortened folder caption, and the flags that the file and quit commands set. The window
// draws, animates and lists folders; after each command it does the step this class returns.
//
// The block file lies in the process's current folder: the window's folder list makes every
// folder it opens the current one, and the document's file name (the field Edit9) is a bare
// name without a folder.

#include <functional>
#include <string>
#include <vector>

#include "document/Document.h"

namespace gb {

// The document's file name made of the name field and the extension field: an empty name
// stands for none ("*"), so "" and "zmt" give "*.zmt".
std::string FileNameFor(const std::string& name, const std::string& extension);

// "Принять" can be pressed only when the name field names a file: not when it is empty or
// begins with "*" (a mask, or what is left of one).
bool AcceptShown(const std::string& name);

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

class FileCommands {
  public:
    // Writes or reads the block file named by Edit9; true when it succeeded. A failure has been
    // shown to the user already (the writer and reader report it themselves).
    using Operation = std::function<bool()>;

    FileCommands(Document& doc, Operation save, Operation load);

    // The document's file name does not begin with "*".
    bool hasFileName() const;

    // "Сохранить": writes under the document's file name; without one it asks for a name in the
    // file window instead.
    NextStep bmSave();
    // "Восстановить" and "Новое имя": set the direction of the file window and open it.
    NextStep bmLoadAs();
    NextStep bmSaveAs();

    // The file window has begun to open (before its name field is emptied): the file name it
    // replaces is what a failed accept gives back.
    void windowOpening();
    // The name field changed: sets the document's file name; returns whether "Принять" is shown.
    bool nameChanged(const std::string& name, const std::string& extension);
    // "Принять" and "Отменить", after the window has closed. Cancelling leaves the document
    // without a file name, whatever was typed.
    NextStep bfPrinat();
    NextStep bfOtmen();
    // Whether the last "Принять" wrote or read its file.
    bool acceptSucceeded() const { return acceptSucceeded_; }

    // "Выход" and the quit panel's "Выход с сохранением изменений".
    NextStep bmQuit();
    NextStep QuitSave();
    // The window is asked to close through its frame. The file window has been closed already
    // when it was open; saving on exit is called off.
    NextStep closeRequested();

  private:
    NextStep saved(bool ok, bool modifiedBefore);

    Document& doc_;
    Operation save_, load_;
    std::string nameBeforeOpening_;
    bool acceptSucceeded_ = false;
};

}  // namespace gb
