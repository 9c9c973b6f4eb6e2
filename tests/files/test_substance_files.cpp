// The user's substance file on disk: where it lives, a substance added and read back, rows it
// cannot read kept byte for byte and said once with their line, and folders it cannot write.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../TempFolder.h"
#include "files/SubstanceFiles.h"
#include "model/Cp1251.h"

namespace gb::test {
namespace {

namespace fs = std::filesystem;
using C = SubstanceColumn;

std::string W(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

Substance own(const char* name, const char* heat) {
    Substance s;
    s.cell(C::NameRu) = W(name);
    s.cell(C::HeatCombustionLower) = heat;
    s.cell(C::SrcHeatCombustionLower) = W("введено пользователем 17.12.2026");
    return s;
}

// Sets an environment variable for one test and puts the old value back.
class Env {
  public:
    Env(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Env() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserSubstances, FolderFollowsXdgDataHome) {
    {
        Env xdg("XDG_DATA_HOME", "/data/me");
        EXPECT_EQ(UserSubstanceFile(), "/data/me/gorbesil/substances.csv");
    }
    Env home("HOME", "/home/me");
    for (const char* unset : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        Env xdg("XDG_DATA_HOME", unset);
        EXPECT_EQ(UserSubstanceFolder(), "/home/me/.local/share/gorbesil");
    }
    // Without a usable HOME, the account's home folder: never one relative to the current folder.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    for (const char* noHome : {static_cast<const char*>(nullptr), "", "relative"}) {
        Env h("HOME", noHome);
        Env xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(UserSubstanceFolder(), std::string(account->pw_dir) + "/.local/share/gorbesil");
    }
}

TEST(UserSubstances, AddedReplacedAndRemovedSurviveAReload) {
    TempFolder tmp;
    // The folder is made on the first save.
    const std::string path = tmp.file("share/gorbesil/substances.csv");
    UserSubstances user(path);
    EXPECT_TRUE(user.load().empty());
    EXPECT_TRUE(user.substances().empty());
    EXPECT_EQ(user.put(own("фракция 70-180, прямогонная", "43000")), "");
    EXPECT_EQ(user.put(own("смесь \"А\"", "1")), "");
    EXPECT_EQ(user.put(own("ФРАКЦИЯ 70-180, прямогонная", "43500")), "");  // same name

    UserSubstances again(path);
    EXPECT_TRUE(again.load().empty());
    auto list = again.substances();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].user);
    EXPECT_EQ(list[0].cell(C::HeatCombustionLower), "43500");
    EXPECT_EQ(list[1].name(), W("смесь \"А\""));
    EXPECT_EQ(list[0].cell(C::SrcHeatCombustionLower), W("введено пользователем 17.12.2026"));
    // The file is UTF-8 with the shipped file's header, so that it reads like it.
    const std::string text = readFile(path);
    EXPECT_EQ(text.substr(0, text.find('\n')), SubstanceHeaderLine());
    EXPECT_NE(text.find("\"смесь \"\"А\"\"\""), std::string::npos);

    EXPECT_TRUE(again.has(W("Смесь \"а\"")));
    EXPECT_EQ(again.remove(W("смесь \"А\"")), "");
    UserSubstances third(path);
    third.load();
    ASSERT_EQ(third.substances().size(), 1u);
}

TEST(UserSubstances, RowItCannotReadIsSaidOnceAndKept) {
    TempFolder tmp;
    const std::string path = tmp.file("substances.csv");
    const std::string bad = "мазут,fuel oil,,,много";
    writeFile(path, SubstanceHeaderLine() + "\n" + SubstanceLine(own("битум", "40000")) + "\n" +
                        bad + "\n");
    UserSubstances user(path);
    const auto faults = user.load();
    ASSERT_EQ(faults.size(), 1u);
    const std::string said = Cp1251ToUtf8(faults[0]);
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find("строка 3"), std::string::npos) << said;
    ASSERT_EQ(user.substances().size(), 1u);

