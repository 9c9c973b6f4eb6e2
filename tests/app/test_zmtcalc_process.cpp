// zmtcalc as a process: what a failed or closed output does, that many threads write the
// same bytes as one, what it reads and how it names files, and gorbesil's word when there
// is no display.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../TempFolder.h"

namespace {

const std::string kData = GB_TEST_DATA;

// Outcome of `sh`: the exit status, or 128 plus the signal number when the process was killed (the
// shell's own convention), and everything the command wrote on standard error.
struct Ran {
    int status;  // exit status, or 128 + signal
    std::string err;
};

// Runs a shell command line in the test data folder; standard error is collected in scratch.
Ran sh(const std::string& command, const gb::test::TempFolder& scratch) {
    const std::string errFile = scratch.file("err");
    // The braces group the whole command, so the one `2>` redirect catches standard error from
    // every part of a pipeline or subshell. Standard output is not redirected, so each command
    // must send it somewhere itself. The `cd` lets every relative name such as start.zmt resolve
    // in the data folder.
    const std::string line = "cd '" + kData + "' && { " + command + "; } 2>'" + errFile + "'";
    const int raw = std::system(line.c_str());
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    // A killed process becomes 128 + signal, so a SIGPIPE death is never mistaken for a normal
    // exit of 0 or 1.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return {status, err.str()};
}

// The program's path in single quotes, so the shell takes it as one word even with blanks in it.
const std::string Z = std::string("'") + ZMTCALC + "'";

TEST(ZmtcalcProcess, OutputFailuresAreSaidOrQuiet) {
    struct Case {
        const char* what;
        std::string command;
        int status;
        const char* errHas;     // text standard error must hold
        // When set, standard error must equal `errHas` exactly, not merely contain it.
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
    // One scratch folder serves every case. The `2>` redirect truncates the err file on each run,
    // so each case reads only its own messages. In the closed-pipe case, 3000 inputs give more
    // output than the pipe holds after `true` has exited, so zmtcalc meets the closed pipe. The
    // pipeline's status is that of `true`, which is 0, and zmtcalc's own status comes out only
    // through the echo on standard error.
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
    // Forty copies of nine names make 360 inputs. They mix a plain block, data files that fail in
    // different ways and a name that does not exist, so each kind of result must keep its place in
    // the order when threads finish out of turn. The missing and failing inputs are why both runs
    // must end with status 1.
    for (int i = 0; i < 40; ++i)
        files +=
            " start.zmt batch/two_components.zmt batch/fault_pressure0.zmt "
            "batch/malformed_density.zmt batch/not_a_block.zmt bad/cut_in_group.zmt "
            "bad/group_21.zmt bad/general_1e400.zmt no_such.zmt";
    const gb::test::TempFolder scratch("zmtcalc-threads");
    // The empty mode is the plain text output, so all three output forms are compared.
    for (const char* mode : {"", "--json", "--csv"}) {
        std::string outs[2];
        Ran runs[2];
        // Run k = 0 uses one job and run k = 1 uses four. Each writes to its own file by absolute
        // path, because `sh` runs in the data folder, not in scratch.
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
        // Threads may only change speed: standard output and standard error must match byte for
        // byte.
        EXPECT_EQ(outs[0], outs[1]) << mode;
        EXPECT_EQ(runs[0].err, runs[1].err) << mode;
        EXPECT_EQ(runs[0].status, 1) << mode;
        EXPECT_EQ(runs[1].status, 1) << mode;
    }
}

// A folder of its own for a test, removed with everything in it; commands run in it through
// bash (for <(...)), with both streams collected.
class ZmtcalcInFolder : public testing::Test {
  protected:
    // Each test starts in a fresh folder that holds only start.zmt. Tests copy in any other data
    // file they need.
    void SetUp() override {
        tmp_ = std::make_unique<gb::test::TempFolder>("zmtcalc-cli");
        dir_ = tmp_->path();
        copy("start.zmt", "start.zmt");
    }
    // Resetting the pointer destroys the TempFolder, which removes the folder and everything in it
    // before the next test's SetUp.
    void TearDown() override { tmp_.reset(); }

    void copy(const std::string& from, const std::string& to) {
        std::filesystem::copy_file(kData + "/" + from, dir_ / to);
    }

    struct Run {
        int status;
        std::string out, err;
    };
    // The command goes into a script run by bash rather than by std::system's /bin/sh, because
    // process substitution `<(...)` and `$'...'` quoting are bash features. The script exits 99 if
    // it cannot enter the folder. The outputs land in .out and .err beside the inputs, and `read`
    // takes them back.
    Run run(const std::string& command) {
        const std::string script = (dir_ / "command.sh").string();
        std::ofstream(script) << "cd '" << dir_.string() << "' || exit 99\n"
                              << command << " >.out 2>.err\n";
        const int raw = std::system(("bash '" + script + "'").c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), read(".out"),
                read(".err")};
    }
    std::string read(const std::string& name) {
        // Binary mode hands back the bytes exactly as written, which the print test needs to
        // compare raw printer jobs.
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Kept in a pointer so SetUp can build it and TearDown can end it.
    std::unique_ptr<gb::test::TempFolder> tmp_;
    std::filesystem::path dir_;
};

// Splits on '\n' and drops each newline. A last line without one still counts, and empty text
// gives no lines. For example, "a\nb\n" gives {"a", "b"}.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The next search starts at `at + 1`, so overlapping matches count: "aa" in "aaa" counts 2.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(ZmtcalcInFolder, InputsThatAreNoPlainFileAreRead) {
    // The FIFO is made before the cases. In the named-pipe case the writer runs in a background
    // subshell, since opening a FIFO for writing blocks until zmtcalc opens it for reading.
    ASSERT_EQ(::mkfifo((dir_ / "named.zmt").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string command;
        const char* says;  // in standard output, once per input
        std::size_t inputs = 1;
    } cases[] = {
        {"named pipe", "(cat start.zmt >named.zmt &); " + Z + " named.zmt", "category 3"},
        {"process substitution", Z + " <(cat start.zmt)", "category 3"},
        {"/dev/stdin from a pipe", "cat start.zmt | " + Z + " /dev/stdin", "category 3"},
        {"/dev/stdin from a file", Z + " /dev/stdin <start.zmt", "category 3"},
        {"a pipe and a file", "cat start.zmt | " + Z + " --csv /dev/stdin start.zmt", ",3,", 2},
    };
    for (const auto& c : cases) {
        const Run r = run(c.command);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.what;
        // The marker must appear exactly once per input: "category 3" in plain output, or the
        // ",3," of a CSV row in the two-input case.
        EXPECT_EQ(count(r.out, c.says), c.inputs) << c.what << ": " << r.out;
    }
    // A folder stays refused, with the reason.
    const Run folder = run(Z + " .");
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("это папка"), std::string::npos) << folder.err;
}

TEST_F(ZmtcalcInFolder, JobsTakeTheirNumberInEveryForm) {
    // Four spellings of a job count must all be accepted: attached, separate, with `=`, and the
    // long form separate.
    for (const char* jobs : {"-j2", "-j 2", "--jobs=2", "--jobs 2"}) {
        const Run r = run(Z + " " + jobs + " --csv start.zmt start.zmt");
        EXPECT_EQ(r.status, 0) << jobs << ": " << r.err;
        EXPECT_EQ(count(r.out, "start.zmt,3,"), 2u) << jobs;
    }
    // Refused: zero, a non-number, a missing value and 1025. Each gives usage status 2, a message
    // starting with the program's name, and nothing on standard output.
    for (const char* jobs : {"-j0", "-jx", "-j", "-j 1025"}) {
        const Run r = run(Z + " " + jobs + " start.zmt");
        EXPECT_EQ(r.status, 2) << jobs;
        // `rfind(prefix, 0) == 0` is a starts-with test: it only looks for a match at position 0.
        EXPECT_EQ(r.err.rfind("zmtcalc: ", 0), 0u) << jobs << ": " << r.err;
        EXPECT_EQ(r.out, "") << jobs;
    }
}

// Every line on standard error, in every mode, starts with the program's name and names the
// file it is about once.
TEST_F(ZmtcalcInFolder, EveryDiagnosticNamesItsFileOnce) {
    const char* files[] = {"batch/malformed_density.zmt", "batch/fault_pressure0.zmt",
                           "batch/not_a_block.zmt",       "bad/group_21.zmt",
                           "bad/general_1e400.zmt",       "bad/duplicate_groups.zmt"};
    std::filesystem::create_directories(dir_ / "batch");
    std::filesystem::create_directories(dir_ / "bad");
    // Each file keeps its relative path, so the names zmtcalc prints match the `names` list
    // exactly.
    for (const char* f : files) copy(f, f);
    std::vector<std::string> names(std::begin(files), std::end(files));
    names.push_back("no_such.zmt");
    // A missing name and a folder join the list, so every kind of unreadable input is covered.
    names.push_back("batch");  // a folder
    const char* modes[] = {"",        "--json",    "--csv", "--margins", "--margins --json",
                           "--table", "--protocol"};
    for (const char* mode : modes) {
        // In this test, --table and --protocol get one file per run. The other modes get every
        // name in one run, so their loop stops after i = 0.
        const bool one = std::string(mode) == "--table" || std::string(mode) == "--protocol";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!one && i > 0) break;  // the other modes take every file in one run
            std::string args;
            // For single-file modes the range is just [i, i+1). For the rest it is every name.
            for (std::size_t k = one ? i : 0; k < (one ? i + 1 : names.size()); ++k)
                args += " " + names[k];
            const Run r = run(Z + " " + mode + args);
            SCOPED_TRACE(std::string(mode) + args);
            // Status 1 is checked only for the runs that hold every name at once.
            if (!one) {
                EXPECT_EQ(r.status, 1);
            }
            const auto lines = linesOf(r.err);
            EXPECT_FALSE(lines.empty());
            for (const auto& line : lines) {
                EXPECT_EQ(line.rfind("zmtcalc: ", 0), 0u) << line;
                std::size_t named = 0;
                // "batch" is counted only as "batch»". A line about "batch/fault_pressure0.zmt"
                // contains the text "batch" but not "batch»", so without the closing mark that
                // line would count two names.
                for (const auto& n : names) named += count(line, n + (n == "batch" ? "»" : ""));
                EXPECT_EQ(named, 1u) << line;
            }
        }
    }
}

