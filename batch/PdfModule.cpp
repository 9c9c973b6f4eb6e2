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

}  // namespace

extern "C" Q_DECL_EXPORT int gbWriteProtocolPdf(const std::vector<std::string>& lines,
                                                const std::string& blockName, std::string& pdf,
                                                std::string& error) {
    // Checked against the entry point's declared type, so the two cannot drift apart.
    [[maybe_unused]] constexpr gb::batch::WriteProtocolPdfEntry checked = &gbWriteProtocolPdf;

    const auto app = headlessApplication();
    const gb::ProtocolFooter footer = gb::FooterPrintedNow(QString::fromStdString(blockName));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString why;
    if (!gb::WriteProtocolPdf(out, gb::ProtocolTexts(lines), footer, why)) {
        error = why.toStdString();
        return 1;
    }
    pdf = out.data().toStdString();
    return 0;
}

extern "C" Q_DECL_EXPORT int gbWriteReportPdf(const gb::ReportModel& report, std::string& pdf,
                                              std::string& error) {
    [[maybe_unused]] constexpr gb::batch::WriteReportPdfEntry checked = &gbWriteReportPdf;

    const auto app = headlessApplication();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString why;
    if (!gb::WriteReportPdf(out, report, why)) {
        error = why.toStdString();
        return 1;
    }
    pdf = out.data().toStdString();
    return 0;
}

extern "C" Q_DECL_EXPORT int gbWriteMarginsPdf(const gb::MarginsReport& report, std::string& pdf,
                                               std::string& error) {
    [[maybe_unused]] constexpr gb::batch::WriteMarginsPdfEntry checked = &gbWriteMarginsPdf;

    const auto app = headlessApplication();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString why;
    if (!gb::WriteMarginsPdf(out, report, why)) {
        error = why.toStdString();
        return 1;
    }
    pdf = out.data().toStdString();
    return 0;
}
