#pragma once
// The main window: every control of the program, drawn from the design table, and the wiring
// of its events to the document. The window holds no logic of its own beyond moving its
// panels; the document decides, the window shows.

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <string>

#include "document/Document.h"
#include "document/DocumentEvents.h"
#include "document/FieldTexts.h"
#include "model/Model.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

// How the window talks to the user in boxes. Tests replace these to record the messages
// instead of opening modal dialogs.
struct MessageBoxes {
    std::function<void(const QString& text)> warning;  // a malformed number
    std::function<void(const QString& text)> fault;    // a floating-point fault
    std::function<void(const QString& text)> report;   // a file or printer problem
};

class Tgorbesil : public QWidget, public gb::FieldTexts, public gb::DocumentEvents {
    Q_OBJECT

  public:
    explicit Tgorbesil(QWidget* parent = nullptr);
    ~Tgorbesil() override;

    gb::Model& model() { return model_; }
    gb::Document& document() { return doc_; }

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
    // Quit panel.
    void QuitNotS();
    void QuitCnsl();
    // The shrinking close that ends the program.
    void MainQuit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    void buildParamFields(int page, QWidget* parent);
    void buildUzelFields(QWidget* parent);
    void setFocusOrder();
    void connectControls();
    void readDecimalSeparator();

    // Runs a command of the document, showing a fault that ends it.
    void run(const std::function<void()>& command);
    void showFault(std::exception_ptr fault);
    void fieldChanged(gb::Field f);
    bool pressEnter(QObject* receiver);
    void step(QWidget* w, int left, int top, int width, int height);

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
};