TEST_F(ZmtcalcInFolder, TableAndProtocolSayAFaultWithItsQuantity) {
    // Copied under a short name, so the exact expected messages below can name fault.zmt.
    copy("batch/fault_pressure0.zmt", "fault.zmt");
    for (const char* mode : {"--table", "--protocol"}) {
        const Run r = run(Z + " " + mode + " fault.zmt");
        EXPECT_EQ(r.status, 1) << mode;
        EXPECT_EQ(r.out, "") << mode;
        // Both modes must print nothing and give exactly two lines: the arithmetic fault, then the
        // quantity and step being formed, with the inputs it reads.
        EXPECT_EQ(r.err,
                  "zmtcalc: fault.zmt: Floating point division by zero.\n"
                  "zmtcalc: fault.zmt: while forming ExpansionWork (step 3), which reads "
                  "«Регламентированное абсолютное давление в блоке (МПа)», "
                  "«Показатель адиабаты», «Геометрические объёмы ПГФ в блоке (м3)»\n")
            << mode;
    }
}

// --print sends the printer the bytes --cp866 shows: to the device GORBESIL_PRINTER names, or
// else as one raw job to the print queue; a printer that takes nothing fails the run.
TEST_F(ZmtcalcInFolder, PrintSendsTheProtocolToThePrinter) {
    // The --cp866 protocol gives the exact bytes every printing path below must deliver.
    const Run shown = run(Z + " --protocol --cp866 start.zmt");
    ASSERT_EQ(shown.status, 0) << shown.err;
    ASSERT_FALSE(shown.out.empty());
    // An empty file, so GORBESIL_PRINTER can name a device that exists.
    std::ofstream(dir_ / "device");
    std::filesystem::create_directory(dir_ / "bin");
    std::ofstream(dir_ / "bin/lp") << "#!/bin/sh\necho \"$@\" >lp.args\ncat >lp.job\n";
    // Reads the whole job, then complains on standard error and exits 1, like a queue with no
    // destination.
    std::ofstream(dir_ / "bin/failing") << "#!/bin/sh\ncat >/dev/null\necho 'no default "
                                           "destination' >&2\nexit 1\n";
    // `owner_all` makes both scripts executable; it also replaces their other permission bits.
    for (const char* script : {"bin/lp", "bin/failing"})
        std::filesystem::permissions(dir_ / script, std::filesystem::perms::owner_all);
    const std::string queue = "env -u GORBESIL_PRINTER PATH=\"$PWD/bin:$PATH\" ";
    struct Case {
        const char* what;
        std::string command;
        int status;
        std::string err, printed;  // printed: the file that got the job ("": none)
    } cases[] = {
        {"device", "GORBESIL_PRINTER=device " + Z, 0, "", "device"},
        {"queue", queue + Z, 0, "", "lp.job"},
        {"missing device", "GORBESIL_PRINTER=absent " + Z, 1,
         "zmtcalc: Нет доступного принтера, протокол не напечатан: absent: нет такого файла или "
         "папки\n",
         ""},
    };
    for (const Case& c : cases) {
        const Run r = run(c.command + " --protocol --print start.zmt");
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        if (!c.printed.empty()) {
            EXPECT_EQ(read(c.printed), shown.out) << c.what;
        }
    }
    // Only the queue case runs `lp`, so lp.args holds its single call: the job is sent raw.
    EXPECT_EQ(read("lp.args"), "-o raw\n");
    // The queue's own word on a failure comes with it.
    std::filesystem::rename(dir_ / "bin/failing", dir_ / "bin/lp");
    const Run failed = run(queue + Z + " --protocol --print start.zmt");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err,
              "zmtcalc: Нет доступного принтера, протокол не напечатан: lp: no default "
              "destination\n");
    // --print without --protocol, with --table, or together with --cp866 is a usage error, status
    // 2.
    for (const char* args :
         {"--print start.zmt", "--table --print start.zmt", "--protocol --cp866 --print start.zmt"})
        EXPECT_EQ(run(Z + " " + args).status, 2) << args;
}

