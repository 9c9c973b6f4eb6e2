#include "ui/TableList.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

#include "reports/ReportLines.h"
#include "ui/Design.h"
#include "ui/WidgetFields.h"

namespace gbui {

namespace {

// Room the item's frame takes beside its text.
constexpr int TextMargin = 8;

}  // namespace

void PrepareTableList(QListWidget* list) {
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setWordWrap(false);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int i = 0; i < TableLineCount; ++i) {
        auto* item = new QListWidgetItem(QString(), list);
        item->setSizeHint(QSize(0, TableItemHeight));
    }
}

void ShowTableLines(QListWidget* list, const std::vector<std::string>& lines) {
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = i < int(lines.size()) ? FromCp1251(lines[size_t(i)]) : QString();
        list->item(i)->setText(text);
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // Rows of one size: the first row's hint stands for all of them.
    const QSize row(widest ? widest + TextMargin : 0, TableItemHeight);
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(row);
    list->scrollToTop();
    list->horizontalScrollBar()->setValue(0);
}

void CopyTable(const std::vector<std::string>& lines) {
    QApplication::clipboard()->setText(QString::fromStdString(gb::TableClipboardText(lines)));
}

}  // namespace gbui
