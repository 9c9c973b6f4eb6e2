#include "files/FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "document/FilePaths.h"
#include "messages/Messages.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"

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

// Errors of O_TMPFILE that only say the file system (or the kernel) cannot make an unnamed file.
bool NoUnnamedFiles(int err) {
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == ENOENT;
}

// A name for a temporary file in folder that no file has yet: short and independent of the
// target's, so that any name that fits the folder can be saved. Hidden, so that a file left by
// a crash does not clutter the file window's list.
std::string TemporaryName(const std::string& folder) {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device seed;
    static std::mt19937_64 gen(seed());
    std::string name = folder + "/.gb-";
    for (int i = 0; i < 6; ++i) name += Letters[gen() % (sizeof Letters - 1)];
    return name;
}

// Gives the unnamed file fd the name to. EEXIST when a file of that name exists.
int LinkUnnamed(int fd, const std::string& to) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int err = errno;
    // Without /proc the descriptor itself is linked, which some systems allow.
    if (err == ENOENT && ::linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return err;
}

// The new file, made in the target's folder: unnamed until it is complete where the file system
// allows that, else under a temporary name from the start.
struct NewFile {
    int fd = -1;
    int err = 0;       // errno of making it
    std::string name;  // the temporary name; empty while the file has none
};

NewFile MakeNewFile(const std::string& folder, mode_t mode, NewFileWay way) {
    if (way == NewFileWay::Unnamed) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) return {fd, 0, {}};
        if (!NoUnnamedFiles(errno)) return {-1, errno, {}};
    }
    std::string temp;
    const int fd = MakeTemporaryFile(folder, temp);
    if (fd < 0) return {-1, errno, {}};
    return {fd, 0, temp};
}

// Whether the new file can be owned as the file it replaces; fd is changed to that owner.
bool TakeOwner(int fd, const struct stat& old) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Gives the complete unnamed file fd its place at target: straight at a new target, else at a
// temporary name renamed over the old file at once, so that a crash can leave a complete copy
// under a temporary name only between those two calls. linked: the file got a name (so a
// failure was the rename's); temp: the temporary name still to be removed after a failure.
int PublishUnnamed(int fd, const std::string& target, bool exists, bool& linked,
                   std::string& temp) {
    linked = false;
    if (!exists) {
        const int err = LinkUnnamed(fd, target);
        if (err != EEXIST) {
            linked = err == 0;
            return err;
        }
    }
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = TemporaryName(FolderOf(target));
        const int err = LinkUnnamed(fd, name);
        if (err == EEXIST) continue;
        if (err) return err;
        linked = true;
        if (::rename(name.c_str(), target.c_str()) != 0) {
            temp = name;
            return errno;
        }
        return 0;
    }
    return EEXIST;
}

// Whether a folder entry is a temporary file of a save: ".gb-" and six letters or digits.
bool TemporaryNamed(const char* name) {
    if (std::strncmp(name, ".gb-", 4) != 0 || std::strlen(name) != 10) return false;
    for (const char* c = name + 4; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

}  // namespace

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int MakeTemporaryFile(const std::string& folder, std::string& name) {
    name = folder + "/.gb-XXXXXX";
    return ::mkostemp(name.data(), O_CLOEXEC);
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void RemoveLeftTemporaries(const std::string& folder) {
    constexpr time_t OlderThanS = 600;
    static std::mutex m;
    static std::set<std::string> done;
    {
        const std::lock_guard<std::mutex> lock(m);
        if (!done.insert(folder).second) return;
    }
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        if (!TemporaryNamed(e->d_name)) continue;
        struct stat st;
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
            now - st.st_mtime > OlderThanS)
            ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

Cp1251Text ReplaceFile(const std::string& path, const std::string& bytes) {
    return ReplaceFile(path, bytes, NewFileWay::Unnamed);
}

Cp1251Text ReplaceFile(const std::string& path, const std::string& bytes, NewFileWay way) {
    std::string target = path;
    if (const int err = FollowLinks(target)) return SystemErrorText(err);

    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return SystemErrorText(errno);
    if (exists && S_ISDIR(st.st_mode)) return SystemErrorText(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return NotReplacedReason();
    // A file its owner made read-only is not replaced, though its folder would allow that.
    if (exists && ::access(target.c_str(), W_OK) != 0) return SystemErrorText(errno);

    const auto inPlace = [&] {
        const int err = WriteInPlace(target, bytes);
        return err ? SystemErrorText(err) : Cp1251Text();
    };
    // A new file would leave the other names of a file with several on the old contents: such a
    // file is written where it is.
    if (exists && st.st_nlink > 1) return inPlace();

    const mode_t mode = exists ? st.st_mode & 07777 : NewFileMode();

    const std::string folder = FolderOf(target);
    const NewFile made = MakeNewFile(folder, mode, way);
    Fd fd(made.fd);
    if (made.err) {
        if (exists && FolderRefused(made.err)) return inPlace();
        return SystemErrorText(made.err);
    }
    const auto discard = [&] {
        fd.close();
        if (!made.name.empty()) ::unlink(made.name.c_str());
    };
    // The new file is the old one's: its owner and group where they can be kept (a file shared
    // by a group stays the group's), else the old file is written where it is. The mode follows
    // the owner, as a change of owner clears the set-id bits.
    if (exists && !TakeOwner(fd.get(), st)) {
        discard();
        return inPlace();
    }
    int err = ::fchmod(fd.get(), mode) == 0 ? 0 : errno;
    if (!err) err = WriteAll(fd.get(), bytes);
    if (!err && ::fsync(fd.get()) != 0) err = errno;
    if (err) {
        discard();
        return SystemErrorText(err);
    }

    if (made.name.empty()) {
        std::string temp;
        bool linked = false;
        err = PublishUnnamed(fd.get(), target, exists, linked, temp);
        if (!temp.empty()) ::unlink(temp.c_str());
        fd.close();
        // The file system made the file but would not name it: the old way.
        if (err && !linked) return ReplaceFile(path, bytes, NewFileWay::Named);
    } else {
        const int closeErr = fd.close();
        err = closeErr;
        if (!err && ::rename(made.name.c_str(), target.c_str()) != 0) err = errno;
        if (err) ::unlink(made.name.c_str());
    }
    if (err) {
        if (exists && FolderRefused(err)) err = WriteInPlace(target, bytes);
        return err ? SystemErrorText(err) : Cp1251Text();
    }
    SyncFolder(folder);
    RemoveLeftTemporaries(folder);
    return {};
}

}  // namespace gb
