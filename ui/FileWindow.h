#pragma once
// The file window: the group box with its drive selector, folder list, file list and the name,
// extension and mask fields. It owns the folder it lists (which is also the process's current
// one), the mask and the listing; the rules of names and masks live in gb::FileCommands and
// the window that holds it decides what "Принять" and "Отменить" do.

#include <QGroupBox>
#include <QHash>
#include <QString>
#include <string>

#include "ui/FileListing.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

class FileWindow : public QGroupBox {
    Q_OBJECT

  public:
    // The controls made inside the box from the design.
    struct Parts {
        QLabel* folderCaption;
        QComboBox* drives;
        QTreeView* folders;
        QListView* files;
        QPushButton *accept, *cancel;
        QLineEdit *mask, *name, *extension;
    };

    FileWindow(const QString& title, QWidget* parent);

    // Wires the parts and lists the process's current folder; the name field is left alone
    // until the window opens.
    void attach(const Parts& parts);

    // The folder listed, which is also the process's current folder.
    QString directory() const { return directory_; }
    // Makes a folder the listed and the process's current one, as opening it in the folder
    // list does; false when it cannot be entered.
    bool setDirectory(const QString& path);

    // Before the box grows: the title and name field of the mode, the current folder read
    // afresh (it or its subfolders may have changed), nothing listed.
    void prepareOpen(bool saving);
    // Once it has grown: the files of the mask listed, the name empty, the focus where the mode
    // starts.
    void finishOpen(bool saving);
    // Once it has shrunk.
    void finishClose();

    // The path "Принять" stands for, in the file system's bytes: the folder's file that the
    // name names.
    std::string chosenPath() const;
    void setAcceptShown(bool shown);
    // Puts a name (the file system's bytes) into the name field, as typed.
    void setName(const std::string& name);

    // Enter on the folder list opens the chosen folder; false for other receivers.
    bool pressEnter(QObject* receiver);

    // The change handlers of the extension, the mask and the list.
    void extensionChanged();
    void maskChanged();
    void trimName();

  signals:
    void accepted();
    void cancelled();
    void nameEdited(const QString& name, const QString& extension);

  private:
    void fillDrives();
    void showDirectory(const QString& dir);
    void openDirectoryEntry(const QModelIndex& index);
    void driveChosen(int index);
    // Lists the files of the folder that match the mask, without a selection. notify: then puts
    // the mask into the name field as every new reading does.
    void readFileList(const QString& mask, bool notify = true);
    void fileListChanged();

    // The chosen file's row, or -1.
    int chosenRow() const;

    Parts p_{};
    gb::FileListModel* listed_ = nullptr;  // the file list's rows
    gb::FolderListing folderFiles_;        // the folder's files, kept between masks
    QString directory_;                    // the folder list's folder
    QString fileMask_;                     // the file list's mask
    QHash<QString, QString> driveDirs_;    // the folder last opened on each drive
    bool listing_ = false;                 // the file list is being filled
};
