#include "ui/Keys.h"

#include <QPushButton>

namespace gbui {

namespace {

using C = Controls;

// clang-format off
constexpr KeyBinding Bindings[] = {
    {Qt::Key_F1,             {&C::help}},
    // "Новое имя" stands in for "Сохранить" while the document has no file to save to.
    {Qt::CTRL | Qt::Key_S,   {&C::save, &C::saveAs}},
    {Qt::CTRL | Qt::Key_O,   {&C::load}},
    {Qt::CTRL | Qt::Key_N,   {&C::newDocument}},
    {Qt::CTRL | Qt::Key_P,   {&C::protocol}},
    // Whatever is open: the file window (opened from the quit panel too), the quit panel, the
    // table.
    {Qt::Key_Escape,         {&C::cancel, &C::quitCancel, &C::tableQuit}},
};
// clang-format on

}  // namespace

std::span<const KeyBinding> KeyBindings() {
    return Bindings;
}

QPushButton* ButtonForKey(const Controls& c, QKeyCombination key) {
    for (const KeyBinding& k : Bindings) {
        if (k.key != key) continue;
        for (QPushButton* Controls::*member : k.buttons) {
            if (!member) break;
            QPushButton* b = c.*member;
            if (b->isVisible() && b->isEnabled()) return b;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace gbui
