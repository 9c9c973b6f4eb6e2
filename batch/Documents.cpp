/*
 * Makes zmtcalc's documents: the calculation note of one block file, and the register of many
 * files and folders as CSV or as a rendered document. For the register, FindBlockFiles turns each
 * folder given into its block files through FolderSearch, which tells folders apart by device and
 * inode. MakeRegister then computes every file through RunOrdered, splits the computed ones from
 * the faulted ones, counts categories and sorts the blocks. RegisterDocument or RegisterCsv turns
 * that register into text. PDF and ODT rendering goes through an entry point looked up in the PDF
 * module, and the bytes are written to a file or, for "-", to standard output. WriteNoteFile and
 * WriteRegisterFile return 2 for a format they cannot make, 1 for a failure or an uncomputed
 * result, and 0 otherwise.
 */
#include "batch/Documents.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "batch/OrderedRun.h"
#include "batch/Output.h"
#include "batch/ProtocolPdf.h"
#include "batch/ProtocolPdfModule.h"
#include "batch/ResultForms.h"
#include "files/BlockLines.h"
#include "files/FileReplace.h"
#include "messages/Messages.h"
#include "model/FormulaText.h"
#include "model/ParamTable.h"
#include "platform/SystemIo.h"
#include "reports/CalcNote.h"
#include "reports/NoteTexts.h"
#include "text/Cp1251.h"
#include "text/NumberTexts.h"

