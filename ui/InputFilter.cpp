/*
 * Once installed, filters every event of the application and acts on Enter, bound keys, menu keys,
 * file drags and right-clicks aimed at widgets of one window, and on clicks on named controls.
 * Each of these is answered by a button or an Actions callback and is swallowed when handled.
 * Controls are read through a reference at each event, and the destructor removes the filter from
 * qApp.
 */
#include "ui/InputFilter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <utility>

#include "ui/FileWindow.h"
#include "ui/Keys.h"

namespace gbui {

InputFilter::InputFilter(QWidget& window, const Controls& controls, Actions actions)
    : window_(window), c_(controls), actions_(std::move(actions)) {}

void InputFilter::install() {
    // An application-wide filter sees each object's events before the object does.
    qApp->installEventFilter(this);
}

InputFilter::~InputFilter() {
    qApp->removeEventFilter(this);
}

// Enter presses the focused push button, or else the default button when it can be seen.
bool InputFilter::pressEnter(QObject* receiver) {
    // The file window gets the first claim, so Enter in its folder tree opens the folder instead
    // of pressing a button.
    if (c_.fileWindow->pressEnter(receiver)) return true;
    if (auto* b = qobject_cast<QPushButton*>(receiver); b && b->isVisible() && b->isEnabled()) {
        b->click();
        return true;
    }
    QPushButton* d = actions_.defaultButton();
    if (d && d->isVisible() && d->isEnabled()) d->click();
    // Returns true even when no button was pressed, so Enter never reaches the focused widget.
    return true;
}

bool InputFilter::pressKey(const QKeyEvent& key) {
    if (key.isAutoRepeat()) return false;  // a held key runs its command once
    // ButtonForKey returns only a bound button that is visible and enabled.
    if (QPushButton* b = ButtonForKey(c_, key.keyCombination())) {
        b->click();
        return true;
    }
    // panelKey is optional; an unset callback declines every key.
    if (actions_.panelKey && actions_.panelKey(key.keyCombination())) return true;
    // Copy counts only while the table is shown and enabled.
    if (key.matches(QKeySequence::Copy) && c_.table->isVisible() && c_.table->isEnabled()) {
        actions_.copyTable();
        return true;
    }
    return false;
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::KeyPress: {
            // Keys aimed at other windows pass untouched.
            if (!w || w->window() != &window_) break;
            auto* key = static_cast<QKeyEvent*>(event);
            // Return or keypad Enter with no modifier other than the keypad's; Shift+Enter passes
            // through.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & ~Qt::KeypadModifier)) {
                if (w->property(TakesEnterProperty).toBool()) break;
                return pressEnter(watched);
            }
            const bool menuKey =
                (key->key() == Qt::Key_Menu && !(key->modifiers() & ~Qt::KeypadModifier)) ||
                key->keyCombination() == QKeyCombination(Qt::SHIFT | Qt::Key_F10);
            // If keyboardMenu declines, the key still goes on to the window's bindings.
            if (menuKey && actions_.keyboardMenu && actions_.keyboardMenu(w)) return true;
            if (pressKey(*key)) return true;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The release must fall inside the widget, so pressing and dragging away does nothing.
            if (mouse->button() == Qt::LeftButton && (w == c_.infoPanel || w == c_.info) &&
                w->isEnabled() && w->rect().contains(mouse->position().toPoint())) {
                actions_.ready();
                return true;
            }
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            if (!w || w->window() != &window_) break;
            auto* drag = static_cast<QDropEvent*>(event);
            if (!drag->mimeData()->hasUrls()) break;  // text goes to the field under it
            // Drag enters and moves ask with drop false, and only a drop asks with true; the event
            // is swallowed either way, so the field under it never gets the URLs.
            if (actions_.dropFile(*drag->mimeData(), event->type() == QEvent::Drop))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::ContextMenu: {
            // Without a contextMenu callback, keyboard-raised menus are not handled here either.
            if (!w || w->window() != &window_ || !actions_.contextMenu) break;
            auto* menu = static_cast<QContextMenuEvent*>(event);
            // A menu raised from the keyboard goes to keyboardMenu for the focused widget instead
            // of to a screen position.
            if (menu->reason() == QContextMenuEvent::Keyboard) {
                if (actions_.keyboardMenu && actions_.keyboardMenu(w)) return true;
                break;
            }
            if (actions_.contextMenu(w, menu->globalPos())) return true;
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (w == c_.picture && w->isEnabled()) {
                actions_.authors();
                return true;
            }
            break;
        default:
            break;
    }
    // Everything not handled above goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

}  // namespace gbui
