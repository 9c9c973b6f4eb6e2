// The panel «Запас до смены категории» on a block of twenty components (321 inputs): from F2
// (the Done command, then the search on its own thread) to the table's first rows shown; a key
// in the table's filter; a cancel until the panel says so.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "bench/QtBenchMain.h"
#include "ui/MarginsPanel.h"
#include "ui/Unit1.h"

namespace {

// The window shown with the twenty-component block open.
void OpenTwenty(Tgorbesil& w) {
    w.setQuiet(true);
    w.show();
    QCoreApplication::processEvents();
    w.openBlockFile(QString::fromUtf8(GB_TEST_DATA "/batch/twenty_components.zmt"));
    QCoreApplication::processEvents();
}

void BM_MarginsPanelFirstRows(benchmark::State& state) {
    Tgorbesil w;
    OpenTwenty(w);
    int rows = 0;
    for (auto _ : state) {
        if (!w.panels().pressKey(QKeyCombination(Qt::Key_F2))) {
            state.SkipWithError("F2 opened no panel");
            return;
        }
        gbui::MarginsPanel* panel = w.marginsPanel();
        while (panel->table()->rowCount() == 0 && panel->searching())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        rows = panel->table()->rowCount();
        w.closePanel();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MarginsPanelFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window with the twenty-component block open and its margins shown.
struct ShownMargins {
    Tgorbesil w;
    gbui::MarginsPanel* panel = nullptr;
    bool open() {
        w.resize(1280, 1000);
        OpenTwenty(w);
        if (!w.panels().pressKey(QKeyCombination(Qt::Key_F2))) return false;
        panel = w.marginsPanel();
        while (panel->searching())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        return panel->table()->rowCount() == 321;
    }
};

// A key in the filter: the rows hidden and shown again, and the table drawn.
void BM_MarginsFilterKey(benchmark::State& state) {
    ShownMargins s;
    if (!s.open()) {
        state.SkipWithError("no margins shown");
        return;
    }
    const QString texts[] = {QString::fromUtf8("гр"), QString::fromUtf8("гра")};
    int i = 0;
    for (auto _ : state) {
        s.panel->filter()->setText(texts[i++ % 2]);
        s.panel->table()->viewport()->repaint();
    }
}
BENCHMARK(BM_MarginsFilterKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// «Отмена» pressed while the search runs, until the panel says «Поиск прерван.»; then the
// search's thread is waited for (worker_ms: how long it took to notice).
void BM_MarginsCancel(benchmark::State& state) {
    Tgorbesil w;
    OpenTwenty(w);
    double worker = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!w.panels().pressKey(QKeyCombination(Qt::Key_F2))) {
            state.SkipWithError("F2 opened no panel");
            return;
        }
        gbui::MarginsPanel* panel = w.marginsPanel();
        // Well into the search.
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!panel->searching()) {
            state.SkipWithError("the search ended before the cancel");
            return;
        }
        state.ResumeTiming();
        panel->cancelButton()->click();
        QCoreApplication::processEvents();
        if (panel->status()->text() != QString::fromUtf8("Поиск прерван.")) {
            state.SkipWithError("the cancel was not said");
            return;
        }
        state.PauseTiming();
        QElapsedTimer join;
        join.start();
        panel->start(w.model());  // waits for the cancelled search's thread first
        worker += join.elapsed();
        ++runs;
        panel->cancel();
        w.closePanel();
        state.ResumeTiming();
    }
    state.counters["worker_ms"] = runs ? worker / runs : 0;
}
BENCHMARK(BM_MarginsCancel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
