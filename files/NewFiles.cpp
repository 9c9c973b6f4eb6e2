#include "files/NewFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "document/FilePaths.h"
#include "files/FileReplace.h"
#include "messages/Messages.h"
#include "platform/SystemIo.h"

namespace gb {
namespace {

// Flushes the file system that holds folder; false where that cannot be said to have worked.
bool SyncFileSystem(const std::string& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::syncfs(fd.get()) == 0;
}

// Flushes one file by its name: 0 or the errno.
int SyncFile(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    return ::fsync(fd.get()) == 0 ? 0 : errno;
}

// Gives the temporary file its name unless the name is taken: 0, EEXIST or another errno.
int NameFile(const std::string& temp, const std::string& path) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that rename: a second name, then the temporary one removed.
    if (::link(temp.c_str(), path.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
}

}  // namespace

NewFiles::~NewFiles() {
    for (const Pending& p : pending_)
        if (!p.temp.empty()) ::unlink(p.temp.c_str());
}

Cp1251Text NewFiles::add(const std::string& path, const std::string& bytes) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        Cp1251Text why = ReplaceFile(path, bytes);
        if (why.empty()) pending_.push_back({path, {}, {}});
        return why;
    }
    if (errno != ENOENT) return SystemErrorText(errno);

    std::string temp;
    Fd fd(MakeTemporaryFile(FolderOf(path), temp));
    if (fd.get() < 0) return SystemErrorText(errno);
    int err = ::fchmod(fd.get(), NewFileMode()) == 0 ? 0 : errno;
    if (!err) err = WriteAll(fd.get(), bytes);
    if (const int closeErr = fd.close(); !err) err = closeErr;
    if (err) {
        ::unlink(temp.c_str());
        return SystemErrorText(err);
    }
    pending_.push_back({path, std::move(temp), bytes});
    return {};
}

std::vector<NewFiles::Outcome> NewFiles::finish(bool replace) {
    std::set<std::string> folders;
    for (const Pending& p : pending_)
        if (!p.temp.empty()) folders.insert(FolderOf(p.path));
    // One flush of the file system costs what one file's does; should it fail, each file is
    // flushed on its own, so that a failure is told against the file it hit.
    bool flushed = true;
    for (const std::string& f : folders) flushed = SyncFileSystem(f) && flushed;

    std::vector<Outcome> outcomes;
    outcomes.reserve(pending_.size());
    for (Pending& p : pending_) {
        Outcome o{p.path, true, false, {}};
        if (!p.temp.empty()) {
            int err = flushed ? 0 : SyncFile(p.temp);
            if (!err) err = NameFile(p.temp, p.path);
            // Not named: the temporary file is still there.
            if (err) ::unlink(p.temp.c_str());
            p.temp.clear();
            if (err == EEXIST && replace) {
                o.reason = ReplaceFile(p.path, p.bytes);
                o.written = o.reason.empty();
            } else if (err == EEXIST) {
                o.written = false;
                o.taken = true;
            } else if (err) {
                o.written = false;
                o.reason = SystemErrorText(err);
            }
        }
        outcomes.push_back(std::move(o));
    }
    for (const std::string& f : folders) {
        SyncFolder(f);
        RemoveLeftTemporaries(f);
    }
    pending_.clear();
    return outcomes;
}

}  // namespace gb
