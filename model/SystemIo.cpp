/*
 * Turns error numbers into Windows-1251 phrases for the user and writes a whole buffer to a
 * descriptor, waiting with poll whenever the descriptor would block. Fd closes the descriptor it
 * holds when destroyed, or earlier through close(), after which the destructor does nothing.
 */
#include "model/SystemIo.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/Cp1251.h"

namespace gb {

namespace {

struct ReasonText {
    int err;
    const char* utf8;
};

// The errors a user meets when saving, reading or printing; each phrase says what to check.
constexpr ReasonText Reasons[] = {
    {ENOENT, "нет такого файла или папки"},
    {EACCES, "доступ запрещён"},
    {EPERM, "операция не разрешена"},
    {EROFS, "файловая система доступна только для чтения"},
    {ENOSPC, "нет места на устройстве"},
    {EDQUOT, "превышена дисковая квота"},
    {EISDIR, "это папка, а не файл"},
    {ENOTDIR, "часть пути не является папкой"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {EEXIST, "файл уже существует"},
    {EIO, "ошибка ввода-вывода"},
    {ELOOP, "слишком много символических ссылок"},
    {EBUSY, "устройство или ресурс занято"},
    {ETXTBSY, "файл занят выполняющейся программой"},
};

}  // namespace

// The error is looked up in Reasons first; an error not listed there falls back to strerror's
// text, converted the same way.
std::string SystemErrorText(int err) {
    for (const ReasonText& r : Reasons)
        if (r.err == err) return Utf8ToCp1251(r.utf8);
    // strerror speaks the locale's code, UTF-8 on the systems we run on.
    return Utf8ToCp1251(std::strerror(err));
}

// Returns 0 once every byte is written, else the errno of the failing write or poll, or ETIMEDOUT
// when the descriptor stays unwritable for stallMs; a negative stallMs waits without limit. A
// short write only moves past the bytes it took, and the loop writes the rest.
int WriteAll(int fd, std::string_view bytes, int stallMs) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do {
            // Each retry after EINTR starts the full stallMs wait again.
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
    fd_ = -1;
    // Returns 0 or close's errno; fd_ is -1 either way, so the destructor never closes the
    // descriptor a second time.
    return r == 0 ? 0 : errno;
}

}  // namespace gb
