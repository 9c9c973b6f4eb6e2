/*
 * Computes the margins of one block file and writes them as an SVG document, a PDF, or both. The
 * heading carries the file's name, its results text and the time of writing. The SVG is written
 * first and the PDF second; the PDF is made through an entry point looked up in the PDF module.
 * Status 1 when the file is not computed or any write fails, 1 under strict when the result has
 * notes, and 0 otherwise.
 */
#include "batch/MarginsDocumentFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "batch/MarginsOutput.h"
#include "batch/MarginsSvg.h"
#include "batch/Output.h"
#include "batch/ProtocolPdf.h"
#include "batch/ProtocolPdfModule.h"
#include "batch/ResultForms.h"
#include "document/MarginsDocument.h"
#include "model/Cp1251.h"
#include "model/Messages.h"

namespace gb::batch {

namespace {

// The moment of writing as the protocol's footer shows it.
std::string Now() {
    // The local time is formatted as dd.mm.yyyy hh:mm, which is 16 characters and fits the 32-byte
    // buffer.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M", &local);
    return buf;
}

// Writes bytes to out; false with the message said on err.
bool Write(const std::string& out, const std::string& bytes, const char* what, Output& err) {
    // An empty failure text means the bytes were written.
    const std::string failure = WriteDocumentFile(out, bytes);
    if (failure.empty()) return true;
    err.write("zmtcalc: " + DocumentWriteFailedUtf8(what, out, Cp1251ToUtf8(failure)) + "\n");
    return false;
}

}  // namespace

int WriteMarginsDocumentFiles(const std::string& blockFile, const std::string& svgOut,
                              const std::string& pdfOut, bool strict, unsigned threads,
                              Output& err) {
    const FileMargins f = MarginsOfFile(blockFile, threads);
    err.write(Diagnostics(f.result));
    if (!f.result.computed()) return 1;

    const TCalcResults& r = f.result.results;
    MarginsHeading heading;
    // Standard input has no file name, so the heading shows none.
    heading.fileName = blockFile == "-" ? "" : std::filesystem::path(blockFile).filename().string();
    heading.results = MarginsResultsText(r.Category, r.RelPotential, r.ReducedMass);
    heading.printedAt = Now();
    const MarginsDocument document = MakeMarginsDocument(f.margins, heading);

    // A failed SVG write ends the run before any PDF is made.
    if (!svgOut.empty() && !Write(svgOut, MarginsSvg(document), "SVG", err)) return 1;
    if (!pdfOut.empty()) {
        std::string error;
        // A missing module or entry point is reported with the lookup's error, and then status 1.
        const auto write =
            reinterpret_cast<WriteMarginsPdfEntry>(PdfModuleSymbol(MarginsPdfEntryPoint, error));
        if (!write) {
            err.write("zmtcalc: " + PdfNotWrittenUtf8(error) + "\n");
            return 1;
        }
        std::string pdf;
        if (write(document, pdf, error) != 0) {
            err.write("zmtcalc: " + PdfNotWrittenUtf8(error) + "\n");
            return 1;
        }
        if (!Write(pdfOut, pdf, "PDF", err)) return 1;
    }
    // This is read as (strict && HasNotes) ? 1 : 0. Without strict, notes never change the status.
    return strict && HasNotes(f.result) ? 1 : 0;
}

}  // namespace gb::batch
