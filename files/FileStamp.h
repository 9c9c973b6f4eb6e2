#pragma once
// What the disk says about the document's file between its reads and writes.

#include <optional>
#include <string>

#include "document/FilePaths.h"

namespace gb {

// Size and modification time of the regular file at path (a link is followed); none when
// there is no regular file there.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace gb
