#include "ui/ProtocolPrint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <thread>

#include "document/FilePaths.h"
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

// The one job on the printer device of a window, a child of the window. The device is written
// on a thread of its own; its outcome comes back to the window's thread. The window's end
// waits for the job, which a stalled device ends within its timeout.
class DeviceJob : public QObject {
  public:
    explicit DeviceJob(QObject* window) : QObject(window) {
        setObjectName(QStringLiteral("gbProtocolDeviceJob"));
    }
    ~DeviceJob() override {
        if (thread_.joinable()) thread_.join();
    }

    static DeviceJob& of(QWidget* window) {
        auto* job = window->findChild<DeviceJob*>(QStringLiteral("gbProtocolDeviceJob"),
                                                  Qt::FindDirectChildrenOnly);
        return job ? *job : *new DeviceJob(window);
    }

    bool busy() const { return thread_.joinable(); }

    void start(std::vector<std::string> bytes, gb::Document& doc) {
        std::shared_ptr<gb::PrintDevice> device = gb::SystemPrinter();
        thread_ = std::thread([this, device, bytes = std::move(bytes), &doc] {
            std::optional<std::string> failure = device->print(bytes);
            QMetaObject::invokeMethod(
                this,
                [this, failure = std::move(failure), &doc] {
                    thread_.join();
                    if (failure) doc.events().report(*failure);
                },
                Qt::QueuedConnection);
        });
    }

  private:
    std::thread thread_;
};

void printOnDevice(QWidget* window, gb::Document& doc) {
    DeviceJob& job = DeviceJob::of(window);
    if (job.busy()) {
        doc.events().report(gb::PrinterBusyMessage());
        return;
    }
    job.start(gb::ProtocolDeviceBytes(doc), doc);
}

}  // namespace

QString ProtocolPdfPath(const std::string& filePath) {
    if (!gb::NamesAFile(filePath)) return QDir::current().filePath(QStringLiteral("Протокол.pdf"));
    const QFileInfo block(QFile::decodeName(QByteArray::fromStdString(filePath)));
    QString name = block.completeBaseName();
    if (name.isEmpty()) name = block.fileName();
    return block.absoluteDir().filePath(QStringLiteral("Протокол %1.pdf").arg(name));
}

void PrintProtocol(QWidget* window, gb::Document& doc) {
    const char* device = std::getenv(gb::PrinterVariable);
    if (device && *device) return printOnDevice(window, doc);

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
    PrintRequest request;
    request.docName = footer.fileName.isEmpty()
                          ? QStringLiteral("Протокол")
                          : QStringLiteral("Протокол %1").arg(footer.fileName);
    request.layout = gb::ProtocolPageLayout();
    request.outputFile = ProtocolPdfPath(doc.filePath());
    if (choose(window, request, job, error) == PrintOutcome::Failed) failed(doc, error);
}

}  // namespace gbui
