/*
 * Turns the design's parts into a file chooser. attach wires the fields and buttons, puts a
 * FileListModel on the file list and a QStandardItemModel on the folder tree, fills the drive
 * selector and shows the current folder. showDirectory rebuilds the tree, the caption and the
 * drive choice for directory_, and readFileList refills the file list through folderFiles_ for
 * fileMask_; setDirectory does both after making the folder the process's current one. While the
 * list is being refilled, the listing_ flag keeps its selection changes out of the name field.
 * chosenPath turns the name field back into the bytes of a file on disk.
 */
#include "ui/FileWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <string>
#include <vector>

#include "document/FileCommands.h"
#include "document/FileNames.h"
#include "document/FilePaths.h"
#include "text/Cp1251.h"
#include "ui/FileListing.h"
#include "ui/WidgetFields.h"

namespace {

// Each folder tree item keeps its full path under this role, and openDirectoryEntry reads it back
// to enter that folder.
constexpr int PathRole = Qt::UserRole + 1;

// Resolves links and "." or ".." parts; QDir gives an empty string for a path that does not exist,
// and callers take that as failure.
QString canonical(const QString& path) {
    return QDir(path).canonicalPath();
}

// The drive (mount point) a folder lies on: the longest root that contains it.
QString driveOf(const QString& dir, const QComboBox* drives) {
    // Starts at "/" so that a folder under no other listed root falls to "/". Example: with roots
    // "/", "/mnt" and "/mnt/usb", the folder "/mnt/usb/a" lies inside all three and the longest,
    // "/mnt/usb", wins.
    QString best = QStringLiteral("/");
    for (int i = 0; i < drives->count(); ++i) {
        const QString root = drives->itemText(i);
        const bool inside = root == QLatin1String("/") || dir == root ||
                            dir.startsWith(root.endsWith('/') ? root : root + '/');
        if (inside && root.size() > best.size()) best = root;
    }
    return best;
}

}  // namespace

FileWindow::FileWindow(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setAutoFillBackground(true);
}

void FileWindow::attach(const Parts& parts) {
    p_ = parts;
    connect(p_.accept, &QPushButton::clicked, this, &FileWindow::accepted);
    connect(p_.cancel, &QPushButton::clicked, this, &FileWindow::cancelled);
    // The name edit reports the extension along with it, so listeners always get the pair.
    connect(p_.name, &QLineEdit::textChanged, this,
            [this] { emit nameEdited(p_.name->text(), p_.extension->text()); });
    connect(p_.extension, &QLineEdit::textChanged, this, &FileWindow::extensionChanged);
    connect(p_.mask, &QLineEdit::textChanged, this, &FileWindow::maskChanged);

    // The model is parented to the list view and is deleted with it.
    listed_ = new gb::FileListModel(p_.files);
    p_.files->setModel(listed_);
    p_.files->setSelectionMode(QAbstractItemView::SingleSelection);
    p_.files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p_.files->setUniformItemSizes(true);
    connect(p_.files->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The selection changes caused by readFileList's reset are ignored; only a real choice
        // puts a name into the name field.
        if (!listing_) fileListChanged();
    });

    QTreeView* dirs = p_.folders;
    dirs->setModel(new QStandardItemModel(dirs));
    dirs->setHeaderHidden(true);
    dirs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dirs->setUniformRowHeights(true);
    dirs->setIndentation(12);
    // Together with expandAll in showDirectory, this shows the whole path and subfolder tree at
    // all times; the user cannot fold it.
    dirs->setItemsExpandable(false);
    connect(dirs, &QTreeView::doubleClicked, this, &FileWindow::openDirectoryEntry);

    connect(p_.drives, &QComboBox::activated, this, &FileWindow::driveChosen);
    fillDrives();

    fileMask_ = p_.mask->text();
    const QString start = canonical(QDir::currentPath());
    showDirectory(start.isEmpty() ? QStringLiteral("/") : start);
    // notify is false, so the name field is left as it is until the window opens.
    readFileList(fileMask_, false);
}

