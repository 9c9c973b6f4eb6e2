#pragma once
// Many new files made at once (an equipment list's blocks): each is written under a hidden
// temporary name without waiting for the disk, then the disk is flushed once, every file given
// its name and each folder flushed once. A flush a file costs a thousand new files more than all
// else they take; done this way a crash before the end leaves no named file half-written, only
// temporary files, which a later save in the folder removes (FileReplace.h).

#include <string>
#include <vector>

#include "text/Cp1251.h"

namespace gb {

class NewFiles {
  public:
    NewFiles() = default;
    NewFiles(const NewFiles&) = delete;
    NewFiles& operator=(const NewFiles&) = delete;
    // Removes the temporary files of a batch that was never finished.
    ~NewFiles();

    // Takes bytes for the file at path (file-system bytes), which must not exist yet. A name
    // already taken (by anything, a dangling link too) is written at once by ReplaceFile
    // instead. Returns "" or the reason (Windows-1251, no final period); nothing is left behind
    // for a file refused.
    Cp1251Text add(const std::string& path, const std::string& bytes);

    // How one file added came out at finish().
    struct Outcome {
        std::string path;
        bool written = false;
        // Not written: a file of that name appeared after add() and was left as it is.
        bool taken = false;
        Cp1251Text reason;  // not written and not taken: why
    };

    // Flushes the files written, names them (never over a file that appeared meanwhile: that
    // one is reported taken, unless replace, when it is replaced by ReplaceFile) and flushes
    // their folders. One outcome per add() that returned "", in their order.
    std::vector<Outcome> finish(bool replace);

  private:
    struct Pending {
        std::string path;
        std::string temp;   // empty: written already
        std::string bytes;  // kept until named, for a name taken meanwhile that may be replaced
    };
    std::vector<Pending> pending_;
};

}  // namespace gb
