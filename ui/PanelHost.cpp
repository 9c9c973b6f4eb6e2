/*
 * Keeps a stack of layers, each a group of widgets opened together and known by its first widget.
 * A layer remembers the focus widget and the default button from when it opened. Opening covers
 * the window's content except the layer's widgets. Closing a layer closes every layer above it,
 * covers again for the layer below or uncovers, and restores the default button and focus.
 * showPanel first closes any other panel. Panels fill the window less a margin, placed again on
 * each resize.
 */
#include "ui/PanelHost.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace gbui {

namespace {

// The room a panel leaves around itself, so that the window's edge shows it is a panel.
constexpr int PanelMargin = 4;

}  // namespace

PanelHost::PanelHost(QWidget& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {
    window_.installEventFilter(this);
}

bool PanelHost::isOpen(QWidget* top) const {
    return std::any_of(layers_.begin(), layers_.end(),
                       [top](const Layer& l) { return !l.widgets.empty() && l.widgets[0] == top; });
}

void PanelHost::coverFor(const Layer& layer) {
    std::vector<QWidget*> open;
    for (const QPointer<QWidget>& w : layer.widgets)
        if (w) open.push_back(w);
    cover_.cover(hooks_.content(), open);
}

void PanelHost::open(std::initializer_list<QWidget*> widgets) {
    // No widgets, or a first widget already open, leaves the stack as it is.
    if (widgets.size() == 0 || isOpen(*widgets.begin())) return;
    Layer layer;
    for (QWidget* w : widgets) layer.widgets.emplace_back(w);
    QWidget* focus = QApplication::focusWidget();
    // Focus is remembered only when it lies in this window.
    if (focus && focus->window() == &window_) layer.focus = focus;
    layer.defaultButton = hooks_.defaultButton();
    // A panel takes the whole window: the question over it would not be seen.
    for (Layer& l : layers_)
        if (l.panel && l.widgets[0] && l.widgets[0]->isVisible()) {
            l.widgets[0]->hide();
            l.away = true;
        }
    coverFor(layer);
    layers_.push_back(std::move(layer));
}

void PanelHost::close(QWidget* top) {
    const auto at = std::find_if(layers_.begin(), layers_.end(), [top](const Layer& l) {
        return !l.widgets.empty() && l.widgets[0] == top;
    });
    if (at == layers_.end()) return;
    // What was there when this layer opened: the lowest of those closed now.
    const QPointer<QWidget> focus = at->focus;
    const QPointer<QPushButton> defaultButton = at->defaultButton;
    // Panels above the closed layer are hidden here. The closed layer's own widget is not;
    // closePanel hides it itself.
    for (auto l = at; l != layers_.end(); ++l)
        if (l->panel && l->widgets[0] && l != at) l->widgets[0]->hide();
    layers_.erase(at, layers_.end());
    if (layers_.empty()) {
        cover_.uncover();
    } else {
        Layer& under = layers_.back();
        coverFor(under);
        // A panel hidden by a layer opened above it is placed and shown again.
        if (under.away && under.widgets[0]) {
            under.away = false;
            placePanel();
            under.widgets[0]->show();
            under.widgets[0]->raise();
        }
    }
    // Restores the default button from the lowest closed layer; the pointer is null if that button
    // is gone.
    hooks_.setDefault(defaultButton);
    // Focus returns only to a widget that still exists, shows and is enabled.
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

QWidget* PanelHost::panel() const {
    for (const Layer& l : layers_)
        if (l.panel) return l.widgets[0];
    return nullptr;
}

void PanelHost::showPanel(QWidget* panel) {
    if (QWidget* open = this->panel(); open && open != panel) closePanel();
    // As a child of the window, the panel's geometry is in window coordinates.
    if (panel->parentWidget() != &window_) panel->setParent(&window_);
    const bool opening = !isOpen(panel);
    open({panel});
    // Only a newly opened layer is marked as the panel.
    if (opening) layers_.back().panel = true;
    placePanel();
    panel->show();
    panel->raise();
    panel->setFocus(Qt::OtherFocusReason);
}

void PanelHost::placePanel() {
    // For an 800×600 window the panel sits at (4, 4) and measures 792×592.
    if (QWidget* p = panel())
        p->setGeometry(
            window_.rect().adjusted(PanelMargin, PanelMargin, -PanelMargin, -PanelMargin));
}

void PanelHost::closePanel() {
    QWidget* p = panel();
    if (!p) return;
    p->hide();
    close(p);
}

bool PanelHost::eventFilter(QObject* watched, QEvent* event) {
    // The resize still reaches the window; the filter only watches it.
    if (watched == &window_ && event->type() == QEvent::Resize) placePanel();
    return QObject::eventFilter(watched, event);
}

}  // namespace gbui
