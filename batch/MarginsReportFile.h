#pragma once
// zmtcalc --margins --svg OUT / --pdf OUT: the margins of one block file as a report of A4
// pages, chart and table, in SVG or PDF.

#include <string>

namespace gb::batch {

class Output;

// Reads and computes the block file, searches its margins on `threads` threads (0: every
// core) and writes the report to svgOut and/or pdfOut (each "-" for the standard output, ""
// for none); what went wrong is said on err, in Russian. Returns the exit status (strict: a
// note fails it).
int WriteMarginsReportFiles(const std::string& blockFile, const std::string& svgOut,
                            const std::string& pdfOut, bool strict, unsigned threads, Output& err);

}  // namespace gb::batch
