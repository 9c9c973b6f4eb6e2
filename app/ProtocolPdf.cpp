#include "app/ProtocolPdf.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <iostream>
#include <memory>

#include "app/BatchTool.h"
#include "reports/ProtocolTypeset.h"

namespace gb::batch {

namespace {

// Fonts need a platform; the one that draws nowhere works on a machine without a display
// whatever QT_QPA_PLATFORM says, since a -platform argument wins over it.
std::unique_ptr<QGuiApplication> headlessApplication() {
    // Qt's own notes about the session (no runtime folder and the like) are not the user's
    // business; the standard error carries this program's messages only.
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

int cannotWrite(const std::string& path, const QString& reason) {
    std::cerr << "Не удалось записать файл \"" << path << "\": " << reason.toStdString() << ".\n";
    return 1;
}

}  // namespace

int WriteProtocolPdfFile(const std::string& blockFile, const std::string& outPath) {
    std::vector<std::string> problems;
    const auto lines = ReportOfFile(blockFile, ReportKind::Protocol, problems);
    for (const auto& p : problems) std::cerr << p << "\n";
    if (lines.empty()) return 1;

    const auto app = headlessApplication();
    const QString blockPath = QString::fromStdString(blockFile);
    const ProtocolFooter footer{QFileInfo(blockPath).fileName(), QDateTime::currentDateTime()};
    // Written beside the target and renamed over it: a failure leaves an older file whole.
    QSaveFile out(QString::fromStdString(outPath));
    if (!out.open(QIODevice::WriteOnly)) return cannotWrite(outPath, out.errorString());
    QString error;
    if (!WriteProtocolPdf(out, ProtocolTexts(lines), footer, error)) {
        out.cancelWriting();
        return cannotWrite(outPath, error);
    }
    if (!out.commit()) return cannotWrite(outPath, out.errorString());
    return 0;
}

}  // namespace gb::batch
