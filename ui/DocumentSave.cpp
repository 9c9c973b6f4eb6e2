/*
 * Asks where a document is saved and writes it there. AskSavePath runs Qt's own save dialog and
 * settles the extension from the chosen filter, while NoteStartPath and RegisterStartPath build
 * the name the dialog starts with. WriteDocumentFile renders the document in memory in the format
 * its extension names, and only then replaces the file whole. Any failure becomes a sentence that
 * names the file.
 */
#include "ui/DocumentSave.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "document/FilePaths.h"
#include "files/FileReplace.h"
#include "model/Cp1251.h"
#include "model/Messages.h"
#include "reports/DocWriters.h"
#include "reports/NoteTexts.h"

namespace gbui {

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString failure(const QString& path, const QString& why) {
    return QString::fromStdString(
        gb::DocumentNotSavedUtf8(QFileInfo(path).fileName().toStdString(), why.toStdString()));
}

}  // namespace

QString AskSavePath(QWidget* parent, const QString& title, const QString& startPath,
                    const QStringList& filters) {
    QFileDialog dialog(parent, title, startPath, filters.join(QStringLiteral(";;")));
    dialog.setObjectName(QStringLiteral("gbSaveDocument"));
    // Qt's own dialog speaks the program's Russian wherever it runs, and can be answered in
    // tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(QFileInfo(startPath).absolutePath());
    dialog.selectFile(QFileInfo(startPath).fileName());
    // The name takes the filter's extension when it has none of its own.
    const auto suffixOf = [](const QString& filter) {
        const auto star = filter.indexOf(QStringLiteral("*."));
        return filter.mid(star + 2, filter.indexOf(QLatin1Char(')'), star) - star - 2);
    };
    dialog.setDefaultSuffix(suffixOf(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& f) { dialog.setDefaultSuffix(suffixOf(f)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString path = dialog.selectedFiles().front();
    // When DocFormatOf finds no format in the name, the selected filter's extension is appended
    // after whatever the name already ends with.
    if (gb::DocFormatOf(QFile::encodeName(path).toStdString()).empty())
        path += QLatin1Char('.') + suffixOf(dialog.selectedNameFilter());
    return path;
}

QString NoteStartPath(const std::string& blockPath, const QString& folder) {
    const QString title = u(gb::note::NoteFileName);
    if (!gb::NamesAFile(blockPath)) return QDir(folder).filePath(title + QStringLiteral(".pdf"));
    const QFileInfo block(QFile::decodeName(QByteArray::fromStdString(blockPath)));
    QString name = block.completeBaseName();
    // A name such as ".zmt" has an empty complete base name, so the whole file name is used
    // instead, giving "<title> .zmt.pdf".
    if (name.isEmpty()) name = block.fileName();
    return block.absoluteDir().filePath(QStringLiteral("%1 %2.pdf").arg(title, name));
}

QString RegisterStartPath(const QString& folder) {
    const QDir dir(folder);
    const QString name = dir.dirName();
    const QString title = u(gb::note::RegisterFileName);
    // A root folder's dirName is empty, so the plain title is used there. For example,
    // "/data/Blocks" gives "/data/Blocks/<title> Blocks.pdf".
    return dir.filePath(name.isEmpty() || name == QStringLiteral(".")
                            ? title + QStringLiteral(".pdf")
                            : QStringLiteral("%1 %2.pdf").arg(title, name));
}

QString WriteDocumentFile(const QString& path, const gb::DocModel& doc, const std::string& csv) {
    const std::string bytesPath = QFile::encodeName(path).toStdString();
    const std::string format = gb::DocFormatOf(bytesPath);
    std::string bytes;
    if (format == "csv") {
        bytes = csv;
    } else {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString why;
        const bool written = format == "odt" ? gb::WriteDocOdt(out, doc, why)
                                             : gb::WriteDocPdf(out, doc, why).has_value();
        if (!written) return failure(path, why);
        bytes = out.data().toStdString();
    }
    const std::string why = gb::ReplaceFile(bytesPath, bytes);
    // ReplaceFile reports its failure in Windows-1251, so the text is converted here before it
    // goes into the sentence.
    if (!why.empty()) return failure(path, QString::fromStdString(gb::Cp1251ToUtf8(why)));
    return {};
}

}  // namespace gbui
