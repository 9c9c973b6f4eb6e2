#pragma once
// The panel «Вещество»: a search over the substance library, what the chosen substance would
// set in each field of the page it was opened from, the fill and its undo, and the user's own
// substances made from the page's values. The work is done below the window
// (document/SubstanceFill, files/SubstanceFiles); this shows it and takes the keys.

#include <QFrame>
#include <functional>
#include <optional>
#include <string>

#include "document/SubstanceFill.h"
#include "files/SubstanceFiles.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace gbui {

class SubstancePanel : public QFrame {
    Q_OBJECT

  public:
    struct Hooks {
        std::function<int()> component;                // the component shown
        std::function<void(QPushButton*)> setDefault;  // the button Enter presses
        std::function<void()> close;                   // gives the view back
    };
    SubstancePanel(gb::FieldTexts& fields, Hooks hooks, std::string shippedFile,
                   std::string userFile, QWidget* parent = nullptr);

    // Shows the panel's state for a page: the search kept, the list and detail read afresh.
    void open(gb::SubstancePage page);
    gb::SubstancePage page() const { return page_; }
    // The substance chosen in the list, if any.
    const gb::Substance* chosen() const;
    // How many substances the list shows for the search.
    int shownCount() const;

    QLineEdit* search() const { return search_; }
    QListWidget* list() const { return list_; }
    QTableWidget* detail() const { return detail_; }
    QLabel* status() const { return status_; }

    // The buttons, as a user presses them.
    void fill();
    void undo();
    // The block filled is gone (another one was opened or made): its undo with it.
    void forgetUndo();
    void askName();
    void saveNamed();
    void askDelete();
    // Escape: leaves the name or the question, else closes.
    void escape();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void load();
    void fillList();
    void refresh();
    void showDetail();
    void moveChoice(int step);
    void say(const std::string& text, bool fault = false);
    // A question in the panel; Enter answers what is safe: «Да», or «Нет» when yesIsDefault
    // is false.
    void ask(const std::string& question, std::function<void()> yes, bool yesIsDefault = true);
    void endQuestion();
    void save(const std::string& name);
    void updateButtons();

    gb::FieldTexts& fields_;
    Hooks hooks_;
    std::string shippedFile_;
    gb::UserSubstances user_;
    gb::SubstanceIndex index_;
    std::vector<int> shown_;  // what the search found: indices in index_, also the list's rows
    bool loaded_ = false;
    gb::SubstancePage page_ = gb::SubstancePage::Block;
    std::optional<gb::FillUndo> undo_;
    std::function<void()> yes_;
    bool saidNoneFound_ = false;  // the status says the search found nothing

    QLabel* title_;
    QLineEdit* search_;
    QListWidget* list_;
    QTableWidget* detail_;
    QLabel* status_;
    QPushButton *fill_, *undoButton_, *saveAs_, *delete_, *close_;
    QWidget* nameRow_;
    QLineEdit* name_;
    QPushButton *saveOk_, *saveCancel_;
    QWidget* questionRow_;
    QLabel* question_;
    QPushButton *yesButton_, *noButton_;
};

}  // namespace gbui
