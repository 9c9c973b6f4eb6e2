/*
 * Collects block files, those with the extension .zmt in any case, from the inputs given. A path
 * that is not a folder is taken as it stands, and a folder is searched recursively by
 * FolderSearch. Folders are told apart by device and inode, so a folder reached twice through
 * links is searched once, and a link back to a folder on the current path is reported as a loop.
 * Folders and entries that cannot be read go to the unreadable list with a UTF-8 reason, and the
 * files found under each folder input are sorted by their shown path.
 */
#include "plant/BlockSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "messages/Messages.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"

namespace gb {

namespace fs = std::filesystem;

namespace {

// A file or folder by what it is, whatever the names leading to it.
using FileKey = std::pair<dev_t, ino_t>;

// Only ASCII letters of the extension are lowered, so ".ZMT" and ".Zmt" match as well.
bool isBlockFileName(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".zmt";
}

// A search through one folder given: every folder reached is searched once (a folder reached
// again through a link is the same blocks), and a folder that cannot be read, or a link that
// leads back into the folders above it, is a finding with its reason.
class FolderSearch {
  public:
    FolderSearch(const fs::path& root, std::vector<RegisterEntry>& found,
                 std::vector<RegisterEntry>& unreadable)
        : root_(root), found_(found), unreadable_(unreadable) {}

    void folder(const fs::path& dir, std::vector<FileKey>& above) {
        std::error_code ec;
        fs::directory_iterator it(dir, ec);
        if (ec) return cannotRead(dir, FolderNotReadUtf8(reason(ec)));
        std::vector<fs::path> folders;
        // An error from increment is reported after the loop, once for the whole folder.
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code type;
            const fs::file_status st = it->status(type);  // links followed
            if (type) {
                // A link to nowhere or a loop of links is no block; anything else unread is said.
                if (type.value() != ENOENT && type.value() != ELOOP)
                    cannotRead(it->path(), reason(type));
                else if (isBlockFileName(it->path()))
                    add(it->path());
                continue;
            }
            // Subfolders are collected first and searched after the folder's entries, in sorted
            // order, so the walk does not depend on the iterator's order.
            if (fs::is_directory(st))
                folders.push_back(it->path());
            else if (isBlockFileName(it->path()))
                add(it->path());
        }
        if (ec) cannotRead(dir, FolderNotReadUtf8(reason(ec)));
        std::sort(folders.begin(), folders.end());
        for (const fs::path& sub : folders) {
            struct stat st;
            // stat follows links, so the key is that of the folder a link leads to.
            if (::stat(sub.c_str(), &st) != 0) {
                cannotRead(sub, FolderNotReadUtf8(ToUtf8(SystemErrorText(errno))));
                continue;
            }
            const FileKey key{st.st_dev, st.st_ino};
            // above holds the keys of the folders on the current path from the root, and
            // aboveDirs_ holds their paths at the same indices, which names the folder a loop
            // returns to.
            const auto loop = std::find(above.begin(), above.end(), key);
            if (loop != above.end()) {
                cannotRead(sub, FolderLoopUtf8(DiskNameToUtf8(
                                    shown(aboveDirs_[std::size_t(loop - above.begin())]))));
                continue;
            }
            // A folder already searched by another route, not one above, is skipped without a
            // finding.
            if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
            seen_.push_back(key);
            above.push_back(key);
            aboveDirs_.push_back(sub);
            // The key is pushed before the recursion and popped after it, so above always matches
            // the path being walked.
            folder(sub, above);
            above.pop_back();
            aboveDirs_.pop_back();
        }
    }

    void start() {
        struct stat st;
        // A root that stat cannot read becomes one unreadable entry, and nothing is searched.
        if (::stat(root_.c_str(), &st) != 0) return cannotRead(root_, reason(errno));
        std::vector<FileKey> above{{st.st_dev, st.st_ino}};
        seen_ = above;
        aboveDirs_ = {root_};
        folder(root_, above);
    }

  private:
    std::string shown(const fs::path& p) const {
        const fs::path rel = p.lexically_relative(root_);
        // Paths are shown relative to the root, and the root itself is shown as given.
        return rel.empty() || rel == "." ? root_.string() : rel.string();
    }
    static std::string reason(std::error_code ec) { return reason(ec.value()); }
    static std::string reason(int err) { return ToUtf8(SystemErrorText(err)); }
    void add(const fs::path& p) { found_.push_back({p.string(), shown(p), {}, {}}); }
    void cannotRead(const fs::path& p, const std::string& why) {
        unreadable_.push_back({p.string(), shown(p), {}, why});
    }

    fs::path root_;
    std::vector<RegisterEntry>& found_;
    std::vector<RegisterEntry>& unreadable_;
    std::vector<FileKey> seen_;
    std::vector<fs::path> aboveDirs_;
};

}  // namespace

std::vector<RegisterEntry> FindBlockFiles(const std::vector<std::string>& inputs,
                                          std::vector<RegisterEntry>& unreadable) {
    std::vector<RegisterEntry> found;
    for (const std::string& input : inputs) {
        std::error_code ec;
        // An input that is_directory does not confirm as a folder, a missing path included, is
        // passed on as a file entry with its own text as the shown name.
        if (!fs::is_directory(input, ec)) {
            found.push_back({input, input, {}, {}});
            continue;
        }
        std::vector<RegisterEntry> here;
        FolderSearch(input, here, unreadable).start();
        // Sorting is done per input, so the inputs keep the order they were given in.
        std::sort(here.begin(), here.end(),
                  [](const RegisterEntry& a, const RegisterEntry& b) { return a.shown < b.shown; });
        found.insert(found.end(), std::make_move_iterator(here.begin()),
                     std::make_move_iterator(here.end()));
    }
    return found;
}

}  // namespace gb
