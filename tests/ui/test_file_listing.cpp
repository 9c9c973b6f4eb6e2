// The file window's listing on a real folder: which entries are files, the mask, the order.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/Cp1251.h"
#include "ui/FileListing.h"

namespace gb::test {
namespace {

namespace fs = std::filesystem;

class Listing : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gb-listing-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        for (const char* f :
             {"b.zmt", "A.zmt", "BIG.ZMT", "c.txt", "Блок.zmt", "а.zmt", ".hidden.zmt"})
            std::ofstream(dir / fs::u8path(f));
        fs::create_directory(dir / "folder.zmt");
        ::mkfifo((dir / "pipe.zmt").c_str(), 0600);
        fs::create_symlink("b.zmt", dir / "link.zmt");
        fs::create_symlink("nowhere", dir / "dangling.zmt");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string list(const char* maskUtf8) const {
        const QStringList names =
            MatchingFileNames(QString::fromStdString(dir.string()), Utf8ToCp1251(maskUtf8));
        return names.join('|').toStdString();
    }
};

TEST_F(Listing, FilesThatMatchInNameOrderRegardlessOfCase) {
    struct Case {
        const char* mask;
        const char* listed;
    } cases[] = {
        // Regular files and links to them; no folders, FIFOs, hidden files or dangling links.
        {"*.zmt", "A.zmt|b.zmt|BIG.ZMT|link.zmt|а.zmt|Блок.zmt"},
        {"*", "A.zmt|b.zmt|BIG.ZMT|c.txt|link.zmt|а.zmt|Блок.zmt"},
        {"*.txt; big*", "BIG.ZMT|c.txt"},
        {"б*", "Блок.zmt"},
        {"?.zmt", "A.zmt|b.zmt|а.zmt"},
        {"", ""},
        {"*.bak", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(list(c.mask), c.listed) << c.mask;
}

TEST(ListingOfAFolder, MissingFolderListsNothing) {
    EXPECT_TRUE(MatchingFileNames("/nonexistent/folder", "*").isEmpty());
}

}  // namespace
}  // namespace gb::test
