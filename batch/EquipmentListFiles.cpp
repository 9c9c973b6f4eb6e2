/*
 * Turns an equipment list into block files and block files back into such a list. ImportList reads
 * the whole list and parses it. It reports the parse's warnings and errors, makes the target
 * folder, and then, for each block, checks for a repeated name and an existing file before filling
 * a document and saving it through a shared NewFiles. files.finish then gives each file's final
 * outcome, which is reported in turn. ExportList builds a register, reads each readable file again
 * as a document, and writes one header and one row per block with a common component count.
 */
#include "batch/EquipmentListFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <map>
#include <vector>

#include "batch/Output.h"
#include "batch/ProtocolPdfFile.h"
#include "document/FilePaths.h"
#include "document/MemoryDocument.h"
#include "files/BlockFile.h"
#include "files/EquipmentList.h"
#include "files/NewFiles.h"
#include "files/WholeFile.h"
#include "messages/Messages.h"
#include "plant/Register.h"
#include "text/Cp1251.h"
#include "text/EscapedName.h"

namespace gb::batch {

namespace {

void say(Output& err, const std::string& text) {
    err.write("zmtcalc: " + text + "\n");
}

// The bytes of the list, or the reason (UTF-8) they could not be read.
bool readList(const std::string& path, std::string& bytes, std::string& reason) {
    // The list is read whole with no size limit.
    constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();
    std::string why;
    if (ReadWholeFile(path, NoLimit, {}, bytes, why) == WholeFileRead::Done) return true;
    reason = Cp1251ToUtf8(why);
    return false;
}

}  // namespace

int ImportList(const std::string& listPath, const std::string& outDir, bool overwrite, Output& out,
               Output& err) {
    std::string bytes, reason;
    if (!readList(listPath, bytes, reason)) {
        say(err, list_text::ListNotRead(EscapedName(listPath), reason));
        return 1;
    }
    const EquipmentList list = ReadEquipmentList(bytes);
    for (const std::string& w : list.warnings) say(err, w);
    // Errors are reported but do not stop the import; only a fatal problem does. Errors still set
    // the status to 1 through failed.
    for (const std::string& e : list.errors) say(err, e);
    if (!list.fatal.empty()) {
        say(err, list_text::ListNotRead(EscapedName(listPath), list.fatal));
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    struct stat st;
    // A create_directories error is kept but judged only here. Its code gives the reason when set,
    // and otherwise ENOTDIR stands for a path that exists but is not a folder.
    if (::stat(outDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        say(err, list_text::NoFolder(EscapedName(outDir),
                                     ToUtf8(SystemErrorText(ec ? ec.value() : ENOTDIR))));
        return 1;
    }
    bool failed = !list.errors.empty();
    std::map<std::string, int> taken;  // file names folded, by the line that took them
    NewFiles files;
    std::vector<int> lines;  // the list's line of each file given to files
    for (const ListBlock& b : list.blocks) {
        const std::string path = JoinPath(outDir, b.fileName);
        // Names are compared case-folded, so "A.zmt" and "a.zmt" collide. The later block is
        // refused and named with the line of the earlier one.
        const auto [at, fresh] = taken.emplace(FoldCaseUtf8(b.fileName), b.firstLine);
        if (!fresh) {
            say(err, list_text::SameFileName(b.firstLine, EscapedName(path), at->second));
            failed = true;
            continue;
        }
        struct stat there;
        // lstat counts even a dangling link as an existing file.
        if (!overwrite && ::lstat(path.c_str(), &there) == 0) {
            say(err, list_text::FileExists(b.firstLine, EscapedName(path)));
            failed = true;
            continue;
        }
        MemoryDocument<> doc;
        FillDocument(doc.doc, b);
        // Every save goes through the one NewFiles, and the outcome that ends up reported for each
        // file comes from files.finish below.
        const FileOutcome outcome = SaveFileZMT(doc.doc, path, files);
        if (!outcome.ok) {
            say(err, Cp1251ToUtf8(outcome.message));
            failed = true;
            continue;
        }
        // lines gets an entry only for a block handed to files. lines[i] is then taken as the list
        // line of written[i].
        lines.push_back(b.firstLine);
    }
    const std::vector<NewFiles::Outcome> written = files.finish(overwrite);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const NewFiles::Outcome& o = written[i];
        if (o.written) {
            out.write(EscapedName(o.path) + "\n");
            continue;
        }
        failed = true;
        if (o.taken)
            say(err, list_text::FileExists(lines[i], EscapedName(o.path)));
        else
            say(err, ToUtf8(SaveFailedText(DiskNameToCp1251(o.path), o.reason)));
    }
    return failed ? 1 : 0;
}

int ExportList(const std::string& outPath, const std::vector<std::string>& inputs, unsigned jobs,
               Output& out, Output& err) {
    const BlockRegister reg = MakeRegister(inputs, jobs);
    std::vector<const RegisterEntry*> order;
    // Faulted entries come after the blocks, so the rows follow the register's order.
    for (const auto& e : reg.blocks) order.push_back(&e);
    for (const auto& e : reg.faulted) order.push_back(&e);
    std::vector<ListBlock> blocks;
    // components starts at 1, so the header always has at least one component's columns.
    int components = 1;
    bool failed = false;
    for (const RegisterEntry* e : order) {
        if (!e->result.read) {  // a folder not searched, a file too large to be a block's
            say(err, EscapedName(e->shown) + ": " + e->reason);
            failed = true;
            continue;
        }
        // Read as the window reads it; a fault of the calculation leaves the texts read.
        MemoryDocument<> doc;
        const FileOutcome read = LoadFileZMTKeepingFault(doc.doc, e->path);
        if (!read.ok) {
            say(err, Cp1251ToUtf8(read.message));
            failed = true;
            continue;
        }
        blocks.push_back(
            BlockOfDocument(doc.doc, std::filesystem::path(e->path).filename().string()));
        if (!blocks.back().components.empty())
            components = std::max(components, blocks.back().components.rbegin()->first);
    }
    std::string text = EquipmentListHeader(components);
    for (const ListBlock& b : blocks) text += EquipmentListRow(b, components);
    // "-" writes the list to out, which is standard output.
    if (outPath == "-") {
        out.write(text);
    } else if (const std::string why = WriteReportFile(outPath, text); !why.empty()) {
        say(err, ReportWriteFailedUtf8("", EscapedName(outPath), Cp1251ToUtf8(why)));
        return 1;
    }
    return failed ? 1 : 0;
}

}  // namespace gb::batch
