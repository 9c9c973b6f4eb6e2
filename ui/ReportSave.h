#pragma once
// "Расчётная записка…" and "Реестр блоков папки…" from the window: where to save (and for the
// register which folder to list), asked with the standard file dialog (Qt's own, in Russian),
// and the report written there whole.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "reports/ReportModel.h"

class QWidget;

namespace gbui {

// Qt's file dialog keeps its history and layout in the user's settings (QtProject.conf); the
// program keeps none. From the first call on, the process's settings read nothing and are
// written nowhere.
void KeepNoDialogSettings();

// Why a name chosen for a report is refused ("" when taken): the text the window shows.
using NameCheck = std::function<QString(const QString& path)>;
// A report's formats: a name without an extension takes the first (or the chosen filter's);
// any other extension is refused as zmtcalc refuses it.
NameCheck NoteNameCheck();
NameCheck RegisterNameCheck();

// Asks where to save, starting at `startPath` (its folder and name). A name with "*", or one
// `check` refuses, is said through `refused` and the dialog stays open. Empty when cancelled.
// The dialog's object name is "gbSaveReport".
QString AskSavePath(QWidget* parent, const QString& title, const QString& startPath,
                    const QStringList& filters, const NameCheck& check,
                    const std::function<void(const QString&)>& refused);

// Asks for a folder, starting in `start`; empty when cancelled. The dialog's object name is
// "gbChooseFolder".
QString AskFolder(QWidget* parent, const QString& title, const QString& start);

// Asks for an existing file to read, starting in `start` (a folder, or a file in it); empty
// when cancelled. The dialog's object name is "gbOpenFile".
QString AskOpenPath(QWidget* parent, const QString& title, const QString& start,
                    const QString& filter);

// Where a note starts: the block file's folder and "Расчётная записка X.pdf" for X.zmt; without
// a file, `folder` and "Расчётная записка.pdf". blockPath is in the file system's bytes.
QString NoteStartPath(const std::string& blockPath, const QString& folder);
// The folder of the document's file (the file system's bytes), or `other` without one.
QString DocumentFolder(const std::string& filePath, const QString& other);
// Where a register of a folder starts: in it, "Реестр блоков F.pdf" for the folder F.
QString RegisterStartPath(const QString& folder);

// Writes the report into the file in the format of its extension (csv: the bytes given; xlsx:
// its tables as sheets),
// replacing it whole; "" when done, otherwise the sentence that says so, naming the file. A
// name whose extension is not one of the report's formats is never written.
QString WriteReportFile(const QString& path, const gb::ReportModel& doc,
                        const std::string& csv = {});

}  // namespace gbui
