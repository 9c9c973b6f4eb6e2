#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/FileNames.h"
#include "document/FilePaths.h"
#include "text/Cp1251.h"

namespace gb::test {
namespace {

// ---- name, extension and mask ----

TEST(FileNames, NameAndExtensionGiveTheFileNameAndTheAcceptButton) {
    struct Case {
        const char* name;
        const char* extension;
        const char* fileName;
        bool accept;
    };
    const Case cases[] = {
        {"block", "zmt", "block.zmt", true},
        {"", "zmt", "*.zmt", false},
        {"*", "zmt", "*.zmt", false},
        {"*x", "zmt", "*x.zmt", true},                // shown, and answered when pressed
        {"block.dat", "zmt", "block.dat.zmt", true},  // a typed name is taken as it is
        {"a.b", "dat", "a.b.dat", true},
        {"", "", "*.", false},
        {"*.zmt;*", "zmt;*.dat", "*.zmt;*.zmt;*.dat", false},  // the mask the extension makes
        {"*.zmt;*", "zmt", "*.zmt;*.zmt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileNameFor(c.name, c.extension), c.fileName);
        EXPECT_EQ(AcceptShown(c.name, c.extension), c.accept);
    }
}

TEST(FileNames, ListedFileLosesItsLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.b.zmt", "a.b"}, {"*.zmt", "*"}, {"block", "block"},         {"a.", "a"},
        {".zmt", ""},       {"", ""},       {"*.zmt;*.dat", "*.zmt;*"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(WithoutExtension(text), expected) << text;
    EXPECT_EQ(MaskFor("dat"), "*.dat");
    EXPECT_EQ(MaskFor(""), "*.");
}

TEST(FileNames, MaskPatternsAreSplitAtSemicolons) {
    EXPECT_EQ(MaskPatterns("*.zmt"), std::vector<std::string>{"*.zmt"});
    EXPECT_EQ(MaskPatterns(" *.zmt ;;*.dat; "), (std::vector<std::string>{"*.zmt", "*.dat"}));
    EXPECT_TRUE(MaskPatterns("").empty());
    EXPECT_TRUE(MaskPatterns(" ; ").empty());
}

TEST(FileNames, MaskMatching) {
    struct Case {
        std::string mask;
        std::string file;
        bool matches;
    };
    const Case cases[] = {
        {"*.zmt", "block.zmt", true},
        {"*.zmt", "BLOCK.ZMT", true},
        {"*.zmt", "a.b.zmt", true},
        {"*.zmt", ".zmt", true},
        {"*.zmt", "block.zmt.bak", false},
        {"*.zmt", "blockzmt", false},
        {"*.zmt", "block.zm", false},
        {"*.zmt;*.dat", "x.dat", true},
        {"*.zmt; *.dat", "x.txt", false},
        {"a.a", "a.a", true},
        {"a.a", "A.A", true},
        {"a.a", "b.a", false},
        {"?.zmt", "1.zmt", true},
        {"?.zmt", "12.zmt", false},
        {"*a*b", "xaxxb", true},  // the first "a" is not the one the "b" needs
        {"*a*b", "xaxxbx", false},
        {"*", "anything", true},
        {"", "anything", false},
        {"*.zmt", Utf8ToCp1251("Блок.zmt"), true},
        {Utf8ToCp1251("блок*"), Utf8ToCp1251("БЛОК.zmt"), true},
        {Utf8ToCp1251("ё.*"), Utf8ToCp1251("Ё.zmt"), true},
        {Utf8ToCp1251("б.*"), Utf8ToCp1251("в.zmt"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.file, c.mask), c.matches) << c.mask << " / " << c.file;
}

TEST(FileNames, LongFolderKeepsRootAndTrailingFolders) {
    const auto chars = [](const std::string& s) { return static_cast<int>(s.size()); };
    const std::string path = "/home/user/projects/plant/block";
    EXPECT_EQ(ShortenPath(path, chars, 100), path);
    EXPECT_EQ(ShortenPath(path, chars, int(path.size())), path);
    EXPECT_EQ(ShortenPath(path, chars, 24), "/\xE2\x80\xA6/plant/block");  // "/…" is 4 bytes
    EXPECT_EQ(ShortenPath(path, chars, 10), "/\xE2\x80\xA6/block");  // the last one always stays
    EXPECT_EQ(ShortenPath("/", chars, 0), "/");
    EXPECT_EQ(ShortenPath("/averyveryverylongname", chars, 5), "/averyveryverylongname");
}

TEST(FileNames, PathsKeepTheirBytesAndFieldsShowTheName) {
    EXPECT_EQ(FileNameOf("/a/b/block.zmt"), "block.zmt");
    EXPECT_EQ(FileNameOf("block.zmt"), "block.zmt");
    EXPECT_EQ(FolderOf("/a/b/block.zmt"), "/a/b");
    EXPECT_EQ(FolderOf("/block.zmt"), "/");
    EXPECT_EQ(FolderOf("block.zmt"), ".");
    EXPECT_EQ(JoinPath("/a", "b.zmt"), "/a/b.zmt");
    EXPECT_EQ(JoinPath("/", "b.zmt"), "/b.zmt");
    EXPECT_EQ(ShownName(""), "*.zmt");
    EXPECT_EQ(ShownName("/\xE6\x97\xA5\xE6\x9C\xAC/K\xC3\xBChler.zmt"), "K?hler.zmt");
    EXPECT_EQ(ShownName("/a/\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA.zmt"), Utf8ToCp1251("Блок.zmt"));
    // A name in Windows-1251 bytes, as older machines wrote them, is shown as it reads there.
    EXPECT_EQ(ShownName("/\xD0\xB0/\xC1\xEB\xEE\xEA.zmt"), Utf8ToCp1251("Блок.zmt"));
}

// A typed name is a file's name in the folder shown: nothing hidden, nothing elsewhere unseen.
TEST(FileNames, TypedNamesStayInTheFolderShown) {
    using K = TypedName::Kind;
    struct Case {
        const char* name;
        const char* extension;
        K kind;
        const char* folder;
        const char* name2;  // the file's or what is left for the name field
    };
    const Case cases[] = {
        {"block", "zmt", K::File, "", "block.zmt"},
        {" block ", "zmt", K::File, "", " block .zmt"},  // blanks inside a name are the user's
        {"a.b", "zmt", K::File, "", "a.b.zmt"},
        {"x*", "zmt", K::Refused, "", ""},
        {"*x", "zmt", K::Refused, "", ""},
        {"*.zmt; *", "zmt", K::Refused, "", ""},  // what a mask of two patterns leaves
        {"", "zmt", K::Refused, "", ""},
        {" \t ", "zmt", K::Refused, "", ""},
        {"/", "zmt", K::Refused, "", ""},
        {"sub/", "zmt", K::Refused, "", ""},
        {".hidden", "zmt", K::Refused, "", ""},
        {"sub/.x", "zmt", K::Refused, "", ""},
        {"block", "z/../../x", K::Refused, "", ""},
        {"../esc", "zmt", K::Folder, "..", "esc"},
        {"/tmp/x", "zmt", K::Folder, "/tmp", "x"},
        {"/x", "zmt", K::Folder, "/", "x"},
        {"a/b/c", "zmt", K::Folder, "a/b", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypedName t = ReadTypedName(c.name, c.extension);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.folder, c.folder);
        EXPECT_EQ(t.name, c.name2);
        EXPECT_EQ(t.message.empty(), c.kind != K::Refused);
    }
    EXPECT_EQ(ReadTypedName("/", "zmt").message,
              ToCp1251("Имя «/» не принято: после «/» нет имени файла."));
}

// A name is looked up among the folder's files regardless of case, so that a file is never
// doubled by a name that differs only in case; an exact or ambiguous name is taken as it is.
TEST(FileNames, NameOnDiskRegardlessOfCase) {
    const std::vector<std::string> folder = {"BIG.ZMT",
                                             "small.zmt",
                                             "Twin.zmt",
                                             "TWIN.zmt",
                                             "\xD0\x91\xD0\x9B\xD0\x9E\xD0\x9A.zmt",
                                             "\xD0\x81\xD0\x96.zmt",
                                             "K\xC3\xBChler.zmt",
                                             "\xCB\xE8\xF1\xF2.zmt"};  // Лист in Windows-1251
    const std::pair<std::string, std::string> cases[] = {
        {"big.zmt", "BIG.ZMT"},
        {"BIG.ZMT", "BIG.ZMT"},
        {"small.zmt", "small.zmt"},
        {"SMALL.zmt", "small.zmt"},
        {"twin.zmt", "twin.zmt"},  // two files would fit: none is chosen
        {"Twin.zmt", "Twin.zmt"},
        {"new.zmt", "new.zmt"},
        {"\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA.zmt", "\xD0\x91\xD0\x9B\xD0\x9E\xD0\x9A.zmt"},  // блок
        {"\xD1\x91\xD0\xB6.zmt", "\xD0\x81\xD0\x96.zmt"},                                  // ёж
        {"K\xC3\x9Chler.zmt", "K\xC3\x9Chler.zmt"},  // Ü is no letter of the rule
        {"k\xC3\xBChler.zmt", "K\xC3\xBChler.zmt"},
        {"\xD0\xBB\xD0\xB8\xD1\x81\xD1\x82.zmt", "\xCB\xE8\xF1\xF2.zmt"},  // лист
    };
    for (const auto& [wanted, found] : cases)
        EXPECT_EQ(NameOnDisk(wanted, folder), found) << wanted;
    EXPECT_EQ(NameOnDisk("a.zmt", {}), "a.zmt");
}

// ---- flags of the file and quit commands ----

}  // namespace
}  // namespace gb::test