namespace gb::batch {

namespace fs = std::filesystem;

// A file or folder by what it is, whatever the names leading to it.
using FileKey = std::pair<dev_t, ino_t>;

namespace {

// Why a file has no result: the fault with its place, as the documents say it, or the reader's
// reason.
std::string reasonOf(const FileResult& r) {
    // A fault finding wins because it names the place. Next comes the result's own fault, then the
    // reader's first report, and last the general "not read" text, so the reason is never empty.
    for (const Finding& f : r.findings)
        if (f.kind == Finding::Kind::Fault) return FindingText(f);
    if (r.fault) return FaultInRussianUtf8(*r.fault);
    if (!r.reports.empty()) return r.reports.front();
    return NotReadUtf8();
}

// "-" is the standard output; any other name a file, replaced whole as block files are saved.
// Returns "" or the reason (UTF-8).
std::string writeOut(const std::string& outPath, const std::string& bytes) {
    // WriteDocumentFile reports in CP1251. Only its reason is converted here; an empty reason
    // stays empty and means success.
    return Cp1251ToUtf8(WriteDocumentFile(outPath, bytes));
}

// The document in the format asked for, through the module with Qt; "" or the reason.
std::string render(const DocModel& doc, const std::string& format, std::string& bytes) {
    std::string error;
    // The entry point is looked up on every call. When the module or the symbol is missing, the
    // lookup's error is the reason and nothing is rendered.
    const auto write =
        reinterpret_cast<WriteDocumentEntry>(PdfModuleSymbol(DocumentEntryPoint, error));
    if (!write) return error;
    // Callers take "" as success, so a failing call that left no error text is given a general
    // reason instead.
    if (write(doc, format, bytes, error) != 0)
        return error.empty() ? NotWrittenReasonUtf8() : error;
    return {};
}

int failedWrite(Output& err, const std::string& outPath, const std::string& why) {
    // Always returns 1, so a caller can return its value directly.
    err.write("zmtcalc: " + DocumentWriteFailedUtf8("", outPath, why) + "\n");
    return 1;
}

}  // namespace

bool NoteOfFile(const std::string& blockFile, DocModel& doc, FileResult& r,
                const DocSettings& settings, std::chrono::system_clock::time_point made) {
    // made_ is set only inside the callback, so false means no note was built at all. r is still
    // filled either way, for the caller's diagnostics.
    bool made_ = false;
    r = WithComputedDocument(blockFile, [&](Document& d, const FileResult& so) {
        NoteSource source;
        std::error_code ec;
        // Standard input ("-") and a path that cannot be made absolute both leave full empty. The
        // note then has no path and no file time.
        const fs::path full = blockFile == "-" ? fs::path() : fs::absolute(blockFile, ec);
        source.path =
            full.empty() ? std::string() : DiskNameToUtf8(full.lexically_normal().string());
        source.made = made;
        source.settings = settings;
        struct stat st;
        // The file time is taken only for a regular file. It is st_mtim's seconds and nanoseconds
        // summed and converted to system_clock's duration.
        if (!full.empty() && ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            source.fileTime = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(st.st_mtim.tv_sec) +
                    std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        source.findings = so.findings;
        // A parse's fault ends the note's calculation before it starts: it says why there.
        if (so.fault && so.faultQuantity < 0 && !so.findings.empty() &&
            so.findings.back().kind == Finding::Kind::Fault)
            source.inputFault = so.findings.back().reason;
        // d is the document as computed by WithComputedDocument; the note is built from it and
        // from source.
        doc = CalcNote(d, source);
        made_ = true;
    });
    return made_;
}

namespace {

// The extension is compared in lower case, so "A.ZMT" is a block file name but "a.zmt.bak" is not.
bool isBlockFileName(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".zmt";
}

// A search through one folder given: every folder reached is searched once (a folder reached
// again through a link is the same blocks), and a folder that cannot be read, or a link that
// leads back into the folders above it, is a finding with its reason.
class FolderSearch {
  public:
    FolderSearch(const fs::path& root, std::vector<RegisterEntry>& found,
                 std::vector<RegisterEntry>& unreadable)
        : root_(root), found_(found), unreadable_(unreadable) {}

    // above holds the device and inode keys of the folders from the root down to dir. aboveDirs_
    // holds their paths at the same indexes, so a key found in above gives the folder to name.
    void folder(const fs::path& dir, std::vector<FileKey>& above) {
        std::error_code ec;
        fs::directory_iterator it(dir, ec);
        if (ec) return cannotRead(dir, FolderNotReadUtf8(reason(ec)));
        std::vector<fs::path> folders;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code type;
            // status follows links, so a link to a folder is searched as a folder and a link to a
            // file counts by its own name.
            const fs::file_status st = it->status(type);  // links followed
            if (type) {
                // A link to nowhere or a loop of links is no block; anything else unread is said.
                if (type.value() != ENOENT && type.value() != ELOOP)
                    cannotRead(it->path(), reason(type));
                else if (isBlockFileName(it->path()))
                    add(it->path());
                continue;
            }
            if (fs::is_directory(st))
                folders.push_back(it->path());
            else if (isBlockFileName(it->path()))
                add(it->path());
        }
        // An error while advancing ends the loop early. The folder is then noted as unreadable,
        // but the entries found before the error are kept.
        if (ec) cannotRead(dir, FolderNotReadUtf8(reason(ec)));
        // Subfolders are searched in sorted order. That fixes which of two paths to the same
        // folder is searched, and the order of the unreadable entries.
        std::sort(folders.begin(), folders.end());
        for (const fs::path& sub : folders) {
            struct stat st;
            // The subfolder is stat'ed again because only its device and inode identify it across
            // links.
            if (::stat(sub.c_str(), &st) != 0) {
                cannotRead(sub, FolderNotReadUtf8(Cp1251ToUtf8(SystemErrorText(errno))));
                continue;
            }
            const FileKey key{st.st_dev, st.st_ino};
            const auto loop = std::find(above.begin(), above.end(), key);
            // A key already on the path from the root means a link back to an ancestor. It is
            // reported with the ancestor's name as shown, and not searched again.
            if (loop != above.end()) {
                cannotRead(sub, FolderLoopUtf8(DiskNameToUtf8(
                                    shown(aboveDirs_[std::size_t(loop - above.begin())]))));
                continue;
            }
            // seen_ spans the whole search, so a folder reached through two different links is
            // searched only the first time.
            if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
            seen_.push_back(key);
            // These pushes and the pops after the recursion keep above and aboveDirs_ at equal
            // length, which the loop check's index depends on.
            above.push_back(key);
            aboveDirs_.push_back(sub);
            folder(sub, above);
            above.pop_back();
            aboveDirs_.pop_back();
        }
    }

    void start() {
        struct stat st;
        // A root that cannot be stat'ed gets the bare system reason, without the "folder not read"
        // wording.
        if (::stat(root_.c_str(), &st) != 0) return cannotRead(root_, reason(errno));
        std::vector<FileKey> above{{st.st_dev, st.st_ino}};
        // The root is both seen and above, so a link back to the root is reported as a loop.
        seen_ = above;
        aboveDirs_ = {root_};
        folder(root_, above);
    }

  private:
    // Names are shown relative to the root, and the root itself by its given name. For example,
    // root "data" and "data/a/b.zmt" give "a/b.zmt".
    std::string shown(const fs::path& p) const {
        const fs::path rel = p.lexically_relative(root_);
        return rel.empty() || rel == "." ? root_.string() : rel.string();
    }
    static std::string reason(std::error_code ec) { return reason(ec.value()); }
    static std::string reason(int err) { return Cp1251ToUtf8(SystemErrorText(err)); }
    void add(const fs::path& p) { found_.push_back({p.string(), shown(p), {}, {}}); }
    void cannotRead(const fs::path& p, const std::string& why) {
        unreadable_.push_back({p.string(), shown(p), {}, why});
    }

    fs::path root_;
    std::vector<RegisterEntry>& found_;
    std::vector<RegisterEntry>& unreadable_;
    std::vector<FileKey> seen_;
    std::vector<fs::path> aboveDirs_;
};

}  // namespace

std::vector<RegisterEntry> FindBlockFiles(const std::vector<std::string>& inputs,
                                          std::vector<RegisterEntry>& unreadable) {
    std::vector<RegisterEntry> found;
    for (const std::string& input : inputs) {
        std::error_code ec;
        // Anything that is not a folder is kept as given, with the name as typed, including a
        // missing path or one whose test failed. Computing it later says why.
        if (!fs::is_directory(input, ec)) {
            found.push_back({input, input, {}, {}});
            continue;
        }
        std::vector<RegisterEntry> here;
        // Every input shares the one unreadable list, so folder problems from all inputs come out
        // together.
        FolderSearch(input, here, unreadable).start();
        // Files inside one folder are ordered by their shown name, while the inputs themselves
        // keep the order they were given in.
        std::sort(here.begin(), here.end(),
                  [](const RegisterEntry& a, const RegisterEntry& b) { return a.shown < b.shown; });
        found.insert(found.end(), std::make_move_iterator(here.begin()),
                     std::make_move_iterator(here.end()));
    }
    return found;
}

namespace {

// The most a block file can hold: the magic line, the general texts, twenty components of a
// number and their texts, and the terminator, each of the longest line the reader takes.
constexpr std::uintmax_t MaxBlockFileBytes =
    (2 + GeneralParamCount + MaxUzel * (1 + UzelParamCount)) * (MaxLineLength + 2);

// A file's result in the register: a plain file beyond any block file's size is not read.
FileResult registerEntry(const std::string& path) {
    // Only a regular file larger than any block file could be is refused unread. Standard input,
    // other non-regular files and files that fail stat go on to ComputeFile.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        std::uintmax_t(st.st_size) > MaxBlockFileBytes) {
        FileResult r;
        r.file = path;
        r.reports.push_back(TooLargeForBlockUtf8(DiskNameToUtf8(path), MaxBlockFileBytes));
        return r;
    }
    return ComputeFile(path);
}

}  // namespace

