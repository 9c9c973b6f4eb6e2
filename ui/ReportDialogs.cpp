/*
 * Carries out the window's report commands through the Window callbacks. writeNote asks for a
 * path, takes the note from the saved block file or from the screen, and writes it. saveRegister
 * asks for a folder, then a file, and shows a RegisterPanel that computes the register on its own
 * thread; its finished signal writes the result through writeRegisterFile. The panel is made once
 * and kept by QPointer, and its connections to the window are remade at each start. The settings
 * file is read again at every write, and its faults are reported.
 */
#include "ui/ReportDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <thread>
#include <vector>

#include "document/FilePaths.h"
#include "files/ReportSettingsFile.h"
#include "messages/Messages.h"
#include "plant/BlockNote.h"
#include "plant/RegisterReport.h"
#include "reports/NoteTexts.h"
#include "ui/ReportSave.h"

namespace gbui {

ReportDialogs::ReportDialogs(QWidget& window, const gb::Document& doc, Window host)
    : window_(window), doc_(doc), host_(std::move(host)) {}

// Read afresh on each call, so settings saved in the settings panel apply to the next report; each
// fault is reported, and whatever LoadReportSettings returned is still used.
gb::ReportSettings ReportDialogs::settings() {
    std::vector<std::string> faults;
    gb::ReportSettings s = gb::LoadReportSettings(gb::ReportSettingsFile(), faults);
    for (const std::string& f : faults) host_.report(QString::fromStdString(f));
    return s;
}

void ReportDialogs::writeNote(bool fromFile) {
    const QString path = AskSavePath(
        &window_, QString::fromUtf8(gb::note::NoteDialogTitle),
        NoteStartPath(doc_.filePath(), host_.directory()),
        {QString::fromUtf8(gb::note::PdfFilter), QString::fromUtf8(gb::note::OdtFilter)},
        NoteNameCheck(), host_.report);
    // An empty path means the dialog was cancelled; nothing is read or written.
    if (path.isEmpty()) return;
    const gb::ReportSettings chosen = settings();
    gb::ReportModel note;
    if (fromFile) {
        // The note of the file as saved, made as zmtcalc makes it: the same remarks.
        gb::FileResult r;
        // On failure the first report in r is shown, or the generic not-read text when r has none.
        if (!gb::NoteOfFile(doc_.filePath(), note, r, chosen)) {
            host_.report(
                QString::fromStdString(r.reports.empty() ? gb::NotReadUtf8() : r.reports.front()));
            return;
        }
        // A fault found in the file goes to the fault box, but the note is still written.
        if (r.fault) host_.fault(QString::fromStdString(*r.fault));
    } else {
        note = host_.screenNote(chosen);
    }
    QString failed;
    // Writing goes through host_.run so a fault thrown while writing is shown the way a command's
    // fault is.
    host_.run([&] { failed = WriteReportFile(path, note); });
    if (!failed.isEmpty()) host_.report(failed);
}

void ReportDialogs::saveRegister(QWidget* panelParent) {
    const QString start = DocumentFolder(doc_.filePath(), host_.directory());
    const QString folder =
        AskFolder(&window_, QString::fromUtf8(gb::note::FolderDialogTitle), start);
    if (folder.isEmpty()) return;
    const QString path = askRegisterPath(folder);
    // viewFree is checked only after both dialogs have answered; a busy view starts nothing.
    if (path.isEmpty() || !host_.viewFree()) return;
    if (!registerPanel_) {
        // Made once and kept hidden until shown; if its parent deletes it, the QPointer becomes
        // null and a new panel is made.
        registerPanel_ = new RegisterPanel(panelParent);
        registerPanel_->hide();
    }
    // Drops the connections of an earlier register, whose lambdas hold its path; without this, one
    // finished signal would write to every path asked for so far.
    registerPanel_->disconnect(&window_, nullptr);
    QObject::connect(registerPanel_, &RegisterPanel::cancelled, &window_,
                     [this] { host_.closePanel(); });
    QObject::connect(registerPanel_, &RegisterPanel::finished, &window_,
                     [this, path](const gb::BlockRegister& reg) {
                         host_.closePanel();
                         writeRegisterFile(path, reg);
                     });
    host_.showPanel(registerPanel_);
    // The folder goes in the file system's bytes; jobs is at least 1 even when
    // hardware_concurrency reports 0.
    registerPanel_->start(QFile::encodeName(folder).toStdString(),
                          std::max(1u, std::thread::hardware_concurrency()));
}

QString ReportDialogs::askRegisterPath(const QString& folder) {
    return AskSavePath(
        &window_, QString::fromUtf8(gb::note::RegisterDialogTitle), RegisterStartPath(folder),
        {QString::fromUtf8(gb::note::PdfFilter), QString::fromUtf8(gb::note::OdtFilter),
         QString::fromUtf8(gb::note::CsvFilter), QString::fromUtf8(gb::note::XlsxFilter)},
        RegisterNameCheck(), host_.report);
}

void ReportDialogs::writeRegisterFile(const QString& path, const gb::BlockRegister& reg) {
    // CSV gets the register's own table with an empty model; every other format gets the report
    // built with the current settings and no CSV bytes.
    const bool csv = gb::ReportFormatOf(QFile::encodeName(path).toStdString()) == "csv";
    const QString failed =
        WriteReportFile(path, csv ? gb::ReportModel{} : gb::RegisterReport(reg, settings()),
                        csv ? gb::RegisterCsv(reg) : std::string());
    if (!failed.isEmpty()) host_.report(failed);
    // Called whether or not the write failed, after any failure has been reported.
    host_.registerWritten(path);
}

void ReportDialogs::writeRegister(const gb::BlockRegister& reg, const QString& folder) {
    const QString path = askRegisterPath(folder);
    // A cancelled dialog writes nothing.
    if (!path.isEmpty()) writeRegisterFile(path, reg);
}

}  // namespace gbui
