#pragma once
// The window's keys: each stands for a button and presses the first of its buttons that is
// there to press (shown and enabled; a panel that covers the window disables what lies under
// it), so that a key never does what its button could not.

#include <QKeyCombination>
#include <array>
#include <span>

#include "ui/Controls.h"

namespace gbui {

struct KeyBinding {
    QKeyCombination key;
    // The buttons in order of preference; unused places are null.
    std::array<QPushButton * Controls::*, 3> buttons;
};

std::span<const KeyBinding> KeyBindings();

// The button a key presses now, or nullptr.
QPushButton* ButtonForKey(const Controls& c, QKeyCombination key);

}  // namespace gbui
