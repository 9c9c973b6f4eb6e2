// zmtcalc: computes block files without the window, for checking many blocks in one run.
// Results go to standard output, every diagnostic to standard error.

#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "batch/CommandLine.h"
#include "batch/DiffOutput.h"
#include "batch/EquipmentListFiles.h"
#include "batch/MarginsOutput.h"
#include "batch/MarginsReportFile.h"
#include "batch/Output.h"
#include "batch/OutputTargets.h"
#include "batch/ProtocolPdfFile.h"
#include "batch/ReportFiles.h"
#include "batch/ResultForms.h"
#include "batch/SubstanceList.h"
#include "files/ReportSettingsFile.h"
#include "plant/ComputeFile.h"
#include "plant/OrderedRun.h"
#include "reports/Printer.h"
#include "reports/PrinterControls.h"
#include "text/Cp1251.h"

namespace {

using namespace gb::batch;
using gb::ComputeFile;
using gb::FileResult;
using gb::LoadReportSettings;
using gb::ReportKind;
using gb::ReportOfFile;
using gb::ReportSettings;
using gb::ReportSettingsFile;
using gb::RunOrdered;

// What one file gives: its bytes for each stream and whether it failed.
struct FileOutput {
    // Both streams are kept as strings so that RenderFile writes nothing itself; runFiles writes
    // them from its second callback, one file at a time.
    std::string out, err;
    bool failed = false;
};

FileOutput RenderFile(const std::string& file, const Options& o) {
    const FileResult r = ComputeFile(file);
    FileOutput f;
    // computed() is read && !fault, so a file fails when it was not read or its calculation
    // faulted. Under --strict, a file that computed but has malformed numbers or reports fails as
    // well.
    f.failed = !r.computed() || (o.strict && HasNotes(r));
    f.err = Diagnostics(r);
    // Table and Protocol never reach this switch, because main sends them to printReport, so
    // default covers the plain human form. Json and Csv get a newline added; HumanText is written
    // as it is returned.
    switch (o.mode) {
        case Mode::Json:
            f.out = JsonLine(r) + "\n";
            break;
        case Mode::Csv:
            f.out = CsvRow(r) + "\n";
            break;
        default:
            f.out = HumanText(r);
            break;
    }
    return f;
}

int runFiles(const Options& o, Output& out, Output& err) {
    // The CSV header is written once, before any row, even when no file renders.
    if (o.mode == Mode::Csv) out.write(CsvHeader() + "\n");
    // A jobs value of 0 means --jobs was not given. hardware_concurrency may itself return 0, and
    // max with 1u keeps at least one thread in that case.
    const unsigned jobs = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    bool failed = false;
    // RunOrdered gets the file count, the thread count, a producer that renders file i, and a
    // consumer that writes the result; the consumer does not use the index.
    RunOrdered<FileOutput>(
        o.files.size(), jobs, [&](std::size_t i) { return RenderFile(o.files[i], o); },
        [&](std::size_t, FileOutput& f) {
            // A file's diagnostics go to standard error just before its result goes to standard
            // output.
            err.write(f.err);
            out.write(f.out);
            // One failed file is enough to make the exit status 1, while the remaining files are
            // still rendered.
            failed |= f.failed;
            // The consumer returns false once standard output has failed; main then turns that
            // failure into exit status 1.
            return !out.failed();
        });
    return failed ? 1 : 0;
}

// Only files[0] is read, because ParseCommandLine demands exactly one file for --table and
// --protocol.
int printReport(const Options& o, Output& out, Output& err) {
    FileResult r;
    const auto lines = ReportOfFile(
        o.files[0], o.mode == Mode::Table ? ReportKind::Table : ReportKind::Protocol, r);
    err.write(Diagnostics(r));
    // ReportOfFile gives no lines when the file was not read or faulted; its diagnostics have
    // already been written.
    if (lines.empty()) return 1;
    if (o.print) {
        std::vector<std::string> bytes;
        // PrnStr gives the printer's bytes for each line; --cp866 writes these same bytes to
        // standard output.
        for (const auto& line : lines) bytes.push_back(gb::PrnStr(line));
        // print returns an optional failure text, which is converted with ToUtf8 before going to
        // standard error.
        if (const auto failure = gb::SystemPrinter()->print(bytes)) {
            err.write("zmtcalc: " + gb::ToUtf8(*failure) + "\n");
            return 1;
        }
        // A file with notes under --strict still gets printed, but the status is 1.
        return o.strict && HasNotes(r) ? 1 : 0;
    }
    for (const auto& line : lines) {
        if (o.cp866) {
            out.write(gb::PrnStr(line));
        } else {
            // Printer controls are stripped and the Windows-1251 text is converted to UTF-8, with
            // a newline after each line. The PrnStr form above gets no newline added here.
            out.write(gb::Cp1251ToUtf8(gb::WithoutPrinterControls(line)) + "\n");
        }
    }
    return o.strict && HasNotes(r) ? 1 : 0;
}

// The user's document settings with the run's --set values over them; a settings file that
// cannot be read is said and the documents get blank lines.
ReportSettings documentSettings(const Options& o, Output& err) {
    std::vector<std::string> faults;
    ReportSettings s = LoadReportSettings(ReportSettingsFile(), faults);
    for (const std::string& f : faults) err.write("zmtcalc: " + f + "\n");
    std::string why;
    // The result of set and the why text are ignored, because the --set option already checked
    // each value against a scratch ReportSettings.
    for (const std::string& v : o.sets) s.set(v, why);  // checked when the options were read
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreBrokenPipe();
    Output out(STDOUT_FILENO, "standard output");
    Output err(STDERR_FILENO, "standard error");
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        // Any usage error exits with status 2 before anything is computed.
        err.write("zmtcalc: " + parsed.error + "; справка: zmtcalc --help\n");
        return 2;
    }
    const Options& o = parsed.options;
    // --substances writes no files, so it needs no check of outputs against inputs.
    if (o.action == Options::Action::Run && !o.substances) {
        if (const std::string clash = OutputOverInput(o); !clash.empty()) {
            err.write("zmtcalc: " + clash + "\n");
            // Flushed here because this return skips the flushes at the end of main.
            err.flush();
            return 2;
        }
    }
    int status = 0;
    switch (o.action) {
        case Options::Action::Help:
            out.write(HelpText());
            break;
        case Options::Action::Version:
            out.write("zmtcalc (gorbesil) " GB_VERSION "\n");
            break;
        case Options::Action::Run:
            // This test has to come before the plain --pdf branch below. ParseCommandLine allows
            // --pdf together with --margins, and without this order that pair would be written as
            // a protocol PDF.
            if (o.margins && (!o.svg.empty() || !o.pdf.empty())) {
                status = WriteMarginsReportFiles(o.files[0], o.svg, o.pdf, o.strict, o.jobs, err);
                break;
            }
            if (o.substances) {
                std::string query;
                // All positional arguments are joined with single spaces into one search text;
                // with no arguments the query stays empty.
                for (const std::string& word : o.files) query += (query.empty() ? "" : " ") + word;
                status = ListSubstances(query, o.mode == Mode::Json, out, err);
                break;
            }
            if (!o.importList.empty()) {
                status = ImportList(o.importList, o.files[0], o.overwrite, out, err);
                break;
            }
            if (!o.exportList.empty()) {
                status =
                    ExportList(o.exportList, o.files,
                               o.jobs ? o.jobs : std::thread::hardware_concurrency(), out, err);
                break;
            }
            if (o.diff) {
                status = RunDiff(o.files[0], o.files[1], o.mode == Mode::Json, out, err);
                break;
            }
            if (!o.note.empty()) {
                // documentSettings runs only for --note and --register, so faults in the settings
                // file are reported only in those runs.
                status = WriteNoteFile(o.files[0], o.note, documentSettings(o, err), err, o.format);
                break;
            }
            if (!o.registry.empty()) {
                const ReportSettings settings = documentSettings(o, err);
                status = WriteRegisterFile(o.registry, o.files,
                                           o.jobs ? o.jobs : std::thread::hardware_concurrency(),
                                           settings, err, o.format);
                break;
            }
            if (!o.pdf.empty()) {
                status = WriteProtocolPdfFile(o.files[0], o.pdf, o.strict, err);
                break;
            }
            if (o.margins) {
                status = RunMargins(o.files, o.mode == Mode::Json, o.strict, o.jobs, out, err);
                break;
            }
            // This is the fallback once every special action has been ruled out: --table and
            // --protocol print a report, and the other modes compute every file.
            status = o.mode == Mode::Table || o.mode == Mode::Protocol ? printReport(o, out, err)
                                                                       : runFiles(o, out, err);
            break;
    }
    out.flush();
    err.flush();
    // A failure to write standard output gives status 1 whatever the action returned.
    return out.failed() ? 1 : status;
}
