#include "ui/Animation.h"

#include <QWidget>
#include <algorithm>
#include <utility>

namespace gbui {

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

QRect OuterBounds(const QWidget& window) {
    if (!window.isVisible()) return window.geometry();
    return window.frameGeometry();
}

// Outer bounds include the frame the window manager draws; without one (or before the window
// is first shown) they are the window's own geometry.
void SetOuterBounds(QWidget& window, const QRect& r) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const int l = inner.left() - frame.left(), t = inner.top() - frame.top();
    const int rr = frame.right() - inner.right(), b = frame.bottom() - inner.bottom();
    window.setGeometry(r.left() + l, r.top() + t, std::max(1, r.width() - l - rr),
                       std::max(1, r.height() - t - b));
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
