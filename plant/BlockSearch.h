#pragma once
// The block files of the files and folders given, as the register searches them: a folder and
// its subfolders, each reached once whatever the links, in the order of the names.

#include <string>
#include <vector>

#include "plant/ComputeFile.h"

namespace gb {

// One block file of the register: where it is, how the register names it, what came of it.
struct RegisterEntry {
    std::string path;   // as given or found
    std::string shown;  // relative to the folder given, or as given
    FileResult result;
    std::string reason;  // for one without a result: why, as the batch tool states it
};

// The block files of the files and folders given: a folder is searched through, its subfolders
// too, for files whose names end in ".zmt" in any case, in the order of their names; a file is
// taken as given. A folder that cannot be searched goes to `unreadable` with the reason.
std::vector<RegisterEntry> FindBlockFiles(const std::vector<std::string>& inputs,
                                          std::vector<RegisterEntry>& unreadable);

}  // namespace gb
