#pragma once
// zmtcalc --note and --register: the calculation note of one block file and the register of the
// blocks of a plant, in the format the output's extension names (PDF, ODT; CSV for the register).

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "batch/BatchTool.h"
#include "model/ReportSettings.h"
#include "reports/ReportModel.h"

namespace gb::batch {

class Output;

// The note of a block file, with the malformed numbers, assumptions and reports the
// batch tool states for it; false when the file could not be read (r says why).
// The note describes the file as saved: its modification time is stated.
bool NoteOfFile(const std::string& blockFile, ReportModel& doc, FileResult& r,
                const ReportSettings& settings = {},
                std::chrono::system_clock::time_point made = std::chrono::system_clock::now());

// One block file of the register: where it is, how the register names it, what came of it.
struct RegisterEntry {
    std::string path;   // as given or found
    std::string shown;  // relative to the folder given, or as given
    FileResult result;
    std::string reason;  // for one without a result: why, as the batch tool states it
};

struct BlockRegister {
    std::vector<RegisterEntry> blocks;   // computed: by category, then Qв falling
    std::vector<RegisterEntry> faulted;  // faulted or not read, in the order found
    std::array<int, 4> perCategory{};    // [1..3]
    std::vector<std::string> sources;    // the files and folders given
};

// The block files of the files and folders given: a folder is searched through, its subfolders
// too, for files whose names end in ".zmt" in any case, in the order of their names; a file is
// taken as given. A folder that cannot be searched goes to `unreadable` with the reason.
std::vector<RegisterEntry> FindBlockFiles(const std::vector<std::string>& inputs,
                                          std::vector<RegisterEntry>& unreadable);

// Computes every block file found, on `jobs` threads; `progress` is told how many are done.
// A file larger than any block file can be is not read (it goes to the files without a
// result), so that no one file holds the register. Once *cancel is set, no further file is
// computed and the register is left incomplete.
BlockRegister MakeRegister(
    const std::vector<std::string>& inputs, unsigned jobs,
    const std::function<void(std::size_t done, std::size_t total)>& progress = {},
    const std::atomic<bool>* cancel = nullptr);

ReportModel RegisterReport(
    const BlockRegister& reg, const ReportSettings& settings = {},
    std::chrono::system_clock::time_point made = std::chrono::system_clock::now());
std::string RegisterCsv(const BlockRegister& reg);

// The commands: status 0 when done (and, for the note, the block computed), 1 when not, 2 for
// an output whose extension names no format. What went wrong is said once on err. The format
// is `format` when given, else the output's extension; "-" (standard output) is PDF for the
// note and CSV for the register.
int WriteNoteFile(const std::string& blockFile, const std::string& outPath,
                  const ReportSettings& settings, Output& err, const std::string& format = {});
int WriteRegisterFile(const std::string& outPath, const std::vector<std::string>& inputs,
                      unsigned jobs, const ReportSettings& settings, Output& err,
                      const std::string& format = {});

}  // namespace gb::batch
