/*
 * Runs the margins search on a worker thread and shows its result as a chart and a table. start
 * copies the model into the worker, which calls gb::ComputeMargins with a fresh cancel flag and
 * posts progress and the result back by queued calls. A posted call acts only while its flag is
 * still cancelFlag_ and searching_ is set, so a replaced or cancelled search changes nothing.
 * showResult keeps the margins in margins_ and puts pointers into them in rows_, nearest first.
 * rows_ and searchTexts_ are indexed like the table's rows, and fillTable rebuilds all three
 * together for sorting, filtering and copying. stop sets the flag and joins the thread before a
 * new search and on destruction.
 */
#include "ui/MarginsPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/MarginsChart.h"
#include "document/MarginsRows.h"
#include "document/MarginsTable.h"
#include "messages/Messages.h"
#include "reports/IdentityTexts.h"
#include "ui/InputFilter.h"
#include "ui/MarginsChartView.h"
#include "ui/PanelFrame.h"
#include "ui/TableList.h"
#include "ui/WidgetFields.h"

namespace gbui {

namespace {

// The panel's own labels (what it says in its status line is among the messages).
struct PanelTexts {
    // The title is shared with gb::MarginsTitle; the other two are the panel's own.
    const char* title = gb::MarginsTitle;
    const char* cancel = "Отмена";
    const char* filter = "Отбор строк: часть названия, категория, «сбой»…";
};
constexpr PanelTexts Texts;

// A scrolled view of the chart that asks for the chart's whole height.
class ChartArea : public QScrollArea {
  public:
    // The scrolled widget takes the area's width, which the chart lays itself out to. Horizontal
    // scrolling is off, so only the height scrolls.
    explicit ChartArea(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
    }
    // Asks for the chart's minimum height, which fitHeight sets to the whole layout. With room,
    // the chart shows unscrolled.
    QSize sizeHint() const override {
        return widget() ? QSize(widget()->sizeHint().width(), widget()->minimumHeight())
                        : QScrollArea::sizeHint();
    }
    // The area may shrink to three text lines, scrolling the rest.
    QSize minimumSizeHint() const override { return QSize(0, 3 * fontMetrics().height()); }
};

// True when any input has a category boundary on either side. Only the status text depends on it.
bool HasChange(const std::vector<gb::InputMargin>& margins) {
    return std::any_of(margins.begin(), margins.end(), [](const gb::InputMargin& m) {
        return m.below.kind == gb::MarginEdge::Kind::Boundary ||
               m.above.kind == gb::MarginEdge::Kind::Boundary;
    });
}

}  // namespace

MarginsPanel::MarginsPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("MarginsPanel");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(Text(Texts.title), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    title->setFont(bold);
    results_ = new QLabel(this);
    results_->setObjectName("marginsResults");
    results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    results_->setWordWrap(true);
    heading->addWidget(title);
    heading->addSpacing(12);
    heading->addWidget(results_, 1);
    layout->addLayout(heading);

    // The chart at its full height where the panel has the room; in a small window it
    // scrolls rather than squeezing the table and the buttons under it.
    chart_ = new MarginsChartView(this);
    auto* chartArea = new ChartArea(this);
    chartArea->setWidget(chart_);
    layout->addWidget(chartArea);

    auto* row = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName("marginsStatus");
    status_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    // Shows the value with a space before the sign, as "42 %". The minimum width is three widths
    // of "100 %".
    progress_->setFormat(QStringLiteral("%p %"));
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setMinimumWidth(progress_->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) *
                               3);
    cancel_ = new QPushButton(Text(Texts.cancel), this);
    close_ = new QPushButton(Text(CloseCaption), this);
    // Neither button may turn into the default one on focus, so Enter does not press it unasked.
    for (QPushButton* b : {cancel_, close_}) b->setAutoDefault(false);
    row->addWidget(status_, 1);
    row->addWidget(progress_);
    row->addWidget(cancel_);
    row->addWidget(close_);
    layout->addLayout(row);

    filter_ = new QLineEdit(this);
    filter_->setObjectName("marginsFilter");
    filter_->setPlaceholderText(Text(Texts.filter));
    filter_->setClearButtonEnabled(true);
    layout->addWidget(filter_);

    table_ = new QTableWidget(this);
    table_->setObjectName("marginsTable");
    table_->setColumnCount(gb::MarginColumns);
    QStringList header;
    for (const std::string& h : gb::MarginHeader()) header << QString::fromStdString(h);
    table_->setHorizontalHeaderLabels(header);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Enter on a row goes to its field: the window's own Enter leaves it to the table.
    table_->setProperty(TakesEnterProperty, true);
    // Enter and the copy keys on the table go to eventFilter.
    table_->installEventFilter(this);
    layout->addWidget(table_, 1);

    setTabOrder(filter_, table_);
    setTabOrder(table_, cancel_);
    setTabOrder(cancel_, close_);

