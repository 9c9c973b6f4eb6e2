// The loadable PDF writer of zmtcalc (see ProtocolPdfModule.h).

#include "app/ProtocolPdfModule.h"

#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <iostream>
#include <memory>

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

int cannotWrite(const std::string& path, const QString& reason, std::string& error) {
    error = "Не удалось записать файл \"" + path + "\": " + reason.toStdString() + ".";
    return 1;
}

int cannotWriteOutput(const QString& reason, std::string& error) {
    error = "standard output: " + reason.toStdString();
    return 1;
}

}  // namespace

extern "C" Q_DECL_EXPORT int gbWriteProtocolPdf(const std::vector<std::string>& lines,
                                                const std::string& blockName,
                                                const std::string& outPath, std::string& error) {
    // Checked against the entry point's declared type, so the two cannot drift apart.
    [[maybe_unused]] constexpr gb::batch::WriteProtocolPdfEntry checked = &gbWriteProtocolPdf;

    const auto app = headlessApplication();
    const gb::ProtocolFooter footer{QString::fromStdString(blockName),
                                    QDateTime::currentDateTime()};
    if (outPath == "-") {
        // Standard output: written as it is made, like any program writing to a pipe.
        QFile out;
        if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return cannotWriteOutput(out.errorString(), error);
        QString why;
        if (!gb::WriteProtocolPdf(out, gb::ProtocolTexts(lines), footer, why))
            return cannotWriteOutput(why, error);
        if (!out.flush()) return cannotWriteOutput(out.errorString(), error);
        return 0;
    }
    // Written beside the target and renamed over it: a failure leaves an older file whole.
    QSaveFile out(QString::fromStdString(outPath));
    if (!out.open(QIODevice::WriteOnly)) return cannotWrite(outPath, out.errorString(), error);
    QString why;
    if (!gb::WriteProtocolPdf(out, gb::ProtocolTexts(lines), footer, why)) {
        out.cancelWriting();
        return cannotWrite(outPath, why, error);
    }
    if (!out.commit()) return cannotWrite(outPath, out.errorString(), error);
    return 0;
}
