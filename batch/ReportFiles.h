#pragma once
// zmtcalc --note and --register: the calculation note of one block file and the register of the
// blocks of a plant, in the format the output's extension names (PDF, ODT; CSV for the register).

#include <string>
#include <vector>

#include "model/ReportSettings.h"

namespace gb::batch {

class Output;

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
