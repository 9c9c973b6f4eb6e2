/*
 * Runs the register of a folder's blocks on a worker thread and shows its progress in the panel.
 * start stops any earlier worker, makes a fresh shared cancel flag and gives it to
 * gb::MakeRegister. Progress and the finished register come back to the window's thread by queued
 * calls, and each call first compares its own flag with cancelFlag_, so a run that was replaced or
 * stopped changes nothing. cancel only sets the flag; the worker's last queued call joins the
 * thread and emits cancelled or finished.
 */
#include "ui/RegisterPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "messages/Messages.h"
#include "reports/NoteTexts.h"
#include "ui/PanelFrame.h"

namespace gbui {

namespace {

constexpr int PanelWidth = 420, PanelHeight = 130;

}  // namespace

RegisterPanel::RegisterPanel(QWidget* parent) : QFrame(parent) {
    auto* layout = SetUpPanel(*this, "RegisterPanel", Text(gb::note::RegisterTitle),
                              {PanelWidth, PanelHeight});
    setFocusPolicy(Qt::StrongFocus);
    status_ = new QLabel(this);
    layout->addWidget(status_);
    auto* row = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    cancel_ = new QPushButton(Text("Отмена"), this);
    row->addWidget(progress_, 1);
    row->addWidget(cancel_);
    layout->addLayout(row);
    connect(cancel_, &QPushButton::clicked, this, &RegisterPanel::cancel);
}

RegisterPanel::~RegisterPanel() {
    stop();
}

// Sets the flag MakeRegister was given, then waits for the worker; resetting cancelFlag_
// afterwards means calls the old run had already queued find a flag other than theirs and return.
void RegisterPanel::stop() {
    if (cancelFlag_) cancelFlag_->store(true);
    if (worker_.joinable()) worker_.join();
    cancelFlag_.reset();
}

void RegisterPanel::start(const std::string& folder, unsigned jobs) {
    stop();
    running_ = true;
    status_->setText(QString::fromStdString(gb::RegisterProgressUtf8(0, 0)));
    progress_->setValue(0);
    cancel_->setEnabled(true);
    auto flag = std::make_shared<std::atomic<bool>>(false);
    cancelFlag_ = flag;
    // Starting at -1 lets the first report, even 0 per cent, through.
    auto shown = std::make_shared<std::atomic<int>>(-1);
    worker_ = std::thread([this, folder, jobs, flag, shown] {
        const auto progress = [this, flag, shown](std::size_t done, std::size_t total) {
            // Example: done 7 of 40 gives 7*100/40 = 17; a total of 0 counts as 100 per cent.
            const int percent = total ? static_cast<int>(done * 100 / total) : 100;
            // Only a new whole per cent goes to the window's thread.
            if (shown->exchange(percent) == percent) return;
            QMetaObject::invokeMethod(
                this,
                [this, flag, done, total, percent] {
                    if (flag != cancelFlag_) return;
                    progress_->setValue(percent);
                    status_->setText(QString::fromStdString(gb::RegisterProgressUtf8(done, total)));
                },
                Qt::QueuedConnection);
        };
        // MakeRegister runs here on the worker thread; the finished register is moved into the
        // queued call so the window's thread owns it.
        gb::BlockRegister reg = gb::MakeRegister({folder}, jobs, progress, flag.get());
        QMetaObject::invokeMethod(
            this,
            [this, flag, reg = std::move(reg)] {
                // A register replaced by another says nothing.
                if (flag != cancelFlag_) return;
                running_ = false;
                // This call is the worker's last step, so the join only waits for the thread to
                // leave its lambda.
                if (worker_.joinable()) worker_.join();
                // A flag set by cancel wins even when the register came out complete.
                if (flag->load())
                    emit cancelled();
                else
                    emit finished(reg);
            },
            Qt::QueuedConnection);
    });
}

void RegisterPanel::cancel() {
    // The worker is not joined here; the panel waits for the worker's final queued call to emit
    // cancelled.
    if (!running_) return;
    if (cancelFlag_) cancelFlag_->store(true);
    cancel_->setEnabled(false);
}

void RegisterPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace gbui
