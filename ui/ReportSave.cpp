/*
 * Asks the user where reports go, using Qt's non-native file dialogs, and writes the reports
 * there. AskSavePath runs a SaveDialog that checks the typed name before it closes and keeps the
 * default suffix in step with the chosen filter. NoteNameCheck and RegisterNameCheck build those
 * checks from lists of accepted formats. Each dialog first calls KeepNoDialogSettings, which once
 * per process points QSettings at a format that stores nothing. WriteReportFile turns a
 * ReportModel, or CSV bytes, into the bytes of the path's format and replaces the file with them
 * in one call.
 */
#include "ui/ReportSave.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

#include "document/FilePaths.h"
#include "files/FileReplace.h"
#include "messages/Messages.h"
#include "reports/NoteTexts.h"
#include "reports/OdtWriter.h"
#include "reports/PdfWriter.h"
#include "reports/XlsxWriter.h"
#include "text/Cp1251.h"
#include "ui/WidgetFields.h"

namespace gbui {

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The file name and the reason go as UTF-8 std::strings into the not-saved sentence.
QString failure(const QString& path, const QString& why) {
    return QString::fromStdString(
        gb::ReportNotSavedUtf8(QFileInfo(path).fileName().toStdString(), why.toStdString()));
}

// The path in the file system's encoding, the form the gb functions take.
std::string bytesOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A format of settings that holds nothing: read, it is empty; written, nothing is kept.
bool readNothing(QIODevice&, QSettings::SettingsMap&) {
    return true;
}
bool writeNothing(QIODevice&, const QSettings::SettingsMap&) {
    return true;
}

// The save dialog, which refuses a name before it closes, so that the user can type another.
class SaveDialog : public QFileDialog {
  public:
    SaveDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter,
               const NameCheck& check, const std::function<void(const QString&)>& refused)
        : QFileDialog(parent, title, start, filter), check_(check), refused_(refused) {}

    // Returning without calling QFileDialog::accept leaves the dialog open with the name as typed.
    void accept() override {
        // "*" in the name would make the dialog take it as a mask of names to list.
        const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // fileNameEdit is the name field of Qt's own dialog; if it is not found, the star test is
        // skipped.
        if (name && name->text().contains(QLatin1Char('*'))) {
            // The name goes through CP-1251 into gb's refusal text, and the text comes back the
            // same way.
            refused_(FromCp1251(gb::RefusedNameText(ToCp1251(name->text()), gb::RefusedWhy::Star)));
            return;
        }
        const QStringList files = selectedFiles();
        // Only the first selected file is checked; an empty reason lets the dialog close.
        if (!files.isEmpty())
            if (const QString why = check_(files.front()); !why.isEmpty()) {
                refused_(why);
                return;
            }
        QFileDialog::accept();
    }

  private:
    NameCheck check_;
    std::function<void(const QString&)> refused_;
};

NameCheck formatCheck(std::initializer_list<const char*> formats,
                      std::string (*message)(const std::string&, const std::string&)) {
    // The formats are copied into the lambda, because the initializer_list does not outlive this
    // call.
    std::vector<std::string> taken(formats.begin(), formats.end());
    return [taken, message](const QString& path) {
        // A match with any accepted format returns an empty string, meaning the name is taken; no
        // match returns message with the file name and an empty second argument.
        const std::string format = gb::ReportFormatOf(bytesOf(path));
        for (const std::string& f : taken)
            if (format == f) return QString();
        return QString::fromStdString(message(QFileInfo(path).fileName().toStdString(), ""));
    };
}

}  // namespace

void KeepNoDialogSettings() {
    // The static initialiser runs only on the first call, so later calls from other dialogs do
    // nothing.
    static const bool kept = [] {
        // A format whose read and write do nothing becomes the default, so QSettings objects made
        // afterwards with the default format keep nothing.
        const QSettings::Format none = QSettings::registerFormat(
            QStringLiteral("gbnone"), readNothing, writeNothing, Qt::CaseSensitive);
        QSettings::setDefaultFormat(none);
        // The dialog opens its settings in the native format: every format's files go under a
        // path where no file or folder can be made, so not even a lock file is left.
        for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat, none})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(f, scope, QStringLiteral("/dev/null"));
        return true;
    }();
    (void)kept;
}

NameCheck NoteNameCheck() {
    return formatCheck({"pdf", "odt"}, gb::NoteFormatUtf8);
}

