/*
 * Fits the window to a smaller screen area. The window's child widgets move onto a canvas of the
 * window's current size inside a scroll area, and the window is shrunk to the area. The move
 * happens once; later fits only resize the window. content reports where the controls now live,
 * and resized keeps the scroll area covering the window.
 */
#include "ui/ScreenFit.h"

#include <QScrollArea>
#include <QWidget>
#include <utility>

#include "ui/Animation.h"

namespace gbui {

ScreenFit::ScreenFit(QWidget& window, std::function<void()> moved)
    : window_(window), moved_(std::move(moved)) {}

QWidget* ScreenFit::content() const {
    return scroller_ ? scroller_->widget() : &window_;
}

void ScreenFit::fit(const QRect& available) {
    const QRect outer = OuterBounds(window_);
    // Example: a 1024×768 window in a 1280×1024 area is left alone; in an 800×600 area it becomes
    // 800×600 at the area's top left, and the canvas scrolls.
    if (available.width() >= outer.width() && available.height() >= outer.height()) return;
    if (!scroller_) {
        auto* canvas = new QWidget;
        canvas->setObjectName("canvas");
        canvas->setFixedSize(window_.size());
        // The children are copied before reparenting, because setParent changes window_'s child
        // list during the loop.
        const QObjectList children = window_.children();
        for (QObject* child : children) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w) continue;
            const bool shown = !w->isHidden();
            // A reparented widget is hidden, so each widget gets back the visibility it had
            // before.
            w->setParent(canvas);
            w->setVisible(shown);
        }
        scroller_ = new QScrollArea(&window_);
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setWidget(canvas);
        scroller_->setGeometry(window_.rect());
        scroller_->show();
        // Runs only once, after every control is on the canvas.
        moved_();
    }
    SetOuterBounds(window_, QRect(available.topLeft(), outer.size().boundedTo(available.size())));
}

void ScreenFit::resized() {
    if (scroller_) scroller_->setGeometry(window_.rect());
}

}  // namespace gbui
