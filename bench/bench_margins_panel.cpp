// The panel «Запас до смены категории» on a block of twenty components (321 inputs): from F2
// (the Done command, then the search on its own thread) to the table's first rows shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>

#include "bench/QtBenchMain.h"
#include "ui/MarginsPanel.h"
#include "ui/Unit1.h"

namespace {

void BM_MarginsPanelFirstRows(benchmark::State& state) {
    Tgorbesil w;
    w.setQuiet(true);
    w.show();
    QCoreApplication::processEvents();
    w.openBlockFile(QString::fromUtf8(GB_TEST_DATA "/batch/twenty_components.zmt"));
    QCoreApplication::processEvents();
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

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
