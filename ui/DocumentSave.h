#pragma once
// "Расчётная записка…" and "Реестр блоков папки…" from the window: where to save, asked with the
// standard file dialog (Qt's own, in Russian), and the document written there whole.

#include <QString>
#include <QStringList>
#include <string>

#include "reports/DocModel.h"

class QWidget;

namespace gbui {

// Asks where to save, starting at `startPath` (its folder and name); the format is the chosen
// filter's when the name has no extension of its own. Empty when cancelled. The dialog's
// object name is "gbSaveDocument".
QString AskSavePath(QWidget* parent, const QString& title, const QString& startPath,
                    const QStringList& filters);

// Where a note starts: the block file's folder and "Расчётная записка X.pdf" for X.zmt; without
// a file, `folder` and "Расчётная записка.pdf". blockPath is in the file system's bytes.
QString NoteStartPath(const std::string& blockPath, const QString& folder);
// Where a register of a folder starts: in it, "Реестр блоков F.pdf" for the folder F.
QString RegisterStartPath(const QString& folder);

// Writes the document into the file in the format of its extension (csv: the bytes given),
// replacing it whole; "" when done, otherwise the sentence that says so, naming the file.
QString WriteDocumentFile(const QString& path, const gb::DocModel& doc,
                          const std::string& csv = {});

}  // namespace gbui