    connect(cancel_, &QPushButton::clicked, this, &MarginsPanel::cancel);
    // Closing first cancels a running search; cancel does nothing when none runs.
    connect(close_, &QPushButton::clicked, this, [this] {
        cancel();
        emit closeRequested();
    });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { choose(r); });
    connect(filter_, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(column, column == sortColumn_ ? !descending_ : false); });
}

MarginsPanel::~MarginsPanel() {
    // Waits for the worker, whose code uses this panel, before the panel goes.
    stop();
}

gb::InputRef MarginsPanel::inputOfRow(int row) const {
    // at() throws std::out_of_range for a row outside rows_.
    return rows_.at(static_cast<std::size_t>(row))->input;
}

void MarginsPanel::stop() {
    // Sets the flag, waits for the thread and drops the flag. A result the thread already posted
    // then no longer matches cancelFlag_ and is ignored.
    if (cancelFlag_) cancelFlag_->store(true);
    if (worker_.joinable()) worker_.join();
    cancelFlag_.reset();
}

void MarginsPanel::start(const gb::Model& m) {
    stop();
    // Everything of the last search goes, the chart included, before any new value arrives. An
    // empty chart keeps its last height.
    margins_.clear();
    rows_.clear();
    searchTexts_.clear();
    table_->setRowCount(0);
    chart_->setChart({});
    searching_ = true;
    const gb::TCalcResults& r = m.CalcResults;
    // The block named as the documents name it, when it has an identity.
    const std::string identity = gb::IdentityHeading(m.Identity);
    results_->setText(
        QString::fromStdString((identity.empty() ? "" : identity + ": ") +
                               gb::MarginsResultsText(r.Category, r.RelPotential, r.ReducedMass)));
    status_->setText(FromCp1251(gb::MarginsSearchingText()));
    progress_->setValue(0);
    progress_->show();
    cancel_->setEnabled(true);
    cancel_->setFocus();

    // Each search gets its own flag, shared with the worker, so the worker can still read it after
    // the panel drops it.
    auto flag = std::make_shared<std::atomic<bool>>(false);
    cancelFlag_ = flag;
    // Starts at −1 so that the first 0 % is sent.
    auto shown = std::make_shared<std::atomic<int>>(-1);
    // The model is captured by value, so the worker never reads the caller's model.
    worker_ = std::thread([this, model = m, flag, shown] {
        gb::MarginOptions options;
        options.cancel = flag.get();
        options.progress = [this, flag, shown](std::size_t done, std::size_t total) {
            // For 37 of 120 values done: 3700 / 120 = 30 %.
            const int percent = static_cast<int>(done * 100 / total);
            // Only a new whole per cent goes to the window's thread.
            if (shown->exchange(percent) == percent) return;
            QMetaObject::invokeMethod(
                this,
                [this, flag, done, total] {
                    // A stale progress call is dropped the same way a stale result is.
                    if (flag == cancelFlag_ && searching_) showProgress(done, total);
                },
                Qt::QueuedConnection);
        };
        std::vector<gb::InputMargin> result = gb::ComputeMargins(model, options);
        if (flag->load()) return;  // cancelled: the panel has said so already
        // The result is moved into the queued call and reaches showResult on the panel's thread.
        QMetaObject::invokeMethod(
            this,
            [this, flag, result = std::move(result)]() mutable {
                // A search replaced or cancelled since says nothing.
                if (flag == cancelFlag_ && searching_) showResult(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

// Said at once: the worker notices the flag between two values it judges and ends by itself.
void MarginsPanel::cancel() {
    // The thread is not joined here; stop joins it at the next start or at destruction. The worker
    // either returns without posting or posts a result that searching_ now rejects.
    if (!searching_) return;
    if (cancelFlag_) cancelFlag_->store(true);
    searching_ = false;
    progress_->hide();
    cancel_->setEnabled(false);
    status_->setText(FromCp1251(gb::MarginsCancelledText()));
    // Focus goes to Close only when the panel shows; focusing a hidden button would do nothing.
    if (isVisible()) close_->setFocus();
    emit finished();
}

void MarginsPanel::showProgress(std::size_t done, std::size_t total) {
    progress_->setValue(static_cast<int>(done * 100 / total));
}

void MarginsPanel::showResult(std::vector<gb::InputMargin> margins) {
    // Posting the result is the worker's last step, so this join waits little.
    if (worker_.joinable()) worker_.join();
    searching_ = false;
    progress_->hide();
    cancel_->setEnabled(false);
    margins_ = std::move(margins);
    status_->setText(
        FromCp1251(HasChange(margins_) ? gb::MarginsShownText() : gb::MarginsNoneFoundText()));
    // A new result resets to nearness order, with no sort indicator.
    sortColumn_ = -1;
    descending_ = false;
    table_->horizontalHeader()->setSortIndicatorShown(false);
    // rows_ points into margins_, so margins_ must stay unchanged while rows_ is in use.
    rows_ = gb::ByNearness(margins_);
    fillTable();
    table_->resizeColumnsToContents();
    chart_->setChart(gb::MakeMarginChart(margins_));
    // The keys go on where the rows are: the first one chosen.
    if (table_->rowCount() > 0) {
        table_->setFocus();
        table_->setCurrentCell(0, 0);
        table_->selectRow(0);
    }
    emit finished();
}

void MarginsPanel::fillTable() {
    // Painting is held off while every cell is rebuilt.
    table_->setUpdatesEnabled(false);
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows_.size()));
    searchTexts_.clear();
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const gb::InputMargin& m = *rows_[r];
        const gb::MarginRow cells = gb::MarginCells(m);
        // searchTexts_ gets one entry per row, in table order, for applyFilter.
        searchTexts_.push_back(gb::MarginRowSearchText(cells));
        for (int c = 0; c < gb::MarginColumns; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
            item->setTextAlignment(Qt::AlignVCenter |
                                   (gb::MarginColumnRight(c) ? Qt::AlignRight : Qt::AlignLeft));
            table_->setItem(r, c, item);
        }
        // Each side's category in its colour.
        const gb::MarginEdge* sides[] = {&m.below, &m.above};
        // The below side's category is in column 5 and the above side's in column 8 (5 + 3 × s).
        // Only a side that is a boundary is coloured.
        for (int s = 0; s < 2; ++s)
            if (sides[s]->kind == gb::MarginEdge::Kind::Boundary)
                table_->item(r, 5 + 3 * s)
                    ->setForeground(
                        QColor(QString::fromLatin1(gb::CategoryColour(sides[s]->category))));
    }
    // Rows are hidden by index, so the filter is applied again to the new order.
    applyFilter();
    table_->setUpdatesEnabled(true);
}

void MarginsPanel::applyFilter() {
    const std::string filter = filter_->text().toStdString();
    for (int r = 0; r < static_cast<int>(searchTexts_.size()); ++r) {
        const bool hide = !gb::MarginRowMatches(searchTexts_[r], filter);
        // A row's hidden state is set only when it changes.
        if (table_->isRowHidden(r) != hide) table_->setRowHidden(r, hide);
    }
}

void MarginsPanel::sortBy(int column, bool descending) {
    if (margins_.empty()) return;
    // The current row is remembered by its margin, not its index. It becomes current again at its
    // new place.
    const gb::InputMargin* current =
        table_->currentRow() >= 0 ? rows_[static_cast<std::size_t>(table_->currentRow())] : nullptr;
    sortColumn_ = column;
    descending_ = descending;
    // Always sorts from the nearness order, not from the table's current order.
    rows_ = gb::SortMargins(gb::ByNearness(margins_), column, descending);
    fillTable();
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setSortIndicator(
        column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    const auto at = std::find(rows_.begin(), rows_.end(), current);
    if (at != rows_.end()) table_->setCurrentCell(static_cast<int>(at - rows_.begin()), 0);
}

void MarginsPanel::copyRows() {
    std::vector<const gb::InputMargin*> chosen, shown;
    QList<int> selected;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows()) selected << i.row();
    // selectedRows gives no set order; sorting makes the copy follow the table.
    std::sort(selected.begin(), selected.end());
    for (int r : selected)
        if (!table_->isRowHidden(r)) chosen.push_back(rows_[static_cast<std::size_t>(r)]);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        if (!table_->isRowHidden(r)) shown.push_back(rows_[static_cast<std::size_t>(r)]);
    // Hidden selected rows are dropped. With none left, all shown rows are copied.
    const auto& rows = chosen.empty() ? shown : chosen;
    // The rows go as plain text, tab-separated values and HTML. The clipboard takes ownership of
    // the QMimeData.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(gb::MarginTableText(rows)));
    data->setData(TabSeparatedMime, QByteArray::fromStdString(gb::MarginTableTsv(rows)));
    data->setHtml(QString::fromStdString(gb::MarginTableHtml(rows)));
    QApplication::clipboard()->setMimeData(data);
}

void MarginsPanel::choose(int row) {
    // The bounds check also covers −1, which currentRow gives when no row is current.
    if (row >= 0 && row < static_cast<int>(rows_.size())) emit inputChosen(inputOfRow(row));
}

bool MarginsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter counts only with no modifier but the keypad's, so Shift+Enter and the like pass on
        // to the table.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            choose(table_->currentRow());
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            copyRows();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void MarginsPanel::keyPressEvent(QKeyEvent* event) {
    // Escape cancels any search and asks to close, as the Close button does.
    if (event->key() == Qt::Key_Escape) {
        cancel();
        emit closeRequested();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace gbui
