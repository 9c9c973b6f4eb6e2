#pragma once
// Modules loaded at run time (the print dialog, the PDF writer), so that the programs start
// without the libraries those pull in. An installed program finds its module relative to its
// own folder; a program of the build tree finds it where the build put it.

#include <string>

namespace gb {

// The address of `entryPoint` in the module: first at installedFromBin (relative to the running
// program's folder), else at built. Nothing when neither loads: `error` then holds the loader's
// reason (UTF-8), or, when neither file is there, what `missing` says of the installed place.
void* ModuleEntry(const std::string& installedFromBin, const std::string& built,
                  const char* entryPoint, std::string (*missing)(const std::string& place),
                  std::string& error);

}  // namespace gb