NameCheck RegisterNameCheck() {
    return formatCheck({"pdf", "odt", "csv", "xlsx"}, gb::RegisterFormatUtf8);
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& startPath,
                    const QStringList& filters, const NameCheck& check,
                    const std::function<void(const QString&)>& refused) {
    KeepNoDialogSettings();
    // Qt takes several filters as one string separated by ";;".
    SaveDialog dialog(parent, title, startPath, filters.join(QStringLiteral(";;")), check, refused);
    dialog.setObjectName(QStringLiteral("gbSaveReport"));
    // Qt's own dialog speaks the program's Russian wherever it runs, and can be answered in
    // tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The one start path is split into the dialog's folder and its proposed file name.
    dialog.setDirectory(QFileInfo(startPath).absolutePath());
    dialog.selectFile(QFileInfo(startPath).fileName());
    // The name takes the filter's extension when it has none of its own.
    const auto suffixOf = [](const QString& filter) {
        // Example: for the filter "PDF (*.pdf)", star is the index of "*.", and mid takes what
        // lies between it and ")", giving "pdf".
        const auto star = filter.indexOf(QStringLiteral("*."));
        return filter.mid(star + 2, filter.indexOf(QLatin1Char(')'), star) - star - 2);
    };
    // The first filter gives the starting suffix; choosing another filter replaces it.
    dialog.setDefaultSuffix(suffixOf(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& f) { dialog.setDefaultSuffix(suffixOf(f)); });
    // Cancelling, or accepting with nothing selected, returns an empty string, which callers take
    // as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString AskFolder(QWidget* parent, const QString& title, const QString& start) {
    KeepNoDialogSettings();
    QFileDialog dialog(parent, title, start);
    dialog.setObjectName(QStringLiteral("gbChooseFolder"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString AskOpenPath(QWidget* parent, const QString& title, const QString& start,
                    const QString& filter) {
    KeepNoDialogSettings();
    QFileDialog dialog(parent, title, start, filter);
    dialog.setObjectName(QStringLiteral("gbOpenFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // ExistingFile lets the dialog accept only a file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString NoteStartPath(const std::string& blockPath, const QString& folder) {
    const QString title = u(gb::note::NoteFileName);
    // Example: for /d/a.b.zmt the note starts at /d/<title> a.b.pdf, since completeBaseName drops
    // only the last extension.
    if (!gb::NamesAFile(blockPath)) return QDir(folder).filePath(title + QStringLiteral(".pdf"));
    const QFileInfo block(QFile::decodeName(QByteArray::fromStdString(blockPath)));
    QString name = block.completeBaseName();
    // A name such as ".zmt" has an empty base name, so the whole file name is used.
    if (name.isEmpty()) name = block.fileName();
    return block.absoluteDir().filePath(QStringLiteral("%1 %2.pdf").arg(title, name));
}

QString DocumentFolder(const std::string& filePath, const QString& other) {
    if (!gb::NamesAFile(filePath)) return other;
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(filePath))).absolutePath();
}

QString RegisterStartPath(const QString& folder) {
    const QDir dir(folder);
    const QString name = dir.dirName();
    const QString title = u(gb::note::RegisterFileName);
    // Example: for /data/plant the start is /data/plant/<title> plant.pdf; a dirName that is empty
    // or "." gives only the title.
    return dir.filePath(name.isEmpty() || name == QStringLiteral(".")
                            ? title + QStringLiteral(".pdf")
                            : QStringLiteral("%1 %2.pdf").arg(title, name));
}

QString WriteReportFile(const QString& path, const gb::ReportModel& doc, const std::string& csv) {
    const std::string bytesPath = bytesOf(path);
    // Each branch fills bytes or returns a reason; the file on disk is touched only after one
    // branch succeeds.
    const std::string format = gb::ReportFormatOf(bytesPath);
    std::string bytes;
    if (format == "csv") {
        // Only the register has a table of its own; nothing else is written as CSV, and never
        // an empty file over one that exists.
        if (csv.empty())
            return QString::fromStdString(
                gb::NoteFormatUtf8(QFileInfo(path).fileName().toStdString(), ""));
        bytes = csv;
    } else if (format == "odt") {
        bytes = gb::OdtBytes(doc);
    } else if (format == "xlsx") {
        if (const std::string why = gb::XlsxBytes(doc, bytes); !why.empty())
            return failure(path, QString::fromStdString(why));
    } else if (format == "pdf") {
        // The PDF is built in memory first, so a failing writer leaves an existing file as it was.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString why;
        if (!gb::WriteReportPdf(out, doc, why)) return failure(path, why);
        bytes = out.data().toStdString();
    } else {
        return QString::fromStdString(
            gb::NoteFormatUtf8(QFileInfo(path).fileName().toStdString(), ""));
    }
    // ReplaceFile returns an empty CP-1251 text on success, otherwise the reason, which is
    // converted to UTF-8 for the sentence.
    const gb::Cp1251Text why = gb::ReplaceFile(bytesPath, bytes);
    if (!why.empty()) return failure(path, QString::fromStdString(gb::ToUtf8(why)));
    return {};
}

}  // namespace gbui
