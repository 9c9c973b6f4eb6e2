#pragma once
// The design's own covers of the main view: the file window growing out of its banner with the
// progress bar, the table growing out of a dot, and the quit panel. Each opens as a layer of
// the panel host, so closing it gives back what was there; the movements are the design's.

#include <functional>
#include <string>
#include <vector>

#include "document/DocumentEvents.h"
#include "reports/ReportLines.h"
#include "ui/Animation.h"
#include "ui/Controls.h"
#include "ui/PanelHost.h"

class QPushButton;

namespace gbui {

class WindowCovers {
  public:
    WindowCovers(const Controls& controls, PanelHost& host, const Animation& animation,
                 std::function<void(QPushButton*)> setDefault);

    // The file window for saving (saveMode) or restoring: the main view gives way to the
    // banner while the window grows.
    void openFileWindow(bool saveMode);
    void closeFileWindow();
    bool fileWindowOpen() const;

    // The table: opened empty, grown, then filled with what make gives (it may throw; the
    // table then stays open, empty).
    gb::Table openTable(const std::function<gb::Table()>& make);
    void closeTable();
    bool tableOpen() const;

    void showQuitPanel();
    // Back to the main view; the default button returns to Done once nothing covers it.
    void hideQuitPanel();

    // The file buttons of the main window placed for two or three of them.
    void fileButtonLayout(gb::FileButtonLayout layout);

    // The file window, the table or the quit panel is open: another question is being answered.
    bool answering() const;

  private:
    const Controls& c_;
    PanelHost& host_;
    const Animation& animation_;
    std::function<void(QPushButton*)> setDefault_;
};

}  // namespace gbui
