#include "ui/FileListing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/FileNames.h"
#include "text/Cp1251.h"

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
    return FolderListing().matching(folder, mask);
}

namespace {

// How old a folder's last change must be for its listing to be kept: a change made in the
// same tick of the file system's clock would not change its time.
constexpr long long SettledNs = 1'000'000'000;

long long NsOf(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

QList<ListedFile> FolderListing::matching(const QString& folder, const std::string& mask) {
    struct stat st;
    const bool same =
        reusable_ && folder == folder_ && ::stat(QFile::encodeName(folder).constData(), &st) == 0 &&
        st.st_dev == device_ && st.st_ino == inode_ && NsOf(st.st_mtim) == modifiedNs_;
    if (!same) read(folder);
    const FileMask filter(mask);
    QList<ListedFile> files;
    files.reserve(qsizetype(order_.size()));
    for (const std::uint32_t i : order_)
        if (filter.matches(entries_[i].text)) files.push_back(entries_[i].file);
    return files;
}

// Reading the folder directly rather than through QDir, and sorting by byte keys, keeps a
// folder of 20,000 files well inside a key press.
void FolderListing::read(const QString& folder) {
    folder_ = folder;
    entries_.clear();
    order_.clear();
    reusable_ = false;
    const QByteArray path = QFile::encodeName(folder);
    struct stat st;
    timespec now{};
    // Stamped before reading: a change while it is read makes the next listing read again.
    if (::stat(path.constData(), &st) == 0 && ::clock_gettime(CLOCK_REALTIME, &now) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
        modifiedNs_ = NsOf(st.st_mtim);
        reusable_ = NsOf(now) - modifiedNs_ >= SettledNs;
    }
    DIR* dir = ::opendir(path.constData());
    if (!dir) {
        reusable_ = false;
        return;
    }
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) reusable_ = false;
        if (!IsListedFile(fd, *e)) continue;
        const std::string_view disk(e->d_name);
        const bool ascii = std::all_of(disk.begin(), disk.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        Entry entry;
        entry.file.diskName = QByteArray(disk.data(), qsizetype(disk.size()));
        if (ascii) {
            entry.text = disk;
            entry.key = FoldCase(disk);
            entry.file.name = QString::fromLatin1(disk.data(), qsizetype(disk.size()));
        } else {
            // A character Windows-1251 lacks becomes '?' for the match, as in every field.
            entry.text = DiskNameToCp1251(disk);
            entry.file.name = QString::fromStdString(DiskNameToUtf8(disk));
            entry.key = FoldCaseUtf8(entry.file.name.toStdString());
        }
        entries_.push_back(std::move(entry));
    }
    ::closedir(dir);
    // By name regardless of case (UTF-8 bytes sort as the characters do); names that differ
    // only in case in a fixed order. The entries stay put; their order is sorted.
    order_.resize(entries_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t i, std::uint32_t j) {
        const Entry &a = entries_[i], &b = entries_[j];
        const int byKey = a.key.compare(b.key);
        return byKey != 0 ? byKey < 0 : a.file.diskName < b.file.diskName;
    });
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
