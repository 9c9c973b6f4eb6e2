/*
 * Loads a shared module at run time and returns one of its symbols, trying the path beside the
 * running program before the build path.
 */
#include "platform/RuntimeModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace gb {

void* ModuleEntry(const std::string& installedFromBin, const std::string& built,
                  const char* entryPoint, std::string (*missing)(const std::string& place),
                  std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // On failure ec is set and self is empty, so the first place is installedFromBin taken as it
    // stands.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const std::string places[] = {(self.parent_path() / installedFromBin).string(), built};
    error.clear();
    for (const std::string& place : places) {
        if (!fs::exists(place, ec)) continue;
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            error = ::dlerror();
            continue;
        }
        if (void* entry = ::dlsym(module, entryPoint)) return entry;
        error = ::dlerror();
    }
    // error is still empty only when neither file existed; otherwise it holds the last loader
    // failure.
    if (error.empty()) error = missing(places[0]);
    return nullptr;
}

}  // namespace gb
