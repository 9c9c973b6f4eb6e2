#pragma once
// The panel «Запас до смены категории»: for the block as it stands, how far each input may
// move before the category changes, as a chart of the nearest and a table of all, nearest
// first. The search runs off the window's thread, with its progress shown; it can be
// cancelled. Escape closes the panel; a double-click on a row asks for that input's field.

#include <QFrame>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "model/Margins.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace gbui {

class MarginsChartView;

class MarginsPanel : public QFrame {
    Q_OBJECT

  public:
    explicit MarginsPanel(QWidget* parent = nullptr);
    ~MarginsPanel() override;

    // Starts the search over a copy of m (computed), dropping any search still running.
    void start(const gb::Model& m);
    // Stops a running search; the table stays empty and says so.
    void cancel();
    bool searching() const { return searching_; }

    QTableWidget* table() const { return table_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }
    MarginsChartView* chart() const { return chart_; }
    QLabel* status() const { return status_; }
    // The margins shown, row by row.
    const std::vector<gb::InputMargin>& margins() const { return margins_; }
    gb::InputRef inputOfRow(int row) const;

  signals:
    void closeRequested();
    void inputChosen(gb::InputRef input);
    // The search ended: shown, or cancelled.
    void finished();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void stop();
    void showProgress(std::size_t done, std::size_t total);
    void showResult(std::vector<gb::InputMargin> margins, bool cancelled);

    QLabel* status_;
    MarginsChartView* chart_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* close_;
    QTableWidget* table_;
    std::vector<gb::InputMargin> margins_;
    std::vector<gb::InputRef> rowInputs_;
    bool searching_ = false;
    // The running search: its own cancel flag, so that a new one never sees an old request.
    std::shared_ptr<std::atomic<bool>> cancelFlag_;
    std::thread worker_;
};

}  // namespace gbui
