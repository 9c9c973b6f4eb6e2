/*
 * Opens and closes three covers over the main view: the file window with its banner and progress
 * bar, the table, and the quit panel. Each cover is opened as a layer of the panel host. Opening
 * hides the notebook where the cover takes its place, shows and raises the cover, moves the
 * default button through setDefault_ and runs the design's growth through the animation. Closing
 * runs the growth backwards and gives the layer back. Whether a cover is open is read from its
 * widget's visibility, which answering() combines.
 */
#include "ui/WindowCovers.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <utility>

#include "ui/Design.h"
#include "ui/FileWindow.h"
#include "ui/TableList.h"

namespace gbui {

namespace {

// The progress bar fills as the file window grows.
int progressAt(int i) {
    // Integer arithmetic: step 30 gives 40, step 75 gives 100.
    return 4 * i / 3;
}

}  // namespace

WindowCovers::WindowCovers(const Controls& controls, PanelHost& host, const Animation& animation,
                           std::function<void(QPushButton*)> setDefault)
    : c_(controls), host_(host), animation_(animation), setDefault_(std::move(setDefault)) {}

void WindowCovers::openFileWindow(bool saveMode) {
    const Growth& growth = FileWindowOpening;
    FileWindow* box = c_.fileWindow;
    QProgressBar* bar = c_.progress;
    // The banner and the bar join the file window in one layer, so the host treats all three as
    // one cover.
    host_.open({box, c_.banner, bar});
    c_.notebook->hide();
    c_.banner->setGeometry(0, 416, 785, 121);
    c_.banner->show();
    c_.banner->raise();
    setDefault_(c_.accept);
    box->prepareOpen(saveMode);
    bar->setValue(0);
    bar->show();
    bar->raise();
    // Step 0 is placed by hand and the run starts at step 1, so the smallest frame shows first.
    box->setGeometry(ToQRect(growth.at(0)));
    box->show();
    box->raise();
    animation_.run(box, growth, 1, FileWindowSteps, [bar](int i) { bar->setValue(progressAt(i)); });
    bar->hide();
    box->finishOpen(saveMode);
}

void WindowCovers::closeFileWindow() {
    const Growth& growth = FileWindowOpening;
    FileWindow* box = c_.fileWindow;
    QProgressBar* bar = c_.progress;
    // Closing starts from a full bar and the largest step and runs down to step 1.
    bar->setValue(100);
    bar->show();
    bar->raise();
    box->setGeometry(ToQRect(growth.at(FileWindowSteps)));
    animation_.run(box, growth, FileWindowSteps, 1, [bar](int i) { bar->setValue(progressAt(i)); });
    box->hide();
    c_.notebook->show();
    host_.close(box);
    bar->hide();
    c_.banner->hide();
    box->finishClose();
}

bool WindowCovers::fileWindowOpen() const {
    return c_.fileWindow->isVisible();
}

gb::Table WindowCovers::openTable(const std::function<gb::Table()>& make) {
    QGroupBox* box = c_.table;
    QListWidget* list = c_.tableList;
    // The dot the table grows from.
    box->setGeometry(130, 130, 6, 20);
    host_.open({box});
    box->show();
    box->raise();
    list->setFocus();
    // make runs while the box already shows. If it throws, the lines below are never filled and
    // the table stays open, empty.
    gb::Table table = make();
    // The list is emptied first, so no earlier lines show while the box grows.
    ShowTableLines(list, {});
    animation_.run(box, TableOpening, 1, TableSteps);
    ShowTableLines(list, table.lines);
    return table;
}

void WindowCovers::closeTable() {
    animation_.run(c_.table, Shrinking, ShrinkSteps, 1);
    c_.table->hide();
    host_.close(c_.table);
}

bool WindowCovers::tableOpen() const {
    return c_.table->isVisible();
}

void WindowCovers::showQuitPanel() {
    host_.open({c_.quitPanel});
    c_.notebook->hide();
    c_.quitPanel->setGeometry(0, 416, 785, 121);
    c_.quitPanel->show();
    c_.quitPanel->raise();
    setDefault_(c_.quitSave);
    c_.quitSave->setFocus();
}

void WindowCovers::hideQuitPanel() {
    c_.notebook->show();
    c_.quitPanel->hide();
    // The quit panel may have been shown without a layer of its own. The default then returns to
    // Done only if no other cover holds the host.
    if (host_.isOpen(c_.quitPanel))
        host_.close(c_.quitPanel);
    else if (host_.free())
        setDefault_(c_.done);
}

void WindowCovers::fileButtonLayout(gb::FileButtonLayout layout) {
    const FileButtonPlace* places =
        layout == gb::FileButtonLayout::ThreeButtons ? ThreeFileButtons : TwoFileButtons;
    const auto buttons = c_.fileButtons();
    // places needs an entry for each file button, in the order fileButtons() gives them. Only each
    // button's top, height and visibility change; its x and width stay.
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = buttons[i];
        b->setGeometry(b->x(), places[i].top, b->width(), places[i].height);
        b->setVisible(places[i].shown);
    }
}

bool WindowCovers::answering() const {
    return c_.fileWindow->isVisible() || c_.table->isVisible() || c_.quitPanel->isVisible();
}

}  // namespace gbui
