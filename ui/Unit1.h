#pragma once
// The main window: every control of the program, drawn from the design table, and the wiring
// of its events to the document. The window holds no logic of its own beyond moving its
// panels; the document decides, the window shows.

#include <QMargins>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/Document.h"
#include "document/DocumentEvents.h"
#include "document/FieldPlausibility.h"
#include "document/FileCommands.h"
#include "model/Model.h"
#include "model/Plausibility.h"
#include "model/ReportSettings.h"
#include "reports/ReportLines.h"
#include "reports/ReportModel.h"
#include "ui/Animation.h"
#include "ui/BlockFileAccess.h"
#include "ui/Controls.h"
#include "ui/InputFilter.h"
#include "ui/MarginsPanel.h"
#include "ui/PanelHost.h"
#include "ui/PanelMenu.h"
#include "ui/RegisterPanel.h"
#include "ui/ReportDialogs.h"
#include "ui/ReportSettingsPanel.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenNote.h"
#include "ui/WidgetFields.h"
#include "ui/WindowBuild.h"
#include "ui/WindowCovers.h"
#include "ui/WindowDrops.h"
#include "ui/WindowPanels.h"
#include "ui/WindowPlacement.h"

class QMimeData;
namespace gbui {
class SubstancePanel;
}

class Tgorbesil : public QWidget, public gb::DocumentEvents {
    Q_OBJECT

  public:
    explicit Tgorbesil(QWidget* parent = nullptr);
    ~Tgorbesil() override;

    gb::Model& model() { return model_; }
    gb::Document& document() { return doc_; }
    const gbui::Controls& controls() const { return c_; }

    // The folder the file window lists, which is also the process's current folder.
    QString directory() const;
    // Makes a folder the file window's and the process's current one, as opening it in the
    // folder list does; false when it cannot be entered.
    bool setDirectory(const QString& path);

    // Restores a block file given by path (the file system's bytes), as choosing it in the
    // file window and accepting would (its folder becomes the current one). A failure is shown
    // like one of the window's.
    void openBlockFile(const std::string& path);
    void openBlockFile(const QString& path);
    // A block file dragged onto the window: whether it is taken; drop: it is opened as
    // openBlockFile does, once the drop is over.
    bool dropFile(const QMimeData& data, bool drop) { return drops_.take(data, drop); }

    // A control by its design name (gbui::DesignName, or a parameter field's name).
    template <class T = QWidget>
    T* control(const QString& name) const {
        return findChild<T*>(name);
    }

    // The button that Enter presses while the focus is not on a push button; it alone is drawn
    // as the default button.
    QPushButton* defaultButton() const { return defaultButton_; }
    void setDefaultButton(QPushButton* button);

    // Quiet: the message boxes are only announced by the signals below, never opened, and a
    // question no receiver answers is cancelled.
    void setQuiet(bool quiet) { quiet_ = quiet; }

    // Fits the window to a screen's available area: where the area is smaller than the window,
    // the window takes the area and its content scrolls; otherwise nothing changes. Done when
    // the window is first shown, with its screen's area.
    void fitScreen(const QRect& available) { screenFit_.fit(available); }

    // The window's outer bounds (frame included), as the animations set them.
    QRect outerBounds() const { return gbui::OuterBounds(*this); }
    void setOuterBounds(const QRect& r) { gbui::SetOuterBounds(*this, r); }

    // The panels beside the design's own: their menu and keys, and the one shown over the main
    // view, covering it, until it is closed (its own close or Escape calls closePanel).
    gbui::PanelMenu& panels() { return panels_.menu(); }
    void showPanel(QWidget* panel) { panels_.showPanel(panel); }
    void closePanel() { panels_.closePanel(); }
    QWidget* openPanel() const { return host_.panel(); }
    gbui::MarginsPanel* marginsPanel() const { return panels_.marginsPanel(); }
    gbui::RegisterPanel* registerPanel() const { return reports_.registerPanel(); }
    gbui::ReportSettingsPanel* settingsPanel() const { return panels_.settingsPanel(); }
    // Whether the main view is free to take such a panel: no file window, quit panel, table or
    // other panel is open.
    bool viewFree() const { return panels_.viewFree(); }
    // The panel «Вещество» (F3) for the page shown: made on first use.
    void openSubstancePanel() { panels_.openSubstancePanel(); }
    gbui::SubstancePanel* substancePanel() const { return panels_.substancePanel(); }
    gbui::PlantPanel* plantPanel() const { return panels_.plantPanel(); }

