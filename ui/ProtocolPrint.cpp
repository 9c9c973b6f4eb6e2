#include "ui/ProtocolPrint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdlib>

#include "document/Fields.h"
#include "model/Cp1251.h"
#include "reports/Printer.h"
#include "reports/Protocol.h"
#include "reports/ProtocolTypeset.h"
#include "reports/ReportLines.h"
#include "ui/PrintDialogModule.h"

namespace gbui {

namespace {

// The module beside the installed program, or else where the build left it.
ChoosePrinterAndPrint printEntry(QString& error) {
    static ChoosePrinterAndPrint entry = nullptr;
    if (entry) return entry;
    const QString places[] = {
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(GB_PRINT_MODULE_INSTALLED)),
        QStringLiteral(GB_PRINT_MODULE_BUILT),
    };
    for (const QString& place : places) {
        QLibrary module(place);
        if (!QFileInfo::exists(place)) continue;
        entry = reinterpret_cast<ChoosePrinterAndPrint>(module.resolve(PrintEntryPoint));
        if (entry) return entry;
        error = module.errorString();
    }
    if (error.isEmpty()) error = QStringLiteral("нет модуля печати %1").arg(places[0]);
    return nullptr;
}

void failed(gb::Document& doc, const QString& reason) {
    doc.events().report(gb::NoPrinterMessage(gb::Utf8ToCp1251(reason.toStdString())));
}

}  // namespace

void PrintProtocol(QWidget* window, gb::Document& doc) {
    const char* device = std::getenv(gb::PrinterVariable);
    if (device && *device) {
        gb::bmProtoc(doc);
        return;
    }
    const QStringList lines = gb::ProtocolTexts(gb::ProtocolLines(doc));
    const std::string name = doc.fields().text(gb::Field::FileName);
    gb::ProtocolFooter footer;
    if (!name.empty() && name[0] != '*')
        footer.fileName = QString::fromStdString(gb::Cp1251ToUtf8(name));

    QString error;
    const ChoosePrinterAndPrint choose = printEntry(error);
    if (!choose) return failed(doc, error);
    const PrintJob job = [&](QPagedPaintDevice& printer, QString& why) {
        footer.printedAt = QDateTime::currentDateTime();
        return gb::TypesetProtocol(printer, lines, footer, why).has_value();
    };
    const QString docName = footer.fileName.isEmpty()
                                ? QStringLiteral("Протокол")
                                : QStringLiteral("Протокол %1").arg(footer.fileName);
    if (choose(window, docName, job, error) == PrintOutcome::Failed) failed(doc, error);
}

}  // namespace gbui