BlockRegister MakeRegister(const std::vector<std::string>& inputs, unsigned jobs,
                           const std::function<void(std::size_t, std::size_t)>& progress,
                           const std::atomic<bool>* cancel) {
    BlockRegister reg;
    reg.sources = inputs;
    // faulted starts with the folders and links the search could not read. The files that fail to
    // compute are appended after them.
    std::vector<RegisterEntry> files = FindBlockFiles(inputs, reg.faulted);
    std::size_t done = 0;
    // cancel may be null, which means the run cannot be stopped.
    const auto stopped = [cancel] { return cancel && cancel->load(); };
    RunOrdered<FileResult>(
        files.size(), std::max(1u, jobs),
        [&](std::size_t i) { return stopped() ? FileResult{} : registerEntry(files[i].path); },
        [&](std::size_t i, FileResult& r) {
            files[i].result = std::move(r);
            if (progress) progress(++done, files.size());
            // Returns false once cancel is set.
            return !stopped();
        });
    // A stopped run returns only the sources and the search's findings, with no blocks and no
    // counts.
    if (stopped()) return reg;
    for (RegisterEntry& e : files) {
        if (e.result.computed()) {
            // Categories outside 1 to 3 are counted as the nearest one, for example 5 as 3, so
            // perCategory's index 0 is never used.
            ++reg.perCategory[std::size_t(std::clamp(e.result.results.Category, 1, 3))];
            reg.blocks.push_back(std::move(e));
        } else {
            e.reason = reasonOf(e.result);
            reg.faulted.push_back(std::move(e));
        }
    }
    // Blocks are ordered by category, lowest first, then by RelPotential, highest first. Being a
    // stable sort, equal blocks keep the search order.
    std::stable_sort(reg.blocks.begin(), reg.blocks.end(),
                     [](const RegisterEntry& a, const RegisterEntry& b) {
                         const TCalcResults &x = a.result.results, &y = b.result.results;
                         if (x.Category != y.Category) return x.Category < y.Category;
                         return x.RelPotential > y.RelPotential;
                     });
    return reg;
}

