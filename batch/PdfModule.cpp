// The loadable PDF writers of zmtcalc (see PdfModule.h).

#include "batch/PdfModule.h"

#include <QBuffer>
#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "reports/PdfWriter.h"
#include "reports/ProtocolTypeset.h"

namespace {

// Fonts need a platform; the one that draws nowhere works on a machine without a display
// whatever QT_QPA_PLATFORM says, since a -platform argument wins over it.
std::unique_ptr<QGuiApplication> headlessApplication() {
    // Qt's own notes about the session (no runtime folder and the like) are not the user's
    // business; the standard error carries the program's messages only.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
    });
    static int argc = 3;
    static char name[] = "zmtcalc";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Runs a writer into memory with the headless application up: 0 and the PDF's bytes, or 1
// and the writer's reason.
template <class Write>
int writePdf(Write write, std::string& pdf, std::string& error) {
    const auto app = headlessApplication();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString why;
    if (!write(out, why)) {
        error = why.toStdString();
        return 1;
    }
    pdf = out.data().toStdString();
    return 0;
}

}  // namespace

extern "C" Q_DECL_EXPORT int gbWriteProtocolPdf(const std::vector<std::string>& lines,
                                                const std::string& blockName, std::string& pdf,
                                                std::string& error) {
    // Checked against the entry point's declared type, so the two cannot drift apart.
    [[maybe_unused]] constexpr gb::batch::WriteProtocolPdfEntry checked = &gbWriteProtocolPdf;

    return writePdf(
        [&](QBuffer& out, QString& why) {
            const gb::ProtocolFooter footer =
                gb::FooterPrintedNow(QString::fromStdString(blockName));
            return gb::WriteProtocolPdf(out, gb::ProtocolTexts(lines), footer, why);
        },
        pdf, error);
}

extern "C" Q_DECL_EXPORT int gbWriteReportPdf(const gb::ReportModel& report, std::string& pdf,
                                              std::string& error) {
    [[maybe_unused]] constexpr gb::batch::WriteReportPdfEntry checked = &gbWriteReportPdf;

    return writePdf(
        [&](QBuffer& out, QString& why) { return gb::WriteReportPdf(out, report, why); }, pdf,
        error);
}

extern "C" Q_DECL_EXPORT int gbWriteMarginsPdf(const gb::MarginsReport& report, std::string& pdf,
                                               std::string& error) {
    [[maybe_unused]] constexpr gb::batch::WriteMarginsPdfEntry checked = &gbWriteMarginsPdf;

    return writePdf(
        [&](QBuffer& out, QString& why) { return gb::WriteMarginsPdf(out, report, why); }, pdf,
        error);
}
