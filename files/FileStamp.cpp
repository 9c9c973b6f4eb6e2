/*
 * Stats the path and gives size and modification time only for a regular file whose name
 * NamesAFile accepts.
 */
#include "files/FileStamp.h"

#include <sys/stat.h>

#include "document/FilePaths.h"

namespace gb {

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st;
    if (!NamesAFile(path) || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FileStamp s;
    s.size = static_cast<std::uintmax_t>(st.st_size);
    // 2 s and 5 ns give 2000000005.
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

}  // namespace gb