    // The field texts the document reads and writes (Windows-1251).
    WidgetFields& fields() { return fields_; }
    std::string text(gb::Field f) const { return fields_.text(f); }
    void setText(gb::Field f, const std::string& text) { fields_.setText(f, text); }

    // gb::DocumentEvents
    void warning(const gb::NumberWarning& w) override;
    void report(const gb::Cp1251Text& message) override;
    void fileButtonLayout(gb::FileButtonLayout layout) override {
        covers_.fileButtonLayout(layout);
    }

    // Windows-1251 bytes ↔ Qt text.
    static QString fromCp1251(const gb::Cp1251Text& text) { return FromCp1251(text); }
    static QString fromCp1251(const std::string& bytes) { return FromCp1251(bytes); }
    static std::string toCp1251(const QString& text) { return ToCp1251(text); }

  signals:
    // Each box the window shows, as it is shown: a malformed number, a floating-point fault,
    // a file or printer problem.
    void warningShown(const QString& text);
    void faultShown(const QString& text);
    void reportShown(const QString& text);
    // A question before a file is replaced or edits are dropped; a receiver connected directly
    // may answer it in quiet mode.
    void questionAsked(gb::Question question, const QString& text, gb::Answer* answer);
    // After every step of an animation, with the moved widget and its outer bounds.
    void animationStepped(QWidget* moved, const QRect& bounds);
    // The register was made and written (or its writing said why not) to this file.
    void registerWritten(const QString& path);

  public slots:
    // Main buttons, the information field and the picture.
    void bmReady();
    void bmHelp();
    void bmNews();
    void bmQuit();
    void AboutAutors();
    // Navigation column.
    void bkPrev();
    void bkNext();
    void bkKill();
    void bkHelp();
    // Table window and protocol.
    void bmTables();
    void btQuit();
    void bmProtoc();
    // File buttons of the main window.
    void bmSave();
    void bmLoadAs();
    void bmSaveAs();
    // The file window: opening and closing, its buttons, the name, extension, mask and list.
    void DrFilWin();
    void KlFilWin();
    void bfPrinat();
    void bfOtmen();
    void CngName();
    void CngMask();
    void bfMasks();
    void CngList();
    // The documents for the safety file, from the panels' menu: the calculation note of this
    // block and the register of the blocks of its folder, each saved where the user says.
    void saveNote() { note_.save(); }
    void saveRegister() { reports_.saveRegister(screenFit_.content()); }
    // The panel «Реквизиты документов» (F4): the title and signature blocks of the documents.
    void openReportSettings() { panels_.openReportSettings(); }
    // Quit panel.
    void QuitSave();
    void QuitNotS();
    void QuitCnsl();
    // The shrinking close that ends the program.
    void MainQuit();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Closing through the frame asks about a modified document instead of dropping it.
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void connectControls();
    void readDecimalSeparator();
    // The file window's folder as the file commands enter it.
    gb::FolderAccess folderAccess();

    // Runs a command of the document, showing a fault that ends it.
    void run(const std::function<void()>& command);
    void showFault(std::exception_ptr fault);
    // caption: the box's own, else the one of every fault box.
    void showFault(const QString& text, const QString& caption = {});
    void showReport(const QString& text);
    gb::Answer ask(gb::Question q, const QString& text);
    // What follows a file or quit command.
    void follow(gb::NextStep next);
    // Before a command that may replace the document: no panel may act on a block it was not
    // opened for, nor an undo write one block's texts into another.
    void leaveTheBlock() { panels_.leaveTheBlock(); }

