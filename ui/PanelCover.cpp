/*
 * Disables the enabled direct children of a widget except the open ones, and remembers each by
 * QPointer. uncover re-enables only those still alive.
 */
#include "ui/PanelCover.h"

#include <algorithm>
#include <utility>

namespace gbui {

void PanelCover::cover(QWidget* content, const std::vector<QWidget*>& open) {
    uncover();
    for (QObject* child : content->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A child that is already disabled is not recorded, so uncover leaves it disabled.
        if (!w || !w->isEnabled() || std::find(open.begin(), open.end(), w) != open.end()) continue;
        w->setEnabled(false);
        covered_ << w;
    }
}

void PanelCover::uncover() {
    // std::exchange empties the list before the loop, so a second uncover does nothing.
    for (const QPointer<QWidget>& w : std::exchange(covered_, {}))
        if (w) w->setEnabled(true);
}

}  // namespace gbui
