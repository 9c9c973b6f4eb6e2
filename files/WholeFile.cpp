/*
 * Reads a hand-kept file whole without waiting on it. The file is opened non-blocking, fstat
 * checks that it is a plain file no larger than limitBytes, and it is then read in 64 KiB pieces
 * until end of file.
 */
#include "files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "messages/Messages.h"
#include "platform/SystemIo.h"

namespace gb {

WholeFileRead ReadWholeFile(const std::string& path, std::size_t limitBytes,
                            const std::string& tooLarge, std::string& text, std::string& why) {
    using R = WholeFileRead;
    text.clear();
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        const int err = errno;
        why = SystemErrorText(err).bytes();
        // A folder missing on the way (ENOTDIR) counts as Missing, like an absent file.
        return err == ENOENT || err == ENOTDIR ? R::Missing : R::Refused;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) {
        why = SystemErrorText(errno).bytes();
        return R::Refused;
    }
    if (S_ISDIR(st.st_mode)) {
        why = SystemErrorText(EISDIR).bytes();
        return R::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        why = NotPlainFileReason().bytes();
        return R::Refused;
    }
    // A size equal to the limit passes: with a 4 MiB limit, 4194304 bytes are read and 4194305 are
    // refused.
    if (std::uintmax_t(st.st_size) > std::uintmax_t(limitBytes)) {
        why = tooLarge;
        return R::Refused;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n == 0) return R::Done;
        if (n < 0) {
            // An interrupted read is retried rather than taken as a fault.
            if (errno == EINTR) continue;
            why = SystemErrorText(errno).bytes();
            return R::Refused;
        }
        text.append(buf, static_cast<std::size_t>(n));
        // The size is checked again after each piece, so a file that grows while being read is
        // still stopped.
        if (text.size() > limitBytes) {  // it grew while read
            why = tooLarge;
            return R::Refused;
        }
    }
}

}  // namespace gb
