#pragma once
// What a drag onto the window carries: one local file, by its path in the file system's bytes.

#include <optional>
#include <string>

class QMimeData;

namespace gbui {

// The path of the one local file the data names; none for several files, a remote address or
// no address at all. The path keeps the bytes of its name, whatever their code page.
std::optional<std::string> DroppedFile(const QMimeData& data);

}  // namespace gbui
