#include "plant/ComputeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "document/Document.h"
#include "document/FieldPlausibility.h"
#include "document/FieldTexts.h"
#include "files/BlockFile.h"
#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"
#include "platform/SystemIo.h"
#include "reports/ReportLines.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"

namespace gb {

namespace {

// A malformed or out-of-range text with its place in the block file.
Warning Describe(const NumberWarning& w) {
    // A text beyond any number (a pasted page, a 1 MB line) is shown by its beginning; the
    // position says where it went wrong.
    constexpr std::size_t Shown = 64;
    Warning out;
    out.text = Cp1251ToUtf8(w.text.size() > Shown ? w.text.substr(0, Shown) + "..." : w.text);
    out.position = w.position;
    out.line = w.line;
    if (IsGeneralField(w.field)) {
        const int i = FieldIndex(w.field);
        out.field = GeneralParams[i].field;
        out.param = GeneralParams[i].name;
        out.caption = GeneralParams[i].captionUtf8;
        if (!out.line) out.line = 2 + i;  // general texts stand on lines 2..22
    } else if (IsComponentField(w.field)) {
        const int i = FieldIndex(w.field) - GeneralParamCount;
        out.field = UzelParams[i].field;
        out.param = UzelParams[i].name;
        out.caption = UzelParams[i].captionUtf8;
    }
    return out;
}

// The reader names a file in Windows-1251, with "?" for what the code page lacks; the message
// is given the name as the system passed it, so that it names the file the user gave.
std::string ExactName(std::string message, const std::string& file) {
    const std::string lossy = QuotedUtf8(Cp1251ToUtf8(Utf8ToCp1251(file)));
    if (const auto at = message.find(lossy); at != std::string::npos)
        message.replace(at, lossy.size(), QuotedUtf8(file));
    return message;
}

// Collects what the document says; the Done command commits every text twice, a file's
// result reports each malformed text once.
class Collector : public DocumentEvents {
  public:
    explicit Collector(FileResult& r) : r_(r) {}
    // The malformed texts, as findings, in the order heard.
    std::vector<Finding> malformed;

    void warning(const NumberWarning& w) override {
        // The same text of the same field and line says the same again: found without
        // describing it (most come again from the Done command's passes).
        for (const auto& [field, line, text] : heard_)
            if (field == w.field && line == w.line && text == w.text) return;
        heard_.emplace_back(w.field, w.line, w.text);
        Warning out = Describe(w);
        for (const Warning& said : r_.warnings)
            if (said.field == out.field && said.line == out.line && said.text == out.text) return;
        r_.warnings.push_back(std::move(out));
        malformed.push_back(MalformedFinding(w));
    }
    void report(const Cp1251Text& message) override {
        r_.reports.push_back(ExactName(ToUtf8(message), r_.file));
    }
    void fileButtonLayout(FileButtonLayout) override {}

  private:
    FileResult& r_;
    std::vector<std::tuple<Field, int, std::string>> heard_;
};

// Fields in memory that know whether a parameter's text changed since the last calculation
// pass, which ends by showing its result in the information field.
class PassFields : public MemoryFields {
  public:
    void setText(Field f, const std::string& text) override {
        const int before = changeCount(f);
        MemoryFields::setText(f, text);
        if (f == Field::Info)
            changedSinceCalculation_ = false;
        else if (IsParamField(f) && changeCount(f) != before)
            changedSinceCalculation_ = true;
    }
    bool changedSinceCalculation() const { return changedSinceCalculation_; }

  private:
    bool changedSinceCalculation_ = true;
};

// A document of its own, read from a block file. The path stays in the file system's bytes;
// only the name field shows it converted.
struct LoadedDocument {
    Model model;
    PassFields fields;
    Collector events;
    Document doc{model, fields, events};
    std::string path;
    std::optional<Finding> fault;  // the fault that stopped the calculation, as a finding
    LoadedDocument(FileResult& r, const std::string& file) : events(r), path(file) {
        fields.setText(Field::FileName, Utf8ToCp1251(file));
    }
};

// Reads the block file into the document: "-" is standard input; a pipe, a named pipe or a
// device is read as it comes, waiting for its writer like any reader of a pipe. A plain file,
// a folder and a name that cannot be opened go to the reader, which says why it refuses one.
// A fault comes back in the outcome.
FileOutcome Load(Document& doc, const std::string& path) {
    if (path == "-") return LoadFileZMTKeepingFault(doc, STDIN_FILENO, path);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() >= 0) return LoadFileZMTKeepingFault(doc, fd.get(), path);
    }
    return LoadFileZMTKeepingFault(doc, path);
}

