#pragma once
// The Protocol command: the Done command, then the protocol lines on the printer.

#include "document/Document.h"
#include "reports/Printer.h"

namespace gb {

// Prints on the system printer (SystemPrinter). A protocol that does not get through is
// reported once through the document's events; a FloatFault of the Done command leaves by
// exception before anything is sent.
void printProtocolRaw(Document& doc);
void printProtocolRaw(Document& doc, PrintDevice& device);

// The device bytes of the protocol, one element per line: the Done command, then the lines
// through PrnStr. What a device's print takes, wherever it runs.
std::vector<std::string> ProtocolDeviceBytes(Document& doc);

}  // namespace gb
