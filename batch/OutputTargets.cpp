/*
 * Checks every named output of a run before the run starts. Each output that exists is compared by
 * device and inode with each input file, read for a block file's mark, and then compared with the
 * outputs already checked. Outputs that are empty, "-" or not yet on disk are skipped, and the
 * first clash found is returned as its message.
 */
#include "batch/OutputTargets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "batch/ResultForms.h"
#include "messages/Messages.h"
#include "platform/SystemIo.h"
#include "text/EscapedName.h"

namespace gb::batch {

namespace {

// The device and inode pair identifies a file whichever path or link leads to it.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A plain file whose first line is the block file's mark. Read without waiting: only a
// regular file is opened for it.
bool isBlockFile(const std::string& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return false;
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    char head[4] = {};
    // Reading fewer than three bytes means the file is not a block file. With exactly three bytes,
    // head[3] keeps the zero from its initialiser and so matches the '\0' case.
    if (fd.get() < 0 || ::read(fd.get(), head, sizeof head) < 3) return false;
    return head[0] == 'Z' && head[1] == 'M' && head[2] == 'T' &&
           (head[3] == '\r' || head[3] == '\n' || head[3] == '\0');
}

}  // namespace

std::string OutputOverInput(const Options& o) {
    // Outputs are checked in this order. When two of them are the same file, the message names the
    // later one as option and the earlier one as other.
    const std::pair<const char*, const std::string*> named[] = {{"--pdf", &o.pdf},
                                                                {"--svg", &o.svg},
                                                                {"--note", &o.note},
                                                                {"--register", &o.registry},
                                                                {"--export", &o.exportList}};
    std::vector<std::pair<std::string, struct stat>> seen;  // outputs checked so far
    for (const auto& [option, out] : named) {
        if (out->empty() || *out == "-") continue;
        struct stat st;
        if (::stat(out->c_str(), &st) != 0) continue;  // a new file: in nobody's way
        for (const std::string& in : o.files) {
            struct stat is;
            // An input that is "-", or one that stat cannot reach, is passed over.
            if (in != "-" && ::stat(in.c_str(), &is) == 0 && sameFile(st, is))
                return OutputIsInputUtf8(option, EscapedName(*out), EscapedName(in));
        }
        if (isBlockFile(*out, st)) return OutputIsBlockFileUtf8(option, EscapedName(*out));
        for (const auto& [other, was] : seen)
            if (sameFile(st, was))
                return OutputsSameFileUtf8(option, EscapedName(*out), EscapedName(other));
        seen.emplace_back(*out, st);
    }
    return {};
}

}  // namespace gb::batch
