// The file window's listing on a real folder: which entries are files, the mask, the order.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "text/Cp1251.h"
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

// A name in Windows-1251 bytes is listed as it reads there, and matched so.
TEST_F(Listing, Windows1251NamesReadAsSuch) {
    std::ofstream(dir /
                  "\xC1\xEB\xEE\xEA"
                  "2.zmt");  // Блок2.zmt
    EXPECT_EQ(list("б*"), "Блок.zmt|Блок2.zmt");
    const QList<ListedFile> files =
        MatchingFiles(QString::fromStdString(dir.string()), Utf8ToCp1251("*2.zmt"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].diskName, QByteArray("\xC1\xEB\xEE\xEA"
                                            "2.zmt"));
}

// The window's listing keeps a folder's files between masks only while the folder is
// unchanged; a change within the resolution of the folder's time is seen all the same.
TEST_F(Listing, KeptListingFollowsTheFolder) {
    const fs::path plain = dir / "plain";
    fs::create_directory(plain);
    const QString folder = QString::fromStdString(plain.string());
    const auto names = [](const QList<ListedFile>& files) {
        QStringList n;
        for (const ListedFile& f : files) n << f.name;
        return n.join('|').toStdString();
    };
    const auto setTime = [&](const timespec& t) {
        const timespec both[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, plain.c_str(), both, 0), 0);
    };
    struct stat st;
    FolderListing listing;

    // Just changed: read every time, even when a change leaves the folder's time as it was.
    std::ofstream(plain / "a.zmt");
    ASSERT_EQ(::stat(plain.c_str(), &st), 0);
    EXPECT_EQ(names(listing.matching(folder, "*.zmt")), "a.zmt");
    std::ofstream(plain / "b.zmt");
    setTime(st.st_mtim);
    EXPECT_EQ(names(listing.matching(folder, "*.zmt")), "a.zmt|b.zmt");

    // Settled: kept between masks, read again once the folder changes.
    setTime({st.st_mtim.tv_sec - 3600, 0});
    EXPECT_EQ(names(listing.matching(folder, "*.zmt")), "a.zmt|b.zmt");
    EXPECT_EQ(names(listing.matching(folder, "b*")), "b.zmt");
    fs::remove(plain / "a.zmt");
    std::ofstream(plain / "C.zmt");
    EXPECT_EQ(names(listing.matching(folder, "*.zmt")), "b.zmt|C.zmt");
    EXPECT_EQ(names(listing.matching(QString::fromStdString(dir.string()), "b*")), "b.zmt|BIG.ZMT");
}

TEST(ListingOfAFolder, MissingFolderListsNothing) {
    EXPECT_TRUE(MatchingFileNames("/nonexistent/folder", "*").isEmpty());
}

}  // namespace
}  // namespace gb::test
