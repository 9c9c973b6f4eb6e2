#pragma once
// Block files dropped on the window: one is taken while the main view shows, and opened once
// the drop is over, as the file window's accept would open it.

#include <QObject>
#include <functional>
#include <string>

class QMimeData;

namespace gbui {

class WindowDrops {
  public:
    struct Window {
        // Another question is being answered (the file window, the table or the quit panel is
        // open) or the window is closing: nothing is taken.
        std::function<bool()> busy;
        std::function<bool()> quitting;
        // Opens a block file by its path in the file system's bytes.
        std::function<void(const std::string& path)> open;
    };

    // context: the object the delayed opening belongs to (it goes with it).
    WindowDrops(QObject& context, Window window);

    // Whether the data dragged onto the window is taken; drop: it is opened once the drop is
    // over.
    bool take(const QMimeData& data, bool drop);

  private:
    QObject& context_;
    Window window_;
};

}  // namespace gbui
