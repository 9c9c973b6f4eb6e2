// zmtcalc as a process: what a failed or closed output does, that many threads write the
// same bytes as one, and gorbesil's word when there is no display.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../TempFolder.h"

namespace {

const std::string kData = GB_TEST_DATA;

struct Ran {
    int status;  // exit status, or 128 + signal
    std::string err;
};

// Runs a shell command line in the test data folder; standard error is collected in scratch.
Ran sh(const std::string& command, const gb::test::TempFolder& scratch) {
    const std::string errFile = scratch.file("err");
    const std::string line = "cd '" + kData + "' && { " + command + "; } 2>'" + errFile + "'";
    const int raw = std::system(line.c_str());
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return {status, err.str()};
}

const std::string Z = std::string("'") + ZMTCALC + "'";

TEST(ZmtcalcProcess, OutputFailuresAreSaidOrQuiet) {
    struct Case {
        const char* what;
        std::string command;
        int status;
        const char* errHas;     // text standard error must hold
        bool errIsAll = false;  // and nothing else
    } cases[] = {
        {"full disk", Z + " start.zmt >/dev/full", 1, "zmtcalc: standard output: No space left"},
        {"full disk, csv", Z + " --csv start.zmt start.zmt >/dev/full", 1, "No space left"},
        {"full disk, protocol", Z + " --protocol start.zmt >/dev/full", 1, "No space left"},
        // The reader leaves at once: the tool ends quietly, its status says it did not finish.
        // Only the status, written by the shell, reaches standard error.
        {"closed pipe",
         "(" + Z +
             " --json $(for i in $(seq 3000); do echo start.zmt; done); echo status $? >&2) "
             "| true",
         0, "status 1\n", true},
    };
    const gb::test::TempFolder scratch("zmtcalc-process");
    for (const auto& c : cases) {
        const Ran r = sh(c.command, scratch);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.errIsAll)
            EXPECT_EQ(r.err, c.errHas) << c.what;
        else
            EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.what << ": " << r.err;
    }
}

// Many files of every kind, computed on one thread and on several: the same bytes on both
// streams and the same status.
TEST(ZmtcalcProcess, ThreadsGiveTheBytesOfOneThread) {
    std::string files;
    for (int i = 0; i < 40; ++i)
        files +=
            " start.zmt batch/two_components.zmt batch/fault_pressure0.zmt "
            "batch/malformed_density.zmt batch/not_a_block.zmt bad/cut_in_group.zmt "
            "bad/group_21.zmt bad/general_1e400.zmt no_such.zmt";
    const gb::test::TempFolder scratch("zmtcalc-threads");
    for (const char* mode : {"", "--json", "--csv"}) {
        std::string outs[2];
        Ran runs[2];
        for (int k = 0; k < 2; ++k) {
            const std::string out = scratch.file("threads" + std::to_string(k) + ".out");
            runs[k] =
                sh(Z + " " + mode + (k ? " --jobs 4" : " --jobs 1") + files + " >'" + out + "'",
                   scratch);
            std::ifstream in(out);
            std::stringstream s;
            s << in.rdbuf();
            outs[k] = s.str();
        }
        EXPECT_FALSE(outs[0].empty()) << mode;
        EXPECT_EQ(outs[0], outs[1]) << mode;
        EXPECT_EQ(runs[0].err, runs[1].err) << mode;
        EXPECT_EQ(runs[0].status, 1) << mode;
        EXPECT_EQ(runs[1].status, 1) << mode;
    }
}

#ifdef GORBESIL
TEST(GorbesilProcess, NoDisplayIsOneLine) {
    const gb::test::TempFolder scratch("gorbesil-process");
    const Ran r =
        sh("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" GORBESIL "'", scratch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no graphical display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("нет графического дисплея"), std::string::npos) << r.err;
}
#endif

}  // namespace
