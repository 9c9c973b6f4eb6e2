/*
 * Writes one block file's protocol as a PDF through a module loaded at run time.
 * WriteProtocolPdfFile reads the file and writes its diagnostics first; a file without protocol
 * lines ends with 1 before the module is looked for. The module's status is the exit status,
 * except that strict mode turns a written PDF with notes into 1.
 */
#include "app/ProtocolPdf.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/BatchTool.h"
#include "app/Output.h"
#include "app/ProtocolPdfModule.h"

namespace gb::batch {

namespace {

// The module beside the installed program, or else where the build left it.
WriteProtocolPdfEntry pdfEntry(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // When the link cannot be read, self stays empty and the first place becomes the installed
    // name relative to the current folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const std::string places[] = {
        (self.parent_path() / GB_PDF_MODULE_INSTALLED).string(),
        GB_PDF_MODULE_BUILT,
    };
    for (const std::string& place : places) {
        if (!fs::exists(place, ec)) continue;
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            // error keeps only the latest failure; a later place that loads returns before it is
            // shown.
            error = ::dlerror();
            continue;
        }
        if (void* entry = ::dlsym(module, PdfEntryPoint))
            return reinterpret_cast<WriteProtocolPdfEntry>(entry);
        error = ::dlerror();
    }
    if (error.empty()) error = "нет модуля " + places[0];
    return nullptr;
}

}  // namespace

int WriteProtocolPdfFile(const std::string& blockFile, const std::string& outPath, bool strict,
                         Output& err) {
    FileResult r;
    const auto lines = ReportOfFile(blockFile, ReportKind::Protocol, r);
    err.write(Diagnostics(r));
    if (lines.empty()) return 1;

    std::string error;
    const WriteProtocolPdfEntry write = pdfEntry(error);
    if (!write) {
        err.write("zmtcalc: PDF не записан: " + error + "\n");
        return 1;
    }
    const int status =
        write(lines, std::filesystem::path(blockFile).filename().string(), outPath, error);
    if (status != 0) err.write("zmtcalc: " + error + "\n");
    // The PDF is already written here; strict only changes the status.
    if (status == 0 && strict && HasNotes(r)) return 1;
    return status;
}

}  // namespace gb::batch
