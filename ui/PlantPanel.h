#pragma once
// The panel «Блоки папки»: the block files of a folder and its subfolders, one row each, with
// who the block is, its results, its remarks and its nearest change of category. The files are
// read off the window's thread and shown as they come; the nearest changes are searched after
// them; then the disk is looked at again every little while and the rows follow it. Closing
// the panel stops all of it. Sort by a header, filter by a text; Enter or a double-click asks
// for the block to be opened; «Реестр…» asks for the register of the rows shown.

#include <QFrame>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "plant/FolderFollow.h"
#include "plant/PlantList.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gbui {

class PlantTable;

class PlantPanel : public QFrame {
    Q_OBJECT

  public:
    explicit PlantPanel(QWidget* parent = nullptr);
    ~PlantPanel() override;

    // Lists the folder (the file system's bytes), dropping what was listed before.
    void open(const std::string& folder);
    // Stops reading, searching and following the disk; the rows stay.
    void stop();
    const std::string& folder() const { return folder_; }
    // Every file read and every nearest change searched.
    bool complete() const;

    PlantTable* model() const { return model_; }
    QTableView* table() const { return table_; }
    QLineEdit* filter() const { return filter_; }
    QLabel* status() const { return status_; }
    QPushButton* folderButton() const { return folderButton_; }
    QPushButton* registerButton() const { return register_; }
    QPushButton* closeButton() const { return close_; }
    // The file of the current row, or "".
    std::string currentPath() const;

  signals:
    void closeRequested();
    void blockChosen(const std::string& path);
    void folderRequested();
    // The register of the rows shown, for the folder listed.
    void registerRequested(const gb::BlockRegister& reg, const std::string& folder);
    // Rows came, went or changed (after the table has them).
    void rowsChanged();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void start();
    void showStatus();
    void choose();
    // On the window's thread, from the work.
    void takeRows(std::vector<gb::PlantRow> rows, std::vector<std::string> removed);

    QLabel* folderLabel_;
    QLabel* status_;
    QPushButton* folderButton_;
    QPushButton* register_;
    QPushButton* close_;
    QLineEdit* filter_;
    QTableView* table_;
    PlantTable* model_;
    std::string folder_;
    std::vector<gb::RegisterEntry> unreadable_;
    std::size_t total_ = 0;  // files found
    bool allRead_ = false;   // every file found has its row
    std::shared_ptr<gb::FollowStop> work_;
    std::thread worker_;
};

}  // namespace gbui