void FileWindow::prepareOpen(bool saving) {
    p_.name->setReadOnly(!saving);  // a file to restore can only be picked from the list
    const QString cwd = canonical(QDir::currentPath());
    // Falls back to the folder already listed when the current one can no longer be resolved.
    showDirectory(cwd.isEmpty() ? directory_ : cwd);
    readFileList(QStringLiteral("a.a"));  // nothing to list while the box grows
    setTitle(QString::fromUtf8(saving ? "Сохранение" : "Восстановление"));
}

void FileWindow::finishOpen(bool saving) {
    // The relisting puts the mask into the name field through fileListChanged, so the clear must
    // come after it.
    readFileList(p_.mask->text());
    p_.name->clear();
    if (saving)
        p_.name->setFocus();
    else
        p_.files->setFocus();
}

void FileWindow::finishClose() {
    p_.name->setReadOnly(false);
}

void FileWindow::setAcceptShown(bool shown) {
    p_.accept->setVisible(shown);
}

bool FileWindow::pressEnter(QObject* receiver) {
    if (receiver != p_.folders) return false;
    openDirectoryEntry(p_.folders->currentIndex());
    return true;
}

// The chosen file keeps the name it has on disk: the listed file the name field came from, or
// the file of the folder that the typed name and extension name regardless of case.
std::string FileWindow::chosenPath() const {
    const QString name = p_.name->text();
    const std::string folder = QFile::encodeName(directory_).toStdString();
    const int chosen = chosenRow();
    // The selected row counts only while the name field still holds that file's name without its
    // extension, compared in Windows-1251; a name typed over it falls to the lookup below.
    if (chosen >= 0 && ToCp1251(name) == gb::WithoutExtension(ToCp1251(listed_->file(chosen).name)))
        return gb::JoinPath(folder, listed_->file(chosen).diskName.toStdString());
    const std::string wanted = QFile::encodeName(name + '.' + p_.extension->text()).toStdString();
    // The typed name and extension are joined with '.', and NameOnDisk matches them against the
    // folder's entries, which are read afresh for this call.
    return gb::JoinPath(folder, gb::NameOnDisk(wanted, gb::FolderEntryNames(directory_)));
}

int FileWindow::chosenRow() const {
    const QModelIndexList rows = p_.files->selectionModel()->selectedRows();
    // In single selection mode there is at most one selected row.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FileWindow::setName(const std::string& name) {
    p_.name->setText(QString::fromStdString(gb::DiskNameToUtf8(name)));
}

// ---------------------------------------------------------------------------------------------
// Name, extension, mask and list

void FileWindow::extensionChanged() {
    // setText fires the mask's textChanged, so maskChanged relists the files under the new mask.
    p_.mask->setText(FromCp1251(gb::MaskFor(ToCp1251(p_.extension->text()))));
}

void FileWindow::maskChanged() {
    readFileList(p_.mask->text());
}

void FileWindow::trimName() {
    // setText fires textChanged here too, so trimming also emits nameEdited.
    p_.name->setText(FromCp1251(gb::WithoutExtension(ToCp1251(p_.name->text()))));
}

void FileWindow::readFileList(const QString& mask, bool notify) {
    fileMask_ = mask;
    // The model's reset changes the selection; while listing_ is set, the selection handler leaves
    // the name field alone.
    listing_ = true;
    // folderFiles_ may reuse its last reading of directory_ and only filter it again; the mask is
    // matched as Windows-1251 bytes.
    listed_->setFiles(folderFiles_.matching(directory_, ToCp1251(mask)));
    listing_ = false;
    if (notify) fileListChanged();
}

// The list puts the chosen file's name, or its mask when nothing is chosen, into the name
// field, then reports its change.
void FileWindow::fileListChanged() {
    const int chosen = chosenRow();
    // With nothing selected, the mask itself, for example "*.txt", goes into the field; trimName
    // then strips its extension as it would a file name's.
    p_.name->setText(chosen < 0 ? fileMask_ : listed_->file(chosen).name);
    trimName();
}

