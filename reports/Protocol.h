#pragma once
// The Protocol command: the Done command, then the protocol lines on the printer.

#include "document/Document.h"
#include "reports/Printer.h"

namespace gb {

// Prints on the system printer (SystemPrinter). A protocol that does not get through is
// reported once through the document's events; a FloatFault of the Done command leaves by
// exception before anything is sent.
void bmProtoc(Document& doc);
void bmProtoc(Document& doc, PrintDevice& device);

}  // namespace gb
