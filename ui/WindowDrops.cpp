#include "ui/WindowDrops.h"

#include <QTimer>
#include <optional>
#include <utility>

#include "ui/FileDrop.h"

namespace gbui {

WindowDrops::WindowDrops(QObject& context, Window window)
    : context_(context), window_(std::move(window)) {}

bool WindowDrops::take(const QMimeData& data, bool drop) {
    const std::optional<std::string> path = DroppedFile(data);
    if (!path || window_.busy() || window_.quitting()) return false;
    // Opened once the drop is over: the questions and reports it may bring are not shown
    // while the dragging program still waits for its answer.
    if (drop)
        QTimer::singleShot(0, &context_, [this, file = *path] {
            if (!window_.quitting()) window_.open(file);
        });
    return true;
}

}  // namespace gbui
