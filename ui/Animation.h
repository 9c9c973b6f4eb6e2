#pragma once
// The panels' and the window's animations: a widget moved through the bounds of a growth one
// step at a time, each of the four bounds taking effect at once. The window's own bounds are
// its outer ones, frame included.

#include <QRect>
#include <functional>

#include "ui/Design.h"

class QWidget;

namespace gbui {

QRect ToQRect(const Rect& r);

// A window's outer bounds (frame included); before the window is first shown, or without a
// frame, its own geometry.
QRect OuterBounds(const QWidget& window);
void SetOuterBounds(QWidget& window, const QRect& r);

class Animation {
  public:
    // Told after every step, with the moved widget and its (for the window, outer) bounds.
    using Stepped = std::function<void(QWidget* moved, const QRect& bounds)>;

    Animation(QWidget& window, Stepped stepped);

    // Moves w through the bounds of the steps from `from` to `to`, calling before(i) first at
    // each step.
    void run(QWidget* w, const Growth& g, int from, int to,
             const std::function<void(int)>& before = {}) const;

  private:
    void step(QWidget* w, const QRect& r) const;

    QWidget& window_;
    Stepped stepped_;
};

}  // namespace gbui
