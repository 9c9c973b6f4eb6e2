#pragma once
// "Протокол" from the window. With GORBESIL_PRINTER naming a device, the protocol goes there as
// raw code page 866 bytes, as it always has, written on a thread of its own: the window answers
// while a slow or stalled device takes its time, the outcome is said when the job ends, and
// "Протокол" while a job is still being written says so and sends nothing. Otherwise the
// desktop's print dialog asks for a printer (a PDF file among them) and the protocol is typeset
// onto it; cancelling the dialog prints nothing and says nothing. Either way the Done command
// runs first, and a FloatFault leaves by exception before anything is shown or sent.

#include <QString>

#include "document/Document.h"

class QWidget;

namespace gbui {

void PrintProtocol(QWidget* window, gb::Document& doc);

// Where printing to a file starts: the block file's folder and "Протокол X.pdf" for the block
// file X.zmt; without a file, the current folder and "Протокол.pdf". filePath is the
// document's path in the file system's bytes.
QString ProtocolPdfPath(const std::string& filePath);

}  // namespace gbui
