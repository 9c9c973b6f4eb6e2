#include "batch/MarginsReportFile.h"

#include <chrono>
#include <filesystem>

#include "batch/MarginsOutput.h"
#include "batch/Output.h"
#include "batch/PdfModule.h"
#include "batch/ProtocolPdfFile.h"
#include "batch/ResultForms.h"
#include "messages/Messages.h"
#include "reports/IdentityTexts.h"
#include "reports/MarginsReport.h"
#include "reports/Page.h"
#include "reports/SvgWriter.h"
#include "text/Cp1251.h"
#include "text/EscapedName.h"

namespace gb::batch {

namespace {

// Writes bytes to out; false with the message said on err, naming the SVG already written.
bool Write(const std::string& out, const std::string& bytes, const char* what,
           const std::string& written, Output& err) {
    const std::string failure = WriteReportFile(out, bytes);
    if (failure.empty()) return true;
    std::string said = ReportWriteFailedUtf8(what, EscapedName(out), Cp1251ToUtf8(failure));
    if (!written.empty()) said += " " + AlsoWrittenUtf8("SVG", EscapedName(written)) + ".";
    err.write("zmtcalc: " + said + "\n");
    return false;
}

}  // namespace

int WriteMarginsReportFiles(const std::string& blockFile, const std::string& svgOut,
                            const std::string& pdfOut, bool strict, unsigned threads, Output& err) {
    const FileMargins f = MarginsOfFile(blockFile, threads);
    err.write(Diagnostics(f.result));
    if (!f.result.computed()) return 1;

    const TCalcResults& r = f.result.results;
    MarginsHeading heading;
    heading.fileName = blockFile == "-"
                           ? ""
                           : DiskNameToUtf8(std::filesystem::path(blockFile).filename().string());
    heading.results = MarginsResultsText(r.Category, r.RelPotential, r.ReducedMass);
    heading.identity = IdentityHeading(f.result.identity);
    heading.printedAt = page::DateText(std::chrono::system_clock::now());
    const MarginsReport report = MakeMarginsReport(f.margins, heading);

    // Both files are made before either is written, so that a writer that fails leaves no
    // file behind; a write that fails after the other was written says that one was.
    std::string svg, pdf;
    if (!svgOut.empty()) svg = MarginsReportSvg(report);
    if (!pdfOut.empty()) {
        std::string error;
        const auto write =
            reinterpret_cast<WriteMarginsPdfEntry>(PdfModuleSymbol(MarginsPdfEntryPoint, error));
        if (!write || write(report, pdf, error) != 0) {
            err.write("zmtcalc: " + PdfNotWrittenUtf8(error) +
                      (svgOut.empty() ? "" : "; " + NothingWrittenUtf8()) + "\n");
            return 1;
        }
    }
    if (!svgOut.empty() && !Write(svgOut, svg, "SVG", {}, err)) return 1;
    if (!pdfOut.empty() && !Write(pdfOut, pdf, "PDF", svgOut, err)) return 1;
    return strict && HasNotes(f.result) ? 1 : 0;
}

}  // namespace gb::batch
