#pragma once
// Fitting the window to a screen smaller than it: the controls keep their design places on a
// canvas of the window's design size, and the window shows, scrolled, what of it the screen has
// room for.

#include <QRect>
#include <functional>

class QScrollArea;
class QWidget;

namespace gbui {

class ScreenFit {
  public:
    // moved is called after the controls have gone onto the canvas.
    ScreenFit(QWidget& window, std::function<void()> moved);

    // Where the available area is smaller than the window, the window takes the area and its
    // content scrolls; otherwise nothing changes.
    void fit(const QRect& available);

    // The widget that holds the controls: the window, or the scrolled canvas.
    QWidget* content() const;

    // Keeps the scrolled view the window's size; called after each resize of the window.
    void resized();

  private:
    QWidget& window_;
    std::function<void()> moved_;
    QScrollArea* scroller_ = nullptr;  // only on a screen smaller than the window
};

}  // namespace gbui