TEST_F(ZmtcalcInFolder, ControlCharactersInNamesAreEscaped) {
    // The name holds a newline, an ESC sequence and a backslash. `shown` is the escaped form
    // zmtcalc must print: \n, \x1B, and the backslash doubled so it cannot be read as an escape.
    const std::string name = "a\nb\x1b[31m\\c.zmt";
    const std::string shown = "a\\nb\\x1B[31m\\\\c.zmt";
    copy("start.zmt", name);
    const std::string missing = "gone\r.zmt";
    // Bash's `$'...'` rebuilds the raw bytes on the command line. The second name does not exist,
    // so it exercises the error path.
    const std::string args = " $'a\\nb\\e[31m\\\\c.zmt' $'gone\\r.zmt'";
    const Run plain = run(Z + args);
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(linesOf(plain.out),
              std::vector<std::string>{shown + ": category 3, relative energy potential "
                                               "7.50650299208588, reduced mass 41.5612838164415"});
    EXPECT_EQ(linesOf(plain.err),
              std::vector<std::string>{"zmtcalc: Не удалось открыть файл «gone\\r.zmt»: нет "
                                       "такого файла или папки."});
    const Run csv = run(Z + " --csv" + args);
    const auto rows = linesOf(csv.out);
    // A header and one row for each of the two inputs.
    ASSERT_EQ(rows.size(), 3u) << csv.out;
    EXPECT_EQ(rows[1].rfind(shown + ",3,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("gone\\r.zmt,,,,,Не удалось открыть файл «gone\\r.zmt»", 0), 0u)
        << rows[2];
    // JSON escapes on its own: the name comes back exactly.
    const Run json = run(Z + " --json" + args);
    const auto objects = linesOf(json.out);
    ASSERT_EQ(objects.size(), 2u);
    // JSON does its own escaping, so it carries the raw name rather than the escaped one.
    EXPECT_EQ(nlohmann::json::parse(objects[0])["file"], name);
    EXPECT_EQ(nlohmann::json::parse(objects[1])["file"], missing);
}

TEST_F(ZmtcalcInFolder, JsonKeepsNamesThatAreNotUtf8Apart) {
    // Neither byte 0xFF nor 0xFE can start a UTF-8 sequence, so both names are invalid UTF-8.
    copy("start.zmt", "\xff.zmt");
    copy("start.zmt", "\xfe.zmt");
    for (const char* mode : {"--json", "--margins --json"}) {
        const Run r = run(Z + " " + mode + " $'\\xff.zmt' $'\\xfe.zmt' start.zmt");
        ASSERT_EQ(r.status, 0) << mode << ": " << r.err;
        const auto objects = linesOf(r.out);
        ASSERT_EQ(objects.size(), 3u) << mode;
        const auto a = nlohmann::json::parse(objects[0]), b = nlohmann::json::parse(objects[1]),
                   c = nlohmann::json::parse(objects[2]);
        // Converting both names loses the bad byte, so "file" alone cannot tell them apart.
        // "fileBytes" keeps a form of each that differs.
        EXPECT_EQ(a["file"], b["file"]) << mode;  // both lossy
        EXPECT_EQ(a["fileBytes"], "/y56bXQ=") << mode;
        EXPECT_EQ(b["fileBytes"], "/i56bXQ=") << mode;
        EXPECT_FALSE(c.contains("fileBytes")) << mode;  // a UTF-8 name is exact already
    }
}

// The reason a file gave nothing is in the same place whatever the form: the fault.
TEST_F(ZmtcalcInFolder, AFileNotReadHasItsReasonAsItsFault) {
    // Short names, so the names expected in the JSON stay simple.
    copy("batch/malformed_density.zmt", "malformed.zmt");
    copy("batch/fault_pressure0.zmt", "fault.zmt");
    const Run json = run(Z + " --json no_such.zmt");
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["fault"], "Не удалось открыть файл «no_such.zmt»: нет такого файла или папки.");
    // A file that could not be opened gives a fault with the reason and an empty list of reports.
    EXPECT_TRUE(j["reports"].empty());

    // One JSON line per input, in the order given.
    const Run margins = run(Z + " --margins --json malformed.zmt fault.zmt no_such.zmt");
    const auto rows = linesOf(margins.out);
    ASSERT_EQ(rows.size(), 3u);
    const auto malformed = nlohmann::json::parse(rows[0]);
    ASSERT_EQ(malformed["warnings"].size(), 1u);
    // A value that is not a number is reported as a warning carrying the offending text, and no
    // fault is set.
    EXPECT_EQ(malformed["warnings"][0]["text"], "15x00");
    EXPECT_TRUE(malformed["fault"].is_null());
    const auto fault = nlohmann::json::parse(rows[1]);
    EXPECT_EQ(fault["fault"], "Floating point division by zero.");
    // The fault names the quantity that failed, separate from the message text.
    EXPECT_EQ(fault["faultQuantity"], "ExpansionWork");
    EXPECT_NE(nlohmann::json::parse(rows[2])["fault"].get<std::string>().find("no_such.zmt"),
              std::string::npos);
}

#ifdef GORBESIL
// The library lists the user's own substances after the handbook's, marked, and says a row of
// the user's file it cannot read once, with its line, without changing the file.
TEST_F(ZmtcalcInFolder, SubstancesListTheUsersOwnAndSayABadRow) {
    // The user's own substances are read from XDG_DATA_HOME/gorbesil/user-substances.csv.
    std::filesystem::create_directories(dir_ / "xdg/gorbesil");
    const std::string userFile = (dir_ / "xdg/gorbesil/user-substances.csv").string();
    std::ifstream shipped(kData + "/../../data/substances.csv");
    std::string headerLine;
    std::getline(shipped, headerLine);
    // The shipped header may end in CR. Stripping it gives the user file LF lines under the same
    // header.
    if (!headerLine.empty() && headerLine.back() == '\r') headerLine.pop_back();
    const std::string cells(27, ',');
    const std::string text = headerLine + "\n" + "фракция 70-180,straight run" + cells.substr(1) +
                             "\nфракция 180-350,broken,,\nяд\a смесь,poison" + cells.substr(1) +
                             "\n";
    std::ofstream(userFile, std::ios::binary) << text;
    const std::string env = "XDG_DATA_HOME='" + (dir_ / "xdg").string() + "' ";

    // The upper-case query ФРАКЦИЯ finds the lower-case name, so matching ignores case. Only the
    // readable row is listed, under the header: two lines.
    const Run table = run(env + Z + " --substances ФРАКЦИЯ");
    EXPECT_EQ(table.status, 0) << table.err;
    ASSERT_EQ(linesOf(table.out).size(), 2u) << table.out;
    EXPECT_EQ(linesOf(table.out)[1].rfind("фракция 70-180 (своё)  straight run", 0), 0u)
        << table.out;
    EXPECT_EQ(count(table.err, "«" + userFile + "», строка 3"), 1u) << table.err;
    // Saying the bad row must leave the user's file byte for byte as written.
    EXPECT_EQ(read(userFile), text);

    const Run json = run(env + Z + " --json --substances 70-180");
    ASSERT_EQ(linesOf(json.out).size(), 1u);
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["user"], true);
    // An empty cell comes out as JSON null, not as zero.
    EXPECT_TRUE(j["heat_combustion_lower"].is_null());

    // A control character typed into the file by hand is shown escaped, never passed on.
    const Run poison = run(env + Z + " --substances poison");
    EXPECT_EQ(poison.status, 0) << poison.err;
    // BEL is printed as \x07, and no raw BEL reaches standard output.
    EXPECT_NE(poison.out.find("яд\\x07 смесь (своё)"), std::string::npos) << poison.out;
    EXPECT_EQ(poison.out.find('\a'), std::string::npos);

    // Without a folder of the user's the handbook is listed alone.
    const Run all = run("XDG_DATA_HOME='" + (dir_ / "none").string() + "' " + Z + " --substances");
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(linesOf(all.out).size(), 59u);
}

