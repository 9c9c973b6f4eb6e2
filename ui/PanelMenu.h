#pragma once
// The panels beside the design's own (margins, substances, documents): each opens by its key
// and from one menu that a right-click on the window's background shows, outside the fields.
// They open only while the main view is free: no file window, quit panel, table or other such
// panel is open.

#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QPoint;
class QWidget;

namespace gbui {

class PanelMenu : public QObject {
    Q_OBJECT

  public:
    struct Entry {
        QString text;         // as the menu shows it
        QKeyCombination key;  // opens it too; an empty combination for none
        std::function<void()> open;
    };

    // free tells whether the main view takes a panel now.
    PanelMenu(QWidget& window, std::function<bool()> free);
    ~PanelMenu() override;

    void add(Entry entry);
    const std::vector<Entry>& entries() const { return entries_; }

    // A key of an entry opens it when the view is free; true when the key is an entry's.
    bool pressKey(QKeyCombination key);
    // Opens the entry with this text as the menu would; false when there is none or the view
    // is not free.
    bool open(const QString& text);

    // Whether a right-click on this widget is one on the background (not on a field, button,
    // list or other control with menus or clicks of its own).
    static bool isBackground(const QWidget* clicked);
    // Shows the menu at a point of the screen, without waiting for a choice; the menu shown,
    // or nullptr when the view is not free.
    QMenu* popup(const QPoint& global);
    // The menu last shown, while it is open.
    QMenu* shownMenu() const;

  private:
    QWidget& window_;
    std::function<bool()> free_;
    std::vector<Entry> entries_;
    QPointer<QMenu> menu_;
};

}  // namespace gbui
