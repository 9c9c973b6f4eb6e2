#pragma once
// The file window's listing of a folder, apart from the widgets, so that a folder of many
// thousand files can be measured and kept fast.

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace gb {

// The names of the files (no folders) in folder that match mask (Windows-1251, patterns
// separated by ";"), sorted by name regardless of case. The mask is split once for the whole
// listing. A name that is not UTF-8 is shown as Windows-1251, as DiskNameToUtf8 reads it.
QStringList MatchingFileNames(const QString& folder, const std::string& mask);

// The same with each name's bytes as they are on disk, for opening the very file listed.
struct ListedFile {
    QString name;
    QByteArray diskName;
};
QList<ListedFile> MatchingFiles(const QString& folder, const std::string& mask);

// The same for a window that lists one folder through many masks: the folder's files are read
// and sorted once, and read again only when the folder has changed since (its modification
// time), so that a new mask only filters them. A folder whose change could fall within the
// resolution of its time, or that holds links or entries of unknown kind (whose targets change
// without the folder), is read every time.
class FolderListing {
  public:
    QList<ListedFile> matching(const QString& folder, const std::string& mask);

  private:
    struct Entry {
        std::string key;   // the name case-folded, UTF-8, to sort by
        std::string text;  // the name in Windows-1251, to match
        ListedFile file;
    };
    void read(const QString& folder);

    QString folder_;
    bool reusable_ = false;
    unsigned long long device_ = 0, inode_ = 0;
    long long modifiedNs_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> order_;  // entries_ by name
};

// The names of every entry of a folder, in the file system's bytes.
std::vector<std::string> FolderEntryNames(const QString& folder);

// The file list's rows. A new listing replaces the rows in one reset, so that a folder of
// many thousand files is shown without an item made for each.
class FileListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    // The name's bytes on disk, as a QByteArray.
    static constexpr int DiskNameRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void setFiles(QList<ListedFile> files);
    const ListedFile& file(int row) const { return files_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    QList<ListedFile> files_;
};

}  // namespace gb
