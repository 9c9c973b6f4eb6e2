#pragma once
// The document's file as a path: the bytes the file system uses for it, never converted, so
// that any name the system holds can be opened and written again. Only what a field shows is
// Windows-1251.

#include <cstdint>
#include <string>
#include <vector>

#include "text/Cp1251.h"

namespace gb {

// A regular file as last seen: enough to tell that another program has changed it.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Whether a path names a file: the document's path is empty while it is bound to none, and an
// empty name is never opened or written.
inline bool NamesAFile(const std::string& path) {
    return !path.empty();
}

// The last part of a path ("/a/b/block.zmt" → "block.zmt").
std::string FileNameOf(const std::string& path);

// The folder of a path ("/a/b.zmt" → "/a", "/b.zmt" → "/", "b.zmt" → ".").
std::string FolderOf(const std::string& path);

// A file in a folder: "/a" and "b.zmt" give "/a/b.zmt".
std::string JoinPath(const std::string& folder, const std::string& name);

// The name a field shows for a path: its last part in Windows-1251, "?" for what the code
// page lacks (a name that is not UTF-8 is taken as Windows-1251 already); the "*.zmt" of no
// file for an empty path.
std::string ShownName(const std::string& path);

// What "Принять" makes of the name typed for saving (the file system's bytes) and the
// extension. A typed name is a file's name within the folder shown; one with a "/" names a
// folder first, which the file window enters, so that the user sees where the file goes before
// anything is written.
struct TypedName {
    enum class Kind {
        File,     // name: the file's name in the folder shown, extension included
        Folder,   // folder: to enter (absolute, or from the folder shown); name: what is left
        Refused,  // message: why (Windows-1251)
    };
    Kind kind = Kind::Refused;
    std::string folder, name;
    Cp1251Text message;
};
TypedName ReadTypedName(const std::string& name, const std::string& extension);

// The file a name stands for among the names in its folder: the name itself when it is there
// or nowhere, else the one file it matches regardless of case (Latin and Cyrillic letters), so
// that "big.zmt" opens and replaces BIG.ZMT rather than making a second file beside it. A
// name in Windows-1251 bytes is matched by the name it is shown by.
std::string NameOnDisk(const std::string& wanted, const std::vector<std::string>& namesInFolder);

}  // namespace gb
