#pragma once
// The window's keys and clicks of its own, caught before any control sees them: Enter presses
// the focused push button or else the default one, the window's key bindings press their
// buttons, Ctrl+C copies the open table, a click on the information field runs Done and a
// double click on the picture shows the authors, a right-click on the background shows the
// menu of the other panels and their keys open them; files dragged anywhere on the window go to
// the window, not to the field under them. Once installed, it stays on the application
// while it lives.

#include <QKeyCombination>
#include <QObject>
#include <functional>

#include "ui/Controls.h"

class QKeyEvent;
class QMimeData;
class QPushButton;
class QWidget;

namespace gbui {

// A widget with this property set takes Enter itself (a table whose Enter goes to a row's field).
inline constexpr char TakesEnterProperty[] = "gbTakesEnter";

class InputFilter : public QObject {
    Q_OBJECT

  public:
    // What the window does for the caught input.
    struct Actions {
        std::function<void()> ready;
        std::function<void()> authors;
        std::function<void()> copyTable;
        std::function<QPushButton*()> defaultButton;
        // A drag of files over the window (drop: it is let go): whether it is taken.
        std::function<bool(const QMimeData& data, bool drop)> dropFile;
        // A key that opens one of the panels beside the design's: whether it is one.
        std::function<bool(QKeyCombination key)> panelKey;
        // A right-click on a widget of the window at a point of the screen: whether it is taken.
        std::function<bool(QWidget* clicked, const QPoint& global)> contextMenu;
        // Shift+F10 or the menu key on the focused widget: whether a menu was shown for it.
        std::function<bool(QWidget* focus)> keyboardMenu;
    };

    // controls are the window's, read at each event (they are found after the filter is made).
    InputFilter(QWidget& window, const Controls& controls, Actions actions);
    ~InputFilter() override;

    // Catches the application's input from now on; done once the window's controls exist.
    void install();

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool pressEnter(QObject* receiver);
    // A key of the window's own (gbui::KeyBindings, Ctrl+C on the table); false for others.
    bool pressKey(const QKeyEvent& key);

    QWidget& window_;
    const Controls& c_;
    Actions actions_;
};

}  // namespace gbui