    // Frames a parameter field by its text and the findings of the last calculation.
    void markField(gb::Field f);
    // Takes the findings of the last calculation, after a command that may have run it.
    void markFindings();

    gb::Model model_;
    WidgetFields fields_;
    gb::FieldFindings findings_;
    gb::Document doc_;
    gbui::BlockFileAccess blockFiles_;
    gb::FileCommands files_;
    gbui::Controls c_{};
    gbui::Animation animation_{*this, [this](QWidget* moved, const QRect& bounds) {
                                   emit animationStepped(moved, bounds);
                               }};
    QPointer<QPushButton> defaultButton_;
    bool quitting_ = false;  // MainQuit is closing the window
    bool quiet_ = false;     // boxes are announced, not opened
    gbui::ScreenFit screenFit_{*this, [this] { gbui::ApplyFocusOrder(*this); }};
    gbui::WindowPlacement placement_{*this,
                                     [this](const QRect& available) { fitScreen(available); },
                                     [this] { return quitting_; }};
    // Everything that covers the view, one layer over another.
    gbui::PanelHost host_{
        *this,
        {[this] { return screenFit_.content(); }, [this] { return defaultButton(); },
         [this](QPushButton* b) { setDefaultButton(b); }}};
    // The design's own covers: the file window, the table and the quit panel.
    gbui::WindowCovers covers_{c_, host_, animation_,
                               [this](QPushButton* b) { setDefaultButton(b); }};
    // The panels beside the design's own, their menu and keys.
    gbui::WindowPanels panels_{
        *this,
        c_,
        host_,
        model_,
        doc_,
        fields_,
        {[this] { return quitting_; }, [this] { return screenFit_.content(); },
         [this](QPushButton* b) { setDefaultButton(b); },
         [this](const std::function<void()>& command) { run(command); }, [this] { markFindings(); },
         [this](std::exception_ptr fault) { showFault(fault); },
         [this](const QString& text, const QString& caption) { showFault(text, caption); },
         [this] { return reports_.registerPanel(); }, [this] { saveNote(); },
         [this] { saveRegister(); }, [this](const std::string& path) { openBlockFile(path); },
         [this] { return directory(); },
         [this](const gb::BlockRegister& reg, const QString& folder) {
             reports_.writeRegister(reg, folder);
         }}};
    // The note and the register, saved where the user says.
    gbui::ReportDialogs reports_{
        *this,
        doc_,
        {[this](const QString& text) { showReport(text); },
         [this](const QString& text) { showFault(text); },
         [this](const std::function<void()>& command) { run(command); },
         [this] { return directory(); },
         [this](const gb::ReportSettings& settings) { return note_.make(settings); },
         [this] { return viewFree(); }, [this](QWidget* panel) { showPanel(panel); },
         [this] { closePanel(); }, [this](const QString& path) { emit registerWritten(path); }}};
    // A file is taken while the main view shows; a panel or the file window open means another
    // question is being answered.
    gbui::WindowDrops drops_{*this,
                             {[this] { return covers_.answering(); }, [this] { return quitting_; },
                              [this](const std::string& path) { openBlockFile(path); }}};
    // The note asked for from the menu, of the file or of the data on screen.
    gbui::ScreenNote note_{
        *this,
        model_,
        doc_,
        files_,
        {[this](gb::Question q, const QString& text) { return ask(q, text); },
         [this](gb::NextStep next) { follow(next); },
         [this](bool fromFile) { reports_.writeNote(fromFile); },
         [this](const std::function<void()>& command) { run(command); }, [this] { markFindings(); },
         [this](std::exception_ptr fault) { showFault(fault); }}};
    std::vector<std::string> tableLines_;  // what the table window shows
    std::vector<gb::TableRow> tableRows_;  // the same as caption and value
    // Enter and the clicks on the information field are caught before any control sees them;
    // declared last, so that it is taken off before any control goes.
    gbui::InputFilter input_;
};
