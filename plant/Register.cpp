/*
 * Builds the register of blocks. MakeRegister finds the block files, computes each one through
 * ComputeRegisterEntry on worker threads via RunOrdered, and hands the results to
 * AssembleRegister. AssembleRegister splits them into computed blocks and files without a result,
 * counts categories and sorts. ComputeRegisterEntry refuses an oversized regular file before
 * reading it, and NoResultReason picks the text that explains a missing result.
 */
#include "plant/Register.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "files/BlockLines.h"
#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "plant/OrderedRun.h"
#include "text/Cp1251.h"

namespace gb {

// Order of preference: a Fault finding, then the result's own fault, then the first reader report,
// else the generic not-read text. A file with both a Fault finding and a fault is explained by the
// finding.
std::string NoResultReason(const FileResult& r) {
    for (const Finding& f : r.findings)
        if (f.kind == Finding::Kind::Fault) return FindingText(f);
    if (r.fault) return FaultInRussianUtf8(*r.fault);
    if (!r.reports.empty()) return r.reports.front();
    return NotReadUtf8();
}

namespace {

// The most a block file can hold: the magic line, the general texts, twenty components of a
// number and their texts, and the terminator, each of the longest line the reader takes.
constexpr std::uintmax_t MaxBlockFileBytes =
    (2 + GeneralParamCount + MaxUzel * (1 + UzelParamCount)) * (MaxLineLength + 2);

}  // namespace

FileResult ComputeRegisterEntry(const std::string& path, Model* model) {
    // When stat fails or the path is not a regular file, the size check is skipped and ComputeFile
    // decides; only an existing regular file over the bound is refused.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        std::uintmax_t(st.st_size) > MaxBlockFileBytes) {
        // A fresh result with only a report: having no findings or fault, NoResultReason gives
        // this report as the reason.
        FileResult r;
        r.file = path;
        r.reports.push_back(TooLargeForBlockUtf8(DiskNameToUtf8(path), MaxBlockFileBytes));
        return r;
    }
    return ComputeFile(path, model);
}

BlockRegister MakeRegister(const std::vector<std::string>& inputs, unsigned jobs,
                           const std::function<void(std::size_t, std::size_t)>& progress,
                           const std::atomic<bool>* cancel) {
    std::vector<RegisterEntry> unreadable;
    std::vector<RegisterEntry> files = FindBlockFiles(inputs, unreadable);
    std::size_t done = 0;
    // Checked both by the workers and by the consumer, so a cancel stops new reads and tells
    // RunOrdered, through the false return, to stop taking results.
    const auto stopped = [cancel] { return cancel && cancel->load(); };
    RunOrdered<FileResult>(
        files.size(), std::max(1u, jobs),
        [&](std::size_t i) {
            // A file reached after cancellation gets an empty result and is never opened.
            return stopped() ? FileResult{} : ComputeRegisterEntry(files[i].path);
        },
        [&](std::size_t i, FileResult& r) {
            files[i].result = std::move(r);
            // done counts results taken, so progress sees 1, 2, … up to files.size().
            if (progress) progress(++done, files.size());
            return !stopped();
        });
    // A cancelled register keeps no files at all, only the unreadable folders and the sources.
    if (stopped()) files.clear();
    return AssembleRegister(inputs, std::move(files), std::move(unreadable));
}

BlockRegister AssembleRegister(std::vector<std::string> sources, std::vector<RegisterEntry> files,
                               std::vector<RegisterEntry> unreadable) {
    BlockRegister reg;
    reg.sources = std::move(sources);
    reg.faulted = std::move(unreadable);
    for (RegisterEntry& e : files) {
        if (e.result.computed()) {
            // The category is clamped to 1..3, so 0 is counted as 1 and 4 as 3; index 0 of
            // perCategory stays zero.
            ++reg.perCategory[std::size_t(std::clamp(e.result.results.Category, 1, 3))];
            reg.blocks.push_back(std::move(e));
        } else {
            e.reason = NoResultReason(e.result);
            reg.faulted.push_back(std::move(e));
        }
    }
    // Stable: category rising, then relative potential falling; blocks equal in both keep the
    // order found.
    std::stable_sort(reg.blocks.begin(), reg.blocks.end(),
                     [](const RegisterEntry& a, const RegisterEntry& b) {
                         const TCalcResults &x = a.result.results, &y = b.result.results;
                         if (x.Category != y.Category) return x.Category < y.Category;
                         return x.RelPotential > y.RelPotential;
                     });
    return reg;
}

}  // namespace gb