// Keeps a fault with its place in r.
void KeepFault(LoadedDocument& d, FileResult& r, const FloatFault& e) {
    r.read = true;
    r.fault = e.what();
    // A number beyond the range of a double faults in its parse: say which text it was.
    if (e.step() == 0 && d.doc.parseFault()) r.faultAt = Describe(*d.doc.parseFault());
    r.faultQuantity = e.quantity();
    r.faultComponent = e.component();
    d.fault = FaultFinding(e, d.doc.parseFault());
}

// Reads the file and runs `then` on the document read; a fault of either is kept with its
// place in r.
template <class Then>
void LoadAndRun(LoadedDocument& d, FileResult& r, Then then) {
    const FileOutcome outcome = Load(d.doc, d.path);
    r.identity = d.model.Identity;
    if (outcome.fault) return KeepFault(d, r, *outcome.fault);
    if (!outcome.ok) return;  // the reader has reported why
    r.read = true;
    try {
        then();
    } catch (const FloatFault& e) {
        KeepFault(d, r, e);
    }
}

// The findings of a file that was read, in one list: what the reader assumed (its reports so
// far), the malformed texts, each input of a computed block that lies outside its physical
// domain and each finding about its liquid (noted among the reports too; the results stand as
// computed), and the fault.
void NoteFindings(FileResult& r, const LoadedDocument& d) {
    if (!r.read) return;
    for (const std::string& report : r.reports) {
        Finding f;
        f.kind = Finding::Kind::Assumption;
        f.reason = report;
        r.findings.push_back(std::move(f));
    }
    r.findings.insert(r.findings.end(), d.events.malformed.begin(), d.events.malformed.end());
    if (r.computed())
        for (Finding& f : ImplausibleFindings(d.model, &d.doc.pass())) {
            r.reports.push_back(FindingText(f));
            r.findings.push_back(std::move(f));
        }
    if (d.fault) r.findings.push_back(*d.fault);
}

}  // namespace

int RemarkCount(const FileResult& r) {
    return int(std::count_if(r.findings.begin(), r.findings.end(),
                             [](const Finding& f) { return f.kind != Finding::Kind::Fault; }));
}

FileResult ComputeFile(const std::string& path, Model* model) {
    FileResult r;
    r.file = path;
    LoadedDocument d(r, path);
    LoadAndRun(d, r, [&] {
        // The Done command computes from the texts in the fields. The reader has run it; when
        // no text has changed since (the component shown after it kept its texts), another
        // would compute the same again. The margins start from the model itself and take it
        // as the second command leaves it.
        if (model || d.fields.changedSinceCalculation()) d.doc.done();
    });
    if (r.read) {
        r.results = d.model.CalcResults;
        r.quantities = d.doc.quantities();
    }
    NoteFindings(r, d);
    if (model) *model = d.model;
    return r;
}

FileResult WithComputedDocument(const std::string& path,
                                const std::function<void(Document&, const FileResult&)>& use) {
    FileResult r;
    r.file = path;
    LoadedDocument d(r, path);
    LoadAndRun(d, r, [&] { d.doc.done(); });
    if (!r.read) return r;
    r.results = d.model.CalcResults;
    r.quantities = d.doc.quantities();
    NoteFindings(r, d);
    use(d.doc, r);
    return r;
}

std::vector<std::string> ReportOfFile(const std::string& path, ReportKind kind, FileResult& r) {
    r = FileResult{};
    r.file = path;
    LoadedDocument d(r, path);
    std::vector<std::string> lines;
    LoadAndRun(d, r, [&] {
        lines = kind == ReportKind::Table ? TableLines(d.doc) : ProtocolLines(d.doc);
    });
    if (r.fault) lines.clear();
    NoteFindings(r, d);
    return lines;
}

}  // namespace gb
