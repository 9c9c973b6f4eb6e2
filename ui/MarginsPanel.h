#pragma once
// The panel «Запас до смены категории»: for the block as it stands, how far each input may
// move before the category changes, as a chart of the nearest and a table of all, nearest
// first. The search runs off the window's thread, with its progress shown; it can be
// cancelled. The table sorts by any column, filters by a text and copies its rows; Enter or a
// double-click on a row asks for that input's field. Escape closes the panel.

#include <QFrame>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/Margins.h"

class QLabel;
class QLineEdit;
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
    // Stops a running search at once; the table stays empty and says so.
    void cancel();
    bool searching() const { return searching_; }

    QTableWidget* table() const { return table_; }
    QLineEdit* filter() const { return filter_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* closeButton() const { return close_; }
    MarginsChartView* chart() const { return chart_; }
    QLabel* status() const { return status_; }
    QLabel* results() const { return results_; }
    // The margins found, in the order of the block.
    const std::vector<gb::InputMargin>& margins() const { return margins_; }
    gb::InputRef inputOfRow(int row) const;
    // Sorts the table by a column of gb::MarginHeader, as a click on its header does.
    void sortBy(int column, bool descending);
    // Copies the selected rows shown, or all rows shown when none is selected.
    void copyRows();

  signals:
    void closeRequested();
    void inputChosen(gb::InputRef input);
    // The search ended: shown, or cancelled.
    void finished();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void stop();
    void showProgress(std::size_t done, std::size_t total);
    void showResult(std::vector<gb::InputMargin> margins);
    void fillTable();
    void applyFilter();
    void choose(int row);

    QLabel* results_;
    QLabel* status_;
    MarginsChartView* chart_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* close_;
    QLineEdit* filter_;
    QTableWidget* table_;
    std::vector<gb::InputMargin> margins_;
    std::vector<const gb::InputMargin*> rows_;  // as the table shows them
    std::vector<std::string> searchTexts_;      // of each row shown, for the filter
    int sortColumn_ = -1;                       // -1: nearest change first
    bool descending_ = false;
    bool searching_ = false;
    // The running search: its own cancel flag, so that a new one never sees an old request.
    std::shared_ptr<std::atomic<bool>> cancelFlag_;
    std::thread worker_;
};

}  // namespace gbui
