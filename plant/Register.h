#pragma once
// The register of a plant's blocks: every block file of the files and folders given, computed
// on several threads, sorted by category. Both front ends make it: zmtcalc --register and the
// window's register of a folder, off the window's thread.

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "plant/BlockSearch.h"

namespace gb {

struct BlockRegister {
    std::vector<RegisterEntry> blocks;   // computed: by category, then Qв falling
    std::vector<RegisterEntry> faulted;  // faulted or not read, in the order found
    std::array<int, 4> perCategory{};    // [1..3]
    std::vector<std::string> sources;    // the files and folders given
};

// Computes every block file found, on `jobs` threads; `progress` is told how many are done.
// A file larger than any block file can be is not read (it goes to the files without a
// result), so that no one file holds the register. Once *cancel is set, no further file is
// computed and the register is left incomplete.
BlockRegister MakeRegister(
    const std::vector<std::string>& inputs, unsigned jobs,
    const std::function<void(std::size_t done, std::size_t total)>& progress = {},
    const std::atomic<bool>* cancel = nullptr);

// Why a file has no result: the fault with its place, as the documents say it, or the reader's
// reason.
std::string NoResultReason(const FileResult& r);

// One file's result as the register takes it: a plain file larger than any block file can be
// is not read. The model as computed goes to *model when given.
FileResult ComputeRegisterEntry(const std::string& path, Model* model = nullptr);

// The register of files already computed, in the order found, and of the folders that could
// not be searched: sorted and counted as MakeRegister does.
BlockRegister AssembleRegister(std::vector<std::string> sources, std::vector<RegisterEntry> files,
                               std::vector<RegisterEntry> unreadable);

}  // namespace gb
