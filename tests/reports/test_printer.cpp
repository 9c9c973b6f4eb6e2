/*
 * Tests the raw printing of the protocol. PrnStr turns each report line into the bytes sent to the
 * device, ending with "\r\n". printProtocolRaw sends those lines to a PrintDevice: either a
 * DevicePath named by the PrinterVariable environment variable, or a PrintQueue command fed on its
 * standard input. A failed print leaves exactly one message in the fixture's reports, and a
 * successful one leaves none. TempDir and ScopedEnv keep the files and environment changes of each
 * case from leaking into the others.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "reports/Printer.h"
#include "reports/Protocol.h"
#include "reports/ReportLines.h"
#include "tests/reports/ReportFixture.h"
#include "text/FloatFault.h"

namespace gb::test {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp fills in the six X's of the buffer in place and creates the folder, so the
        // pattern must be a writable copy.
        std::string pattern = (fs::temp_directory_path() / "gbprinter.XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    // remove_all works recursively, so the scripts, outputs and FIFOs a test leaves behind go with
    // the folder.
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::string write(const std::string& name, const std::string& content,
                      bool program = false) const {
        const std::string p = file(name);
        std::ofstream(p, std::ios::binary) << content;
        // owner_all replaces the file's permissions with read, write and execute for the owner,
        // which lets the script be run as a print command.
        if (program) fs::permissions(p, fs::perms::owner_all);
        return p;
    }
};

// Sets (or with nullptr unsets) an environment variable for the scope.
struct ScopedEnv {
    std::string name;
    std::unique_ptr<std::string> saved;
    ScopedEnv(const char* n, const char* value) : name(n) {
        // saved stays null when the variable was unset, and the destructor then unsets it again
        // instead of restoring a value.
        if (const char* old = std::getenv(n)) saved = std::make_unique<std::string>(old);
        value ? ::setenv(n, value, 1) : ::unsetenv(n);
    }
    ~ScopedEnv() { saved ? ::setenv(name.c_str(), saved->c_str(), 1) : ::unsetenv(name.c_str()); }
};

// The expected device bytes for an empty ReportDoc. The file, queue and FIFO tests compare their
// output against this same reference.
std::string StartProtocol() {
    return ReadFile(DataPath("protocol_start.prn"));
}

TEST(PrnStr, DeviceBytesOfALine) {
    const std::string longLine(300, 'x');
    struct Case {
        const char* name;
        std::string line;
        std::string bytes;
    } cases[] = {
        {"empty line", "", "\r\n"},
        {"control line", "\x1bM", std::string{27, 77, 13, 10}},
        {"component header", U("   Компонент №12"),
         "   \x8a\xae\xac\xaf\xae\xad\xa5\xad\xe2 \xfc"
         "12\r\n"},
        {"heading", U("РАСЧЁТ КАТЕГОРИИ"),
         "\x90\x80\x91\x97\xf0\x92 \x8a\x80\x92\x85\x83\x8e\x90\x88\x88\r\n"},
        {"decimal comma and underscores", "___7,50650299209", "___7,50650299209\r\n"},
        {"longer than the line buffer", longLine, longLine + "\r\n"},
    };
    // Every case expects the input followed by "\r\n"; the 300-character case shows a long line is
    // passed through whole, not cut.
    for (const Case& c : cases) EXPECT_EQ(PrnStr(c.line), c.bytes) << c.name;
}

TEST(Protocol, FileNamedByTheEnvironmentCollectsEveryLine) {
    TempDir dir;
    // The output file already exists and is empty, so the second print below shows the job is
    // appended to what is there.
    const std::string out = dir.write("printer", "");
    ScopedEnv env(PrinterVariable, out.c_str());
    ReportDoc f;
    printProtocolRaw(f.doc);
    EXPECT_EQ(ReadFile(out), StartProtocol());
    printProtocolRaw(f.doc);
    EXPECT_EQ(ReadFile(out), StartProtocol() + StartProtocol()) << "appended, never truncated";
    EXPECT_TRUE(f.events.reports.empty());
}

TEST(Protocol, PrintQueueGetsOneRawJob) {
    TempDir dir;
    // The fake print command records its arguments in "args" and its standard input in "job", so
    // the test sees exactly what the queue was given.
    const std::string script = dir.write(
        "lp",
        "#!/bin/sh\necho \"$@\" > '" + dir.file("args") + "'\ncat > '" + dir.file("job") + "'\n",
        true);
    PrintQueue queue(script);
    ReportDoc f;
    printProtocolRaw(f.doc, queue);
    EXPECT_TRUE(f.events.reports.empty());
    EXPECT_EQ(ReadFile(dir.file("args")), "-o raw\n");
    EXPECT_EQ(ReadFile(dir.file("job")), StartProtocol());
}

TEST(Protocol, QueueThatStopsReadingButSucceedsIsASuccess) {
    // More than a pipe holds, so the writes run into the closed pipe.
    const std::vector<std::string> job(4096, std::string(254, 'x') + "\r\n");
    PrintQueue queue("true");
    EXPECT_EQ(queue.print(job), std::nullopt);
}

TEST(Protocol, NoPrinterIsReportedOnceAndNothingIsWritten) {
    TempDir dir;
    const std::string missing = dir.file("absent");
    const std::string failing =
        dir.write("failing-lp",
                  "#!/bin/sh\ncat > /dev/null\necho 'no default destination' >&2\nexit 1\n", true);
    const std::string silent = dir.write("silent-lp", "#!/bin/sh\nexit 3\n", true);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<PrintDevice>()> device;
        std::string reason;
    } cases[] = {
        {"missing device path",
         [&] {
             // The variable is set only while SystemPrinter runs, so the device is chosen when it
             // is built; with the variable set, the "/bin/true" command is not the one used.
             ScopedEnv env(PrinterVariable, missing.c_str());
             return SystemPrinter("/bin/true");
         },
         missing + U(": нет такого файла или папки")},
        {"folder as device", [&] { return std::make_unique<DevicePath>(dir.path.string()); },
         dir.path.string() + U(": это папка, а не файл")},
        {"no print command",
         [&] {
             ScopedEnv env(PrinterVariable, nullptr);
             return SystemPrinter(dir.file("no-lp"));
         },
         dir.file("no-lp") + U(": нет такого файла или папки")},
        {"print command fails", [&] { return std::make_unique<PrintQueue>(failing); },
         failing + ": no default destination"},
        {"print command fails silently", [&] { return std::make_unique<PrintQueue>(silent); },
         silent + U(": код завершения 3")},
    };
    for (const Case& c : cases) {
        ReportDoc f;
        const auto device = c.device();
        printProtocolRaw(f.doc, *device);
        // Each failure must give exactly one report, made of the common prefix followed by the
        // case's reason.
        ASSERT_EQ(f.events.reports.size(), 1u) << c.name;
        EXPECT_EQ(f.events.reports[0],
                  U("Нет доступного принтера, протокол не напечатан: ") + c.reason)
            << c.name;
    }
    // Printing to a missing device path must not create the file.
    EXPECT_FALSE(fs::exists(missing)) << "the device is never created";
}

// A device that takes nothing or fails is said for what it is, and never holds the program.
TEST(Protocol, StalledOrFailingDeviceIsSaidAndNeverHangs) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    // A FIFO lets each case decide whether a reader exists and whether it reads.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> protocol = [] {
        ReportDoc f;
        std::vector<std::string> bytes;
        for (const std::string& line : ProtocolLines(f.doc)) bytes.push_back(PrnStr(line));
        return bytes;
    }();
    // More than a pipe holds, so that a reader who reads nothing stalls the writes.
    const std::vector<std::string> big(4096, std::string(254, 'x') + "\r\n");
    // A short wait passed to DevicePath, so stalled cases end quickly; the environment case uses
    // the default wait instead.
    constexpr int Stall = 200;
    struct Case {
        const char* name;
        std::function<std::optional<Cp1251Text>()> print;
        std::string said;  // "" for a job that got through
    } cases[] = {
        {"FIFO nobody reads", [&] { return DevicePath(fifo, Stall).print(protocol); },
         U("Принтер не отвечает, протокол не напечатан: ") + fifo},
        {"FIFO nobody reads, through the environment (default wait)",
         [&] {
             ScopedEnv env(PrinterVariable, fifo.c_str());
             return SystemPrinter("/bin/false")->print(protocol);
         },
         U("Принтер не отвечает, протокол не напечатан: ") + fifo},
        {"reader that never reads",
         [&] {
             // A non-blocking read end gives the FIFO a reader that never reads, so writes stall
             // once the pipe fills. The expected text is only a prefix, because the count of lines
             // sent may vary.
             const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
             auto said = DevicePath(fifo, Stall).print(big);
             ::close(reader);
             return said;
         },
         U("Принтер не отвечает, протокол не напечатан: ") + fifo + U(" (отправлено строк: ")},
        {"writer left, reader gone",
         [&] {
             // Another writer keeps the FIFO open, but nobody reads: still no printer to take
             // the job.
             const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
             // Opening a FIFO for writing without blocking fails when there is no reader, so the
             // reader must be opened first and closed only afterwards.
             const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
             ::close(reader);
             auto said = DevicePath(fifo, Stall).print(protocol);
             ::close(writer);
             return said;
         },
         U("Принтер не отвечает, протокол не напечатан: ") + fifo},
        {"full device", [&] { return DevicePath("/dev/full", Stall).print(protocol); },
         U("Ошибка печати, протокол не напечатан: /dev/full: нет места на устройстве")},
        {"reader that reads everything",
         [&] {
             std::string got;
             std::thread reader([&] {
                 std::ifstream in(fifo, std::ios::binary);
                 got.assign(std::istreambuf_iterator<char>(in), {});
             });
             // One open for the whole job keeps the FIFO from ending between lines.
             const int hold = ::open(fifo.c_str(), O_WRONLY);
             // Closing hold after the print lets the reader thread see end of file and finish. The
             // join must come before the content is compared.
             auto said = DevicePath(fifo, Stall).print(protocol);
             ::close(hold);
             reader.join();
             EXPECT_EQ(got, StartProtocol());
             return said;
         },
         ""},
    };
    for (const Case& c : cases) {
        const auto said = c.print();
        if (c.said.empty()) {
            // The failure message is built only when the expectation fails, which is when said
            // holds text.
            EXPECT_EQ(said, std::nullopt) << c.name << ": " << said->bytes();
        } else {
            ASSERT_TRUE(said) << c.name;
            // rfind with position 0 only matches at the start, so this checks that the expected
            // text is a prefix of the message.
            EXPECT_EQ(said->bytes().rfind(c.said, 0), 0u) << c.name << ": " << said->bytes();
        }
    }
}

TEST(Protocol, EnvironmentChoosesTheDevice) {
    {
        ScopedEnv env(PrinterVariable, "/dev/usb/lp0");
        const auto device = SystemPrinter();
        // dynamic_cast returns null unless the device really is a DevicePath, which is how the
        // test tells which device the environment chose.
        const auto* path = dynamic_cast<DevicePath*>(device.get());
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->path(), "/dev/usb/lp0");
    }
    // An unset variable and an empty one both fall back to the print queue with the given command.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv env(PrinterVariable, value);
        const auto device = SystemPrinter("lpr-like");
        const auto* queue = dynamic_cast<PrintQueue*>(device.get());
        ASSERT_NE(queue, nullptr) << (value ? "empty" : "unset");
        EXPECT_EQ(queue->command(), "lpr-like");
    }
}

// Keeps every job it is given and always reports success, so a test can see whether anything was
// sent.
struct RecordingDevice : PrintDevice {
    std::vector<std::vector<std::string>> jobs;
    std::optional<Cp1251Text> print(const std::vector<std::string>& lines) override {
        jobs.push_back(lines);
        return std::nullopt;
    }
};

TEST(Protocol, FaultSendsNothing) {
    ReportDoc f;
    // Typing "0" into the first general field makes building the protocol throw FloatFault. The
    // exception must come before any job is sent or any report is made.
    f.type(GeneralField(0), "0");
    RecordingDevice device;
    EXPECT_THROW(printProtocolRaw(f.doc, device), FloatFault);
    EXPECT_TRUE(device.jobs.empty());
    EXPECT_TRUE(f.events.reports.empty());
}

}  // namespace
}  // namespace gb::test