    // Adding and removing others leaves the row as it was, where it was.
    EXPECT_EQ(user.put(own("гудрон", "39000")), "");
    EXPECT_EQ(user.remove(W("битум")), "");
    EXPECT_EQ(readFile(path), SubstanceHeaderLine() + "\n" + bad + "\n" +
                                  SubstanceLine(own("гудрон", "39000")) + "\n");
    UserSubstances again(path);
    EXPECT_EQ(again.load().size(), 1u);

    // A quote left open runs to the end of the file: it stays there, byte for byte, and a new
    // substance goes before it, where it can be read.
    const std::string open = "асфальт,\"asphalt,1,,\nиз двух строк\n";
    writeFile(path, SubstanceHeaderLine() + "\n" + open);
    UserSubstances quoted(path);
    ASSERT_EQ(quoted.load().size(), 1u);
    EXPECT_EQ(quoted.put(own("гудрон", "39000")), "");
    EXPECT_EQ(readFile(path),
              SubstanceHeaderLine() + "\n" + SubstanceLine(own("гудрон", "39000")) + "\n" + open);
    UserSubstances reread(path);
    EXPECT_EQ(reread.load().size(), 1u);
    EXPECT_EQ(reread.substances().size(), 1u);

    // A file that is no substance file at all is never written over.
    writeFile(path, "just some notes\n");
    UserSubstances notes(path);
    EXPECT_EQ(notes.load().size(), 1u);
    EXPECT_NE(notes.put(own("гудрон", "1")), "");
    EXPECT_EQ(readFile(path), "just some notes\n");
}

TEST(UserSubstances, FolderThatCannotBeMadeIsSaidWithTheFile) {
    TempFolder tmp;
    // A file where the folder should be stops even root.
    writeFile(tmp.file("gorbesil"), "");
    const std::string blocked = tmp.file("gorbesil/substances.csv");
    UserSubstances user(blocked);
    EXPECT_TRUE(user.load().empty());
    const std::string fault = Cp1251ToUtf8(user.put(own("гудрон", "39000")));
    EXPECT_NE(fault.find("Не удалось записать «" + blocked + "»"), std::string::npos) << fault;
    EXPECT_TRUE(user.substances().empty());  // nothing pretends to be saved
}

TEST(UserSubstances, ReadOnlyFolderIsSaidWithTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempFolder tmp;
    const fs::path folder = tmp.path() / "readonly";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string path = (folder / "substances.csv").string();
    UserSubstances ro(path);
    EXPECT_TRUE(ro.load().empty());
    const std::string fault = Cp1251ToUtf8(ro.put(own("гудрон", "39000")));
    EXPECT_NE(fault.find("Не удалось записать «" + path + "»"), std::string::npos) << fault;
    EXPECT_TRUE(ro.substances().empty());
    EXPECT_FALSE(fs::exists(path));
}

TEST(UserSubstances, LibraryIsTheShippedFileThenTheUsers) {
    TempFolder tmp;
    UserSubstances user(tmp.file("substances.csv"));
    ASSERT_EQ(user.put(own("гудрон", "39000")), "");
    SubstanceLibrary lib = LoadSubstanceLibrary(ShippedSubstanceFile(), user);
    EXPECT_TRUE(lib.faults.empty());
    ASSERT_EQ(lib.index.substances().size(), 59u);
    EXPECT_TRUE(lib.index.substances().back().user);
    EXPECT_EQ(lib.index.search(W("гудрон")), std::vector<int>{58});

    lib = LoadSubstanceLibrary(tmp.file("missing.csv"), user);
    ASSERT_EQ(lib.faults.size(), 1u);
    EXPECT_NE(Cp1251ToUtf8(lib.faults[0]).find("missing.csv"), std::string::npos);
    EXPECT_EQ(lib.index.substances().size(), 1u);
}

}  // namespace
}  // namespace gb::test
