/*
 * Gives the main window its extra panels. The constructor fills the popup menu with eight entries
 * bound to F2 to F9. Each open method builds its panel on first use, routes the panel's close
 * request to closePanel, fills the panel and shows it through the panel host. Both the menu and
 * the opening of panels are gated by viewFree: the host is free and the window is not closing.
 * Whatever needs the window itself goes through the hooks the window supplies: faults, the default
 * button, documents and opening blocks.
 */
#include "ui/WindowPanels.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <utility>

#include "document/FilePaths.h"
#include "document/MarginsTable.h"
#include "files/ReportSettingsFile.h"
#include "files/SubstanceFiles.h"
#include "messages/CompareTexts.h"
#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "model/SubstanceTexts.h"
#include "plant/BlockDiff.h"
#include "reports/NoteTexts.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"
#include "ui/Design.h"
#include "ui/FileWindow.h"
#include "ui/ReportSave.h"
#include "ui/SubstancePanel.h"
#include "ui/WidgetFields.h"

using gb::Field;

namespace gbui {

// menu_ is built after host_ and hooks_, which the viewFree predicate handed to it reads whenever
// the menu asks.
WindowPanels::WindowPanels(QWidget& window, const Controls& controls, PanelHost& host,
                           gb::Model& model, gb::Document& doc, WidgetFields& fields, Window hooks)
    : window_(window),
      c_(controls),
      host_(host),
      model_(model),
      doc_(doc),
      fields_(fields),
      hooks_(std::move(hooks)),
      menu_(window, [this] { return viewFree(); }) {
    addEntries();
}

WindowPanels::~WindowPanels() = default;

// The menu of the panels beside the design's own, in the order it shows them.
void WindowPanels::addEntries() {
    // The entries are added in menu order, with their keys running from F2 to F9.
    menu_.add({QString::fromUtf8(gb::MarginsTitle), QKeyCombination(Qt::Key_F2),
               [this] { openMargins(); }});
    menu_.add({FromCp1251(gb::substance_text::MenuEntry()), QKeyCombination(Qt::Key_F3),
               [this] { openSubstancePanel(); }});
    menu_.add({QString::fromUtf8(gb::note::NoteEntry), QKeyCombination(Qt::Key_F4),
               [this] { hooks_.saveNote(); }});
    menu_.add({QString::fromUtf8(gb::note::RegisterEntry), QKeyCombination(Qt::Key_F5),
               [this] { hooks_.saveRegister(); }});
    menu_.add({QString::fromUtf8(gb::note::SettingsEntry), QKeyCombination(Qt::Key_F6),
               [this] { openReportSettings(); }});
    menu_.add({FromCp1251(gb::IdentityMenuEntry()), QKeyCombination(Qt::Key_F7),
               [this] { openIdentity(); }});
    menu_.add({QString::fromUtf8(gb::plant_text::MenuEntry), QKeyCombination(Qt::Key_F8),
               [this] { openPlantList(); }});
    menu_.add({QString::fromUtf8(gb::compare::MenuEntry), QKeyCombination(Qt::Key_F9),
               [this] { openCompare(); }});
}

bool WindowPanels::viewFree() const {
    return host_.free() && !hooks_.quitting();
}

void WindowPanels::showPanel(QWidget* panel) {
    host_.showPanel(panel);
}

void WindowPanels::closePanel() {
    // A register closed while it runs is cancelled: nothing is written.
    if (RegisterPanel* p = hooks_.registerPanel(); p && host_.panel() == p && p->running())
        p->cancel();
    host_.closePanel();
}

void WindowPanels::leaveTheBlock() {
    // The margins are cancelled before the panel closes. The substance panel's undo is dropped, so
    // it cannot write one block's texts into the next.
    if (marginsPanel_) marginsPanel_->cancel();
    host_.closePanel();
    if (substancePanel_) substancePanel_->forgetUndo();
}

bool WindowPanels::backgroundClick(const QPoint& global) {
    // A control that leaves the event to its parent is still not the background.
    QWidget* under = window_.childAt(window_.mapFromGlobal(global));
    return PanelMenu::isBackground(under ? under : &window_) && menu_.popup(global);
}

bool WindowPanels::menuKey(QWidget* focus) {
    // The menu opens under the control that has the focus, as a click would.
    QWidget* at = focus && focus->window() == &window_ ? focus : &window_;
    return menu_.popup(at->mapToGlobal(QPoint(0, at->height()))) != nullptr;
}

void WindowPanels::openSubstancePanel() {
    if (!substancePanel_) {
        // The panel is made once, as a child of the window, and stays hidden until the host shows
        // it. The model's current component is read through a callback each time the panel asks
        // for it.
        substancePanel_ = new SubstancePanel(
            fields_,
            {[this] { return model_.CurUzel; }, [this](QPushButton* b) { hooks_.setDefault(b); },
             [this] { closePanel(); }},
            gb::ShippedSubstanceFile(), gb::UserSubstanceFile(), &window_);
        substancePanel_->hide();
    }
    // The component tab opens the panel on its component page; every other tab opens the block
    // page.
    const gb::SubstancePage page = c_.notebook->currentIndex() == ComponentPage
                                       ? gb::SubstancePage::Component
                                       : gb::SubstancePage::Block;
    showPanel(substancePanel_);
    substancePanel_->open(page);
}

void WindowPanels::openMargins() {
    // A block whose calculation faults has no margins: said with the quantity and the fields
    // it stopped at, under the program's name.
    try {
        // done() may throw. A FloatFault gets the margins' own text in a box titled with the
        // window's title; anything else goes to the fault hook. markFindings runs on every path.
        doc_.done();
    } catch (const gb::FloatFault& e) {
        hooks_.markFindings();
        hooks_.faultBox(QString::fromStdString(gb::MarginsFaultText(e)), window_.windowTitle());
        return;
    } catch (...) {
        const std::exception_ptr fault = std::current_exception();
        hooks_.markFindings();
        hooks_.fault(fault);
        return;
    }
    hooks_.markFindings();
    if (!marginsPanel_) {
        // The panel is made once. Its close request is routed to closePanel and its chosen row to
        // goToInput.
        marginsPanel_ = new MarginsPanel(&window_);
        marginsPanel_->hide();
        QObject::connect(marginsPanel_, &MarginsPanel::closeRequested, &window_,
                         [this] { closePanel(); });
        QObject::connect(marginsPanel_, &MarginsPanel::inputChosen, &window_,
                         [this](gb::InputRef in) { goToInput(in); });
    }
    showPanel(marginsPanel_);
    marginsPanel_->start(model_);
}

void WindowPanels::goToInput(gb::InputRef in) {
    closePanel();
    Field f = Field::Count;
    if (in.general()) {
        c_.notebook->setCurrentIndex(gb::GeneralParams.at(in.index).page);
        f = gb::GeneralField(in.index);
    } else {
        c_.notebook->setCurrentIndex(ComponentPage);
        // The component number is set through the run hook, so a fault while switching components
        // is shown instead of being thrown here.
        hooks_.run([&] { fields_.setText(Field::ComponentNumber, gb::IntToStr(in.slot)); });
        f = gb::ComponentField(in.index);
    }
    // A field with no edit gets no focus, but its page has already been switched.
    if (QLineEdit* e = fields_.edit(f)) {
        e->setFocus();
        e->selectAll();
    }
}

void WindowPanels::openReportSettings() {
    if (!settingsPanel_) {
        // The panel is made once over the content widget. open() refills it on every opening,
        // before it is shown.
        settingsPanel_ = new ReportSettingsPanel(gb::ReportSettingsFile(), hooks_.content());
        settingsPanel_->hide();
        QObject::connect(settingsPanel_, &ReportSettingsPanel::closeRequested, &window_,
                         [this] { closePanel(); });
    }
    settingsPanel_->open();
    showPanel(settingsPanel_);
    settingsPanel_->setFocus();
}

void WindowPanels::openIdentity() {
    if (!identityPanel_) {
        identityPanel_ = new IdentityPanel(doc_, hooks_.content());
        identityPanel_->hide();
        QObject::connect(identityPanel_, &IdentityPanel::closeRequested, &window_,
                         [this] { closePanel(); });
    }
    identityPanel_->open();
    showPanel(identityPanel_);
    identityPanel_->setFocus();
}

void WindowPanels::openCompare() {
    // The dialog starts beside the block's own file, else in the file window's folder.
    const std::string own = doc_.filePath();
    const QString start = DocumentFolder(own, hooks_.directory());
    const QString path = AskOpenPath(&window_, QString::fromUtf8(gb::compare::DialogTitle), start,
                                     QString::fromUtf8(gb::compare::BlockFilter));
    // An empty path means the dialog was cancelled. The view is checked only after the dialog
    // returns, so nothing opens if a cover appeared or the window began closing meanwhile.
    if (path.isEmpty() || !viewFree()) return;
    // The chosen path is passed as file-system bytes. The document's side is taken from the
    // document as it stands now.
    const gb::BlockVersion theirs = gb::ReadBlockVersion(QFile::encodeName(path).toStdString());
    const gb::BlockVersion mine = gb::DocumentVersion(doc_);
    if (!comparePanel_) {
        comparePanel_ = new ComparePanel(hooks_.content());
        comparePanel_->hide();
        QObject::connect(comparePanel_, &ComparePanel::closeRequested, &window_,
                         [this] { closePanel(); });
    }
    // The document's name is converted from cp1251, and the other file's path is shown with native
    // separators.
    comparePanel_->showComparison(mine, FromCp1251(gb::ShownName(own)), theirs,
                                  QDir::toNativeSeparators(path));
    showPanel(comparePanel_);
    comparePanel_->setFocus();
}

void WindowPanels::openPlantList() {
    if (!plantPanel_) {
        plantPanel_ = new PlantPanel(hooks_.content());
        plantPanel_->hide();
        QObject::connect(plantPanel_, &PlantPanel::closeRequested, &window_,
                         [this] { closePanel(); });
        QObject::connect(plantPanel_, &PlantPanel::blockChosen, &window_,
                         [this](const std::string& path) { hooks_.openBlock(path); });
        QObject::connect(plantPanel_, &PlantPanel::folderRequested, &window_, [this] {
            // The folder dialog starts at the panel's current folder. Cancelling returns an empty
            // name and leaves the panel as it is.
            const QString folder =
                AskFolder(&window_, QString::fromUtf8(gb::plant_text::MenuEntry),
                          QFile::decodeName(QByteArray::fromStdString(plantPanel_->folder())));
            if (!folder.isEmpty()) plantPanel_->open(QFile::encodeName(folder).toStdString());
        });
        QObject::connect(plantPanel_, &PlantPanel::registerRequested, &window_,
                         [this](const gb::BlockRegister& reg, const std::string& folder) {
                             // The folder comes from the panel as file-system bytes and goes to
                             // the hook decoded into a QString.
                             hooks_.writeRegister(
                                 reg, QFile::decodeName(QByteArray::fromStdString(folder)));
                         });
    }
    const std::string folder =
        QFile::encodeName(DocumentFolder(doc_.filePath(), hooks_.directory())).toStdString();
    plantPanel_->open(folder);
    showPanel(plantPanel_);
    plantPanel_->table()->setFocus();
}

}  // namespace gbui
