#include "reports/Printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "messages/Messages.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"
#include "text/TextConv.h"

extern char** environ;

namespace gb {

namespace {

// While it lives, writing to a pipe or FIFO whose reader is gone gives EPIPE instead of ending
// the program; a SIGPIPE raised meanwhile is taken away before the mask is restored.
class PipeSignalBlock {
  public:
    PipeSignalBlock() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalBlock() {
        sigset_t pending;
        if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) &&
            !sigismember(&previous_, SIGPIPE)) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

  private:
    sigset_t pipe_, previous_;
};

// Opens the device without waiting. A device that is there but takes no writer yet (a FIFO
// without a reader, a busy port) is tried again until stallMs have passed: ETIMEDOUT then.
// Returns the descriptor, or -errno.
int openDevice(const std::string& path, int stallMs) {
    constexpr int RetryMs = 20;
    for (int waited = 0;; waited += RetryMs) {
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) return fd;
        const int err = errno;
        if (err == EINTR) continue;
        if (err != ENXIO && err != EAGAIN && err != EBUSY) return -err;
        if (waited >= stallMs) return -ETIMEDOUT;
        ::usleep(RetryMs * 1000);
    }
}

// The error output of the queue command, on one line, without surrounding blanks.
std::string readBack(std::FILE* file) {
    std::string text;
    if (!file) return text;
    std::rewind(file);
    char buf[512];
    const std::size_t n = std::fread(buf, 1, sizeof buf, file);
    text.assign(buf, n);
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Feeds the job to the queue command's standard input. A command that stops reading early
// is not a failure by itself: its exit status tells.
void feed(int fd, const std::vector<std::string>& deviceLines) {
    const PipeSignalBlock block;
    for (const std::string& line : deviceLines)
        if (WriteAll(fd, line) != 0) break;
}

}  // namespace

std::string PrnStr(std::string_view line) {
    return DosLine(line);
}

std::optional<Cp1251Text> DevicePath::print(const std::vector<std::string>& deviceLines) {
    const PipeSignalBlock block;
    // Paths, the system's error texts and the queue's own words come in the terminal's UTF-8.
    const Cp1251Text name = ToCp1251(path_);
    const Cp1251Text colon(": ");
    for (std::size_t i = 0; i < deviceLines.size(); ++i) {
        // Opened anew for every line, as a shared device is; never created.
        const int fd = openDevice(path_, stallMs_);
        int err = fd < 0 ? -fd : WriteAll(fd, deviceLines[i], stallMs_);
        if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
        if (!err) continue;
        const Cp1251Text sent = i > 0 ? SentSoFarText(i, deviceLines.size()) : Cp1251Text();
        if (err == ETIMEDOUT) return NotRespondingMessage(name + sent);
        // A device that cannot be opened is no printer; one that fails a write is.
        if (fd < 0) return NoPrinterMessage(name + colon + SystemErrorText(err) + sent);
        return PrintFailedMessage(name + colon + SystemErrorText(err) + sent);
    }
    return std::nullopt;
}

std::optional<Cp1251Text> PrintQueue::print(const std::vector<std::string>& deviceLines) {
    if (auto reason = send(deviceLines)) return NoPrinterMessage(*reason);
    return std::nullopt;
}

std::optional<Cp1251Text> PrintQueue::send(const std::vector<std::string>& deviceLines) {
    const Cp1251Text name = ToCp1251(command_) + Cp1251Text(": ");
    int job[2];
    if (::pipe2(job, O_CLOEXEC) != 0) return name + SystemErrorText(errno);
    std::FILE* errors = std::tmpfile();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, job[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors) posix_spawn_file_actions_adddup2(&actions, fileno(errors), STDERR_FILENO);

    std::string program = command_;
    std::string option = "-o";
    std::string raw = "raw";
    char* argv[] = {program.data(), option.data(), raw.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, command_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(job[0]);

    if (spawned != 0) {
        ::close(job[1]);
        if (errors) std::fclose(errors);
        return name + SystemErrorText(spawned);
    }
    feed(job[1], deviceLines);
    ::close(job[1]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            const int error = errno;
            if (errors) std::fclose(errors);
            return name + SystemErrorText(error);
        }
    }
    const Cp1251Text said = ToCp1251(readBack(errors));
    if (errors) std::fclose(errors);

    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
    Cp1251Text failure = name;
    if (!said.empty())
        failure += said;
    else if (WIFEXITED(status))
        failure += QueueExitText(WEXITSTATUS(status));
    else
        failure += QueueSignalText(WTERMSIG(status));
    return failure;
}

std::optional<std::string> PrinterDevicePath() {
    const char* path = std::getenv(PrinterVariable);
    if (path && *path) return std::string(path);
    return std::nullopt;
}

std::unique_ptr<PrintDevice> SystemPrinter(const std::string& lpCommand) {
    if (auto path = PrinterDevicePath()) return std::make_unique<DevicePath>(std::move(*path));
    return std::make_unique<PrintQueue>(lpCommand);
}

}  // namespace gb
