#pragma once
// Replacing a file on disk as a whole, so that a failed save never leaves a half-written file
// where a good one was.

#include <sys/types.h>

#include <string>

#include "text/Cp1251.h"

namespace gb {

// Replaces the file at path (file-system bytes) by bytes. The bytes go to a new file in the same
// folder, which is flushed to disk and given the target's name, taking over the mode, owner and
// group of the file it replaces. The new file is made unnamed where the file system allows (so
// that a crash while it is written leaves nothing behind) and linked to a short temporary name
// only to be renamed over the target at once; a new target is linked straight to its name.
// Elsewhere it is made under a short hidden temporary name ".gb-XXXXXX" from the start.
//
// A symbolic link is followed to the file it finally names, which is replaced or, for a link
// that points nowhere yet, created; the link stays. A target that exists but is no regular
// file (a folder, a device, a FIFO, a socket) is refused and left alone; so is a regular file
// that may not be written. A file that a new one cannot stand in for is overwritten in place
// and flushed, its old contents written back should that fail: one with more than one name
// (a hard link would keep the old contents), one whose owner or group the saver cannot give a
// new file, and one whose folder takes no new file or no rename (a read-only folder, a file
// mounted on its own) but which itself may be written.
//
// Returns "" when done, else the reason (Windows-1251, no final period). On failure no
// temporary file is left behind. The first save of a process that succeeds in a folder removes
// the saver's own temporary files that crashed saves left there more than ten minutes before.
Cp1251Text ReplaceFile(const std::string& path, const std::string& bytes);

// How the new file is made: Unnamed falls back to Named where the file system cannot.
enum class NewFileWay { Unnamed, Named };
Cp1251Text ReplaceFile(const std::string& path, const std::string& bytes, NewFileWay way);

// The mode a new file of the user's gets: 0666 less the process's umask.
mode_t NewFileMode();

// Makes an empty file of mode 0600 in folder under a new hidden temporary name (".gb-" and six
// letters or digits, the name RemoveLeftTemporaries knows a crashed save's file by). Returns its
// descriptor with name set, or -1 with errno set.
int MakeTemporaryFile(const std::string& folder, std::string& name);

// Flushes the folder's entries (a file named or renamed there); a failure here loses nothing
// already written.
void SyncFolder(const std::string& folder);

// Removes the saver's own temporary files that crashed saves left in folder: a save is over in
// seconds, so one older than ten minutes is no running save's. Once per folder and process, as
// reading a folder of 20,000 files costs a save ten times its own time.
void RemoveLeftTemporaries(const std::string& folder);

}  // namespace gb
