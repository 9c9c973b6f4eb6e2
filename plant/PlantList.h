#pragma once
// The blocks of a folder as the window lists them: one row per block file found in the folder
// and its subfolders, with who the block is, what it computes to, how many remarks were found
// about it and its nearest change of category; sorted by any column, filtered by a text, kept
// up to date with the disk, and written as the register. All texts UTF-8.

#include <array>
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/FilePaths.h"
#include "model/Margins.h"
#include "plant/BlockSearch.h"
#include "plant/Register.h"

namespace gb {

// A block file found, as the disk has it now.
struct PlantFile {
    std::string path;   // the file system's bytes
    std::string shown;  // relative to the folder listed
    std::optional<FileStamp> stamp;
    bool operator==(const PlantFile&) const = default;
};

struct PlantRow {
    RegisterEntry entry;  // the file and what reading and computing it gave, as the register has it
    std::optional<FileStamp> stamp;  // of the file as it was read
    int remarks = 0;                 // findings about the block (its fault included)
    // The nearest change of category: searched after the row is listed.
    enum class Nearest { Waiting, Found, None } nearest = Nearest::Waiting;
    std::optional<NearestChange> change;
    std::shared_ptr<const Model> model;  // the computed block, kept until its search is done
    std::string searchText;              // every cell, its letters folded, for the filter
};

enum class PlantColumn {
    Position,
    Name,
    File,
    Category,
    Potential,
    Mass,
    Remarks,
    Nearest,
    Distance,
};
constexpr int PlantColumns = 9;
using PlantCellTexts = std::array<std::string, PlantColumns>;

const PlantCellTexts& PlantHeader();
// Numbers to the right, texts to the left.
bool PlantColumnRight(PlantColumn column);
PlantCellTexts PlantCells(const PlantRow& row);

// The block files of a folder and its subfolders, in the order of their names, with their
// stamps; folders that cannot be searched go to `unreadable` with the reason.
std::vector<PlantFile> ListPlantFiles(const std::string& folder,
                                      std::vector<RegisterEntry>& unreadable);

// Reads and computes one block file for the list (a file beyond any block file's size is not
// read); a computed block keeps its model for the search of its nearest change.
PlantRow ReadPlantRow(const PlantFile& file);

// What changed on the disk since the rows were read: files that came, changed or went.
struct DiskChanges {
    std::vector<PlantFile> added, changed;
    std::vector<std::string> removed;  // paths
    bool empty() const { return added.empty() && changed.empty() && removed.empty(); }
};

// Follows a folder's block files from one look to the next. A change is taken once the disk
// has said the same on two looks in a row, so that a file being written, or a burst of saves,
// is read once, when it has settled.
class DiskWatch {
  public:
    explicit DiskWatch(const std::vector<PlantFile>& known);
    DiskChanges look(const std::vector<PlantFile>& now);

  private:
    std::map<std::string, PlantFile> known_, previous_;
};

// The rows of the list, as many as the disk has, and the ones shown: those the filter keeps,
// in the order of the column sorted by (the files' order until one is chosen).
class PlantList {
  public:
    // Adds the row, or replaces the row of the same file.
    void put(PlantRow row);
    void remove(const std::string& path);
    const PlantRow* find(const std::string& path) const;
    // Gives the row its nearest change (none: no input changes the category), found from `of`,
    // its model when the search began, and lets the model go. A row read again since then
    // waits for its own; false then, or when the file has no row.
    bool setNearest(const std::string& path, const Model* of, std::optional<NearestChange> change);
    std::size_t size() const { return rows_.size(); }
    // Rows of computed blocks, and those of them still waiting for their nearest change.
    std::size_t computed() const;
    std::size_t waiting() const;

    // A column sorted again keeps rows of equal keys in the files' order; a row without a
    // value in that column goes last either way.
    void sortBy(PlantColumn column, bool descending);
    std::optional<PlantColumn> sortColumn() const { return sortColumn_; }
    bool descending() const { return descending_; }
    // Rows whose cells hold every word of the text, in any case.
    void setFilter(const std::string& text);
    const std::vector<const PlantRow*>& shown() const;

    // The register of the rows shown, made as the register of the folder is.
    BlockRegister makeRegister(const std::string& folder,
                               const std::vector<RegisterEntry>& unreadable) const;

  private:
    std::map<std::string, std::unique_ptr<PlantRow>> rows_;  // by path: the files' order
    std::optional<PlantColumn> sortColumn_;
    bool descending_ = false;
    std::string filter_;
    mutable std::vector<const PlantRow*> shown_;
    mutable bool stale_ = true;
};

}  // namespace gb
