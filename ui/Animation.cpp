#include "ui/Animation.h"

#include <QMargins>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace gbui {

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

namespace {

// The frame around a window as the window system tells it now; a widget's own idea of its
// frame is read once and can be left behind while a window manager is still framing it.
QMargins FrameOf(const QWidget& window) {
    if (!window.isVisible()) return {};
    if (const QWindow* handle = window.windowHandle()) return handle->frameMargins();
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

}  // namespace

QRect OuterBounds(const QWidget& window) {
    return window.geometry().marginsAdded(FrameOf(window));
}

// Outer bounds include the frame the window manager draws; without one (or before the window
// is first shown) they are the window's own geometry.
void SetOuterBounds(QWidget& window, const QRect& r) {
    const QMargins m = FrameOf(window);
    window.setGeometry(r.left() + m.left(), r.top() + m.top(),
                       std::max(1, r.width() - m.left() - m.right()),
                       std::max(1, r.height() - m.top() - m.bottom()));
}

Animation::Animation(QWidget& window, Stepped stepped)
    : window_(window), stepped_(std::move(stepped)) {}

void Animation::run(QWidget* w, const Growth& g, int from, int to,
                    const std::function<void(int)>& before) const {
    const int dir = from <= to ? 1 : -1;
    for (int i = from; i != to + dir; i += dir) {
        if (before) before(i);
        step(w, ToQRect(g.at(i)));
    }
}

// One animation step: the four bounds are set one after the other, each taking effect at once.
void Animation::step(QWidget* w, const QRect& r) const {
    if (w == &window_) {
        QRect b = OuterBounds(window_);
        b.moveLeft(r.left());
        SetOuterBounds(window_, b);
        b.moveTop(r.top());
        SetOuterBounds(window_, b);
        b.setWidth(r.width());
        SetOuterBounds(window_, b);
        b.setHeight(r.height());
        SetOuterBounds(window_, b);
        stepped_(w, OuterBounds(window_));
        return;
    }
    w->move(r.left(), w->y());
    w->move(r.left(), r.top());
    w->resize(r.width(), w->height());
    w->resize(r.width(), r.height());
    w->repaint();
    stepped_(w, w->geometry());
}

}  // namespace gbui