namespace {

// The remarks of a computed block: its findings (a computed block has no fault).
int notesCount(const FileResult& r) {
    // Only non-fault findings are counted; for example, two warnings and one fault give 2.
    return int(std::count_if(r.findings.begin(), r.findings.end(),
                             [](const Finding& f) { return f.kind != Finding::Kind::Fault; }));
}

}  // namespace

DocModel RegisterDocument(const BlockRegister& reg, const DocSettings& settings,
                          std::chrono::system_clock::time_point made) {
    using namespace note;
    DocModel doc;
    doc.title = RegisterTitle;
    doc.landscape = true;
    doc.made = made;
    std::string sources;
    for (const std::string& s : reg.sources)
        sources += (sources.empty() ? "" : ", ") + DiskNameToUtf8(s);
    doc.fileName = reg.sources.size() == 1 ? DiskNameToUtf8(reg.sources.front()) : RegisterTitle;
    std::vector<std::string> head = TitleBlock(settings, sources);
    // The register is of many blocks: its title block names the object, not one block.
    head.erase(head.begin() + 2);
    doc.paragraph(std::move(head));
    doc.paragraph({RegisterFolder + sources, DateLabel + DocDateText(made)});

    doc.heading(BlocksHeading);
    DocTable t;
    t.header = {NumberColumn, FileColumn,     EnergyColumn, MassColumn,
                RelColumn,    CategoryColumn, NotesColumn};
    t.rightAligned = {true, false, true, true, true, true, true};
    int n = 0;
    for (const RegisterEntry& e : reg.blocks) {
        const TCalcResults& r = e.result.results;
        // Rows are numbered from 1, and the faults table below counts from 1 on its own.
        t.rows.push_back({std::to_string(++n), DiskNameToUtf8(ShownName(e.shown)),
                          NoteNumber(r.EnergyPotential), NoteNumber(r.ReducedMass),
                          NoteNumber(r.RelPotential), std::to_string(r.Category),
                          std::to_string(notesCount(e.result))});
    }
    doc.table(std::move(t));

    doc.heading(FaultsHeading);
    if (reg.faulted.empty()) {
        doc.paragraph({NoFaults});
    } else {
        DocTable f;
        f.header = {NumberColumn, FileColumn, ReasonColumn};
        f.rightAligned = {true, false, false};
        int k = 0;
        for (const RegisterEntry& e : reg.faulted)
            f.rows.push_back({std::to_string(++k), DiskNameToUtf8(ShownName(e.shown)), e.reason});
        doc.table(std::move(f));
    }

    doc.heading(SummaryHeading);
    std::vector<std::string> summary;
    for (int c = 1; c <= 3; ++c)
        summary.push_back(SummaryCategory + std::to_string(c) + ": " +
                          std::to_string(reg.perCategory[std::size_t(c)]));
    summary.push_back(SummaryFaults + std::to_string(reg.faulted.size()));
    // The total counts every faulted entry, so folders that could not be read are included along
    // with blocks that failed.
    summary.push_back(SummaryTotal + std::to_string(reg.blocks.size() + reg.faulted.size()));
    summary.push_back(std::string());
    for (std::string& line : SignatureBlock(settings, made)) summary.push_back(std::move(line));
    doc.paragraph(std::move(summary));
    return doc;
}

