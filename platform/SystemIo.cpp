/*
 * Writes a whole buffer, retrying short and interrupted writes and polling a full non-blocking
 * descriptor, and closes descriptors owned by Fd.
 */
#include "platform/SystemIo.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace gb {

int WriteAll(int fd, std::string_view bytes, int stallMs) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A short write drops only what was taken; the loop goes on with the rest.
        if (n >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do {
            ready = ::poll(&p, 1, stallMs < 0 ? -1 : stallMs);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0) return errno;
        if (ready == 0) return ETIMEDOUT;
    }
    return 0;
}

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

int Fd::close() {
    const int r = ::close(fd_);
    // fd_ becomes -1 even when close fails, so the destructor never closes it a second time.
    fd_ = -1;
    return r == 0 ? 0 : errno;
}

}  // namespace gb
