#pragma once
// While a panel covers the window, nothing outside it takes keys or clicks; the focus stays
// inside. The controls it disables are enabled again when the panel goes.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace gbui {

class PanelCover {
  public:
    // Disables every enabled child of content but the open ones, after uncovering.
    void cover(QWidget* content, const std::vector<QWidget*>& open);
    void uncover();

  private:
    QList<QPointer<QWidget>> covered_;  // controls disabled under the open panel
};

}  // namespace gbui
