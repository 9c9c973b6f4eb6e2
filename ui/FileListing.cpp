#include "ui/FileListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <vector>

#include "document/FileCommands.h"
#include "model/Cp1251.h"

namespace gb {

namespace {

// Whether a folder entry is listed: a regular file, or a link to one; hidden files (a leading
// point), folders, devices, FIFOs, sockets and links that lead nowhere are not. Only entries
// whose kind the folder does not tell are looked up.
bool IsListedFile(int folderFd, const dirent& e) {
    if (e.d_name[0] == '.') return false;
    if (e.d_type == DT_REG) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    struct stat st;
    return ::fstatat(folderFd, e.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

QList<ListedFile> MatchingFiles(const QString& folder, const std::string& mask) {
    // Reading the folder directly rather than through QDir, and sorting only what matched,
    // keeps a folder of 20,000 files well inside a key press.
    const FileMask filter(mask);
    struct Entry {
        QString name, key;
        QByteArray disk;
    };
    std::vector<Entry> matching;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        const int fd = ::dirfd(dir);
        while (const dirent* e = ::readdir(dir)) {
            if (!IsListedFile(fd, *e)) continue;
            // A character Windows-1251 lacks becomes '?' for the match, as in every field.
            if (!filter.matches(DiskNameToCp1251(e->d_name))) continue;
            const QString name = QString::fromStdString(DiskNameToUtf8(e->d_name));
            matching.push_back({name, name.toCaseFolded(), QByteArray(e->d_name)});
        }
        ::closedir(dir);
    }
    // By name regardless of case; names that differ only in case in a fixed order.
    std::sort(matching.begin(), matching.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    QList<ListedFile> files;
    files.reserve(static_cast<qsizetype>(matching.size()));
    for (Entry& e : matching) files.push_back({std::move(e.name), std::move(e.disk)});
    return files;
}

std::vector<std::string> FolderEntryNames(const QString& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    return names;
}

void FileListModel::setFiles(QList<ListedFile> files) {
    beginResetModel();
    files_ = std::move(files);
    endResetModel();
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(files_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= files_.size()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return files_[index.row()].name;
        case DiskNameRole:
            return files_[index.row()].diskName;
        default:
            return {};
    }
}

QStringList MatchingFileNames(const QString& folder, const std::string& mask) {
    QStringList names;
    for (ListedFile& f : MatchingFiles(folder, mask)) names.push_back(std::move(f.name));
    return names;
}

}  // namespace gb
