#pragma once
// The PDF writer of zmtcalc lives in a module of its own, loaded only for --pdf: the rest of the
// batch tool starts without Qt.

#include <string>
#include <vector>

namespace gb {
struct DocModel;
}

namespace gb::batch {

// Typesets the protocol lines (Windows-1251) of the block file called blockName as a PDF
// document into `pdf`; 0 when done, otherwise 1 with the reason in `error` (UTF-8). Writing the
// file is left to the program, which writes every file the same way.
using WriteProtocolPdfEntry = int (*)(const std::vector<std::string>& lines,
                                      const std::string& blockName, std::string& pdf,
                                      std::string& error);

constexpr const char* PdfEntryPoint = "gbWriteProtocolPdf";

// Writes a document (the calculation note, the register) in `format` ("pdf" or "odt") into
// `bytes`; 0 when done, otherwise 1 with the reason in `error` (UTF-8).
using WriteDocumentEntry = int (*)(const DocModel& doc, const std::string& format,
                                   std::string& bytes, std::string& error);

constexpr const char* DocumentEntryPoint = "gbWriteDocument";

}  // namespace gb::batch

namespace gb {
struct MarginsDocument;
}

namespace gb::batch {

// Draws the margins document (MarginsDocument.h) as a PDF document into `pdf`; as above.
using WriteMarginsPdfEntry = int (*)(const MarginsDocument& document, std::string& pdf,
                                     std::string& error);

constexpr const char* MarginsPdfEntryPoint = "gbWriteMarginsPdf";

}  // namespace gb::batch
