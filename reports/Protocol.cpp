/*
 * Turns the document's protocol lines into device bytes, one PrnStr result per line, and hands
 * them whole to a print device, the environment's choice unless one is given; a failure message
 * goes to the document's events.
 */
#include "reports/Protocol.h"

#include "reports/ReportLines.h"

namespace gb {

void printProtocolRaw(Document& doc) {
    const std::unique_ptr<PrintDevice> printer = SystemPrinter();
    printProtocolRaw(doc, *printer);
}

void printProtocolRaw(Document& doc, PrintDevice& device) {
    if (const auto failure = device.print(ProtocolDeviceBytes(doc))) doc.events().report(*failure);
}

std::vector<std::string> ProtocolDeviceBytes(Document& doc) {
    std::vector<std::string> bytes;
    for (const std::string& line : ProtocolLines(doc)) bytes.push_back(PrnStr(line));
    return bytes;
}

}  // namespace gb
