#pragma once
// A file people keep by hand, read whole at once: the substance files, an equipment list.

#include <cstddef>
#include <string>

namespace gb {

enum class WholeFileRead { Done, Missing, Refused };

// Reads the file at path into text. Never waits: a FIFO or device is refused before a byte is
// read, and so is a folder; a file over limitBytes is refused with the reason tooLarge, before
// it is read or as soon as it has grown past the limit while read. Missing: there is no file of
// that name (or a folder on its way is none). why: the reason of Missing or Refused, in
// Windows-1251.
WholeFileRead ReadWholeFile(const std::string& path, std::size_t limitBytes,
                            const std::string& tooLarge, std::string& text, std::string& why);

}  // namespace gb
