/*
 * Keeps the side panels' entries and opens one by its key, by its text, or from a context menu
 * that is built again at each popup. Every path asks free_ at the moment of opening, so no panel
 * opens while something covers the main view. The previous menu is deleted before each new one is
 * built. The menu deletes itself on close, and menu_, a QPointer, then reads null.
 */
#include "ui/PanelMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <utility>

namespace gbui {

namespace {

// QKeyCombination() is Key_unknown, which typed text without a key code also carries.
bool hasKey(const PanelMenu::Entry& e) {
    // Both tests are needed so that an entry without a key never matches a pressed key, whatever
    // form its empty combination takes.
    return e.key.toCombined() != 0 && e.key.key() != Qt::Key_unknown;
}

}  // namespace

PanelMenu::PanelMenu(QWidget& window, std::function<bool()> free)
    : window_(window), free_(std::move(free)) {}

PanelMenu::~PanelMenu() {
    delete menu_;
}

QMenu* PanelMenu::shownMenu() const {
    return menu_;
}

void PanelMenu::add(Entry entry) {
    entries_.push_back(std::move(entry));
}

bool PanelMenu::pressKey(QKeyCombination key) {
    for (const Entry& e : entries_) {
        if (!hasKey(e) || e.key != key) continue;
        // A matching key counts as handled even when the view is not free, so the key is used up
        // and goes no further; only the opening is skipped.
        if (free_()) e.open();
        return true;
    }
    return false;
}

bool PanelMenu::open(const QString& text) {
    for (const Entry& e : entries_) {
        if (e.text != text) continue;
        // The first entry with this text decides, and any later entry with the same text is never
        // reached.
        if (!free_()) return false;
        e.open();
        return true;
    }
    return false;
}

bool PanelMenu::isBackground(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QTabBar*>(w))
        return false;
    // The viewport of a list belongs to the list.
    if (qobject_cast<const QAbstractItemView*>(w->parentWidget()) ||
        qobject_cast<const QTextEdit*>(w->parentWidget()))
        return false;
    return true;
}

QMenu* PanelMenu::popup(const QPoint& global) {
    if (!free_() || entries_.empty()) return nullptr;
    // A menu still shown from an earlier popup goes first. If it already deleted itself on close,
    // menu_ is null and this deletes nothing.
    delete menu_;
    menu_ = new QMenu(&window_);
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    for (const Entry& e : entries_) {
        QAction* a = menu_->addAction(e.text);
        if (hasKey(e)) a->setShortcut(QKeySequence(e.key));
        // The shortcut is shown, not bound: the window's key filter opens the panels.
        a->setShortcutContext(Qt::WidgetShortcut);
        // The lambda copies the function, not the entry. It asks free_ again when the item is
        // chosen, because the view may have been covered while the menu was open.
        std::function<void()> open = e.open;
        connect(a, &QAction::triggered, this, [this, open] {
            if (free_()) open();
        });
    }
    menu_->popup(global);
    return menu_;
}

}  // namespace gbui