namespace {

void csvField(std::string& out, std::string_view s) {
    // A field is quoted only when it holds a comma, a quote, CR or LF, and inner quotes are
    // doubled. For example, a"b,c becomes "a""b,c".
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += s;
        return;
    }
    out += '"';
    for (const char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string RegisterCsv(const BlockRegister& reg) {
    std::string out =
        "number,file,EnergyPotential,ReducedMass,RelPotential,Category,notes,reason\n";
    int n = 0;
    for (const RegisterEntry& e : reg.blocks) {
        const TCalcResults& r = e.result.results;
        out += std::to_string(++n) + ",";
        csvField(out, ShownName(e.shown));
        out += "," + ShortestText(r.EnergyPotential) + "," + ShortestText(r.ReducedMass) + "," +
               ShortestText(r.RelPotential) + "," + std::to_string(r.Category) + "," +
               std::to_string(notesCount(e.result)) + ",\n";
    }
    for (const RegisterEntry& e : reg.faulted) {
        out += ",";
        csvField(out, ShownName(e.shown));
        out += ",,,,,,";
        csvField(out, e.reason);
        out += "\n";
    }
    return out;
}

int WriteNoteFile(const std::string& blockFile, const std::string& outPath,
                  const DocSettings& settings, Output& err, const std::string& formatAsked) {
    // --format wins over everything. Standard output defaults to PDF, and any other output takes
    // its format from its name.
    const std::string format = !formatAsked.empty() ? formatAsked
                               : outPath == "-"     ? std::string("pdf")
                                                    : DocFormatOf(outPath);
    if (format != "pdf" && format != "odt") {
        err.write("zmtcalc: " + NoteFormatUtf8(outPath) + "\n");
        return 2;
    }
    DocModel doc;
    FileResult r;
    const bool made = NoteOfFile(blockFile, doc, r, settings);
    err.write(Diagnostics(r));
    // Without a note only the diagnostics are written, and nothing reaches outPath.
    if (!made) return 1;
    std::string bytes;
    if (std::string why = render(doc, format, bytes); !why.empty())
        return failedWrite(err, outPath, why);
    if (std::string why = writeOut(outPath, bytes); !why.empty())
        return failedWrite(err, outPath, why);
    // A note is written even for a file whose calculation stopped at a fault, but the status is
    // still 1.
    return r.computed() ? 0 : 1;
}

int WriteRegisterFile(const std::string& outPath, const std::vector<std::string>& inputs,
                      unsigned jobs, const DocSettings& settings, Output& err,
                      const std::string& formatAsked) {
    const std::string format = !formatAsked.empty() ? formatAsked
                               : outPath == "-"     ? std::string("csv")
                                                    : DocFormatOf(outPath);
    // Only an empty format is refused here. Any other format except csv goes to the module, which
    // may still reject it when rendering.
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
        // Nothing is shown during the first second. After that, a line is shown at most every 200
        // ms, except that the final count is always shown.
        if (now - start < std::chrono::seconds(1) ||
            (said && now - shown < std::chrono::milliseconds(200) && done != total))
            return;
        // err is flushed first because the progress line goes straight to the descriptor, and text
        // still buffered would otherwise land out of order.
        err.flush();
        // The carriage return puts each count over the previous one on the same terminal line.
        const std::string line = "\rzmtcalc: " + RegisterProgressUtf8(done, total);
        WriteAll(STDERR_FILENO, line);
        shown = now;
        said = true;
    };
    const BlockRegister reg = MakeRegister(inputs, jobs, progress);
    // A newline ends the progress line, so later messages start on a fresh line.
    if (said) WriteAll(STDERR_FILENO, "\n");

    std::string bytes;
    if (format == "csv") {
        bytes = RegisterCsv(reg);
    } else if (std::string why = render(RegisterDocument(reg, settings), format, bytes);
               !why.empty()) {
        return failedWrite(err, outPath, why);
    }
    if (std::string why = writeOut(outPath, bytes); !why.empty())
        return failedWrite(err, outPath, why);
    // Status 1 when any entry is faulted, even though the register itself was written.
    return reg.faulted.empty() ? 0 : 1;
}

}  // namespace gb::batch
