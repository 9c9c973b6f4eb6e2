#pragma once
// The PDF writer of zmtcalc lives in a module of its own, loaded only for --pdf: the rest of the
// batch tool starts without Qt.

#include <string>
#include <vector>

namespace gb::batch {

// Writes the protocol lines (Windows-1251) of the block file called blockName to outPath as a
// PDF document; 0 when written, otherwise 1 with the message in `error` (UTF-8).
using WriteProtocolPdfEntry = int (*)(const std::vector<std::string>& lines,
                                      const std::string& blockName, const std::string& outPath,
                                      std::string& error);

constexpr const char* PdfEntryPoint = "gbWriteProtocolPdf";

}  // namespace gb::batch
