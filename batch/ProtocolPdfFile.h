#pragma once
// zmtcalc --protocol --pdf: the protocol of one block file as a PDF file, written without
// a display.

#include <string>

namespace gb::batch {

class Output;

// Reads and computes the block file, then writes its protocol to outPath ("-": the standard
// output); what went wrong is said on err, in Russian. Returns the exit status (strict: a report or
// a malformed number fails it).
int WriteProtocolPdfFile(const std::string& blockFile, const std::string& outPath, bool strict,
                         Output& err);

// A symbol of the PDF module, which is loaded on first use; null with the reason in error.
void* PdfModuleSymbol(const char* symbol, std::string& error);

// "-" is the standard output, written as it comes; any other name a file, written as a block
// file is saved: replaced whole, so that a failure leaves an older file as it was. Returns ""
// or the reason (Windows-1251).
std::string WriteReportFile(const std::string& outPath, const std::string& bytes);

}  // namespace gb::batch
