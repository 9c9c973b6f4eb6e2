// zmtcalc: computes block files without the window, for checking many blocks in one run.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/BatchTool.h"
#include "app/ProtocolPdf.h"
#include "model/Cp1251.h"
#include "reports/Printer.h"

namespace {

const char* const kUsage =
    "Usage: zmtcalc [--json | --csv] FILE...\n"
    "       zmtcalc --table FILE\n"
    "       zmtcalc --protocol [--cp866] FILE\n"
    "       zmtcalc --protocol --pdf OUT.pdf FILE\n"
    "\n"
    "Reads each block file, runs the calculation and prints the explosion-hazard category,\n"
    "the relative energy potential and the reduced mass, with every malformed number and\n"
    "every problem of the file.\n"
    "\n"
    "  --json      one JSON object per file per line\n"
    "  --csv       a header, then one row per file\n"
    "  --table     the data and results table of one file (UTF-8)\n"
    "  --protocol  the printed protocol of one file (UTF-8)\n"
    "  --cp866     with --protocol: the printer's exact bytes\n"
    "  --pdf OUT   with --protocol: the protocol typeset as a PDF document in OUT\n"
    "  --help      this text\n"
    "\n"
    "Exit status: 0 when every file was computed, 1 when a file faulted or could not be\n"
    "read, 2 on wrong usage.\n";

int usageError(const std::string& message) {
    std::cerr << "zmtcalc: " << message << "\n" << kUsage;
    return 2;
}

int printReport(const std::string& file, gb::batch::ReportKind kind, bool cp866) {
    std::vector<std::string> problems;
    const auto lines = gb::batch::ReportOfFile(file, kind, problems);
    for (const auto& p : problems) std::cerr << p << "\n";
    if (lines.empty()) return 1;
    for (const auto& line : lines) {
        if (cp866)
            std::cout << gb::PrnStr(line);
        else
            std::cout << gb::Cp1251ToUtf8(line) << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    enum class Mode { Human, Json, Csv, Table, Protocol } mode = Mode::Human;
    bool cp866 = false;
    std::string pdf;
    bool modeSet = false;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
            files.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--cp866") {
            cp866 = true;
        } else if (a == "--pdf") {
            if (++i == argc || !*argv[i]) return usageError("--pdf needs a file name");
            pdf = argv[i];
        } else if (a == "--json" || a == "--csv" || a == "--table" || a == "--protocol") {
            if (modeSet) return usageError("choose one of --json, --csv, --table, --protocol");
            modeSet = true;
            mode = a == "--json"    ? Mode::Json
                   : a == "--csv"   ? Mode::Csv
                   : a == "--table" ? Mode::Table
                                    : Mode::Protocol;
        } else {
            return usageError("unknown option " + a);
        }
    }
    if (files.empty()) return usageError("no block file given");
    if (cp866 && mode != Mode::Protocol) return usageError("--cp866 goes with --protocol");
    if (!pdf.empty() && (mode != Mode::Protocol || cp866))
        return usageError("--pdf goes with --protocol alone");
    if (mode == Mode::Table || mode == Mode::Protocol) {
        if (files.size() != 1) return usageError("--table and --protocol take one file");
        if (!pdf.empty()) return gb::batch::WriteProtocolPdfFile(files[0], pdf);
        return printReport(
            files[0],
            mode == Mode::Table ? gb::batch::ReportKind::Table : gb::batch::ReportKind::Protocol,
            cp866);
    }

    int status = 0;
    if (mode == Mode::Csv) std::cout << gb::batch::CsvHeader() << "\n";
    for (const auto& file : files) {
        const auto r = gb::batch::ComputeFile(file);
        if (!r.computed()) status = 1;
        switch (mode) {
            case Mode::Json:
                std::cout << gb::batch::JsonLine(r) << "\n";
                break;
            case Mode::Csv:
                std::cout << gb::batch::CsvRow(r) << "\n";
                for (const auto& m : r.reports) std::cerr << file << ": " << m << "\n";
                break;
            default:
                std::cout << gb::batch::HumanText(r);
                break;
        }
    }
    return status;
}
