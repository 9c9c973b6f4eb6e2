#pragma once
// The window's place on the screen: at the design's outer bounds, frame included, within the
// screen's room. A window manager frames the window some time after it is shown, so the frame
// is looked for a while and the window placed again once it is known.

#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;

namespace gbui {

class WindowPlacement {
  public:
    // fit: fits the window to a screen's available area; quitting: the window is closing and
    // stays where it is.
    WindowPlacement(QWidget& window, std::function<void(const QRect& available)> fit,
                    std::function<bool()> quitting);

    // The window was shown: placed the first time.
    void shown();
    // The window moved or was resized: placed again while a new frame is looked for.
    void frameChanged();

  private:
    void place();
    QMargins frameMargins() const;

    QWidget& window_;
    std::function<void(const QRect&)> fit_;
    std::function<bool()> quitting_;
    bool placed_ = false;   // the window was shown and placed
    bool framed_ = false;   // a frame around it is known
    bool framing_ = false;  // a frame is looked for and placed
    bool placing_ = false;  // the window is being placed
    QMargins frame_;        // the frame last seen around the window
};

}  // namespace gbui
