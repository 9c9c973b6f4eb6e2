// zmtcalc --import and --export, the real program over real files: each list of
// tests/data/lists/ makes exactly the block files of its golden folder, byte for byte, and says
// exactly what its golden messages say; block files exported and imported again come back
// byte for byte; an existing block file is kept unless --overwrite; the register's XLSX holds
// numbers as numbers. GB_UPDATE_GOLDEN=1 writes the golden folders anew.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BlockGen.h"
#include "document/MemoryDocument.h"
#include "files/BlockFile.h"
#include "tests/TempFolder.h"
#include "text/Cp1251.h"

namespace gb {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const std::string Data = GB_TEST_DATA;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// zmtcalc with the arguments, in `folder`, with a home of the test's own.
Outcome zmtcalc(const std::vector<std::string>& args, const fs::path& folder) {
    const fs::path out = folder / ".stdout", err = folder / ".stderr";
    std::string command = "cd '" + folder.string() + "' && HOME='" + folder.string() +
                          "' XDG_CONFIG_HOME='" + folder.string() + "/.config' '" ZMTCALC "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

// A member of a zip file, as unzip gives it.
std::string unzipped(const std::string& zip, const std::string& member) {
    std::string out;
    if (std::FILE* p = ::popen(("unzip -p '" + zip + "' '" + member + "'").c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// The files of a folder by name, with their bytes.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = readFile(e.path());
    return files;
}

struct ListCase {
    const char* list;
    int status;
};

// Each list against its golden folder: the block files, what was said on standard error and
// the files named on standard output.
class ImportLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(ImportLists, MakeTheGoldenFilesAndSayTheGoldenMessages) {
    const ListCase c = GetParam();
    TempFolder work("gb-lists");
    fs::copy_file(Data + "/lists/" + c.list, work.path() / c.list);
    const Outcome r = zmtcalc({"--import", c.list, "out"}, work.path());
    const fs::path golden = fs::path(Data) / "lists" / "golden" / fs::path(c.list).stem();
    const std::string messages = "status " + std::to_string(r.status) + "\n--- standard output\n" +
                                 r.out + "--- standard error\n" + r.err;
    if (std::getenv("GB_UPDATE_GOLDEN")) {
        fs::remove_all(golden);
        fs::create_directories(golden);
        for (const auto& [name, bytes] : filesOf(work.path() / "out"))
            writeFile(golden / name, bytes);
        writeFile(golden / "messages.txt", messages);
    }
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(messages, readFile(golden / "messages.txt"));
    std::map<std::string, std::string> expected = filesOf(golden);
    expected.erase("messages.txt");
    const auto made = filesOf(work.path() / "out");
    EXPECT_EQ(made.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        const auto it = made.find(name);
        ASSERT_NE(it, made.end()) << name << " not made";
        EXPECT_EQ(it->second, bytes) << name << " differs from its golden file";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialects, ImportLists,
    ::testing::Values(ListCase{"comma_utf8.csv", 0}, ListCase{"semicolon_cp1251.csv", 0},
                      ListCase{"tab_bom_rows.csv", 0}, ListCase{"units.csv", 0},
                      ListCase{"mixed_marks.csv", 0}, ListCase{"separator_unclear.csv", 0},
                      ListCase{"bad_rows.csv", 1}, ListCase{"pressure_unclear.csv", 1}),
    [](const auto& info) {
        std::string name = fs::path(info.param.list).stem().string();
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Generated blocks, some with an identity, exported and imported again: the same bytes.
TEST(ExportImport, GivesTheSameBlockFiles) {
    TempFolder work("gb-lists");
    const fs::path from = work.path() / "from", to = work.path() / "to";
    fs::create_directories(from);
    constexpr int Blocks = 60;
    for (int i = 0; i < Blocks; ++i) {
        const fs::path file = from / ("block" + std::to_string(i) + ".zmt");
        writeFile(file, bench::blockBytes(i, true));
        if (i % 2) continue;
        // Every other block has an identity, saved as the window saves it.
        MemoryDocument<> doc;
        ASSERT_TRUE(LoadFileZMT(doc.doc, file.string()).ok);
        doc.model.Identity.Position = Utf8ToCp1251("Е-" + std::to_string(100 + i));
        doc.model.Identity.Equipment = Utf8ToCp1251("ёмкость, \"сырьевая\"");
        doc.model.Identity.Installation = Utf8ToCp1251("установка ГФУ");
        doc.model.Identity.Substance = Utf8ToCp1251("пропан");
        doc.model.Identity.Remark = i % 4 ? "" : " remark with blanks ";
        ASSERT_TRUE(SaveFileZMT(doc.doc, file.string()).ok);
    }
    const Outcome exported = zmtcalc({"--export", "list.csv", "from"}, work.path());
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    const Outcome imported = zmtcalc({"--import", "list.csv", "to"}, work.path());
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    const auto before = filesOf(from), after = filesOf(to);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << name;
}

// A list of a block file whose value is no number is exported as the file holds it; the import
// refuses that block and names the line and column.
TEST(ExportImport, AMalformedValueIsKeptOutThenRefused) {
    TempFolder work("gb-lists");
    fs::create_directories(work.path() / "from");
    std::string bytes = bench::blockBytes(1, true);
    const auto first = bytes.find("\r\n") + 2;  // the first general text
    bytes.replace(first, bytes.find("\r\n", first) - first, "15x00");
    writeFile(work.path() / "from" / "bad.zmt", bytes);
    const Outcome exported = zmtcalc({"--export", "list.csv", "from"}, work.path());
    EXPECT_EQ(exported.status, 0);
    EXPECT_NE(readFile(work.path() / "list.csv").find(",15x00,"), std::string::npos);
    const Outcome imported = zmtcalc({"--import", "list.csv", "to"}, work.path());
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find("строка 2, столбец 7 «Pressure»: «15x00» — не число"),
              std::string::npos)
        << imported.err;
    EXPECT_FALSE(fs::exists(work.path() / "to" / "bad.zmt"));
}

// An existing block file is kept, and said; --overwrite writes over it.
TEST(Import, KeepsAnExistingFileUnlessOverwriteIsGiven) {
    TempFolder work("gb-lists");
    fs::copy_file(Data + "/lists/comma_utf8.csv", work.path() / "list.csv");
    fs::create_directories(work.path() / "out");
    const fs::path kept = work.path() / "out" / "Е-101.zmt";
    writeFile(kept, "mine");
    const Outcome first = zmtcalc({"--import", "list.csv", "out"}, work.path());
    EXPECT_EQ(first.status, 1);
    EXPECT_NE(first.err.find("строка 2: файл «out/Е-101.zmt» уже есть; не перезаписан"),
              std::string::npos)
        << first.err;
    EXPECT_EQ(readFile(kept), "mine");
    EXPECT_TRUE(fs::exists(work.path() / "out" / "Е-102.zmt"));

    const Outcome again = zmtcalc({"--import", "list.csv", "--overwrite", "out"}, work.path());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(readFile(kept).substr(0, 5), "ZMT\r\n");
}

// Empty lines before the header, as some exports leave them, read as the list without them.
TEST(Import, EmptyLinesBeforeTheHeaderAreSkipped) {
    TempFolder work("gb-lists");
    const std::string list = readFile(Data + "/lists/comma_utf8.csv");
    writeFile(work.path() / "plain.csv", list);
    writeFile(work.path() / "padded.csv", "\r\n\n" + list);
    const Outcome plain = zmtcalc({"--import", "plain.csv", "plain"}, work.path());
    const Outcome padded = zmtcalc({"--import", "padded.csv", "padded"}, work.path());
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(padded.status, 0) << padded.err;
    EXPECT_EQ(padded.err, "");
    EXPECT_FALSE(filesOf(work.path() / "plain").empty());
    EXPECT_EQ(filesOf(work.path() / "padded"), filesOf(work.path() / "plain"));
}

// A list that is no file to read is said with the reason, at once (a FIFO is not waited on),
// and nothing is made.
TEST(Import, AListThatCannotBeReadIsSaid) {
    struct Case {
        const char* what;
        const char* reason;
    };
    for (const Case c :
         {Case{"missing", "нет такого файла или папки"}, Case{"folder", "это папка, а не файл"},
          Case{"fifo", "это не обычный файл"}}) {
        SCOPED_TRACE(c.what);
        TempFolder work("gb-lists");
        const fs::path list = work.path() / "list.csv";
        if (std::string(c.what) == "folder") fs::create_directories(list);
        if (std::string(c.what) == "fifo") {
            ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
        }
        const Outcome r = zmtcalc({"--import", "list.csv", "to"}, work.path());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  std::string("zmtcalc: Список «list.csv» не прочитан: ") + c.reason + ".\n");
        EXPECT_FALSE(fs::exists(work.path() / "to"));
    }
}

// The register as a spreadsheet: the blocks' sheet has a bold header row that stays in view,
// sized columns, and its results as numbers, the files as texts.
TEST(RegisterXlsx, HoldsNumbersAsNumbers) {
    TempFolder work("gb-lists");
    const fs::path examples = fs::path(Data) / ".." / ".." / "examples";
    const Outcome r = zmtcalc({"--register", "r.xlsx", examples.string()}, work.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string book = (work.path() / "r.xlsx").string();
    const std::string sheet = unzipped(book, "xl/worksheets/sheet1.xml");
    const std::string strings = unzipped(book, "xl/sharedStrings.xml");
    EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos);
    EXPECT_NE(sheet.find("<col min=\"2\" max=\"2\""), std::string::npos);
    // Seven examples, one of them named, so the position and the name follow the file: rows
    // 2..8, each with its category in column H as a number.
    for (int row = 2; row <= 8; ++row) {
        const std::regex category("<c r=\"H" + std::to_string(row) + "\"><v>[123]</v></c>");
        EXPECT_TRUE(std::regex_search(sheet, category)) << "row " << row;
        const std::regex file("<c r=\"B" + std::to_string(row) + "\" t=\"s\">");
        EXPECT_TRUE(std::regex_search(sheet, file)) << "row " << row;
    }
    EXPECT_NE(strings.find("Категория"), std::string::npos);
    EXPECT_NE(strings.find("column_cat2.zmt"), std::string::npos);
}

}  // namespace
}  // namespace gb
