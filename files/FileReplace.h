#pragma once
// Replacing a file on disk as a whole, so that a failed save never leaves a half-written file
// where a good one was.

#include <string>

namespace gb {

// Replaces the file at path (file-system bytes) by bytes. The bytes go to a temporary file
// with a short name in the same folder, which is flushed to disk and renamed over the target,
// taking over the permissions of the file it replaces.
//
// A symbolic link is followed to the file it finally names, which is replaced or, for a link
// that points nowhere yet, created; the link stays. A target that exists but is no regular
// file (a folder, a device, a FIFO, a socket) is refused and left alone; so is a regular file
// that may not be written. When the folder takes no new file or no rename (a read-only
// folder, a file mounted on its own) but the file itself may be written, it is overwritten in
// place and flushed; should that fail, its old contents are written back.
//
// Returns "" when done, else the reason (Windows-1251, no final period). On failure no
// temporary file is left behind.
std::string ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace gb
