#pragma once
// Where the substance files are and how the user's own file is kept: the handbook file shipped
// beside the program, and the user's file in the user's data folder, rewritten whole on each
// change so that a failure leaves the older file as it was.

#include <string>
#include <vector>

#include "model/Substances.h"

namespace gb {

// The shipped file: beside the installed program (its data folder), or else the source tree's
// data folder for programs of the build tree. Paths in the file system's bytes.
std::string ShippedSubstanceFile();

// $XDG_DATA_HOME/gorbesil (an absolute XDG_DATA_HOME only), else ~/.local/share/gorbesil.
std::string UserSubstanceFolder();
std::string UserSubstanceFile();  // substances.csv in that folder

// The user's file as read, kept row by row so that rows it cannot read go back untouched.
class UserSubstances {
  public:
    explicit UserSubstances(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Reads the file; a missing file is an empty one. Returns the faults, each said once
    // with the file and the line (Windows-1251).
    std::vector<std::string> load();
    // The substances read, in the file's order.
    std::vector<Substance> substances() const;

    // Adds a substance, or replaces the readable one of the same name (case ignored), and
    // writes the file. Returns "" or the fault.
    std::string put(const Substance& s);
    // Removes the readable one of that name and writes the file. Returns "" or the fault.
    std::string remove(const std::string& name);
    // Whether a readable substance of that name is in the file.
    bool has(const std::string& name) const;

  private:
    std::string write() const;
    int find(const std::string& name) const;

    std::string path_;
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
