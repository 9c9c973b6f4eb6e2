// zmtcalc takes its paths as the bytes the system passed: a block file whose path holds
// characters outside Windows-1251 is read like any other, in every mode.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../TempFolder.h"

namespace {

namespace fs = std::filesystem;

// status stays -1 when popen fails or the child did not exit normally.
struct Outcome {
    int status = -1;
    std::string out;
};

Outcome RunIn(const fs::path& dir, const std::string& args) {
    // The command runs from dir with the file given as a relative path, and stderr is merged into
    // stdout so that messages are captured too.
    const std::string command = "cd '" + dir.string() + "' && '" ZMTCALC "' " + args + " 2>&1";
    Outcome r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = ::pclose(p);
    // WEXITSTATUS is read only after a normal exit.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(BatchPaths, PathsOutsideTheCodePageAreRead) {
    const gb::test::TempFolder temp("gb-paths");
    const fs::path& dir = temp.path();
    const std::string folder = "\xE6\x97\xA5\xE6\x9C\xAC";   // 日本
    const std::string file = folder + "/K\xC3\xBChler.zmt";  // Kühler.zmt
    fs::create_directory(dir / folder);
    fs::copy_file(fs::path(GB_TEST_DATA) / "start.zmt", dir / file);

    struct Case {
        const char* mode;
        const char* says;
    };
    // Each mode is paired with a text its output must contain; the CSV case expects the file's own
    // name to be echoed.
    const Case cases[] = {
        {"", "category 3"},
        {"--json", "\"Category\":3"},
        {"--csv", "K\xC3\xBChler.zmt"},
        {"--table",
         "\xD0\xA0\xD0\xB5\xD0\xB7\xD1\x83\xD0\xBB\xD1\x8C\xD1\x82\xD0\xB0\xD1\x82\xD1\x8B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const Outcome r = RunIn(dir, std::string(c.mode) + " '" + file + "'");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // No "No such file" message may appear, even when the status and the expected text are
        // right.
        EXPECT_EQ(r.out.find("No such file"), std::string::npos) << r.out;
    }
}

}  // namespace
