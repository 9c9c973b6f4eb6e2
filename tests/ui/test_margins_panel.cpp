// The panel «Запас до смены категории» driven through the real window: F2 and the background
// menu open it after the Done command, the search runs off the window's thread and fills the
// chart and the table nearest first; it can be cancelled; Escape closes it; a double-click on a
// row goes to that input's field, on its page and component.

#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>

#include "WindowHarness.h"
#include "document/MarginsTable.h"
#include "model/ParamTable.h"
#include "ui/MarginsChartView.h"
#include "ui/MarginsPanel.h"

using gbui::MarginsPanel;

class MarginsPanelTest : public QObject, protected WindowHarness {
    Q_OBJECT

    MarginsPanel* pressF2() {
        QWidget* focus = field(gb::GeneralField(0));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F2);
        return w->marginsPanel();
    }
    // Waits for the search to end; false when it did not within the time.
    static bool finish(MarginsPanel* p) {
        if (!p->searching()) return true;
        QSignalSpy done(p, &MarginsPanel::finished);
        return done.wait(20000);
    }
    int rowOf(MarginsPanel* p, gb::InputRef in) {
        for (int r = 0; r < p->table()->rowCount(); ++r)
            if (p->inputOfRow(r).slot == in.slot && p->inputOfRow(r).index == in.index) return r;
        return -1;
    }
    void doubleClickRow(MarginsPanel* p, int row) {
        QTableWidget* t = p->table();
        t->scrollToItem(t->item(row, 0));
        const QPoint at = t->visualItemRect(t->item(row, 0)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    }

  private slots:
    void init() { QVERIFY(startWindow()); }
    void cleanup() {
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void f2ShowsTheNearestChangesFirstAndEscapeCloses() {
        MarginsPanel* p = pressF2();
        QVERIFY(p);
        QCOMPARE(w->openPanel(), p);
        QVERIFY(p->isVisible());
        QVERIFY(!c<QPushButton>(Role::Done)->isEnabled());  // the view is covered
        QVERIFY(finish(p));
        QVERIFY(faults.isEmpty());
        // The defaults: the general inputs and those of component 1, nearest change first.
        QCOMPARE(p->table()->rowCount(), gb::GeneralParamCount + gb::UzelParamCount);
        QCOMPARE(p->table()->columnCount(), gb::MarginColumns);
        const auto order = gb::ByNearness(p->margins());
        for (int r = 0; r < p->table()->rowCount(); ++r) {
            QCOMPARE(p->inputOfRow(r).slot, order[r]->input.slot);
            QCOMPARE(p->table()->item(r, 0)->text(),
                     QString::fromStdString(gb::ShortCaption(order[r]->input)));
        }
        const gb::MarginChart& chart = p->chart()->chart();
        QVERIFY(!chart.bars.empty());
        QVERIFY(chart.bars.size() <= std::size_t(gb::ChartInputs));
        QCOMPARE(chart.bars[0].input, order[0]);
        QVERIFY(!p->progress()->isVisible());

        QTest::keyClick(p->table(), Qt::Key_Escape);
        QVERIFY(!p->isVisible());
        QVERIFY(w->viewFree());
        QVERIFY(c<QPushButton>(Role::Done)->isEnabled());
    }

    void theBackgroundMenuOpensItToo() {
        QMenu* menu = w->panels().popup(w->mapToGlobal(QPoint(5, 5)));
        QVERIFY(menu);
        QAction* entry = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == u("Запас до смены категории")) entry = a;
        QVERIFY(entry);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F2));
        entry->trigger();
        QVERIFY(w->marginsPanel() && w->marginsPanel()->isVisible());
        QVERIFY(finish(w->marginsPanel()));
    }

    // A long search of twenty components stops at once when cancelled and shows nothing;
    // Escape during a search cancels it and closes the panel.
    void aSearchCanBeCancelled() {
        w->openBlockFile(QString::fromUtf8(GB_TEST_DATA "/batch/twenty_components.zmt"));
        QVERIFY(faults.isEmpty() && reports.isEmpty());
        MarginsPanel* p = pressF2();
        QVERIFY(p->searching());
        QVERIFY(p->progress()->isVisible());
        QTest::mouseClick(p->cancelButton(), Qt::LeftButton);
        QVERIFY(finish(p));
        QCOMPARE(p->status()->text(), u("Поиск прерван."));
        QCOMPARE(p->table()->rowCount(), 0);
        QVERIFY(p->isVisible());

        w->closePanel();
        p = pressF2();
        QVERIFY(p->searching());
        QTest::keyClick(p, Qt::Key_Escape);
        QVERIFY(!p->isVisible());
        QVERIFY(w->viewFree());
        QVERIFY(finish(p));
    }

    void aDoubleClickGoesToTheField_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        QTest::newRow("general, first page") << 0 << "GasVolume";
        QTest::newRow("general, second page") << 0 << "LiqMass";
        QTest::newRow("component 2") << 2 << "Heat";
    }
    void aDoubleClickGoesToTheField() {
        QFETCH(int, slot);
        QFETCH(QString, name);
        w->openBlockFile(QString::fromUtf8(GB_TEST_DATA "/batch/two_components.zmt"));
        QVERIFY(faults.isEmpty() && reports.isEmpty());
        int index = -1, page = 2;
        if (slot == 0) {
            for (int i = 0; i < gb::GeneralParamCount; ++i)
                if (name == QString::fromLatin1(gb::GeneralParams[i].name)) index = i;
            page = gb::GeneralParams[index].page;
        } else {
            for (int i = 0; i < gb::UzelParamCount; ++i)
                if (name == QString::fromLatin1(gb::UzelParams[i].name)) index = i;
        }
        QVERIFY(index >= 0);
        // Away from the page and component the row names.
        c<QTabWidget>("TabbedNotebook1")->setCurrentIndex(slot == 0 && page == 0 ? 1 : 0);
        MarginsPanel* p = pressF2();
        QVERIFY(finish(p));
        const int row = rowOf(p, {slot, index});
        QVERIFY(row >= 0);
        doubleClickRow(p, row);
        QVERIFY(!p->isVisible());
        QCOMPARE(c<QTabWidget>("TabbedNotebook1")->currentIndex(), page);
        const Field f = slot == 0 ? gb::GeneralField(index) : gb::ComponentField(index);
        QCOMPARE(QApplication::focusWidget(), field(f));
        if (slot) {
            QCOMPARE(field(Field::ComponentNumber)->text(), QString::number(slot));
            QCOMPARE(w->model().CurUzel, slot);
        }
    }

    // A block the calculation cannot compute has no margins: the fault is said, no panel.
    void aFaultingBlockOpensNoPanel() {
        type(field(gb::GeneralField(0)), "0");
        MarginsPanel* p = pressF2();
        QCOMPARE(faults.size(), 1);
        QVERIFY(!p || !p->isVisible());
        QVERIFY(w->viewFree());
    }
};

QTEST_MAIN(MarginsPanelTest)
#include "test_margins_panel.moc"
