#pragma once
// zmtcalc --import and --export: the blocks of an equipment list made into block files, and
// block files written as such a list.

#include <string>
#include <vector>

namespace gb::batch {

class Output;

// One block file per block of the list at listPath, in outDir (made when missing), each named
// on out. An existing file is kept unless overwrite. Status 0 when every block was written, 1
// when the list could not be read or any row, column or block was not taken (said on err).
int ImportList(const std::string& listPath, const std::string& outDir, bool overwrite, Output& out,
               Output& err);

// The list of the block files and folders given (folders searched through, their blocks in the
// register's order) to outPath ("-": standard output). Status 0 when every file was listed, 1
// when one could not be read or the list could not be written.
int ExportList(const std::string& outPath, const std::vector<std::string>& inputs, unsigned jobs,
               Output& out, Output& err);

}  // namespace gb::batch
