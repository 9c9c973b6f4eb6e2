// The user's own substances and an install into ~/.local, the README's way: the library is
// installed into the folder the user's data goes to, and neither an install, a reinstall nor
// the uninstall touches the user's file, nor does the library show twice.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/SubstanceFiles.h"
#include "tests/TempFolder.h"
#include "text/Cp1251.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// A command's standard output and exit status, through the shell.
struct Ran {
    int status = -1;
    std::string out;
};
Ran Shell(const std::string& command) {
    Ran r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A home of the test's own with XDG_DATA_HOME unset, the build installed into its ~/.local,
// and the user's own substance the tests save.
struct LocalInstall {
    test::TempFolder tmp{"gb-install"};
    std::string home = tmp.file("home");
    std::string prefix = home + "/.local";
    std::string install =
        "cmake --install '" + std::string(GB_BUILD_DIR) + "' --prefix '" + prefix + "' >/dev/null";
    std::string list = "'" + prefix + "/bin/zmtcalc' --substances --json";
    gb::Substance own;

    LocalInstall() {
        fs::create_directory(home);
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        own.cell(SubstanceColumn::NameRu) = Utf8ToCp1251("фракция 70-180");
        own.cell(SubstanceColumn::HeatCombustionLower) = "43000";
    }
    // The library once and the user's substance once, as the installed zmtcalc lists them.
    void expectListedOnce() const {
        const Ran r = Shell(list);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Count(r.out, "\n"), 59u);
        EXPECT_EQ(Count(r.out, "\"фракция 70-180\""), 1u);
        EXPECT_EQ(Count(r.out, "\"метан\""), 1u);
    }
};

TEST(InstallIntoLocal, TheUsersSubstancesOutliveInstallsAndTheUninstall) {
    LocalInstall t;
    ASSERT_EQ(Shell(t.install).status, 0);

    // The user's file is in the library's folder, under a name the install does not write.
    const std::string userFile = UserSubstanceFile();
    ASSERT_EQ(fs::path(userFile).parent_path(), fs::path(t.prefix + "/share/gorbesil"));
    UserSubstances user(userFile);
    user.load(t.prefix + "/share/gorbesil/substances.csv");
    ASSERT_EQ(user.put(t.own), "");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "reinstalled" : "installed");
        t.expectListedOnce();
        ASSERT_EQ(Shell(t.install).status, 0);
    }

    // The README's uninstall.
    const std::string uninstall = "cd '" + std::string(GB_BUILD_DIR) + "' && prefix='" + t.prefix +
                                  "' && xargs -d '\\n' rm -f -- < install_manifest.txt && "
                                  "rmdir --ignore-fail-on-non-empty "
                                  "\"$prefix/lib/x86_64-linux-gnu/gorbesil\" "
                                  "\"$prefix/share/gorbesil\" "
                                  "\"$prefix/share/doc/gorbesil/examples\" "
                                  "\"$prefix/share/doc/gorbesil\"";
    ASSERT_EQ(Shell(uninstall).status, 0);
    EXPECT_FALSE(fs::exists(t.prefix + "/bin/zmtcalc"));
    EXPECT_FALSE(fs::exists(t.prefix + "/share/gorbesil/substances.csv"));
    UserSubstances after(userFile);
    EXPECT_TRUE(after.load().empty());
    ASSERT_EQ(after.substances().size(), 1u);
    EXPECT_EQ(after.substances()[0].name(), t.own.cell(SubstanceColumn::NameRu));
}

// An earlier version installed into ~/.local saved the user's rows into the installed library
// itself; the next install sets that file aside before it writes the library, and the program
// carries the user's rows over from there.
TEST(InstallIntoLocal, RowsAnEarlierVersionKeptInTheLibraryAreCarriedOver) {
    LocalInstall t;
    ASSERT_EQ(Shell(t.install).status, 0);
    UserSubstances earlier(t.prefix + "/share/gorbesil/substances.csv");  // that version's file
    ASSERT_TRUE(earlier.load().empty());
    ASSERT_EQ(earlier.put(t.own), "");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "installed again" : "installed over the earlier version");
        ASSERT_EQ(Shell(t.install).status, 0);
        t.expectListedOnce();
    }
    UserSubstances user(UserSubstanceFile());
    EXPECT_TRUE(user.load().empty());
    ASSERT_EQ(user.substances().size(), 1u);
    EXPECT_EQ(user.substances()[0].name(), t.own.cell(SubstanceColumn::NameRu));
}

}  // namespace
}  // namespace gb
