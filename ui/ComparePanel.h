#pragma once
// The panel «Сравнение с файлом»: the block in the window, as its fields now hold it, against a
// block file: the inputs that differ with both texts and the change in per cent, the identity
// lines that differ, the results of both and whether the category changed. The headings say
// which is which. Escape and «Закрыть» close it.

#include <QFrame>
#include <QString>

#include "plant/BlockDiff.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace gbui {

class ComparePanel : public QFrame {
    Q_OBJECT

  public:
    explicit ComparePanel(QWidget* parent = nullptr);

    // Shows the document (A, named `mine`) against the file (B, named `theirs`); a file that
    // could not be read shows why instead.
    void showComparison(const gb::BlockVersion& mine, const QString& mineName,
                        const gb::BlockVersion& theirs, const QString& theirsName);

    QLabel* heading() const { return heading_; }
    QLabel* inputsTitle() const { return inputsTitle_; }
    QTableWidget* inputs() const { return inputs_; }
    QTableWidget* identity() const { return identity_; }
    QTableWidget* results() const { return results_; }
    QLabel* verdict() const { return verdict_; }
    QPushButton* closeButton() const { return close_; }

  signals:
    void closeRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* heading_;
    QLabel* inputsTitle_;
    QTableWidget* inputs_;
    QLabel* identityTitle_;
    QTableWidget* identity_;
    QTableWidget* results_;
    QLabel* verdict_;
    QPushButton* close_;
};

}  // namespace gbui
