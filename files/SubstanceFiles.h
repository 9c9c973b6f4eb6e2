#pragma once
// Where the substance files are and how the user's own file is kept: the handbook file shipped
// beside the program, and the user's file in the user's data folder, rewritten whole on each
// change so that a failure leaves the older file as it was.
//
// An earlier version kept the user's substances in substances.csv of the user's data folder,
// which is the installed library's own file when the program is installed into ~/.local. When
// the user's file is missing, its rows are carried over from that earlier file, unless that
// file is the library (the same file, or the same bytes); rows equal to a library row are the
// library's, not the user's, and are left out.

#include <functional>
#include <string>
#include <vector>

#include "model/Substances.h"

namespace gb {

// The shipped file: beside the installed program (its data folder), or else the source tree's
// data folder for programs of the build tree. Paths in the file system's bytes.
std::string ShippedSubstanceFile();

// $XDG_DATA_HOME/gorbesil (an absolute XDG_DATA_HOME only), else ~/.local/share/gorbesil.
std::string UserSubstanceFolder();
// user-substances.csv in that folder: a name no install writes, so that an install into
// ~/.local (where the library's folder is this folder) never owns the user's file.
std::string UserSubstanceFile();
// The name an earlier version kept the user's substances under, in the same folder.
std::string EarlierUserSubstanceFile(const std::string& userFile);
// Where an install sets that earlier file aside before it writes the library over it: an
// earlier version installed into ~/.local kept the user's rows in the library's own file.
std::string SetAsideUserSubstanceFile(const std::string& userFile);

// A substance file may be no larger than this; a larger one is refused unread.
constexpr int SubstanceFileLimitMb = 4;

// The user's file as read, kept row by row so that rows it cannot read go back untouched.
// Every change takes the lock beside the file (its name with ".lock"), reads the file afresh
// and applies just that change, so that another window's changes and rows added by hand stay;
// columns the library does not know keep their cells.
class UserSubstances {
  public:
    explicit UserSubstances(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Reads the file; a missing file is an empty one. Returns the faults, each said once
    // with the file and the line (Windows-1251). With the shipped library given, the file is
    // first made from the earlier one when it is missing (see CarryOver), and a file that is
    // the library itself is refused.
    std::vector<std::string> load(const std::string& shipped = {});
    // The substances read, in the file's order.
    std::vector<Substance> substances() const;

    // Adds a substance, or replaces the readable one of the same name (case ignored), and
    // writes the file. Returns "" or the fault.
    std::string put(const Substance& s);
    // Removes the readable one of that name and writes the file. Returns "" or the fault.
    std::string remove(const std::string& name);
    // Whether a readable substance of that name is in the file as last read.
    bool has(const std::string& name) const;

  private:
    struct Rows;
    std::string change(const std::function<void(Rows&)>& apply);

    std::string path_;
    std::string shipped_;
    std::vector<SubstanceRow> rows_;
    std::string unreadable_;  // why the file could not be read at all; it is then never written
};

// The library the window and the batch tool show: the shipped substances, then the user's.
struct SubstanceLibrary {
    SubstanceIndex index;
    std::vector<std::string> faults;  // Windows-1251, each once
};
SubstanceLibrary LoadSubstanceLibrary(const std::string& shipped, UserSubstances& user);

// Today's date as the user's source gives it: "17.12.2026".
std::string TodayText();

}  // namespace gb
