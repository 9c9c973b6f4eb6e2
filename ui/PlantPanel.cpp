/*
 * Builds the folder panel's widgets and reads a folder on one background thread per run, posting
 * each result back to the window's thread, where it is applied to the PlantList behind the table
 * model. open makes a new list that keeps the sort and filter, then calls start. stop signals the
 * shared FollowStop and joins the thread; it runs before each new start, on a hide by the program
 * and in the destructor. Each posted result carries the FollowStop it came from and is dropped
 * unless that is still work_, so nothing from an earlier run reaches the list. allRead_ enables
 * the register button and decides where total_ comes from.
 */
#include "ui/PlantPanel.h"

#include <QFile>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <utility>

#include "messages/Messages.h"
#include "text/Cp1251.h"
#include "ui/InputFilter.h"
#include "ui/PanelFrame.h"
#include "ui/PlantTable.h"

namespace gbui {

namespace {

// The panel's own labels (what it says in its status line is among the messages).
struct PanelTexts {
    const char* folder = "Папка…";
    const char* registerButton = "Реестр…";
    const char* filter = "Отбор строк: позиция, название, файл, категория, параметр…";
};
constexpr PanelTexts Texts;

constexpr int PanelWidth = 760, PanelHeight = 480;

// hardware_concurrency may return 0 when it cannot tell; max keeps at least one thread.
unsigned Workers() {
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

PlantPanel::PlantPanel(QWidget* parent) : QFrame(parent) {
    auto* layout = SetUpPanel(*this, "PlantPanel", QString::fromUtf8(gb::plant_text::MenuEntry),
                              {PanelWidth, PanelHeight});
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout;
    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName("plantFolder");
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderButton_ = new QPushButton(Text(Texts.folder), this);
    register_ = new QPushButton(Text(Texts.registerButton), this);
    close_ = new QPushButton(Text(CloseCaption), this);
    // With auto-default off, none of these buttons becomes the default when it takes the focus, so
    // Enter is not taken by them.
    for (QPushButton* b : {folderButton_, register_, close_}) b->setAutoDefault(false);
    row->addWidget(folderLabel_, 1);
    row->addWidget(folderButton_);
    row->addWidget(register_);
    row->addWidget(close_);
    layout->addLayout(row);
    status_ = new QLabel(this);
    status_->setObjectName("plantStatus");
    status_->setWordWrap(true);
    layout->addWidget(status_);
    filter_ = new QLineEdit(this);
    filter_->setObjectName("plantFilter");
    filter_->setPlaceholderText(Text(Texts.filter));
    filter_->setClearButtonEnabled(true);
    layout->addWidget(filter_);
    model_ = new PlantTable(this);
    table_ = new QTableView(this);
    table_->setObjectName("plantTable");
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The files' order until a header is clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    // Enter on a row opens its block: the window's own Enter leaves it to the table.
    table_->setProperty(TakesEnterProperty, true);
    table_->installEventFilter(this);
    layout->addWidget(table_, 1);
    setTabOrder(filter_, table_);
    setTabOrder(table_, folderButton_);
    setTabOrder(folderButton_, register_);
    setTabOrder(register_, close_);

    // The current row stays on its file whatever the table does around it.
    auto current = std::make_shared<std::string>();
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this, current] { *current = currentPath(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this, current] {
        const int r = current->empty() ? -1 : model_->rowOf(*current);
        if (r >= 0) table_->setCurrentIndex(model_->index(r, 0));
    });
    connect(close_, &QPushButton::clicked, this, [this] { emit closeRequested(); });
    connect(folderButton_, &QPushButton::clicked, this, [this] { emit folderRequested(); });
    connect(register_, &QPushButton::clicked, this, [this] {
        // Checked here as well as through the button's enabled state, so the register is made only
        // from a list that has every file's row.
        if (allRead_)
            emit registerRequested(model_->list().makeRegister(folder_, unreadable_), folder_);
    });
    connect(table_, &QTableView::doubleClicked, this, [this] { choose(); });
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The filter text goes to the list as UTF-8 bytes; refresh resets the model so that the
        // shown rows are asked for again.
        model_->list().setFilter(text.toStdString());
        model_->refresh();
        showStatus();
    });
}

PlantPanel::~PlantPanel() {
    stop();
}

bool PlantPanel::complete() const {
    return allRead_ && model_->list().waiting() == 0;
}

std::string PlantPanel::currentPath() const {
    const QModelIndex i = table_->currentIndex();
    return i.isValid() ? model_->pathOf(i.row()) : std::string();
}

