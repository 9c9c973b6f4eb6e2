/*
 * Builds the compare panel as a column: a heading, the inputs title and table, the identity title
 * and table, the results table, then the verdict beside the close button. showComparison refills
 * the same widgets on every call. When the file could not be read, the reader's reports take the
 * inputs title's place, all three tables are emptied and the identity part is hidden. Otherwise
 * gb::CompareBlocks produces one comparison, and the gb:: text functions turn it into titles,
 * cells and the verdict. Escape and the close button both emit closeRequested and leave closing to
 * the receiver.
 */
#include "ui/ComparePanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "messages/CompareTexts.h"
#include "text/NumberTexts.h"
#include "ui/PanelFrame.h"

namespace gbui {

namespace {

constexpr int PanelWidth = 760, PanelHeight = 470;

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// One column per header cell; each table is read-only and selects whole rows. Rows are 18 px high,
// a height the results table's fixed height also counts on.
QTableWidget* MakeTable(QWidget* parent, const char* name, const gb::CompareCells& header) {
    auto* table = new QTableWidget(0, static_cast<int>(header.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    QStringList labels;
    for (const std::string& h : header) labels << q(h);
    table->setHorizontalHeaderLabels(labels);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(18);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Texts to the left, numbers to the right.
void Fill(QTableWidget* table, const std::vector<gb::CompareCells>& rows,
          const std::vector<bool>& numbers) {
    // Setting the row count first replaces the previous comparison's rows. Each row in rows must
    // have at least columnCount cells, and numbers at least columnCount flags, because both are
    // indexed without a check.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(q(rows[r][c]));
            if (numbers[std::size_t(c)]) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes any item already in that cell.
            table->setItem(r, c, item);
        }
    table->resizeColumnsToContents();
}

}  // namespace

ComparePanel::ComparePanel(QWidget* parent) : QFrame(parent) {
    auto* layout =
        SetUpPanel(*this, "ComparePanel", Text(gb::compare::PanelTitle), {PanelWidth, PanelHeight});
    // Strong focus lets the panel itself hold the keyboard focus, so keyPressEvent receives Escape
    // even when no table has it.
    setFocusPolicy(Qt::StrongFocus);
    heading_ = new QLabel(this);
    heading_->setObjectName("compareHeading");
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(heading_);

    inputsTitle_ = new QLabel(this);
    layout->addWidget(inputsTitle_);
    inputs_ = MakeTable(this, "compareInputs", gb::InputHeader());
    // Stretch factors 3 and 1 give the inputs table three times as much of the spare height as the
    // identity table.
    layout->addWidget(inputs_, 3);

    identityTitle_ = new QLabel(this);
    layout->addWidget(identityTitle_);
    identity_ = MakeTable(this, "compareIdentity", gb::IdentityHeader());
    layout->addWidget(identity_, 1);

    layout->addWidget(new QLabel(Text(gb::compare::ResultsHeading), this));
    results_ = MakeTable(this, "compareResults", gb::ResultHeader());
    results_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Exactly five rows fit without a scroll bar: 5 × 18 = 90 px of rows, plus the header's
    // height, plus 4 px.
    results_->setFixedHeight(5 * 18 + results_->horizontalHeader()->sizeHint().height() + 4);
    layout->addWidget(results_);

    auto* row = new QHBoxLayout;
    verdict_ = new QLabel(this);
    verdict_->setObjectName("compareVerdict");
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    close_ = new QPushButton(Text(CloseCaption), this);
    row->addWidget(verdict_, 1);
    row->addWidget(close_);
    layout->addLayout(row);
    connect(close_, &QPushButton::clicked, this, &ComparePanel::closeRequested);
    setTabOrder(inputs_, identity_);
    setTabOrder(identity_, results_);
    setTabOrder(results_, close_);
}

void ComparePanel::showComparison(const gb::BlockVersion& mine, const QString& mineName,
                                  const gb::BlockVersion& theirs, const QString& theirsName) {
    // Gives two lines: "A — " with the current side's caption and mineName, then "B — " with
    // theirsName.
    heading_->setText(QStringLiteral("A — %1 %2\nB — %3")
                          .arg(Text(gb::compare::CurrentSide), mineName, theirsName));
    if (!theirs.read) {
        // The reader names the file and says why it is no block to compare with.
        QString why;
        // Joins the reports with newlines, with none before the first.
        for (const std::string& r : theirs.file.reports) why += (why.isEmpty() ? "" : "\n") + q(r);
        inputsTitle_->setText(why);
        // Emptying all three tables leaves no rows from an earlier comparison next to the reports.
        // The identity part is hidden until a later readable file shows it again.
        for (QTableWidget* t : {inputs_, identity_, results_}) t->setRowCount(0);
        identityTitle_->hide();
        identity_->hide();
        verdict_->clear();
        return;
    }
    const gb::BlockComparison c = gb::CompareBlocks(mine, theirs);
    inputsTitle_->setText(q(gb::InputsTitle(c)));
    Fill(inputs_, gb::InputCells(c), gb::InputNumberColumns());
    // The identity part is shown only when the comparison found identity lines that differ.
    const bool identity = !c.identity.empty();
    identityTitle_->setVisible(identity);
    identity_->setVisible(identity);
    identityTitle_->setText(q(gb::IdentityTitle(c)));
    Fill(identity_, gb::IdentityCells(c), gb::IdentityNumberColumns());
    Fill(results_, gb::ResultCells(c), gb::ResultNumberColumns());
    verdict_->setText(q(gb::CategoryVerdict(c)));
}

void ComparePanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    // Every other key goes to QFrame unchanged.
    QFrame::keyPressEvent(event);
}

}  // namespace gbui
