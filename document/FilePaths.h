#pragma once
// The document's file as a path: the bytes the file system uses for it, never converted, so
// that any name the system holds can be opened and written again. Only what a field shows is
// Windows-1251.

#include <string>
#include <vector>

namespace gb {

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
// page lacks (names on disk are UTF-8); the "*.zmt" of no file for an empty path.
std::string ShownName(const std::string& path);

// The file a name stands for among the names in its folder: the name itself when it is there
// or nowhere, else the one file it matches regardless of case (Latin and Cyrillic letters), so
// that "big.zmt" opens and replaces BIG.ZMT rather than making a second file beside it.
std::string NameOnDisk(const std::string& wanted, const std::vector<std::string>& namesInFolder);

}  // namespace gb
