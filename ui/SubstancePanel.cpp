/*
 * Lets the user search the substance library, see what the chosen substance would put into each
 * field of the page the panel was opened from, fill those fields and undo the fill, and save or
 * delete the user's own substances. load reads the shipped and user files into index_, and
 * fillList makes one list line per substance in index order, so a line's row is also its index.
 * refresh then only hides lines and keeps the found indices in shown_, and showDetail and
 * updateButtons follow the chosen line. The name row and the question row replace each other in
 * the panel. yes_ holds what a Yes answer runs, and escape and eventFilter route the keys.
 */
#include "ui/SubstancePanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "messages/Messages.h"
#include "model/SubstanceTexts.h"
#include "text/Cp1251.h"
#include "ui/WidgetFields.h"

namespace gbui {

namespace T = gb::substance_text;
using gb::SubstanceColumn;

namespace {

// Every text from the model is in Windows-1251 and goes through this conversion before a widget
// shows it.
QString q(const std::string& cp1251) {
    return FromCp1251(cp1251);
}

QPushButton* button(const std::string& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(q(text), parent);
    b->setObjectName(name);
    // Auto-default is off so that the button Enter presses is only ever the one given to
    // hooks_.setDefault.
    b->setAutoDefault(false);
    return b;
}

// A line of the list: the names, CAS number and formula, and the user's mark.
QString listLine(const gb::Substance& s) {
    // The English name follows after a slash only when both the Russian and the English names are
    // set; CAS number and formula are appended each only when not empty.
    std::string line = s.name();
    if (!s.cell(SubstanceColumn::NameRu).empty() && !s.cell(SubstanceColumn::NameEn).empty())
        line += " / " + s.cell(SubstanceColumn::NameEn);
    for (SubstanceColumn c : {SubstanceColumn::Cas, SubstanceColumn::Formula})
        if (!s.cell(c).empty()) line += ",  " + s.cell(c);
    if (s.user) line += "  " + T::UserMark();
    return q(line);
}

}  // namespace

// The library is not read here; the first open reads it, as loaded_ records.
SubstancePanel::SubstancePanel(gb::FieldTexts& fields, Hooks hooks, std::string shippedFile,
                               std::string userFile, QWidget* parent)
    : QFrame(parent),
      fields_(fields),
      hooks_(std::move(hooks)),
      shippedFile_(std::move(shippedFile)),
      user_(std::move(userFile)) {
    setObjectName("SubstancePanel");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(760, 470);

    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    search_ = new QLineEdit(this);
    search_->setObjectName("substanceSearch");
    search_->setPlaceholderText(q(T::SearchHint()));
    search_->setClearButtonEnabled(true);
    list_ = new QListWidget(this);
    list_->setObjectName("substanceList");
    // Five columns, filled by showDetail in this order: caption, new value, current text,
    // temperature, source.
    detail_ = new QTableWidget(0, 5, this);
    detail_->setObjectName("substanceDetail");
    QStringList headers;
    for (int k = 0; k < 5; ++k) headers << q(T::DetailHeader(k));
    detail_->setHorizontalHeaderLabels(headers);
    detail_->verticalHeader()->hide();
    detail_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    detail_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detail_->setSelectionMode(QAbstractItemView::NoSelection);
    detail_->setFocusPolicy(Qt::NoFocus);
    detail_->horizontalHeader()->setStretchLastSection(true);
    // Fixed widths: measuring the items on every choice costs more than a key may take.
    for (int k = 0; k < 4; ++k) detail_->setColumnWidth(k, std::array{205, 90, 65, 75}[k]);
    detail_->setWordWrap(false);
    status_ = new QLabel(this);
    status_->setObjectName("substanceStatus");
    status_->setWordWrap(true);
    // The status keeps room for two lines so that a two-line message does not resize the panel.
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing() + 4);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    fill_ = button(T::FillButton(), "substanceFill", this);
    undoButton_ = button(T::UndoButton(), "substanceUndo", this);
    saveAs_ = button(T::SaveAsButton(), "substanceSaveAs", this);
    delete_ = button(T::DeleteButton(), "substanceDelete", this);
    close_ = button(T::CloseButton(), "substanceClose", this);

