/*
 * Prints the protocol in one of two ways. When a printer device path is set, the protocol's bytes
 * go to that device on a background thread owned by a per-window DeviceJob, which takes one job at
 * a time and reports a failure through the document's events. Otherwise the print-dialog module is
 * loaded on first use, and the printer chosen in its dialog receives the typeset protocol lines. A
 * failure to load or to print is reported through the document's events in the same way.
 */
#include "ui/ProtocolPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <thread>

#include "document/FilePaths.h"
#include "messages/Messages.h"
#include "platform/RuntimeModule.h"
#include "reports/Printer.h"
#include "reports/Protocol.h"
#include "reports/ProtocolTypeset.h"
#include "reports/ReportLines.h"
#include "text/Cp1251.h"
#include "ui/PrintDialogModule.h"

namespace gbui {

namespace {

ChoosePrinterAndPrint printEntry(QString& error) {
    // The entry point is looked up once per process. A failed lookup is not kept, so each later
    // print tries again and sets error anew.
    static ChoosePrinterAndPrint entry = nullptr;
    if (entry) return entry;
    std::string why;
    entry = reinterpret_cast<ChoosePrinterAndPrint>(
        gb::ModuleEntry(GB_PRINT_MODULE_INSTALLED, GB_PRINT_MODULE_BUILT, PrintEntryPoint,
                        gb::NoPrintModuleUtf8, why));
    if (!entry) error = QString::fromStdString(why);
    return entry;
}

void failed(gb::Document& doc, const QString& reason) {
    doc.events().report(gb::NoPrinterMessage(gb::ToCp1251(reason.toStdString())));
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
        // The job is found by its object name among the window's direct children. It is made on
        // first use and is deleted with the window, and its destructor joins the thread.
        return job ? *job : *new DeviceJob(window);
    }

    bool busy() const { return thread_.joinable(); }

    void start(std::vector<std::string> bytes, gb::Document& doc) {
        std::shared_ptr<gb::PrintDevice> device = gb::SystemPrinter();
        // The thread holds doc by reference, as does the lambda it posts, so the document has to
        // outlive the job.
        thread_ = std::thread([this, device, bytes = std::move(bytes), &doc] {
            std::optional<gb::Cp1251Text> failure = device->print(bytes);
            QMetaObject::invokeMethod(
                this,
                [this, failure = std::move(failure), &doc] {
                    // The thread is joined on the window's thread once it has posted this, so
                    // busy() stays true until the outcome has arrived.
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
    // A second print while the device is still writing is refused with a message and not queued.
    if (job.busy()) {
        doc.events().report(gb::PrinterBusyMessage());
        return;
    }
    job.start(gb::ProtocolDeviceBytes(doc), doc);
}

}  // namespace

QString ProtocolPdfPath(const std::string& filePath) {
    // With no file named, the PDF goes into the current directory under a fixed name.
    if (!gb::NamesAFile(filePath)) return QDir::current().filePath(QStringLiteral("Протокол.pdf"));
    const QFileInfo block(QFile::decodeName(QByteArray::fromStdString(filePath)));
    QString name = block.completeBaseName();
    // A name such as ".gb" has an empty complete base name; the whole file name is used in its
    // place.
    if (name.isEmpty()) name = block.fileName();
    return block.absoluteDir().filePath(QStringLiteral("Протокол %1.pdf").arg(name));
}

void PrintProtocol(QWidget* window, gb::Document& doc) {
    if (gb::PrinterDevicePath()) return printOnDevice(window, doc);

    const QStringList lines = gb::ProtocolTexts(gb::ProtocolLines(doc));
    const QString fileName =
        gb::NamesAFile(doc.filePath())
            ? QString::fromStdString(gb::DiskNameToUtf8(gb::FileNameOf(doc.filePath())))
            : QString();

    QString error;
    const ChoosePrinterAndPrint choose = printEntry(error);
    if (!choose) return failed(doc, error);
    // The job holds lines and fileName by reference and is called only inside choose, while both
    // are alive.
    const PrintJob job = [&](QPagedPaintDevice& printer, QString& why) {
        return gb::TypesetProtocol(printer, lines, gb::FooterPrintedNow(fileName), why).has_value();
    };
    PrintRequest request;
    request.docName = fileName.isEmpty() ? QStringLiteral("Протокол")
                                         : QStringLiteral("Протокол %1").arg(fileName);
    request.layout = gb::ProtocolPageLayout();
    request.outputFile = ProtocolPdfPath(doc.filePath());
    // A cancelled dialog reports nothing; only Failed reaches the document's events.
    if (choose(window, request, job, error) == PrintOutcome::Failed) failed(doc, error);
}

}  // namespace gbui