TEST(GorbesilProcess, NoDisplayIsOneLine) {
    const gb::test::TempFolder scratch("gorbesil-process");
    // All three variables are removed, so no display or platform is found. The expected result is
    // status 1 and exactly one line holding both the English and the Russian text.
    const Ran r =
        sh("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" GORBESIL "'", scratch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no graphical display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("нет графического дисплея"), std::string::npos) << r.err;
}

// --help and --version print and end without a display, like zmtcalc's; whatever follows "--"
// is a file, not an option.
TEST(GorbesilProcess, HelpAndVersionNeedNoDisplay) {
    const gb::test::TempFolder scratch("gorbesil-process");
    const std::string noDisplay =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" GORBESIL "' ";
    const std::string out = scratch.file("out");
    struct Case {
        std::string args;
        int status;
        std::string start;  // of standard output
    } cases[] = {
        {"--version", 0, "gorbesil (gorbesil) " GB_VERSION "\n"},
        {"--help", 0, "Usage: gorbesil [OPTION]... [FILE]\n"},
        {"-h", 0, "Usage: gorbesil [OPTION]... [FILE]\n"},
        {"block.zmt --version", 0, "gorbesil (gorbesil) "},
        {"-- --help", 1, ""},
    };
    for (const Case& c : cases) {
        const Ran r = sh(noDisplay + c.args + " >'" + out + "'", scratch);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().substr(0, c.start.size()), c.start) << c.args;
        // Standard error must be empty only for the runs that succeed.
        if (c.status == 0) {
            EXPECT_EQ(r.err, "") << c.args;
        }
    }
}

// --press reaches pages and keys besides buttons and fields, and names a step it cannot take.
TEST(GorbesilProcess, PressTakesPagesAndKeys) {
    const gb::test::TempFolder scratch("gorbesil-process");
    // HOME and XDG_DATA_HOME point into scratch, so the user's own settings and data are not read.
    // The offscreen platform lets the window start without a display.
    const std::string env = "HOME='" + scratch.file("home") + "' XDG_DATA_HOME='" +
                            scratch.file("data") + "' QT_QPA_PLATFORM=offscreen '" GORBESIL "' ";
    struct Case {
        std::string steps;
        int status;
    } cases[] = {
        {"Общие,F3", 0},      {"Дополнительные,F2", 0}, {"Компоненты,Ctrl+N", 0},
        {"NoSuchControl", 2}, {"Общие,NoSuchPage", 2},
    };
    for (const Case& c : cases) {
        // The comma-separated steps are taken in turn once the window shows. A control or page
        // that does not exist ends the run with status 2.
        const Ran r = sh(env + "--exit-when-shown --press '" + c.steps + "'", scratch);
        EXPECT_EQ(r.status, c.status) << c.steps << ": " << r.err;
    }
}
#endif

}  // namespace
