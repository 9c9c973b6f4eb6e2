#pragma once
// The main window: every control of the program, drawn from the design table, and the wiring
// of its events to the document. The window holds no logic of its own beyond moving its
// panels; the document decides, the window shows.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

#include "document/Document.h"
#include "document/DocumentEvents.h"
#include "document/FieldTexts.h"
#include "document/FileCommands.h"
#include "model/Model.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QTabWidget;

// How the window talks to the user in boxes. Tests replace these to record the messages
// instead of opening modal dialogs.
struct MessageBoxes {
    std::function<void(const QString& text)> warning;  // a malformed number
    std::function<void(const QString& text)> fault;    // a floating-point fault
    std::function<void(const QString& text)> report;   // a file or printer problem (an error)
    // A question before a file is replaced or edits are dropped.
    std::function<gb::Answer(gb::Question, const QString& text)> question;
};

class Tgorbesil : public QWidget, public gb::FieldTexts, public gb::DocumentEvents {
    Q_OBJECT

  public:
    explicit Tgorbesil(QWidget* parent = nullptr);
    ~Tgorbesil() override;

    gb::Model& model() { return model_; }
    gb::Document& document() { return doc_; }

    // The folder the file window lists, which is also the process's current folder.
    QString directory() const { return directory_; }
    // Makes a folder the file window's and the process's current one, as opening it in the
    // folder list does; false when it cannot be entered.
    bool setDirectory(const QString& path);

    // Restores a block file given by path (the file system's bytes), as choosing it in the
    // file window and accepting would (its folder becomes the current one). A failure is shown
    // like one of the window's.
    void openBlockFile(const std::string& path);
    void openBlockFile(const QString& path);

    // A control by its design name ("Button1", "MaskEdit2", "GroupBox3", ...).
    template <class T = QWidget>
    T* control(const QString& name) const {
        return findChild<T*>(name);
    }

    // The button that Enter presses while the focus is not on a push button.
    QPushButton* defaultButton() const { return defaultButton_; }
    void setDefaultButton(QPushButton* button) { defaultButton_ = button; }

    MessageBoxes messages;

    // Called after every step of an animation with the moved widget and its outer bounds.
    std::function<void(const QWidget*, const QRect&)> animationStep;

    // The window's outer bounds (frame included), as the animations set them.
    QRect outerBounds() const;
    void setOuterBounds(const QRect& r);

    // gb::FieldTexts
    std::string text(gb::Field f) const override;
    void setText(gb::Field f, const std::string& text) override;

    // gb::DocumentEvents
    void warning(const gb::NumberWarning& w) override;
    void report(const std::string& message) override;
    void fileButtonLayout(gb::FileButtonLayout layout) override;

    // Windows-1251 bytes ↔ Qt text.
    static QString fromCp1251(const std::string& bytes);
    static std::string toCp1251(const QString& text);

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
    // Quit panel.
    void QuitSave();
    void QuitNotS();
    void QuitCnsl();
    // The shrinking close that ends the program.
    void MainQuit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Closing through the frame asks about a modified document instead of dropping it.
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void buildParamFields(int page, QWidget* parent);
    void buildUzelFields(QWidget* parent);
    void setFocusOrder();
    void connectControls();
    void connectFileControls();
    void readDecimalSeparator();

    // Runs a command of the document, showing a fault that ends it.
    void run(const std::function<void()>& command);
    void showFault(std::exception_ptr fault);
    void fieldChanged(gb::Field f);
    bool pressEnter(QObject* receiver);
    void step(QWidget* w, int left, int top, int width, int height);

    // What follows a file or quit command.
    void follow(gb::NextStep next);
    void showQuitPanel();
    bool saveFile(const std::string& path);
    gb::LoadResult loadFile(const std::string& path);
    // The path "Принять" stands for: the file window's folder and the file its name names.
    std::string chosenPath() const;
    // While a panel covers the window, nothing outside it takes keys or clicks; the focus
    // stays inside.
    void cover(std::initializer_list<QWidget*> open);
    void uncover();
    // The drive selector, the folder list and the file list.
    void fillDrives();
    void showDirectory(const QString& dir);
    void openDirectoryEntry(const QModelIndex& index);
    void driveChosen(int index);
    void readFileList(const QString& mask, bool notify = true);
    void fileListChanged();

    QLineEdit* edit(gb::Field f) const;
    QLabel* label(gb::Field f) const;
    QPushButton* button(const char* name) const;

    gb::Model model_;
    std::array<QWidget*, gb::FieldCount> fields_{};
    std::array<std::string, gb::FieldCount> labelTexts_;  // exact bytes shown by the labels
    QPointer<QPushButton> defaultButton_;
    bool placed_ = false;         // the outer bounds of the design were applied
    int settingDepth_ = 0;        // program setText calls on the stack
    std::exception_ptr pending_;  // a fault raised inside a change handler
    gb::Document doc_;
    gb::FileCommands files_;
    QString directory_;                  // the folder list's folder
    QString fileMask_;                   // the file list's mask
    QHash<QString, QString> driveDirs_;  // the folder last opened on each drive
    bool listing_ = false;               // the file list is being filled
    bool quitting_ = false;              // MainQuit is closing the window
    QList<QPointer<QWidget>> covered_;   // controls disabled under the open panel
    QStringList* collected_ = nullptr;   // reports held back while a restore runs
};
