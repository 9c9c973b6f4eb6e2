/*
 * Buffers the bytes meant for one descriptor and writes them once 64 KiB (1 << 16) has gathered,
 * or at once when the descriptor is a terminal. The first failed write marks the Output failed for
 * good, after which every write and flush does nothing. The destructor flushes whatever is left.
 */
#include "batch/Output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/SystemIo.h"

namespace gb::batch {

namespace {
constexpr std::size_t FlushAt = 1 << 16;
}

void IgnoreBrokenPipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

Output::Output(int fd, const char* name) : fd_(fd), name_(name), interactive_(::isatty(fd)) {}

Output::~Output() {
    flush();
}

void Output::write(std::string_view bytes) {
    if (failed_) return;
    buf_.append(bytes);
    if (buf_.size() >= FlushAt || interactive_) flush();
}

bool Output::flush() {
    if (failed_ || buf_.empty()) return !failed_;
    const int err = WriteAll(fd_, buf_);
    buf_.clear();
    if (err) {
        failed_ = true;
        closedPipe_ = err == EPIPE;
        // Only failures other than EPIPE are reported, and never when the failing descriptor is
        // standard error itself.
        if (!closedPipe_ && fd_ != STDERR_FILENO) {
            const std::string message =
                std::string("zmtcalc: ") + name_ + ": " + std::strerror(err) + "\n";
            WriteAll(STDERR_FILENO, message);
        }
    }
    return !failed_;
}

}  // namespace gb::batch
