// The file window of the main window: the group box that grows out of a point, its drive
// selector, folder list and file list, and the file buttons. The rules live in
// gb::FileCommands; this file draws and wires them.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "files/BlockFile.h"
#include "ui/Unit1.h"

namespace {

constexpr int PathRole = Qt::UserRole + 1;
constexpr int AnimationSteps = 75;

// The box's bounds at step i of the opening (and of the closing, counted down): it grows about
// the point (256, 224) from 148 × 36 to 448 × 336.
QRect boxAt(int i) {
    return QRect(182 - 2 * i, 206 - 2 * i, 148 + 4 * i, 36 + 4 * i);
}
int progressAt(int i) {
    return 4 * i / 3;
}

QString canonical(const QString& path) {
    return QDir(path).canonicalPath();
}

// The drive (mount point) a folder lies on: the longest root that contains it.
QString driveOf(const QString& dir, const QComboBox* drives) {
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

void Tgorbesil::connectFileControls() {
    const std::pair<const char*, void (Tgorbesil::*)()> clicks[] = {
        {"Button7", &Tgorbesil::bmSave},    {"Button8", &Tgorbesil::bmLoadAs},
        {"Button15", &Tgorbesil::bmSaveAs}, {"Button11", &Tgorbesil::bfPrinat},
        {"Button12", &Tgorbesil::bfOtmen},  {"Button17", &Tgorbesil::QuitSave},
    };
    for (const auto& [name, handler] : clicks)
        connect(button(name), &QPushButton::clicked, this, handler);
    connect(control<QLineEdit>("Edit19"), &QLineEdit::textChanged, this, &Tgorbesil::CngName);
    connect(control<QLineEdit>("Edit20"), &QLineEdit::textChanged, this, &Tgorbesil::CngMask);
    connect(control<QLineEdit>("Edit18"), &QLineEdit::textChanged, this, &Tgorbesil::bfMasks);

    auto* files = control<QListWidget>("FileListBox1");
    files->setSelectionMode(QAbstractItemView::SingleSelection);
    files->setUniformItemSizes(true);
    connect(files, &QListWidget::itemSelectionChanged, this, [this] {
        if (!listing_) fileListChanged();
    });

    auto* dirs = control<QTreeView>("DirectoryListBox1");
    dirs->setModel(new QStandardItemModel(dirs));
    dirs->setHeaderHidden(true);
    dirs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dirs->setUniformRowHeights(true);
    dirs->setIndentation(12);
    dirs->setItemsExpandable(false);
    connect(dirs, &QTreeView::doubleClicked, this, &Tgorbesil::openDirectoryEntry);

    auto* drives = control<QComboBox>("DriveComboBox1");
    connect(drives, &QComboBox::activated, this, &Tgorbesil::driveChosen);
    fillDrives();

    // At start the lists hold the process's current folder; the name field is left alone until
    // the window opens.
    fileMask_ = control<QLineEdit>("Edit18")->text();
    const QString start = canonical(QDir::currentPath());
    showDirectory(start.isEmpty() ? QStringLiteral("/") : start);
    readFileList(fileMask_, false);
}

// ---------------------------------------------------------------------------------------------
// The file buttons and the file window's buttons

void Tgorbesil::bmSave() {
    follow(files_.bmSave());
}

void Tgorbesil::bmLoadAs() {
    control<QLineEdit>("Edit19")->setReadOnly(true);  // a name can only be picked from the list
    follow(files_.bmLoadAs());
}

void Tgorbesil::bmSaveAs() {
    follow(files_.bmSaveAs());
}

void Tgorbesil::bfPrinat() {
    KlFilWin();
    follow(files_.bfPrinat());
}

void Tgorbesil::openBlockFile(const QString& path) {
    const QFileInfo file(path);
    const QString folderBefore = directory_;
    const std::string nameBefore = text(gb::Field::FileName);
    if (!setDirectory(file.absolutePath())) {
        report(toCp1251(QStringLiteral("Папка файла \"%1\" недоступна.").arg(path)));
        return;
    }
    // Reading the new folder's list has emptied the name; the document keeps its own until the
    // file has been read.
    setText(gb::Field::FileName, nameBefore);
    model_.SaveMode = false;
    files_.windowOpening();
    setText(gb::Field::FileName, toCp1251(file.fileName()));
    follow(files_.bfPrinat());
    if (!files_.acceptSucceeded()) {
        // The document stays with the file it had, in the folder it had.
        setDirectory(folderBefore);
        setText(gb::Field::FileName, nameBefore);
    }
}

void Tgorbesil::bfOtmen() {
    KlFilWin();
    follow(files_.bfOtmen());
}

// The writer and the reader report a failure themselves (one box, through report()); a fault of
// the Done command they run is shown here. Either way the operation counts as failed.
bool Tgorbesil::saveFile() {
    try {
        return gb::SaveFileZMT(doc_).ok;
    } catch (...) {
        showFault(std::current_exception());
        return false;
    }
}

bool Tgorbesil::loadFile() {
    try {
        return gb::LoadFileZMT(doc_).ok;
    } catch (...) {
        showFault(std::current_exception());
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void Tgorbesil::DrFilWin() {
    auto* box = control<QGroupBox>("GroupBox2");
    auto* bar = control<QProgressBar>("ProgressBar1");
    auto* banner = control("Panel3");
    auto* name = control<QLineEdit>("Edit19");
    files_.windowOpening();

    control("TabbedNotebook1")->hide();
    banner->setGeometry(0, 416, 785, 121);
    banner->show();
    banner->raise();
    setDefaultButton(button("Button11"));
    // The folder is read afresh: its subfolders, or the current folder itself, may have changed
    // since the window was last open.
    const QString cwd = canonical(QDir::currentPath());
    showDirectory(cwd.isEmpty() ? directory_ : cwd);
    readFileList(QStringLiteral("a.a"));  // nothing to list while the box grows
    box->setTitle(QString::fromUtf8(model_.SaveMode ? "Сохранение" : "Восстановление"));
    bar->setValue(0);
    bar->show();
    bar->raise();
    box->setGeometry(boxAt(0));
    box->show();
    box->raise();
    for (int i = 1; i <= AnimationSteps; ++i) {
        bar->setValue(progressAt(i));
        const QRect r = boxAt(i);
        step(box, r.left(), r.top(), r.width(), r.height());
    }
    readFileList(control<QLineEdit>("Edit18")->text());
    bar->hide();
    name->clear();
    if (model_.SaveMode)
        name->setFocus();
    else
        control("FileListBox1")->setFocus();
}

void Tgorbesil::KlFilWin() {
    auto* box = control<QGroupBox>("GroupBox2");
    auto* bar = control<QProgressBar>("ProgressBar1");
    bar->setValue(100);
    bar->show();
    bar->raise();
    box->setGeometry(boxAt(AnimationSteps));
    for (int n = AnimationSteps; n >= 1; --n) {
        bar->setValue(progressAt(n));
        const QRect r = boxAt(n);
        step(box, r.left(), r.top(), r.width(), r.height());
    }
    box->hide();
    control("TabbedNotebook1")->show();
    setDefaultButton(button("Button1"));
    bar->hide();
    control("Panel3")->hide();
    control<QLineEdit>("Edit19")->setReadOnly(false);
}

// ---------------------------------------------------------------------------------------------
// Name, extension, mask and list

void Tgorbesil::CngName() {
    const bool accept = files_.nameChanged(toCp1251(control<QLineEdit>("Edit19")->text()),
                                           toCp1251(control<QLineEdit>("Edit20")->text()));
    button("Button11")->setVisible(accept);
}

void Tgorbesil::CngMask() {
    control<QLineEdit>("Edit18")->setText(
        fromCp1251(gb::MaskFor(toCp1251(control<QLineEdit>("Edit20")->text()))));
}

void Tgorbesil::bfMasks() {
    readFileList(control<QLineEdit>("Edit18")->text());
}

void Tgorbesil::CngList() {
    auto* name = control<QLineEdit>("Edit19");
    name->setText(fromCp1251(gb::WithoutExtension(toCp1251(name->text()))));
}

// Lists the files of the folder that match the mask, without a selection. notify: then puts
// the mask into the name field as every new reading does.
void Tgorbesil::readFileList(const QString& mask, bool notify) {
    auto* list = control<QListWidget>("FileListBox1");
    fileMask_ = mask;
    const std::string pattern = toCp1251(mask);
    listing_ = true;
    list->clear();
    const QFileInfoList entries =
        QDir(directory_).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
        if (gb::MatchesMask(toCp1251(entry.fileName()), pattern)) list->addItem(entry.fileName());
    listing_ = false;
    if (notify) fileListChanged();
}

// The list puts the chosen file's name, or its mask when nothing is chosen, into the name
// field, then reports its change.
void Tgorbesil::fileListChanged() {
    const QList<QListWidgetItem*> chosen = control<QListWidget>("FileListBox1")->selectedItems();
    control<QLineEdit>("Edit19")->setText(chosen.isEmpty() ? fileMask_ : chosen.first()->text());
    CngList();
}

// ---------------------------------------------------------------------------------------------
// Drives and folders

void Tgorbesil::fillDrives() {
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString root = volume.rootPath();
        if (QFileInfo(root).isDir() && !roots.contains(root)) roots << root;
    }
    std::sort(roots.begin() + 1, roots.end());
    auto* drives = control<QComboBox>("DriveComboBox1");
    drives->clear();
    drives->addItems(roots);
}

bool Tgorbesil::setDirectory(const QString& path) {
    const QString dir = canonical(path);
    if (dir.isEmpty() || !QFileInfo(dir).isDir() || !QDir::setCurrent(dir)) return false;
    showDirectory(dir);
    readFileList(fileMask_);
    return true;
}

// Shows a folder in the folder list (its path as a tree, its subfolders below it), in the
// caption above it and in the drive selector.
void Tgorbesil::showDirectory(const QString& dir) {
    directory_ = dir;
    auto* tree = control<QTreeView>("DirectoryListBox1");
    auto* model = static_cast<QStandardItemModel*>(tree->model());
    model->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto* item = new QStandardItem(open, QStringLiteral("/"));
    item->setData(QStringLiteral("/"), PathRole);
    model->appendRow(item);
    QString path;
    for (const QString& part : dir.split('/', Qt::SkipEmptyParts)) {
        path += '/' + part;
        auto* child = new QStandardItem(open, part);
        child->setData(path, PathRole);
        item->appendRow(child);
        item = child;
    }
    const QStringList subfolders =
        QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subfolders) {
        auto* child = new QStandardItem(closed, sub);
        child->setData(QDir(dir).filePath(sub), PathRole);
        item->appendRow(child);
    }
    tree->expandAll();
    tree->setCurrentIndex(item->index());
    tree->scrollTo(item->index());

    auto* caption = control<QLabel>("Label11");
    const QFontMetrics metrics(caption->font());
    const std::string shown = gb::ShortenPath(
        dir.toStdString(),
        [&](const std::string& s) { return metrics.horizontalAdvance(QString::fromStdString(s)); },
        tree->width());
    caption->setText(QString::fromStdString(shown));
    caption->resize(std::min(caption->sizeHint().width(), tree->width()), caption->height());

    auto* drives = control<QComboBox>("DriveComboBox1");
    const QString drive = driveOf(dir, drives);
    drives->setCurrentIndex(drives->findText(drive));
    driveDirs_[drive] = dir;
}

void Tgorbesil::openDirectoryEntry(const QModelIndex& index) {
    if (!index.isValid()) return;
    if (!setDirectory(index.data(PathRole).toString())) QApplication::beep();
}

// A drive opens at the folder last opened on it, or at its root.
void Tgorbesil::driveChosen(int index) {
    const QString root = control<QComboBox>("DriveComboBox1")->itemText(index);
    if (!setDirectory(driveDirs_.value(root, root)) && !setDirectory(root)) {
        QApplication::beep();
        showDirectory(directory_);  // the selector shows the drive of the folder still listed
    }
}
