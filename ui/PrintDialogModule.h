#pragma once
// The print dialog lives in a module of its own, loaded the first time "Протокол" goes to a
// desktop printer: Qt Print Support is not loaded at the window's start.
//
// The module's one entry point asks for a printer and hands it to the typesetting.

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace gbui {

enum class PrintOutcome { Printed, Cancelled, Failed };

// Paints the job onto the printer: the pages of the printer's page ranges, or all of them
// when it has none; false with the reason in `error`.
using PrintJob = std::function<bool(QPagedPaintDevice& printer, QString& error)>;

// What the dialog starts from.
struct PrintRequest {
    QString docName;     // the job's name in the print queue
    QPageLayout layout;  // the paper and margins, set on the printer before the dialog opens
    QString outputFile;  // the file that printing to a file offers
};

// Opens the print dialog over `parent`; when the user accepts, runs the job on the chosen
// printer. `error` says why a job Failed.
using ChoosePrinterAndPrint = PrintOutcome (*)(QWidget* parent, const PrintRequest& request,
                                               const PrintJob& job, QString& error);

// The exported name of the entry point.
constexpr const char* PrintEntryPoint = "gbChoosePrinterAndPrint";

}  // namespace gbui