void PlantPanel::open(const std::string& folder) {
    // The earlier run is stopped and its thread joined before folder_ and the list change under
    // it.
    stop();
    folder_ = folder;
    folderLabel_->setText(QFile::decodeName(QByteArray::fromStdString(folder)));
    gb::PlantList fresh;
    // The new list drops the old rows but keeps the current sort column, the direction and the
    // filter text, so the table keeps its arrangement.
    if (const auto c = model_->list().sortColumn()) fresh.sortBy(*c, model_->list().descending());
    fresh.setFilter(filter_->text().toStdString());
    model_->list() = std::move(fresh);
    model_->refresh();
    start();
}

void PlantPanel::stop() {
    if (work_) work_->stop();
    // join waits for the thread's function to return. Resetting work_ afterwards makes any result
    // of that run still queued fail the work == work_ test.
    if (worker_.joinable()) worker_.join();
    work_.reset();
}

void PlantPanel::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Shown again after its work was stopped: the folder is read again, the rows kept.
    if (!event->spontaneous() && !work_ && !folder_.empty()) start();
}

void PlantPanel::hideEvent(QHideEvent* event) {
    // Only a hide by the program stops the work; a spontaneous hide from the window system, such
    // as minimizing, leaves it running.
    if (!event->spontaneous()) stop();
    QFrame::hideEvent(event);
}

void PlantPanel::start() {
    // The counters and the unreadable list start again with each run, while the rows stay until
    // takeRows replaces or removes them.
    total_ = 0;
    allRead_ = false;
    unreadable_.clear();
    register_->setEnabled(false);
    showStatus();
    auto work = std::make_shared<gb::FollowStop>();
    work_ = work;
    // The thread takes the folder by value and the FollowStop through its own shared pointer, so
    // it never reads folder_ or work_, which the window's thread may change.
    worker_ = std::thread([this, work, folder = folder_] {
        // Everything the window is sent names the work it belongs to: a panel opened again
        // since takes nothing from an earlier one.
        const auto post = [this, work](auto f) {
            QMetaObject::invokeMethod(
                this,
                [this, work, f = std::move(f)]() mutable {
                    // This runs on the window's thread. Comparing with work_ there drops the
                    // results of a run that was stopped or replaced.
                    if (work == work_) f();
                },
                Qt::QueuedConnection);
        };
        gb::FollowOptions options;
        options.threads = Workers();
        gb::FollowFolder(
            folder, options, *work,
            {[&](std::size_t n, std::vector<gb::RegisterEntry> unreadable) {
                 post([this, n, unreadable = std::move(unreadable)] {
                     // Files found so far and those that could not be read; the new unreadable
                     // list replaces the earlier one.
                     total_ = n;
                     unreadable_ = unreadable;
                     showStatus();
                 });
             },
             [&](std::vector<gb::PlantRow> rows, std::vector<std::string> removed) {
                 post([this, rows = std::move(rows), removed = std::move(removed)]() mutable {
                     takeRows(std::move(rows), std::move(removed));
                 });
             },
             [&] {
                 post([this] {
                     // From here on, total_ is the list's size, and takeRows keeps it so after
                     // each change.
                     allRead_ = true;
                     total_ = model_->list().size();
                     showStatus();
                 });
             },
             [&](std::vector<gb::FoundNearest> found) {
                 post([this, found = std::move(found)]() mutable {
                     for (gb::FoundNearest& f : found)
                         model_->list().setNearest(f.path, f.of.get(), std::move(f.change));
                     model_->refresh();
                     showStatus();
                     emit rowsChanged();
                 });
             }});
    });
}

void PlantPanel::takeRows(std::vector<gb::PlantRow> rows, std::vector<std::string> removed) {
    // Removals come before puts, so a path that is both removed and put in one batch ends up with
    // the new row.
    for (const std::string& path : removed) model_->list().remove(path);
    for (gb::PlantRow& row : rows) model_->list().put(std::move(row));
    // Until every file is read, total_ stays the count found on disk.
    if (allRead_) total_ = model_->list().size();
    model_->refresh();
    showStatus();
    emit rowsChanged();
}

void PlantPanel::showStatus() {
    const gb::PlantList& list = model_->list();
    // Computed minus waiting is passed as the number finished beside the number computed; for
    // example, 10 computed with 3 waiting passes 7 and 10.
    const std::size_t computed = list.computed();
    std::string text = gb::plant_text::ListStatusUtf8(total_, list.size(), list.shown().size(),
                                                      computed - list.waiting(), computed);
    for (const gb::RegisterEntry& e : unreadable_)
        text += "\n" + gb::plant_text::FolderSkippedUtf8(gb::DiskNameToUtf8(e.shown), e.reason);
    status_->setText(QString::fromStdString(text));
    register_->setEnabled(allRead_);
}

void PlantPanel::choose() {
    const std::string path = currentPath();
    if (!path.empty()) emit blockChosen(path);
}

bool PlantPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            choose();
            // Returning true keeps the table from handling this Enter itself.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void PlantPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape only asks for closing, and what listens to the signal decides; the key is not
        // passed on to the frame.
        emit closeRequested();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace gbui
