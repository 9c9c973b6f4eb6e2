#pragma once
// The print dialog lives in a module of its own, loaded the first time "Протокол" goes to a
// desktop printer: Qt Print Support is not loaded at the window's start.
//
// The module's one entry point asks for a printer and hands it to the typesetting.

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace gbui {

enum class PrintOutcome { Printed, Cancelled, Failed };

// Paints the whole job onto the printer; false with the reason in `error`.
using PrintJob = std::function<bool(QPagedPaintDevice& printer, QString& error)>;

// Opens the print dialog over `parent` for a document called `docName`; when the user accepts,
// runs the job on the chosen printer. `error` says why a job Failed.
using ChoosePrinterAndPrint = PrintOutcome (*)(QWidget* parent, const QString& docName,
                                               const PrintJob& job, QString& error);

// The exported name of the entry point.
constexpr const char* PrintEntryPoint = "gbChoosePrinterAndPrint";

}  // namespace gbui
