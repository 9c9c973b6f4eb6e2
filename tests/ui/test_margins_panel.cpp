// The panel «Запас до смены категории» driven through the real window: F2 and the background
// menu open it after the Done command, the search runs off the window's thread and fills the
// chart and the table nearest first; it can be cancelled; Escape closes it; a double-click on a
// row goes to that input's field, on its page and component.

#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>

#include "WindowHarness.h"
#include "document/MarginsChart.h"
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
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(p->cancelButton(), Qt::LeftButton);
        // Said at once, without waiting for the worker.
        QVERIFY(!p->searching());
        QCOMPARE(p->status()->text(), u("Поиск прерван."));
        QVERIFY(!p->progress()->isVisible());
        QVERIFY(clock.elapsed() < 100);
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
        // In Russian, with the quantity it stopped at and the captions of the fields it reads.
        const QString& fault = faults[0];
        QVERIFY2(fault.contains(u("расчёт блока прерван")) && fault.contains(u("шаг")) &&
                     fault.contains(QString::fromUtf8(gb::GeneralParams[0].captionUtf8)),
                 qPrintable(fault));
        QVERIFY2(!fault.contains(u("Floating")), qPrintable(fault));
    }

    // The keys alone: the rows have the focus when the search ends, the arrows choose one and
    // Enter goes to its field; the panel closed, the focus is back where it was, and Tab and
    // typing work on.
    void theKeyboardWalk() {
        c<QTabWidget>(Role::Notebook)->setCurrentIndex(0);
        QLineEdit* from = field(gb::GeneralField(0));
        MarginsPanel* p = pressF2();
        QVERIFY(finish(p));
        QCOMPARE(QApplication::focusWidget(), p->table());
        QCOMPARE(p->table()->currentRow(), 0);
        QTest::keyClick(p->table(), Qt::Key_Down);
        QCOMPARE(p->table()->currentRow(), 1);
        const gb::InputRef chosen = p->inputOfRow(1);
        QTest::keyClick(p->table(), Qt::Key_Return);
        QVERIFY(!p->isVisible());
        QVERIFY(w->viewFree());
        const Field f =
            chosen.general() ? gb::GeneralField(chosen.index) : gb::ComponentField(chosen.index);
        QCOMPARE(QApplication::focusWidget(), field(f));

        // Tab, Tab, Down, Escape: back on the field F2 was pressed in.
        c<QTabWidget>(Role::Notebook)->setCurrentIndex(0);
        p = pressF2();
        QVERIFY(finish(p));
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down}) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && p->isAncestorOf(focus));
            QTest::keyClick(focus, k);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!p->isVisible());
        QCOMPARE(QApplication::focusWidget(), from);
        QSet<QWidget*> reached;
        for (int i = 0; i < 25; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && focus->isVisible() && focus->isEnabled() &&
                    focus->window() == w.get());
            reached << focus;
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QVERIFY(reached.size() > 10);
        from->setFocus();
        from->selectAll();
        QTest::keyClicks(from, "7");
        QCOMPARE(from->text(), u("7"));
    }

    // The table sorts by any column, filters by a text and copies what it shows.
    void sortFilterAndCopy() {
        w->openBlockFile(QString::fromUtf8(GB_TEST_DATA "/batch/two_components.zmt"));
        MarginsPanel* p = pressF2();
        QVERIFY(finish(p));
        QTableWidget* t = p->table();
        const int rows = t->rowCount();
        // The distance above, by a click on its header: ascending, rows without one last.
        const int above = 7;
        QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(t->horizontalHeader()->sectionViewportPosition(above) + 5, 5));
        QCOMPARE(t->rowCount(), rows);
        const auto percent = [&](int r) {
            const auto& m = p->margins();
            const gb::InputRef in = p->inputOfRow(r);
            for (const gb::InputMargin& x : m)
                if (x.input.slot == in.slot && x.input.index == in.index) {
                    const auto at = gb::SideValue(x.above);
                    return at ? gb::Relative(*at, x.value) : std::nullopt;
                }
            return std::optional<double>();
        };
        bool gap = false;
        for (int r = 1; r < rows; ++r) {
            const auto a = percent(r - 1), b = percent(r);
            if (!a) gap = true;
            QVERIFY2(!gap || !b, "a row without a value before one with it");
            if (a && b) QVERIFY(*a <= *b);
        }
        QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(t->horizontalHeader()->sectionViewportPosition(above) + 5, 5));
        QVERIFY(percent(0) && percent(1) && *percent(0) >= *percent(1));

        // A filter in any case; the rows it leaves all hold it.
        p->filter()->setFocus();
        for (QChar ch : u("ГРАНИЦА"))
            QTest::sendKeyEvent(QTest::Click, p->filter(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        int shown = 0;
        for (int r = 0; r < rows; ++r) {
            if (t->isRowHidden(r)) continue;
            ++shown;
            bool holds = false;
            for (int col = 0; col < t->columnCount(); ++col)
                holds = holds || t->item(r, col)->text().contains(u("граница"));
            QVERIFY(holds);
        }
        QVERIFY(shown > 0 && shown < rows);

        // Nothing selected: every row shown; then the rows chosen, in all three forms.
        t->clearSelection();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QStringList lines = data->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), shown + 1);
        QVERIFY(lines[0].startsWith(u("параметр")));
        int first = 0;
        while (t->isRowHidden(first)) ++first;
        t->selectRow(first);
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        data = QApplication::clipboard()->mimeData();
        lines = data->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        const QStringList tsv = QString::fromUtf8(data->data("text/tab-separated-values"))
                                    .split('\n', Qt::SkipEmptyParts);
        QCOMPARE(tsv.size(), 2);
        QStringList cells;
        for (int col = 0; col < t->columnCount(); ++col) cells << t->item(first, col)->text();
        QCOMPARE(tsv[1], cells.join('\t'));
        QVERIFY(data->html().contains(u("<td>") + cells[0] + u("</td>")));
    }

    // Two inputs whose changes lie at +103 % and +28 211 % draw bars of different lengths;
    // every colour drawn has its entry in the legend; the tool tip gives the exact values.
    void theChartShowsNearAndFarApart() {
        MarginsPanel* p = pressF2();
        QVERIFY(finish(p));
        using K = gb::MarginEdge::Kind;
        const auto edge = [](K kind, double at, int category = 0) {
            gb::MarginEdge e;
            e.kind = kind;
            e.change = e.limit = at;
            e.keep = at;
            e.category = category;
            return e;
        };
        std::vector<gb::InputMargin> ms = {
            {{0, 1}, 100, 0.5, edge(K::Domain, 0), edge(K::Boundary, 203, 1)},
            {{0, 2}, 100, 0.5, edge(K::Limit, 50), edge(K::Boundary, 28311, 1)},
            {{0, 3}, 100, 0.5, edge(K::Boundary, 80, 3), edge(K::None, 0)},
            {{0, 4}, 100, 0.5, edge(K::None, 0), edge(K::Boundary, 150, 2)},
        };
        gbui::MarginsChartView* view = p->chart();
        view->setChart(gb::MakeMarginChart(ms));
        view->grab();
        std::vector<gbui::MarginsChartView::Drawn> bars;
        QSet<QString> legend, roles;
        for (const auto& d : view->drawn()) {
            if (d.role == u("bar")) bars.push_back(d);
            if (d.role == u("legend")) legend << d.colour.name();
            roles << d.role;
        }
        QCOMPARE(bars.size(), ms.size());
        // Nearest first: -20 %, +50 %, +103 %, +28 211 %.
        const qreal near = bars[2].box.right(), far = bars[3].box.right();
        QVERIFY2(far > near + 20, qPrintable(QString("%1 %2").arg(near).arg(far)));
        QVERIFY(near > bars[1].box.right() + 5);
        QVERIFY(bars[3].box.right() <= view->width());
        for (const auto& d : view->drawn())
            QVERIFY2(legend.contains(d.colour.name()), qPrintable(d.role + " " + d.colour.name()));
        for (const char* r : {"high-1", "high-2", "low-3", "low-edge", "low-fault", "high-none"})
            QVERIFY2(roles.contains(u(r)), r);
        const QString tip = view->tipAt(bars[3].box.center().toPoint());
        QVERIFY2(tip.contains(u("28311")) && tip.contains(u("+28211%")) &&
                     tip.contains(u("категория 1")) && tip.contains(u("сбой расчёта")),
                 qPrintable(tip));
    }

    // The heading shows the block's current results, which the panel covers.
    void theHeadingShowsTheResults() {
        MarginsPanel* p = pressF2();
        QVERIFY(finish(p));
        const gb::TCalcResults& r = w->model().CalcResults;
        QCOMPARE(p->results()->text(), QString::fromStdString(gb::MarginsResultsText(
                                           r.Category, r.RelPotential, r.ReducedMass)));
        QVERIFY(p->results()->isVisible());
    }

    // The panels take the window's room: maximised, the table shows many rows; made small,
    // «Закрыть» stays within reach.
    void thePanelsGrowWithTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280×1000") << QSize(1280, 1000);
        QTest::newRow("small") << QSize(620, 430);
    }
    void thePanelsGrowWithTheWindow() {
        QFETCH(QSize, size);
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        w->openBlockFile(QString::fromUtf8(GB_TEST_DATA "/batch/twenty_components.zmt"));
        MarginsPanel* p = pressF2();
        QVERIFY(finish(p));
        const QRect room = w->rect();
        QVERIFY(room.contains(p->geometry()));
        QVERIFY(p->width() > room.width() - 20 && p->height() > room.height() - 20);
        const QRect close(p->closeButton()->mapTo(w.get(), QPoint()), p->closeButton()->size());
        QVERIFY(room.contains(close));
        if (size.height() > 900) {
            QTableWidget* t = p->table();
            const int shown = t->rowAt(t->viewport()->height() - 1) - t->rowAt(0) + 1;
            QVERIFY2(shown >= 30, qPrintable(QString::number(shown)));
        }
        // Resized while open, it follows.
        w->resize(size + QSize(40, 30));
        QTRY_COMPARE(p->width(), w->width() - 8);
        QTest::keyClick(p->table(), Qt::Key_Escape);
        QTest::keyClick(field(gb::GeneralField(0)), Qt::Key_F3);
        QWidget* s = w->openPanel();
        QVERIFY(s && s != p);
        QVERIFY(w->rect().contains(s->geometry()));
        QVERIFY(s->width() > w->width() - 20);
        auto* sclose = s->findChild<QPushButton*>("substanceClose");
        QVERIFY(w->rect().contains(QRect(sclose->mapTo(w.get(), QPoint()), sclose->size())));
    }
};

QTEST_MAIN(MarginsPanelTest)
#include "test_margins_panel.moc"
