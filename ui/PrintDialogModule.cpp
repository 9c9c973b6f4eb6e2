// The loadable print-dialog module (see PrintDialogModule.h).

#include "ui/PrintDialogModule.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT gbui::PrintOutcome gbChoosePrinterAndPrint(QWidget* parent,
                                                                    const QString& docName,
                                                                    const gbui::PrintJob& job,
                                                                    QString& error) {
    // Checked against the entry point's declared type, so the two cannot drift apart.
    [[maybe_unused]] constexpr gbui::ChoosePrinterAndPrint checked = &gbChoosePrinterAndPrint;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    printer.setCreator(QStringLiteral("gorbesil"));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать протокола"));
    // The protocol is printed whole: no page ranges, no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return gbui::PrintOutcome::Cancelled;
    if (!job(printer, error)) return gbui::PrintOutcome::Failed;
    if (printer.printerState() == QPrinter::Error) {
        error = QStringLiteral("принтер сообщил об ошибке");
        return gbui::PrintOutcome::Failed;
    }
    return gbui::PrintOutcome::Printed;
}
