// The table window's list: every line whole, from its first line each time it opens, scrolled
// sideways from the keyboard, and the whole table on the clipboard with Ctrl+C, as text and as
// two columns for a spreadsheet.

#include <QClipboard>
#include <QGroupBox>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>

#include "WindowHarness.h"
#include "ui/TableList.h"

class TableTest : public QObject, protected WindowHarness {
    Q_OBJECT

    QListWidget* list() { return c<QListWidget>(Role::TableList); }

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
        click(Role::Tables);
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
            click(Role::Tables);
            QListWidget* l = list();
            QCOMPARE(l->verticalScrollBar()->value(), 0);
            QCOMPARE(l->horizontalScrollBar()->value(), 0);
            QCOMPARE(l->indexAt(QPoint(1, 1)).row(), 0);
            l->scrollToBottom();
            l->horizontalScrollBar()->setValue(l->horizontalScrollBar()->maximum());
            QVERIFY(l->verticalScrollBar()->value() > 0);
            click(Role::TableQuit);
        }
    }

    // Left and Right scroll a few characters, Home and End to either side; the lines shown
    // stay where they are.
    void keysScrollSideways() {
        field(gb::GeneralField(3))->setText(QString(80, '7'));
        click(Role::Tables);
        QListWidget* l = list();
        QScrollBar* bar = l->horizontalScrollBar();
        QScrollBar* down = l->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTest::keyClick(l, Qt::Key_Right);
        const int step = bar->value();
        QVERIFY(step >= QFontMetrics(l->font()).horizontalAdvance('0'));
        QTest::keyClick(l, Qt::Key_Right);
        QCOMPARE(bar->value(), 2 * step);
        QTest::keyClick(l, Qt::Key_Left);
        QCOMPARE(bar->value(), step);
        QTest::keyClick(l, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(l, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(down->value(), 0);
        // With Ctrl, End and Home still go to the last and first line.
        QTest::keyClick(l, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(down->value() > 0);
        QTest::keyClick(l, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(down->value(), 0);
        QCOMPARE(bar->value(), 0);
    }

    // For a spreadsheet, Ctrl+C also gives caption and value in two columns, as tab-separated
    // text and as an HTML table; the values are the fields' own.
    void copiesTwoColumnsForASpreadsheet() {
        field(gb::GeneralField(3))->setText(u("12.5e0"));
        click(Role::Tables);
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasText());
        const QStringList rows = QString::fromUtf8(data->data(gbui::TabSeparatedMime)).split('\n');
        int withValue = 0;
        bool sawField = false, sawCategory = false;
        for (const QString& row : rows) {
            const QStringList cells = row.split('\t');
            QVERIFY2(cells.size() <= 2, qPrintable(row));
            if (cells.size() < 2) continue;
            ++withValue;
            QVERIFY2(!cells[0].isEmpty() && cells[0] == cells[0].trimmed(), qPrintable(row));
            sawField = sawField || cells[1] == u("12.5e0");
            sawCategory = sawCategory || cells[0] == u("Категория взрывоопасности:");
        }
        QVERIFY(withValue > 30);
        QVERIFY(sawField);
        QVERIFY(sawCategory);
        QVERIFY(rows.contains(u("РАСЧЁТ КАТЕГОРИИ ВЗРЫВООПАСНОСТИ")));
        QVERIFY(data->hasHtml());
        QCOMPARE(data->html().count(u("<tr>")), rows.size() - 1);  // the text ends its last row
        QVERIFY(data->html().contains(u("<td>12.5e0</td>")));
    }

    // Ctrl+C copies the table as shown, line by line, not just the current row.
    void copiesTheWholeTable() {
        QApplication::clipboard()->clear();
        click(Role::Tables);
        list()->setCurrentRow(5);
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QStringList shown;
        for (int i = 0; i < list()->count(); ++i) shown << list()->item(i)->text();
        while (!shown.isEmpty() && shown.last().isEmpty()) shown.removeLast();
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied.split('\n'), shown);
        QVERIFY(copied.contains(u("РАСЧЁТ КАТЕГОРИИ ВЗРЫВООПАСНОСТИ")));
        // Closed, the table copies nothing.
        click(Role::TableQuit);
        QApplication::clipboard()->setText(u("прежнее"));
        QTest::keyClick(field(gb::GeneralField(0)), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), u("прежнее"));
    }
};

QTEST_MAIN(TableTest)
#include "test_table.moc"
