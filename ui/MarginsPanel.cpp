#include "ui/MarginsPanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "document/MarginsChart.h"
#include "document/MarginsTable.h"
#include "model/Messages.h"
#include "ui/MarginsChartView.h"
#include "ui/WidgetFields.h"

namespace gbui {

namespace {

// The panel's own labels (what it says in its status line is among the messages).
struct PanelTexts {
    const char* title = gb::MarginsTitle;
    const char* cancel = "Отмена";
    const char* close = "Закрыть";
};
constexpr PanelTexts Texts;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

constexpr int PanelWidth = 780, PanelHeight = 540;

}  // namespace

MarginsPanel::MarginsPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("MarginsPanel");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(PanelWidth, PanelHeight);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(Text(Texts.title), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    title->setFont(bold);
    layout->addWidget(title);

    chart_ = new MarginsChartView(this);
    layout->addWidget(chart_);

    auto* row = new QHBoxLayout;
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    cancel_ = new QPushButton(Text(Texts.cancel), this);
    close_ = new QPushButton(Text(Texts.close), this);
    row->addWidget(status_, 1);
    row->addWidget(progress_);
    row->addWidget(cancel_);
    row->addWidget(close_);
    layout->addLayout(row);

    table_ = new QTableWidget(this);
    table_->setColumnCount(gb::MarginColumns);
    QStringList header;
    for (const std::string& h : gb::MarginHeader()) header << QString::fromStdString(h);
    table_->setHorizontalHeaderLabels(header);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    layout->addWidget(table_, 1);

    connect(cancel_, &QPushButton::clicked, this, &MarginsPanel::cancel);
    connect(close_, &QPushButton::clicked, this, &MarginsPanel::closeRequested);
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { emit inputChosen(inputOfRow(r)); });
}

MarginsPanel::~MarginsPanel() {
    stop();
}

gb::InputRef MarginsPanel::inputOfRow(int row) const {
    return rowInputs_.at(static_cast<std::size_t>(row));
}

void MarginsPanel::stop() {
    if (cancelFlag_) cancelFlag_->store(true);
    if (worker_.joinable()) worker_.join();
    cancelFlag_.reset();
}

void MarginsPanel::start(const gb::Model& m) {
    stop();
    margins_.clear();
    rowInputs_.clear();
    table_->setRowCount(0);
    chart_->setChart({});
    searching_ = true;
    status_->setText(FromCp1251(gb::MarginsSearchingText()));
    progress_->setValue(0);
    progress_->show();
    cancel_->setEnabled(true);

    auto flag = std::make_shared<std::atomic<bool>>(false);
    cancelFlag_ = flag;
    auto shown = std::make_shared<std::atomic<int>>(-1);
    worker_ = std::thread([this, model = m, flag, shown] {
        gb::MarginOptions options;
        options.cancel = flag.get();
        options.progress = [this, flag, shown](std::size_t done, std::size_t total) {
            const int percent = static_cast<int>(done * 100 / total);
            // Only a new whole per cent goes to the window's thread.
            if (shown->exchange(percent) == percent) return;
            QMetaObject::invokeMethod(
                this,
                [this, flag, done, total] {
                    if (flag == cancelFlag_) showProgress(done, total);
                },
                Qt::QueuedConnection);
        };
        std::vector<gb::InputMargin> result = gb::ComputeMargins(model, options);
        const bool cancelled = flag->load();
        QMetaObject::invokeMethod(
            this,
            [this, flag, result = std::move(result), cancelled]() mutable {
                // A search replaced by another says nothing.
                if (flag == cancelFlag_) showResult(std::move(result), cancelled);
            },
            Qt::QueuedConnection);
    });
}

void MarginsPanel::cancel() {
    if (!searching_) return;
    if (cancelFlag_) cancelFlag_->store(true);
    cancel_->setEnabled(false);
}

void MarginsPanel::showProgress(std::size_t done, std::size_t total) {
    progress_->setValue(static_cast<int>(done * 100 / total));
}

void MarginsPanel::showResult(std::vector<gb::InputMargin> margins, bool cancelled) {
    if (worker_.joinable()) worker_.join();
    searching_ = false;
    progress_->hide();
    cancel_->setEnabled(false);
    if (cancelled) {
        status_->setText(FromCp1251(gb::MarginsCancelledText()));
        emit finished();
        return;
    }
    margins_ = std::move(margins);
    status_->setText(FromCp1251(gb::MarginsShownText()));
    const std::vector<const gb::InputMargin*> rows = gb::ByNearness(margins_);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        rowInputs_.push_back(rows[r]->input);
        const gb::MarginRow cells = gb::MarginCells(*rows[r]);
        for (int c = 0; c < gb::MarginColumns; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
            item->setTextAlignment(Qt::AlignVCenter |
                                   (gb::MarginColumnRight(c) ? Qt::AlignRight : Qt::AlignLeft));
            table_->setItem(r, c, item);
        }
        // Each side's category in its colour.
        const gb::MarginEdge* sides[] = {&rows[r]->below, &rows[r]->above};
        for (int s = 0; s < 2; ++s)
            if (sides[s]->kind == gb::MarginEdge::Kind::Boundary)
                table_->item(r, 5 + 3 * s)
                    ->setForeground(
                        QColor(QString::fromLatin1(gb::CategoryColour(sides[s]->category))));
    }
    table_->resizeColumnsToContents();
    chart_->setChart(gb::MakeMarginChart(margins_));
    emit finished();
}

void MarginsPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancel();
        emit closeRequested();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace gbui
