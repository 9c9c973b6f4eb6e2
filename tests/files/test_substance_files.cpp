// The user's substance file on disk: where it lives, a substance added and read back, rows it
// cannot read kept byte for byte and said once with their line, and folders it cannot write.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../TempFolder.h"
#include "files/SubstanceCsv.h"
#include "files/SubstanceFiles.h"
#include "text/Cp1251.h"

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
        EXPECT_EQ(UserSubstanceFile(), "/data/me/gorbesil/user-substances.csv");
        EXPECT_EQ(EarlierUserSubstanceFile(UserSubstanceFile()),
                  "/data/me/gorbesil/substances.csv");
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

// Runs `work` in a process of its own and waits for it; its exit status.
template <class Work>
int inChild(Work work) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::vector<std::string> names(const UserSubstances& user) {
    std::vector<std::string> out;
    for (const Substance& s : user.substances()) out.push_back(Cp1251ToUtf8(s.name()));
    return out;
}

TEST(UserSubstances, ProcessesChangingTheFileInTurnKeepEveryChange) {
    TempFolder tmp;
    const std::string path = tmp.file("user-substances.csv");
    // A read the file while it was empty; B saves since, then A saves and deletes its own.
    UserSubstances a(path);
    a.load();
    ASSERT_EQ(inChild([&] {
                  UserSubstances b(path);
                  b.load();
                  return b.put(own("B1", "1")).empty() ? 0 : 1;
              }),
              0);
    EXPECT_EQ(a.put(own("A1", "2")), "");
    EXPECT_EQ(names(a), (std::vector<std::string>{"B1", "A1"}));
    // A row typed into the file by hand meanwhile stays through A's next change.
    std::ofstream(path, std::ios::app)
        << "вручную" + std::string(SubstanceColumnCount - 1, ',') << "\n";
    EXPECT_EQ(a.remove(W("A1")), "");
    UserSubstances reread(path);
    reread.load();
    EXPECT_EQ(names(reread), (std::vector<std::string>{"B1", "вручную"}));

    // Many at once: the lock lets each change in whole.
    std::vector<pid_t> children;
    for (int i = 0; i < 8; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            UserSubstances mine(path);
            mine.load();
            ::_exit(mine.put(own(("P" + std::to_string(i)).c_str(), "3")).empty() ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    reread.load();
    EXPECT_EQ(reread.substances().size(), 10u);
}

TEST(UserSubstances, ColumnsAndNamesItDoesNotKnowAreKept) {
    TempFolder tmp;
    const std::string path = tmp.file("user-substances.csv");
    // The user's own column, an older file without the last columns, and a name typed by hand
    // with characters Windows-1251 lacks.
    writeFile(path,
              "name_ru,heat_combustion_lower,мои_заметки\n"
              "битум,40000,\"с завода, партия 7\"\n"
              "CO₂ смесь ☢,100,нет\n");
    UserSubstances user(path);
    EXPECT_TRUE(user.load().empty());
    EXPECT_EQ(user.put(own("гудрон", "39000")), "");
    EXPECT_EQ(user.put(own("битум", "41000")), "");  // replaced: its note stays
    const std::string text = readFile(path);
    const std::string header = text.substr(0, text.find('\n'));
    EXPECT_EQ(header.rfind("name_ru,heat_combustion_lower,мои_заметки,", 0), 0u) << header;
    EXPECT_NE(header.find("gas_constant"), std::string::npos);
    EXPECT_NE(text.find("битум,41000,\"с завода, партия 7\","), std::string::npos) << text;
    EXPECT_NE(text.find("\nCO₂ смесь ☢,100,нет,"), std::string::npos) << text;
    // Replaced, the name keeps its own characters: only what the page changed is new.
    Substance renamed = own("CO₂ смесь ☢", "120");
    EXPECT_EQ(renamed.name(), W("CO? смесь ?"));
    EXPECT_EQ(user.put(renamed), "");
    EXPECT_NE(readFile(path).find("\nCO₂ смесь ☢,120,нет,"), std::string::npos) << readFile(path);
    UserSubstances again(path);
    EXPECT_TRUE(again.load().empty());
    EXPECT_EQ(again.substances().size(), 3u);
}

TEST(UserSubstances, FilesThatAreNotSubstanceFilesAreRefusedAtOnce) {
    TempFolder tmp;
    const std::string fifo = tmp.file("fifo.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = tmp.file("zero.csv");
    fs::create_symlink("/dev/zero", zero);
    const std::string big = tmp.file("big.csv");
    writeFile(big, SubstanceHeaderLine() + "\n");
    fs::resize_file(big, 50u << 20);
    const std::string folder = tmp.file("folder.csv");
    fs::create_directory(folder);
    const struct {
        std::string path, reason;
    } cases[] = {{fifo, "это не обычный файл"},
                 {zero, "это не обычный файл"},
                 {big, "файл больше 4 МБ"},
                 {folder, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        UserSubstances user(c.path);
        const auto faults = user.load();
        ASSERT_EQ(faults.size(), 1u);
        const std::string said = Cp1251ToUtf8(faults[0]);
        EXPECT_NE(said.find("Не удалось прочитать «" + c.path + "»"), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_NE(user.put(own("гудрон", "1")), "");
        // As the library's file too: said, never waited on.
        UserSubstances none(tmp.file("none.csv"));
        const SubstanceLibrary lib = LoadSubstanceLibrary(c.path, none);
        ASSERT_EQ(lib.faults.size(), 1u);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    EXPECT_EQ(fs::file_size(big), 50u << 20);
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

TEST(UserSubstances, EarlierFileIsCarriedOverWithoutTheLibrary) {
    TempFolder tmp;
    const std::string shipped = ShippedSubstanceFile();
    const std::string library = readFile(shipped);
    const std::string path = tmp.file("gorbesil/user-substances.csv");
    const std::string earlier = tmp.file("gorbesil/substances.csv");
    fs::create_directory(tmp.path() / "gorbesil");

    // The earlier file is the library itself (an install into ~/.local), by name or by bytes:
    // nothing is the user's, nothing is made.
    fs::create_symlink(shipped, earlier);
    UserSubstances linked(path);
    SubstanceLibrary lib = LoadSubstanceLibrary(shipped, linked);
    EXPECT_TRUE(lib.faults.empty());
    EXPECT_EQ(lib.index.substances().size(), 58u);
    fs::remove(earlier);
    writeFile(earlier, library);
    lib = LoadSubstanceLibrary(shipped, linked);
    EXPECT_EQ(lib.index.substances().size(), 58u);
    EXPECT_FALSE(fs::exists(path));

    // An earlier file holding the library's rows (as the collision made it) and the user's.
    const std::string firstLibraryRow =
        library.substr(library.find('\n') + 1,
                       library.find('\n', library.find('\n') + 1) - library.find('\n') - 1);
    const std::string mine = SubstanceLine(own("гудрон", "39000"));
    const std::string unreadable = "мазут,fuel oil";
    writeFile(earlier, SubstanceHeaderLine() + "\n" + firstLibraryRow + "\n" + mine + "\n" +
                           unreadable + "\n");
    const std::string before = readFile(earlier);
    UserSubstances user(path);
    lib = LoadSubstanceLibrary(shipped, user);
    EXPECT_EQ(lib.index.substances().size(), 59u);
    EXPECT_EQ(lib.faults.size(), 1u);  // the unreadable row, said and kept
    EXPECT_EQ(readFile(path), SubstanceHeaderLine() + "\n" + mine + "\n" + unreadable + "\n");
    EXPECT_EQ(readFile(earlier), before);
    // Once made, the user's file is the user's: a deletion is not undone by the earlier file.
    EXPECT_EQ(user.remove(W("гудрон")), "");
    lib = LoadSubstanceLibrary(shipped, user);
    EXPECT_EQ(lib.index.substances().size(), 58u);
}

TEST(UserSubstances, TheLibraryIsNeverTheUsersFile) {
    TempFolder tmp;
    const std::string shipped = tmp.file("substances.csv");
    writeFile(shipped, readFile(ShippedSubstanceFile()));
    const std::string path = tmp.file("user-substances.csv");
    fs::create_symlink(shipped, path);
    UserSubstances user(path);
    const SubstanceLibrary lib = LoadSubstanceLibrary(shipped, user);
    EXPECT_EQ(lib.index.substances().size(), 58u);
    ASSERT_EQ(lib.faults.size(), 1u);
    EXPECT_NE(Cp1251ToUtf8(lib.faults[0]).find("библиотеки"), std::string::npos);
    EXPECT_NE(user.put(own("гудрон", "1")), "");
    EXPECT_EQ(readFile(shipped), readFile(ShippedSubstanceFile()));
}

}  // namespace
}  // namespace gb::test
