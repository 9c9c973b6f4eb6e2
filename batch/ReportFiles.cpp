/*
 * Runs the note and register commands: pick a format (the one asked for, else a default for "-",
 * else the output's extension), build the report, render it to bytes, then write the bytes out.
 * ODT is rendered here; PDF is rendered by an entry looked up in the separately loaded module, so
 * its failures come back as reason text. A format that cannot be chosen returns 2 before any work.
 * Every later failure writes one line to err through failedWrite and returns 1.
 */
#include "batch/ReportFiles.h"

#include <unistd.h>

#include <chrono>

#include "batch/Output.h"
#include "batch/PdfModule.h"
#include "batch/ProtocolPdfFile.h"
#include "batch/ResultForms.h"
#include "messages/Messages.h"
#include "plant/BlockNote.h"
#include "plant/RegisterReport.h"
#include "platform/SystemIo.h"
#include "reports/OdtWriter.h"
#include "reports/ReportModel.h"
#include "reports/XlsxWriter.h"
#include "text/Cp1251.h"
#include "text/NumberTexts.h"

namespace gb::batch {

namespace {

// "-" is the standard output; any other name a file, replaced whole as block files are saved.
// Returns "" or the reason (UTF-8).
std::string writeOut(const std::string& outPath, const std::string& bytes) {
    // The writer's reason is converted from Windows-1251 so it joins the UTF-8 messages.
    return Cp1251ToUtf8(WriteReportFile(outPath, bytes));
}

// The report in the format asked for: ODT here, PDF through the module with Qt; "" or the
// reason.
std::string render(const ReportModel& report, const std::string& format, std::string& bytes) {
    if (format == "odt") {
        bytes = OdtBytes(report);
        return {};
    }
    std::string error;
    // Any format other than "odt" goes to the module's PDF entry; when the symbol cannot be found,
    // the loader's reason is returned.
    const auto write =
        reinterpret_cast<WriteReportPdfEntry>(PdfModuleSymbol(ReportPdfEntryPoint, error));
    if (!write) return error;
    // An entry that fails without giving a reason still yields a non-empty reason, so the callers'
    // emptiness check sees the failure.
    if (write(report, bytes, error) != 0) return error.empty() ? NotWrittenReasonUtf8() : error;
    return {};
}

// Always returns 1, so callers can return its result directly as their status.
int failedWrite(Output& err, const std::string& outPath, const std::string& why) {
    err.write("zmtcalc: " + ReportWriteFailedUtf8("", outPath, why) + "\n");
    return 1;
}

}  // namespace

int WriteNoteFile(const std::string& blockFile, const std::string& outPath,
                  const ReportSettings& settings, Output& err, const std::string& formatAsked) {
    // An explicit format wins over the extension: format "odt" with output "note.pdf" renders ODT.
    const std::string format = !formatAsked.empty() ? formatAsked
                               : outPath == "-"     ? std::string("pdf")
                                                    : ReportFormatOf(outPath);
    if (format != "pdf" && format != "odt") {
        err.write("zmtcalc: " + NoteFormatUtf8(outPath) + "\n");
        return 2;
    }
    ReportModel doc;
    FileResult r;
    // The diagnostics are written whether or not the note was made, so a failed block still has
    // its reasons shown before status 1.
    const bool made = NoteOfFile(blockFile, doc, r, settings);
    err.write(Diagnostics(r));
    if (!made) return 1;
    std::string bytes;
    if (std::string why = render(doc, format, bytes); !why.empty())
        return failedWrite(err, outPath, why);
    if (std::string why = writeOut(outPath, bytes); !why.empty())
        return failedWrite(err, outPath, why);
    // A note that was made and written for a block that did not compute still gives status 1.
    return r.computed() ? 0 : 1;
}

int WriteRegisterFile(const std::string& outPath, const std::vector<std::string>& inputs,
                      unsigned jobs, const ReportSettings& settings, Output& err,
                      const std::string& formatAsked) {
    const std::string format = !formatAsked.empty() ? formatAsked
                               : outPath == "-"     ? std::string("csv")
                                                    : ReportFormatOf(outPath);
    // An empty format means the output's extension named none.
    if (format.empty()) {
        err.write("zmtcalc: " + RegisterFormatUtf8(outPath) + "\n");
        return 2;
    }
    // Progress for a person watching: on a terminal, once the run has lasted a second.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const auto start = std::chrono::steady_clock::now();
    auto shown = start;
    bool said = false;
    const auto progress = [&](std::size_t done, std::size_t total) {
        if (!terminal) return;
        const auto now = std::chrono::steady_clock::now();
        // Silent for the first second, then at most one line every 200 ms, except that the final
        // done == total line is always shown. Lines are shown at 1.1 s and 1.35 s, while calls at
        // 0.5 s and 1.2 s are skipped.
        if (now - start < std::chrono::seconds(1) ||
            (said && now - shown < std::chrono::milliseconds(200) && done != total))
            return;
        // Flushing err first keeps its buffered text from landing inside the raw progress line.
        err.flush();
        const std::string line = "\rzmtcalc: " + RegisterProgressUtf8(done, total);
        WriteAll(STDERR_FILENO, line);
        shown = now;
        said = true;
    };
    const BlockRegister reg = MakeRegister(inputs, jobs, progress);
    // Ends the "\r"-rewritten progress line, but only if one was shown.
    if (said) WriteAll(STDERR_FILENO, "\n");

    std::string bytes;
    if (format == "csv") {
        bytes = RegisterCsv(reg);
    } else if (format == "xlsx") {
        if (std::string why = XlsxBytes(RegisterReport(reg, settings), bytes); !why.empty())
            return failedWrite(err, outPath, why);
    } else if (std::string why = render(RegisterReport(reg, settings), format, bytes);
               !why.empty()) {
        return failedWrite(err, outPath, why);
    }
    if (std::string why = writeOut(outPath, bytes); !why.empty())
        return failedWrite(err, outPath, why);
    // Status 1 whenever any block faulted, even though the register was written.
    return reg.faulted.empty() ? 0 : 1;
}

}  // namespace gb::batch
