#include "reports/Protocol.h"

#include "reports/ReportLines.h"

namespace gb {

void bmProtoc(Document& doc) {
    const std::unique_ptr<PrintDevice> printer = SystemPrinter();
    bmProtoc(doc, *printer);
}

void bmProtoc(Document& doc, PrintDevice& device) {
    std::vector<std::string> bytes;
    for (const std::string& line : ProtocolLines(doc)) bytes.push_back(PrnStr(line));
    if (const auto failure = device.print(bytes)) doc.events().report(*failure);
}

}  // namespace gb