// ---------------------------------------------------------------------------------------------
// Drives and folders

void FileWindow::fillDrives() {
    // "/" is always listed first, and the sort starts after it so it stays there. Invalid or
    // unready volumes, roots that are not folders and duplicates are skipped.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString root = volume.rootPath();
        if (QFileInfo(root).isDir() && !roots.contains(root)) roots << root;
    }
    std::sort(roots.begin() + 1, roots.end());
    QComboBox* drives = p_.drives;
    drives->clear();
    drives->addItems(roots);
}

bool FileWindow::setDirectory(const QString& path) {
    const QString dir = canonical(path);
    // On any failure nothing changes, so directory_ and the process's current folder stay the
    // same.
    if (dir.isEmpty() || !QFileInfo(dir).isDir() || !QDir::setCurrent(dir)) return false;
    showDirectory(dir);
    readFileList(fileMask_);
    return true;
}

// Shows a folder in the folder list (its path as a tree, its subfolders below it), in the
// caption above it and in the drive selector.
void FileWindow::showDirectory(const QString& dir) {
    directory_ = dir;
    QTreeView* tree = p_.folders;
    auto* model = static_cast<QStandardItemModel*>(tree->model());
    // clear deletes the old items, including the one that was current.
    model->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto* item = new QStandardItem(open, QStringLiteral("/"));
    item->setData(QStringLiteral("/"), PathRole);
    model->appendRow(item);
    QString path;
    // Builds one nested item per path component, each holding its path so far. Example: "/home/u"
    // gives "/" > "home" (/home) > "u" (/home/u). item ends as the listed folder.
    for (const QString& part : dir.split('/', Qt::SkipEmptyParts)) {
        path += '/' + part;
        auto* child = new QStandardItem(open, part);
        child->setData(path, PathRole);
        item->appendRow(child);
        item = child;
    }
    const QStringList subfolders =
        QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The subfolders are sorted by name regardless of case and hang below the listed folder.
    for (const QString& sub : subfolders) {
        auto* child = new QStandardItem(closed, sub);
        child->setData(QDir(dir).filePath(sub), PathRole);
        item->appendRow(child);
    }
    tree->expandAll();
    tree->setCurrentIndex(item->index());
    tree->scrollTo(item->index());

    QLabel* caption = p_.folderCaption;
    const QFontMetrics metrics(caption->font());
    // ShortenPath measures candidate strings in the caption's font so that the path fits the
    // tree's width.
    const std::string shown = gb::ShortenPath(
        dir.toStdString(),
        [&](const std::string& s) { return metrics.horizontalAdvance(QString::fromStdString(s)); },
        tree->width());
    caption->setText(QString::fromStdString(shown));
    // The caption is never made wider than the tree below it.
    caption->resize(std::min(caption->sizeHint().width(), tree->width()), caption->height());

    QComboBox* drives = p_.drives;
    const QString drive = driveOf(dir, drives);
    // driveOf falls back to "/", which fillDrives always lists, so findText finds an entry.
    drives->setCurrentIndex(drives->findText(drive));
    // This is remembered so that choosing the drive again reopens this folder.
    driveDirs_[drive] = dir;
}

void FileWindow::openDirectoryEntry(const QModelIndex& index) {
    if (!index.isValid()) return;
    if (!setDirectory(index.data(PathRole).toString())) QApplication::beep();
}

// A drive opens at the folder last opened on it, or at its root.
void FileWindow::driveChosen(int index) {
    const QString root = p_.drives->itemText(index);
    // value(root, root) gives the root when the drive has no remembered folder; if the remembered
    // one is gone, the root is tried next.
    if (!setDirectory(driveDirs_.value(root, root)) && !setDirectory(root)) {
        QApplication::beep();
        showDirectory(directory_);  // the selector shows the drive of the folder still listed
    }
}
