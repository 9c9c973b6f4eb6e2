#include "ui/TableList.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <algorithm>

#include "reports/ReportLines.h"
#include "ui/Design.h"
#include "ui/WidgetFields.h"

namespace gbui {

namespace {

// Room the item's frame takes beside its text.
constexpr int TextMargin = 8;

// Left and Right scroll the list sideways by a few characters, Home and End to its first and
// last column; with Ctrl, Home and End still go to the first and last line.
class SidewaysKeys : public QObject {
  public:
    explicit SidewaysKeys(QListWidget* list) : QObject(list), list_(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QScrollBar* bar = list_->horizontalScrollBar();
        switch (key->key()) {
            case Qt::Key_Left:
                bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
                return true;
            case Qt::Key_Right:
                bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                return true;
            case Qt::Key_Home:
                bar->setValue(bar->minimum());
                return true;
            case Qt::Key_End:
                bar->setValue(bar->maximum());
                return true;
            default:
                return false;
        }
    }

  private:
    QListWidget* list_;
};

// Characters a press of Left or Right scrolls by.
constexpr int SidewaysStep = 4;

}  // namespace

void PrepareTableList(QListWidget* list) {
    list->installEventFilter(new SidewaysKeys(list));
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
    list->horizontalScrollBar()->setSingleStep(SidewaysStep * metrics.horizontalAdvance('0'));
    list->horizontalScrollBar()->setValue(0);
}

void CopyTable(const std::vector<std::string>& lines, const std::vector<gb::TableRow>& rows) {
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(gb::TableClipboardText(lines)));
    data->setData(TabSeparatedMime, QByteArray::fromStdString(gb::TableTabText(rows)));
    data->setHtml(QString::fromStdString(gb::TableHtml(rows)));
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace gbui
