#pragma once
// The batch tool's work, apart from its command line: read a block file into a document of
// its own, run the Done command, and say what came of it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentEvents.h"
#include "model/Hazard.h"
#include "model/Model.h"

namespace gb::batch {

struct Warning {
    std::string field;  // control name ("MaskEdit7"), or "" for a component-number line
    std::string param;  // parameter name ("GasDensity"), or ""
    std::string text;   // the malformed text, UTF-8
    int position = 0;
    int line = 0;  // 0 when unknown
};

struct FileResult {
    std::string file;
    bool read = false;                 // the file was read as a block file
    std::optional<std::string> fault;  // the fault text when the calculation faulted
    std::optional<Warning> faultAt;    // the text whose parse faulted, when one did
    int faultQuantity = -1;            // the calculation's quantity that faulted (HazardSteps.h)
    int faultComponent = 0;            // and the component being added then, or 0
    std::vector<std::string> reports;  // problems with the file, UTF-8
    std::vector<Warning> warnings;     // each malformed text once
    TCalcResults results{};
    HazardQuantities quantities{};
    bool computed() const { return read && !fault; }
};

// Reads and computes one block file; "-" reads it from standard input. The model as it stands
// after the Done command goes to *model when given.
FileResult ComputeFile(const std::string& path, Model* model = nullptr);

// The table or protocol lines of a block file (Windows-1251); what reading and computing it
// said goes to `result`, as ComputeFile gives it. No lines when it was not read or faulted.
enum class ReportKind { Table, Protocol };
std::vector<std::string> ReportOfFile(const std::string& path, ReportKind kind, FileResult& result);

// Output forms. HumanText is the result line of a computed file; Diagnostics are the lines
// for standard error: each report, each malformed number, and a fault with its place.
std::string HumanText(const FileResult& r);
std::string Diagnostics(const FileResult& r);
// Whether a file was read with malformed numbers or reports (a failure under --strict).
bool HasNotes(const FileResult& r);
std::string JsonLine(const FileResult& r);
// Members of a JSON object for other forms: "file" (and "fileBytes", the name's bytes in
// base64, when the name is not UTF-8), and the problems as JsonLine gives them: "warnings",
// "reports", "fault" (the reason of a file not read as well), "faultAt", "faultQuantity",
// "faultComponent", "faultInputs". Each starts with a comma but the first.
std::string FileJsonMembers(const std::string& file);
std::string ProblemJsonMembers(const FileResult& r);
std::string CsvHeader();
std::string CsvRow(const FileResult& r);

// A file name for plain and CSV output: control characters as \n, \r, \t or \xHH and a
// backslash doubled, so that a name can neither break a line nor pass for another.
std::string ShownName(std::string_view name);

// The shortest decimal text that reads back to the same double.
std::string ShortestText(double v);

// The names and values of every intermediate quantity of the calculation, in the order of the
// steps.
std::vector<std::pair<const char*, double>> QuantityList(const HazardQuantities& q);

// Where the calculation faulted, in words: the quantity, its component, and the inputs its
// formula reads with their fields and captions (UTF-8); empty without a place.
std::string FaultPlaceText(const FileResult& r);

}  // namespace gb::batch
