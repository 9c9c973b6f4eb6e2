#pragma once
// The window's side of the panels beside the design's own (margins, substances, the documents,
// the report settings, the block's identity): their menu and keys, each panel made on first use
// over the view, and the one open closed again. What covers the view is the host's; this says what
// opens in it.

#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <string>

#include "document/Document.h"
#include "model/Model.h"
#include "model/Plausibility.h"
#include "ui/ComparePanel.h"
#include "ui/Controls.h"
#include "ui/IdentityPanel.h"
#include "ui/MarginsPanel.h"
#include "ui/PanelHost.h"
#include "ui/PanelMenu.h"
#include "ui/PlantPanel.h"
#include "ui/RegisterPanel.h"
#include "ui/ReportSettingsPanel.h"

class QPoint;
class QPushButton;
class QWidget;
class WidgetFields;

namespace gbui {

class SubstancePanel;

class WindowPanels {
  public:
    // What the window does for its panels.
    struct Window {
        std::function<bool()> quitting;     // the window is closing: no panel opens
        std::function<QWidget*()> content;  // the widget that holds the design's controls
        std::function<void(QPushButton*)> setDefault;
        std::function<void(const std::function<void()>&)> run;  // a command, its fault shown
        std::function<void()> markFindings;  // after a command that may have calculated
        std::function<void(std::exception_ptr)> fault;
        // A fault under a caption of its own.
        std::function<void(const QString& text, const QString& caption)> faultBox;
        std::function<RegisterPanel*()> registerPanel;  // the register's, while it exists
        // The entries of the menu that are documents rather than panels.
        std::function<void()> saveNote;
        std::function<void()> saveRegister;
        // The block list's side: a block file opened as «Восстановить» opens one (asking about
        // unsaved edits first), the file window's folder, and a register written where the
        // user says.
        std::function<void(const std::string& path)> openBlock;
        std::function<QString()> directory;
        std::function<void(const gb::BlockRegister&, const QString& folder)> writeRegister;
    };

    WindowPanels(QWidget& window, const Controls& controls, PanelHost& host, gb::Model& model,
                 gb::Document& doc, WidgetFields& fields, Window hooks);
    ~WindowPanels();

    PanelMenu& menu() { return menu_; }
    // Whether the main view is free to take a panel: nothing covers it and the window stays.
    bool viewFree() const;
    void showPanel(QWidget* panel);
    // Closes the open panel; a register closed while it runs is cancelled.
    void closePanel();
    // Before a command that may replace the document: no panel may act on a block it was not
    // opened for, nor an undo write one block's texts into another.
    void leaveTheBlock();

    // A right-click at a point of the screen: the menu, when it is on the background.
    bool backgroundClick(const QPoint& global);
    // The menu key: the menu under the control that has the focus.
    bool menuKey(QWidget* focus);

    void openSubstancePanel();
    void openMargins();
    void openReportSettings();
    void openIdentity();
    // The panel «Блоки папки» of the document's folder, or of the file window's without a file.
    void openPlantList();
    // Asks for a block file, then shows the document as its fields now hold it against it.
    void openCompare();

    MarginsPanel* marginsPanel() const { return marginsPanel_; }
    ReportSettingsPanel* settingsPanel() const { return settingsPanel_; }
    SubstancePanel* substancePanel() const { return substancePanel_; }
    IdentityPanel* identityPanel() const { return identityPanel_; }
    PlantPanel* plantPanel() const { return plantPanel_; }
    ComparePanel* comparePanel() const { return comparePanel_; }

  private:
    void addEntries();
    // A row chosen in the margins goes to that input's field, on its page and component.
    void goToInput(gb::InputRef input);

    QWidget& window_;
    const Controls& c_;
    PanelHost& host_;
    gb::Model& model_;
    gb::Document& doc_;
    WidgetFields& fields_;
    Window hooks_;
    PanelMenu menu_;
    SubstancePanel* substancePanel_ = nullptr;  // a child of the window
    QPointer<MarginsPanel> marginsPanel_;
    QPointer<ReportSettingsPanel> settingsPanel_;
    QPointer<IdentityPanel> identityPanel_;
    QPointer<PlantPanel> plantPanel_;
    QPointer<ComparePanel> comparePanel_;
};

}  // namespace gbui