    nameRow_ = new QWidget(this);
    name_ = new QLineEdit(nameRow_);
    name_->setObjectName("substanceName");
    name_->setPlaceholderText(q(T::NameHint()));
    saveOk_ = button(T::SaveButton(), "substanceSave", nameRow_);
    saveCancel_ = button(T::CancelButton(), "substanceSaveCancel", nameRow_);
    auto* nameLayout = new QHBoxLayout(nameRow_);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->addWidget(name_, 1);
    nameLayout->addWidget(saveOk_);
    nameLayout->addWidget(saveCancel_);
    // The name row and the question row stay hidden until askName or ask shows one of them, and
    // each hides the other.
    nameRow_->hide();

    questionRow_ = new QWidget(this);
    question_ = new QLabel(questionRow_);
    question_->setObjectName("substanceQuestion");
    question_->setWordWrap(true);
    yesButton_ = button(T::YesButton(), "substanceYes", questionRow_);
    noButton_ = button(T::NoButton(), "substanceNo", questionRow_);
    auto* questionLayout = new QHBoxLayout(questionRow_);
    questionLayout->setContentsMargins(0, 0, 0, 0);
    questionLayout->addWidget(question_, 1);
    questionLayout->addWidget(yesButton_);
    questionLayout->addWidget(noButton_);
    questionRow_->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(search_, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(list_, 1);
    middle->addWidget(detail_, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {fill_, undoButton_, saveAs_, delete_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(status_);
    layout->addWidget(nameRow_);
    layout->addWidget(questionRow_);
    layout->addLayout(buttons);

    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showDetail(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { fill(); });
    connect(fill_, &QPushButton::clicked, this, [this] { fill(); });
    connect(undoButton_, &QPushButton::clicked, this, [this] { undo(); });
    connect(saveAs_, &QPushButton::clicked, this, [this] { askName(); });
    connect(delete_, &QPushButton::clicked, this, [this] { askDelete(); });
    connect(close_, &QPushButton::clicked, this, [this] { hooks_.close(); });
    connect(saveOk_, &QPushButton::clicked, this, [this] { saveNamed(); });
    connect(saveCancel_, &QPushButton::clicked, this, [this] { escape(); });
    connect(yesButton_, &QPushButton::clicked, this, [this] {
        // yes_ is moved out before endQuestion clears it, so the action still runs, after the
        // question row is hidden and the default is back on the fill button.
        auto yes = std::move(yes_);
        endQuestion();
        if (yes) yes();
    });
    connect(noButton_, &QPushButton::clicked, this, [this] { endQuestion(); });
    // Escape leaves whatever has the focus; the arrows of the search field choose in the list.
    installEventFilter(this);
    // The filter goes on each child that exists at this point, so Escape and the arrows are seen
    // whichever of them has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    setFocusProxy(search_);
}

void SubstancePanel::load() {
    // Reading again replaces index_ and rebuilds every list line, so the indices stored in the
    // lines always match the new index. Read faults are joined one per line and shown as a fault.
    gb::SubstanceLibrary lib = gb::LoadSubstanceLibrary(shippedFile_, user_);
    index_ = std::move(lib.index);
    fillList();
    std::string faults;
    for (const std::string& f : lib.faults) faults += (faults.empty() ? "" : "\n") + f;
    if (!faults.empty()) say(faults, true);
    loaded_ = true;
}

void SubstancePanel::open(gb::SubstancePage page) {
    page_ = page;
    const bool component = page == gb::SubstancePage::Component;
    // The component number is asked for only on the component page; other pages pass 0.
    title_->setText(q(T::PanelTitle(component, component ? hooks_.component() : 0)));
    nameRow_->hide();
    questionRow_->hide();
    yes_ = nullptr;
    // Only the first open reads the files; a later open just clears the status, keeping the search
    // and the loaded library.
    if (!loaded_) {
        load();
    } else {
        say({});
    }
    // A fill belongs to the page it was made on.
    if (undo_ && (undo_->page != page || (component && undo_->component != hooks_.component())))
        undo_.reset();
    refresh();
    showDetail();  // another page, or texts changed since the panel was last open
    // The old search stays but is selected, so that typing replaces it.
    search_->selectAll();
    hooks_.setDefault(fill_);
}

const gb::Substance* SubstancePanel::chosen() const {
    const QListWidgetItem* item = list_->currentItem();
    // A current line hidden by the search counts as no choice.
    if (!item || item->isHidden()) return nullptr;
    // The line's UserRole data is its index in index_.substances(), set by fillList.
    return &index_.substances()[item->data(Qt::UserRole).toInt()];
}

int SubstancePanel::shownCount() const {
    return static_cast<int>(shown_.size());
}

// The list holds a line for every substance, made when the library is read; a search only
// hides and shows lines, which a key must do in a few milliseconds.
void SubstancePanel::fillList() {
    // Signals are blocked so that clearing and adding thousands of lines does not call showDetail
    // for each row change.
    QSignalBlocker block(list_);
    list_->clear();
    for (size_t i = 0; i < index_.substances().size(); ++i) {
        auto* item = new QListWidgetItem(listLine(index_.substances()[i]), list_);
        item->setToolTip(item->text());  // the whole line, where the list is too narrow for it
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
}

void SubstancePanel::refresh() {
    // found marks each index the search returned, so hiding each line is one lookup instead of a
    // search in shown_.
    shown_ = index_.search(ToCp1251(search_->text()));
    std::vector<bool> found(index_.substances().size(), false);
    for (int i : shown_) found[i] = true;
    const gb::Substance* before = chosen();
    {
        QSignalBlocker block(list_);
        for (int row = 0; row < list_->count(); ++row) {
            QListWidgetItem* item = list_->item(row);
            const bool hide = !found[item->data(Qt::UserRole).toInt()];
            // Only lines whose state differs are touched, which keeps a keystroke cheap.
            if (item->isHidden() != hide) item->setHidden(hide);
        }
        // The substance chosen stays chosen while the search still finds it.
        if (!chosen()) list_->setCurrentRow(shown_.empty() ? -1 : shown_.front());
    }
    // With signals blocked, currentRowChanged did not call showDetail, so it is called here when
    // the choice changed, or when nothing is chosen, to empty the table.
    if (chosen() != before || !chosen()) showDetail();
    // Nothing found is said; the words go once something is found again.
    const QString query = search_->text().trimmed();
    // A query of only spaces counts as empty, so it never says nothing was found; e.g. «xyz» with
    // no match says so, and clearing the field removes the words.
    if (shown_.empty() && !query.isEmpty()) {
        say(gb::substance_text::NoneFound(ToCp1251(query)));
        saidNoneFound_ = true;
    } else if (saidNoneFound_) {
        say({});
        saidNoneFound_ = false;
    }
    if (const QListWidgetItem* item = list_->currentItem(); item && !item->isHidden())
        list_->scrollToItem(item);
}

void SubstancePanel::showDetail() {
    const gb::Substance* s = chosen();
    if (!s) {
        detail_->setRowCount(0);
        updateButtons();
        return;
    }
    // PlanFill gives one line per field of the page; the table gets that many rows.
    const auto lines = gb::PlanFill(*s, page_, fields_);
    detail_->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        const gb::FillLine& line = lines[r];
        const std::string cells[] = {line.caption, line.newText ? *line.newText : T::NoValue(),
                                     line.currentText, line.temperature, line.source};
        for (int k = 0; k < 5; ++k) {
            auto* item = new QTableWidgetItem(q(cells[k]));
            // The source column's tooltip is the SourceTip text; every other cell's tooltip is the
            // cell's full text.
            item->setToolTip(q(k == 4 && !cells[k].empty() ? T::SourceTip(cells[k]) : cells[k]));
            // A field the substance has no value for shows the NoValue text in the palette's Mid
            // colour.
            if (k == 1 && !line.newText) item->setForeground(palette().color(QPalette::Mid));
            detail_->setItem(r, k, item);
        }
    }
    updateButtons();
}

void SubstancePanel::updateButtons() {
    const gb::Substance* s = chosen();
    fill_->setEnabled(s != nullptr);
    undoButton_->setEnabled(undo_.has_value());
    // Only a user substance can be deleted.
    delete_->setEnabled(s && s->user);
}

void SubstancePanel::moveChoice(int step) {
    if (shown_.empty()) return;
    // The position of the chosen index in shown_, then moved and clamped to the found range.
    // Example: shown_ = {3, 7, 9}, 7 chosen, PageDown (+10): pos 1 + 10 clamps to 2, so row 9 is
    // chosen.
    const auto at = std::find(shown_.begin(), shown_.end(),
                              chosen() ? list_->currentItem()->data(Qt::UserRole).toInt() : -1);
    const int pos = at == shown_.end() ? 0 : static_cast<int>(at - shown_.begin());
    const int next = std::clamp(pos + step, 0, static_cast<int>(shown_.size()) - 1);
    list_->setCurrentRow(shown_[next]);
}

void SubstancePanel::say(const std::string& text, bool fault) {
    status_->setText(q(text));
    // Faults are shown in dark red; an empty style sheet restores the normal colour.
    status_->setStyleSheet(fault ? "color: #a00000" : "");
}

void SubstancePanel::fill() {
    const gb::Substance* s = chosen();
    if (!s) return;
    const gb::FillOutcome out = gb::FillFields(*s, page_, hooks_.component(), fields_);
    // A new fill replaces any earlier undo, so only the last fill can be undone.
    undo_ = out.undo;
    std::string text = T::Filled(static_cast<int>(out.filled.size()));
    // Fields the fill left unchanged are named after the count.
    if (!out.left.empty()) text += T::LeftAsTheyWere(gb::FieldCaptions(out.left));
    say(text);
    showDetail();
}

void SubstancePanel::forgetUndo() {
    undo_.reset();
    updateButtons();
}

void SubstancePanel::undo() {
    if (!undo_) return;
    // The refusal is checked first; on refusal the undo is kept, so the user can try again once
    // the cause is gone.
    if (const auto refusal = gb::UndoRefused(*undo_, hooks_.component(), fields_)) {
        say(gb::UndoRefusalText(*refusal), true);
        return;
    }
    gb::UndoFill(*undo_, hooks_.component(), fields_);
    undo_.reset();
    say(T::Undone());
    showDetail();
}

void SubstancePanel::askName() {
    questionRow_->hide();
    const gb::Substance* s = chosen();
    // With a user substance chosen, its name is proposed, so saving it again leads to the replace
    // question.
    name_->setText(s && s->user ? q(s->name()) : QString());
    nameRow_->show();
    name_->setFocus();
    name_->selectAll();
    hooks_.setDefault(saveOk_);
}

void SubstancePanel::saveNamed() {
    const QString typed = name_->text().trimmed();
    const std::string name = ToCp1251(typed);
    if (name.empty()) {
        say(T::NameNeeded(), true);
        name_->setFocus();
        return;
    }
    // The texts are kept in Windows-1251: a name it cannot hold would be saved as another.
    if (q(name) != typed) {
        say(T::OutsideCodePage(name), true);
        name_->setFocus();
        return;
    }
    // The same name as a library substance would list two of a name, one of them not it.
    const std::string folded = gb::FoldForSearch(name);
    for (const gb::Substance& s : index_.substances())
        if (!s.user && (gb::FoldForSearch(s.cell(SubstanceColumn::NameRu)) == folded ||
                        gb::FoldForSearch(s.cell(SubstanceColumn::NameEn)) == folded)) {
            say(T::LibraryNameTaken(name), true);
            name_->setFocus();
            return;
        }
    if (user_.has(name)) {
        // Yes is the default here, so Enter replaces the user's substance of that name.
        ask(T::ReplaceQuestion(name), [this, name] { save(name); });
        return;
    }
    save(name);
}

void SubstancePanel::save(const std::string& name) {
    std::vector<gb::Field> skipped;
    // skipped receives the fields whose values were not taken into the substance; they are named
    // in the message.
    const gb::Substance s = gb::SubstanceFromFields(fields_, page_, name, gb::TodayText(), skipped);
    const std::string fault = user_.put(s);
    if (!fault.empty()) {
        say(fault, true);
        return;
    }
    nameRow_->hide();
    hooks_.setDefault(fill_);
    // The library is read again so the list holds the new or replaced substance, and the search is
    // set to its name.
    load();
    std::string text = T::Saved(name, gb::DiskNameToCp1251(user_.path()));
    if (!skipped.empty()) text += T::NotSaved(gb::FieldCaptions(skipped));
    say(text);
    search_->setText(q(name));
    refresh();
    // Among the found lines the user substances are chosen in turn, so the last of them in shown_
    // order stays chosen; index and row are the same.
    for (int i : shown_)
        if (index_.substances()[i].user) list_->setCurrentRow(i);
    search_->setFocus();
}

void SubstancePanel::askDelete() {
    const gb::Substance* s = chosen();
    if (!s || !s->user) return;
    const std::string name = s->name();
    // The question defaults to No (the last argument), so Enter does not delete.
    ask(
        T::DeleteQuestion(name),
        [this, name] {
            const std::string fault = user_.remove(name);
            if (!fault.empty()) {
                say(fault, true);
                return;
            }
            // After removal the library is read again and the current search is applied to the new
            // list.
            load();
            say(T::Deleted(name));
            refresh();
        },
        false);
}

void SubstancePanel::ask(const std::string& question, std::function<void()> yes,
                         bool yesIsDefault) {
    nameRow_->hide();
    yes_ = std::move(yes);
    question_->setText(q(question));
    questionRow_->show();
    // Focus and the default both go to the safer answer, so Enter and Space press it.
    QPushButton* safe = yesIsDefault ? yesButton_ : noButton_;
    safe->setFocus();
    hooks_.setDefault(safe);
}

void SubstancePanel::endQuestion() {
    yes_ = nullptr;
    questionRow_->hide();
    search_->setFocus();
    hooks_.setDefault(fill_);
}

void SubstancePanel::escape() {
    // The question closes first, then the name row; only with neither open does Escape close the
    // panel.
    if (questionRow_->isVisible()) {
        endQuestion();
    } else if (nameRow_->isVisible()) {
        nameRow_->hide();
        search_->setFocus();
        hooks_.setDefault(fill_);
    } else {
        hooks_.close();
    }
}

bool SubstancePanel::eventFilter(QObject* watched, QEvent* event) {
    // Events other than key presses go on unchanged.
    if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Escape without modifiers is handled here whichever widget has the focus, and is not passed
    // on.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        escape();
        return true;
    }
    // The arrows choose in the list while the focus stays in the search field.
    if (watched == search_ && key->modifiers() == Qt::NoModifier) {
        switch (key->key()) {
            case Qt::Key_Up:
                moveChoice(-1);
                return true;
            case Qt::Key_Down:
                moveChoice(1);
                return true;
            case Qt::Key_PageUp:
                moveChoice(-10);
                return true;
            case Qt::Key_PageDown:
                moveChoice(10);
                return true;
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace gbui
