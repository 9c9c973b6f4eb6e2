#pragma once
// zmtcalc --protocol --pdf: the protocol of one block file as a PDF document, written without
// a display.

#include <string>

namespace gb::batch {

class Output;

// Reads and computes the block file, then writes its protocol to outPath ("-": the standard
// output); what went wrong is said on err, in Russian. Returns the exit status (strict: a report or
// a malformed number fails it).
int WriteProtocolPdfFile(const std::string& blockFile, const std::string& outPath, bool strict,
                         Output& err);

}  // namespace gb::batch
