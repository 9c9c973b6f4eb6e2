#pragma once
// A folder of the test's own under the temporary folder (TMPDIR, else /tmp), removed with all
// it holds, read-only folders included. A fixed name there would belong to whoever ran the
// tests first and refuse every other user of the machine.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace gb::test {

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "gb-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    ~TempFolder() { Remove(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Removes dir and everything under it. A folder without write permission keeps its entries
    // even from its owner (root alone is not stopped), so every folder is opened up first, each
    // before it is entered. Links are not followed.
    static void Remove(const std::filesystem::path& dir) {
        namespace fs = std::filesystem;
        std::error_code ec, ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->symlink_status(ignored).type() == fs::file_type::directory)
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace gb::test
