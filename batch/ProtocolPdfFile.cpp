/*
 * Writes the protocol PDF of one block file through the loadable PDF module, and provides the
 * module lookup and the file-or-stdout writer that the other report writers also use. The steps
 * run in order: compute the report lines, look up the entry point, have the module render into
 * memory, and only then write the bytes, so a failure before the last step never touches outPath.
 */
#include "batch/ProtocolPdfFile.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "batch/Output.h"
#include "batch/PdfModule.h"
#include "batch/ResultForms.h"
#include "files/FileReplace.h"
#include "messages/Messages.h"
#include "plant/ComputeFile.h"
#include "platform/RuntimeModule.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"

namespace gb::batch {

// The module beside the installed program, or else where the build left it.
void* PdfModuleSymbol(const char* symbol, std::string& error) {
    return ModuleEntry(GB_PDF_MODULE_INSTALLED, GB_PDF_MODULE_BUILT, symbol, NoPdfModuleUtf8,
                       error);
}

std::string WriteReportFile(const std::string& outPath, const std::string& pdf) {
    // A named file goes through ReplaceFile; its bytes() carry the reason, or nothing on success.
    if (outPath != "-") return ReplaceFile(outPath, pdf).bytes();
    const int err = WriteAll(STDOUT_FILENO, pdf);
    // An error from writing to standard output becomes SystemErrorText; a zero from WriteAll gives
    // an empty string.
    return err ? SystemErrorText(err).bytes() : std::string();
}

namespace {

WriteProtocolPdfEntry pdfEntry(std::string& error) {
    return reinterpret_cast<WriteProtocolPdfEntry>(PdfModuleSymbol(PdfEntryPoint, error));
}

}  // namespace

int WriteProtocolPdfFile(const std::string& blockFile, const std::string& outPath, bool strict,
                         Output& err) {
    FileResult r;
    const auto lines = ReportOfFile(blockFile, ReportKind::Protocol, r);
    err.write(Diagnostics(r));
    // No lines means the file could not be reported; the diagnostics written just above say why.
    if (lines.empty()) return 1;

    std::string error;
    const WriteProtocolPdfEntry write = pdfEntry(error);
    if (!write) {
        err.write("zmtcalc: " + PdfNotWrittenUtf8(error) + "\n");
        return 1;
    }
    std::string pdf;
    bool written = false;
    // Only the file's name, without its directories, is passed to the footer.
    if (write(lines, std::filesystem::path(blockFile).filename().string(), pdf, error) == 0) {
        const std::string failure = WriteReportFile(outPath, pdf);
        written = failure.empty();
        // A write failure replaces error with its reason converted from Windows-1251, so rendering
        // failures and writing failures share the one message below.
        if (!written) error = Cp1251ToUtf8(failure);
    }
    if (!written) {
        err.write("zmtcalc: " + PdfWriteFailedUtf8(outPath, error) + "\n");
        return 1;
    }
    // Under strict, notes in the result fail the run even after the PDF has been written.
    return strict && HasNotes(r) ? 1 : 0;
}

}  // namespace gb::batch
