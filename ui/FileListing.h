#pragma once
// The file window's listing of a folder, apart from the widgets, so that a folder of many
// thousand files can be measured and kept fast.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <string>

namespace gb {

// The names of the files (no folders) in folder that match mask (Windows-1251, patterns
// separated by ";"), sorted by name regardless of case. The mask is split once for the whole
// listing.
QStringList MatchingFileNames(const QString& folder, const std::string& mask);

// The same with each name's bytes as they are on disk, for opening the very file listed.
struct ListedFile {
    QString name;
    QByteArray diskName;
};
QList<ListedFile> MatchingFiles(const QString& folder, const std::string& mask);

}  // namespace gb
