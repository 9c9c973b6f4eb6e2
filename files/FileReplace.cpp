#include "files/FileReplace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "document/FilePaths.h"
#include "model/Cp1251.h"
#include "model/SystemIo.h"

namespace gb {
namespace {

// Follows symbolic links from path to the name they finally lead to, which need not exist.
// Returns 0 or the errno that stopped it (ELOOP for a circle).
int FollowLinks(std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        char to[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), to, sizeof to);
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) == sizeof to) return ENAMETOOLONG;
        std::string next(to, static_cast<std::size_t>(n));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return ELOOP;
}

// Flushes the folder entry of a renamed file; a failure here loses nothing already written.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts contents at the start of fd, cuts the file there and flushes it.
int Overwrite(int fd, const std::string& contents) {
    if (::lseek(fd, 0, SEEK_SET) < 0) return errno;
    if (const int err = WriteAll(fd, contents)) return err;
    if (::ftruncate(fd, static_cast<off_t>(contents.size())) != 0) return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes the existing regular file target in place. Its old contents are kept in memory
// first, so that a write cut short (a full disk) can put them back.
int WriteInPlace(const std::string& target, const std::string& bytes) {
    constexpr int Flags = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    int raw = ::open(target.c_str(), O_RDWR | Flags);
    // A file that may be written but not read is overwritten without a copy to go back to.
    const bool readable = raw >= 0;
    if (!readable && errno == EACCES) raw = ::open(target.c_str(), O_WRONLY | Flags);
    Fd fd(raw);
    if (fd.get() < 0) return errno;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    std::string old;
    char buf[65536];
    while (readable) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        old.append(buf, static_cast<std::size_t>(n));
    }
    const int err = Overwrite(fd.get(), bytes);
    if (err && readable) Overwrite(fd.get(), old);
    const int closeErr = fd.close();
    return err ? err : closeErr;
}

// Errors of creating or renaming in a folder after which writing the file itself may work.
bool FolderRefused(int err) {
    return err == EACCES || err == EPERM || err == EBUSY || err == EXDEV;
}

std::string NotRegularText() {
    return Utf8ToCp1251("это не обычный файл (устройство, канал или сокет), он не заменяется");
}

}  // namespace

std::string ReplaceFile(const std::string& path, const std::string& bytes) {
    std::string target = path;
    if (const int err = FollowLinks(target)) return SystemErrorText(err);

    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return SystemErrorText(errno);
    if (exists && S_ISDIR(st.st_mode)) return SystemErrorText(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return NotRegularText();
    // A file its owner made read-only is not replaced, though its folder would allow that.
    if (exists && ::access(target.c_str(), W_OK) != 0) return SystemErrorText(errno);

    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // The temporary name is short and independent of the target's, so any name that fits the
    // folder can be saved.
    const std::string folder = FolderOf(target);
    std::string temp = folder + "/.gb-XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        const int err = errno;
        if (exists && FolderRefused(err)) {
            const int inPlace = WriteInPlace(target, bytes);
            return inPlace ? SystemErrorText(inPlace) : std::string();
        }
        return SystemErrorText(err);
    }
    int err = ::fchmod(fd.get(), mode) == 0 ? 0 : errno;
    if (!err) err = WriteAll(fd.get(), bytes);
    if (!err && ::fsync(fd.get()) != 0) err = errno;
    const int closeErr = fd.close();
    if (!err) err = closeErr;
    if (err) {
        ::unlink(temp.c_str());
        return SystemErrorText(err);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        if (exists && FolderRefused(err)) err = WriteInPlace(target, bytes);
        return err ? SystemErrorText(err) : std::string();
    }
    SyncFolder(folder);
    return {};
}

}  // namespace gb
