#pragma once
// One block file read and computed on its own, for both front ends: the file is read into a
// document of its own, the Done command run, and what came of it kept. The batch tool's
// ResultForms.h says it in its output forms; the window's note and register take it as it is.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/DocumentEvents.h"
#include "model/Hazard.h"
#include "model/Model.h"
#include "model/Plausibility.h"

namespace gb {

class Document;

struct Warning {
    std::string field;  // the field's control name (ParamTable), or "" for a component-number line
    std::string param;  // parameter name ("GasDensity"), or ""
    std::string caption;  // the field's caption as the window shows it (UTF-8), or ""
    std::string text;     // the malformed text, UTF-8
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
    // What was found about a file that was read, as one list: the reader's assumptions, the
    // malformed texts, the inputs outside their domain (all of them said in reports and
    // warnings too) and the fault. The documents give their remarks from it.
    std::vector<Finding> findings;
    TCalcResults results{};
    HazardQuantities quantities{};
    BlockIdentity identity;  // as the file holds it; empty when it holds none or was not read
    bool computed() const { return read && !fault; }
};

// The remarks about a block: what was found about it, its fault aside.
int RemarkCount(const FileResult& r);

// Reads and computes one block file; "-" reads it from standard input. The model as it stands
// after the Done command goes to *model when given.
FileResult ComputeFile(const std::string& path, Model* model = nullptr);

// The table or protocol lines of a block file (Windows-1251); what reading and computing it
// said goes to `result`, as ComputeFile gives it. No lines when it was not read or faulted.
enum class ReportKind { Table, Protocol };
std::vector<std::string> ReportOfFile(const std::string& path, ReportKind kind, FileResult& result);

// Reads and computes one block file as ComputeFile does, then hands the document, as the Done
// command left it or as a fault stopped it, to `use` with what came of it so far; `use` is not
// called for a file that was not read.
FileResult WithComputedDocument(
    const std::string& path,
    const std::function<void(Document& doc, const FileResult& result)>& use);

}  // namespace gb
