// The panel «Блоки папки» over 1,000 generated three-component blocks, in the real window: from
// F8 to the first rows shown, to every row's name and category, to every nearest change found;
// and a key in the filter while the nearest changes are searched (the window keeps answering).
// The nearest change of one block beside all its margins.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>

#include "bench/BlockGen.h"
#include "bench/QtBenchMain.h"
#include "model/Margins.h"
#include "plant/ComputeFile.h"
#include "tests/TempFolder.h"
#include "ui/PlantPanel.h"
#include "ui/PlantTable.h"
#include "ui/Unit1.h"

namespace {

constexpr int Blocks = 1000;

const std::string& Folder() {
    static gb::test::TempFolder dir("gb-bench-plant");
    static const bool written = (gb::bench::writeBlocks(dir.path(), Blocks, 3), true);
    (void)written;
    return dir.path().native();
}

void Wait(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// F8 over the folder: the first rows, then all rows read, then every nearest change; while the
// changes are searched, a key typed in the filter and taken out again, each timed on the
// window's thread.
void BM_PlantListF8(benchmark::State& state) {
    Tgorbesil w;
    w.setQuiet(true);
    w.resize(1280, 1000);
    w.show();
    QCoreApplication::processEvents();
    w.setDirectory(QString::fromStdString(Folder()));
    double first = 0, all = 0, nearest = 0, worstKey = 0, keys = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!w.panels().pressKey(QKeyCombination(Qt::Key_F8))) {
            state.SkipWithError("F8 opened no panel");
            return;
        }
        gbui::PlantPanel* p = w.plantPanel();
        Wait([&] { return p->model()->rowCount() > 0; });
        first = t.elapsed();
        Wait([&] { return p->model()->list().size() == std::size_t(Blocks); });
        all = t.elapsed();
        int typed = 0;
        while (!p->complete()) {
            QElapsedTimer key;
            key.start();
            QTest::keyClick(p->filter(), typed % 2 ? Qt::Key_Backspace : Qt::Key_1);
            worstKey = std::max(worstKey, key.nsecsElapsed() / 1e6);
            ++typed;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        nearest = t.elapsed();
        keys = typed;
        p->filter()->clear();
        w.closePanel();
    }
    state.counters["first_rows_ms"] = first;
    state.counters["all_rows_ms"] = all;
    state.counters["nearest_ms"] = nearest;
    state.counters["worst_key_ms"] = worstKey;
    state.counters["keys"] = keys;
}
BENCHMARK(BM_PlantListF8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One three-component block: its nearest change, and all its margins, on one core.
gb::Model ThreeComponentBlock() {
    gb::Model m;
    gb::ComputeFile(Folder() + "/block7.zmt", &m);
    return m;
}

void BM_NearestChange(benchmark::State& state) {
    const gb::Model m = ThreeComponentBlock();
    for (auto _ : state) benchmark::DoNotOptimize(gb::FindNearestChange(m));
}
BENCHMARK(BM_NearestChange)->Unit(benchmark::kMillisecond);

void BM_AllMarginsOneCore(benchmark::State& state) {
    const gb::Model m = ThreeComponentBlock();
    gb::MarginOptions options;
    options.threads = 1;
    for (auto _ : state) benchmark::DoNotOptimize(gb::ComputeMargins(m, options));
}
BENCHMARK(BM_AllMarginsOneCore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
