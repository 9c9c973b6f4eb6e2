#pragma once
// What covers the main view, in one place: the file window, the quit panel, the table and the
// panels beside the design's own open one over another, and each covers everything under it
// (nothing there takes keys or clicks; a panel under a question is put away meanwhile). Closing
// one gives back exactly the cover, the panel, the default button and the focus that were there
// when it opened. At most one panel beside the design's is open; it takes the window's whole
// room and follows its size.

#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <vector>

#include "ui/PanelCover.h"

class QPushButton;
class QWidget;

namespace gbui {

class PanelHost : public QObject {
    Q_OBJECT

  public:
    struct Hooks {
        std::function<QWidget*()> content;  // the widget that holds the design's controls
        std::function<QPushButton*()> defaultButton;
        std::function<void(QPushButton*)> setDefault;
    };
    PanelHost(QWidget& window, Hooks hooks);

    // Opens a layer over what is open: top and the other widgets given stay usable, the rest
    // of the view is covered. A layer already open is left as it is.
    void open(std::initializer_list<QWidget*> widgets);
    // Closes the layer whose first widget is top, and any opened over it; the layer under it
    // gets its cover, default button and focus back. Nothing happens when it is not open.
    void close(QWidget* top);
    bool isOpen(QWidget* top) const;
    // Nothing covers the view.
    bool free() const { return layers_.empty(); }

    // A panel beside the design's: shown over the whole window, covering it. Another such
    // panel open is closed first.
    void showPanel(QWidget* panel);
    // Closes the open panel, if any (hidden, its layer closed).
    void closePanel();
    QWidget* panel() const;
    // Places the open panel again over the window's room (after the window was resized).
    void placePanel();

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Layer {
        std::vector<QPointer<QWidget>> widgets;
        bool panel = false;
        bool away = false;                    // a panel put away under a layer over it
        QPointer<QWidget> focus;              // what had the focus when it opened
        QPointer<QPushButton> defaultButton;  // the default button then
    };
    void coverFor(const Layer& layer);

    QWidget& window_;
    Hooks hooks_;
    PanelCover cover_;
    std::vector<Layer> layers_;
};

}  // namespace gbui
