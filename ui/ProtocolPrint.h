#pragma once
// "Протокол" from the window. With GORBESIL_PRINTER naming a device, the protocol goes there as
// raw code page 866 bytes, as it always has. Otherwise the desktop's print dialog asks for a
// printer (a PDF file among them) and the protocol is typeset onto it; cancelling the dialog
// prints nothing and says nothing. Either way the Done command runs first, and a FloatFault
// leaves by exception before anything is shown or sent.

#include "document/Document.h"

class QWidget;

namespace gbui {

void PrintProtocol(QWidget* window, gb::Document& doc);

}  // namespace gbui
