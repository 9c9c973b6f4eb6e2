// The loadable print-dialog module (see PrintDialogModule.h).

#include "ui/PrintDialogModule.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT gbui::PrintOutcome gbChoosePrinterAndPrint(
    QWidget* parent, const gbui::PrintRequest& request, const gbui::PrintJob& job, QString& error) {
    // Checked against the entry point's declared type, so the two cannot drift apart.
    [[maybe_unused]] constexpr gbui::ChoosePrinterAndPrint checked = &gbChoosePrinterAndPrint;

    QPrinter printer(QPrinter::HighResolution);
    // The file name makes the printer a PDF writer, and the dialog would then open on "print to
    // a file"; going back to the system's printer (where there is one) keeps the name for when
    // the user chooses a file, and the dialog opens on the default printer.
    if (!request.outputFile.isEmpty()) {
        printer.setOutputFileName(request.outputFile);
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    // Set last: a change of format makes a new print engine.
    printer.setDocName(request.docName);
    printer.setCreator(QStringLiteral("gorbesil"));
    printer.setPageLayout(request.layout);

    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать протокола"));
    // The protocol is printed whole or by a range of sheets; there is no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return gbui::PrintOutcome::Cancelled;
    if (!job(printer, error)) return gbui::PrintOutcome::Failed;
    if (printer.printerState() == QPrinter::Error) {
        error = QStringLiteral("принтер сообщил об ошибке");
        return gbui::PrintOutcome::Failed;
    }
    return gbui::PrintOutcome::Printed;
}
