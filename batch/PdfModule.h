#pragma once
// The PDF writers of zmtcalc (the protocol, the note, the register, the margins) live in a
// module of its own, loaded only when a PDF is asked for: the rest of the batch tool starts
// without Qt.

#include <string>
#include <vector>

namespace gb {
struct ReportModel;
}

namespace gb::batch {

// Typesets the protocol lines (Windows-1251) of the block file called blockName as a PDF
// file into `pdf`; 0 when done, otherwise 1 with the reason in `error` (UTF-8). Writing the
// file is left to the program, which writes every file the same way.
using WriteProtocolPdfEntry = int (*)(const std::vector<std::string>& lines,
                                      const std::string& blockName, std::string& pdf,
                                      std::string& error);

constexpr const char* PdfEntryPoint = "gbWriteProtocolPdf";

// Sets a report (the calculation note, the register) on PDF pages into `pdf`; as above. Its ODT
// needs no Qt and is written by the program itself (OdtWriter.h).
using WriteReportPdfEntry = int (*)(const ReportModel& report, std::string& pdf,
                                    std::string& error);

constexpr const char* ReportPdfEntryPoint = "gbWriteReportPdf";

}  // namespace gb::batch

namespace gb {
struct MarginsReport;
}

namespace gb::batch {

// Draws the margins report (MarginsReport.h) as a PDF file into `pdf`; as above.
using WriteMarginsPdfEntry = int (*)(const MarginsReport& report, std::string& pdf,
                                     std::string& error);

constexpr const char* MarginsPdfEntryPoint = "gbWriteMarginsPdf";

}  // namespace gb::batch
