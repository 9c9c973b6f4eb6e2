// The table window's list: every line whole, from its first line each time it opens, and the
// whole table on the clipboard with Ctrl+C.

#include <QClipboard>
#include <QGroupBox>
#include <QListWidget>
#include <QScrollBar>

#include "WindowHarness.h"

class TableTest : public QObject, protected WindowHarness {
    Q_OBJECT

    QListWidget* list() { return c<QListWidget>("ListBox1"); }

  private slots:
    void init() { QVERIFY(startWindow()); }
    void cleanup() {
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    // A value far wider than the list is shown whole: its row is as wide as its text and the
    // list scrolls sideways to its end.
    void nothingIsCut() {
        const QString wide = QString(60, '7') + u("ж");
        field(gb::GeneralField(3))->setText(wide);
        click("Button13");
        QListWidget* l = list();
        QCOMPARE(l->textElideMode(), Qt::ElideNone);
        QVERIFY(!l->wordWrap());
        const QFontMetrics metrics(l->font());
        int rows = 0;
        QListWidgetItem* longest = nullptr;
        for (int i = 0; i < l->count(); ++i) {
            QListWidgetItem* item = l->item(i);
            if (item->text().isEmpty()) continue;
            ++rows;
            const int needed = metrics.horizontalAdvance(item->text());
            QVERIFY2(l->visualItemRect(item).width() >= needed, qPrintable(item->text()));
            if (item->text().endsWith(wide)) longest = item;
        }
        QVERIFY(rows > 40);
        QVERIFY(longest);
        QScrollBar* bar = l->horizontalScrollBar();
        QVERIFY(bar->isVisible());
        bar->setValue(bar->maximum());
        const QRect shown = l->visualItemRect(longest);
        QVERIFY(shown.left() + metrics.horizontalAdvance(longest->text()) <=
                l->viewport()->width());
    }

    // However it was left, the list opens at its first line and column.
    void opensAtTheTop() {
        type(field(gb::GeneralField(3)), QString(80, '1'));
        for (int round = 0; round < 2; ++round) {
            click("Button13");
            QListWidget* l = list();
            QCOMPARE(l->verticalScrollBar()->value(), 0);
            QCOMPARE(l->horizontalScrollBar()->value(), 0);
            QCOMPARE(l->indexAt(QPoint(1, 1)).row(), 0);
            l->scrollToBottom();
            l->horizontalScrollBar()->setValue(l->horizontalScrollBar()->maximum());
            QVERIFY(l->verticalScrollBar()->value() > 0);
            click("Button16");
        }
    }

    // Ctrl+C copies the table as shown, line by line, not just the current row.
    void copiesTheWholeTable() {
        QApplication::clipboard()->clear();
        click("Button13");
        list()->setCurrentRow(5);
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QStringList shown;
        for (int i = 0; i < list()->count(); ++i) shown << list()->item(i)->text();
        while (!shown.isEmpty() && shown.last().isEmpty()) shown.removeLast();
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied.split('\n'), shown);
        QVERIFY(copied.contains(u("РАСЧЁТ КАТЕГОРИИ ВЗРЫВООПАСНОСТИ")));
        // Closed, the table copies nothing.
        click("Button16");
        QApplication::clipboard()->setText(u("прежнее"));
        QTest::keyClick(field(gb::GeneralField(0)), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), u("прежнее"));
    }
};

QTEST_MAIN(TableTest)
#include "test_table.moc"
