#pragma once
// zmtcalc --protocol --pdf: the protocol of one block file as a PDF document, written without
// a display.

#include <string>

namespace gb::batch {

// Reads and computes the block file, then writes its protocol to outPath; what went wrong is
// said on the standard error. Returns the exit status.
int WriteProtocolPdfFile(const std::string& blockFile, const std::string& outPath);

}  // namespace gb::batch
