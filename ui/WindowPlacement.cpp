#include "ui/WindowPlacement.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "ui/Animation.h"
#include "ui/Design.h"

namespace gbui {

namespace {
// How long after the window is shown a window manager's frame is waited for.
constexpr int FrameWaitMs = 3200;
}  // namespace

WindowPlacement::WindowPlacement(QWidget& window, std::function<void(const QRect&)> fit,
                                 std::function<bool()> quitting)
    : window_(window), fit_(std::move(fit)), quitting_(std::move(quitting)) {}

void WindowPlacement::shown() {
    if (placed_) return;
    placed_ = true;
    frame_ = frameMargins();
    framed_ = !frame_.isNull();
    place();
    // A frame is looked for a while after the window is shown, on every move and resize and at
    // growing intervals besides: a frame that does not move or resize the window itself (a
    // window placed on a small screen keeps its place) is told by no event, and the frame's
    // size read while the window manager is still placing it can be wrong.
    framing_ = true;
    for (int ms = 50; ms <= FrameWaitMs; ms *= 2)
        QTimer::singleShot(ms, &window_, [this, last = ms * 2 > FrameWaitMs] {
            frameChanged();
            if (last) framing_ = false;
        });
}

// The design gives the outer bounds and the screen's room is the frame's. Until the frame is
// known the window stands where its frame will (see the window's build), and once it is known
// the window is placed again, frame and all.
void WindowPlacement::place() {
    if (framed_) SetOuterBounds(window_, QRect(WindowLeft, WindowTop, WindowWidth, WindowHeight));
    if (const QScreen* s = window_.screen()) fit_(s->availableGeometry());
}

// While the frame is looked for, the window is placed again whenever the frame around it is new
// or has changed; the user's own moves leave the frame as it is.
void WindowPlacement::frameChanged() {
    if (!framing_ || placing_ || quitting_()) return;
    const QMargins frame = frameMargins();
    if (frame == frame_) return;
    frame_ = frame;
    if (frame.isNull()) return;
    framed_ = true;
    placing_ = true;
    place();
    placing_ = false;
}

// The frame around the window as the window system tells it now.
QMargins WindowPlacement::frameMargins() const {
    const QRect outer = OuterBounds(window_), inner = window_.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

}  // namespace gbui
