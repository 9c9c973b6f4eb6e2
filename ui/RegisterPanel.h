#pragma once
// The register of a folder's blocks, made off the window's thread: the panel shows how many
// blocks are done and can be cancelled («Отмена», Escape); when the register is complete it
// hands it to the window, which writes it.

#include <QFrame>
#include <atomic>
#include <memory>
#include <thread>

#include "plant/Register.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace gbui {

class RegisterPanel : public QFrame {
    Q_OBJECT

  public:
    explicit RegisterPanel(QWidget* parent = nullptr);
    ~RegisterPanel() override;

    // Starts the register of the folder (the file system's bytes), dropping any still running.
    void start(const std::string& folder, unsigned jobs);
    void cancel();
    bool running() const { return running_; }

    QProgressBar* progress() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* status() const { return status_; }

  signals:
    // The register is complete; or it was cancelled, and nothing is to be written.
    void finished(const gb::BlockRegister& reg);
    void cancelled();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void stop();

    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    bool running_ = false;
    std::shared_ptr<std::atomic<bool>> cancelFlag_;
    std::thread worker_;
};

}  // namespace gbui
