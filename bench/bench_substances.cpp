// The panel «Вещество»: its first opening (the library read, the panel made, shown and drawn)
// and each key in its search field (the search, the list and the detail made again, drawn),
// with the search alone for comparison. The user's folder is one of the benchmark's own, with
// no file, so that nobody's own substances count.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/QtBenchMain.h"
#include "files/SubstanceFiles.h"
#include "text/Cp1251.h"
#include "ui/SubstancePanel.h"
#include "ui/Unit1.h"

namespace {

// What a user types, key by key, to find a substance by each kind of key.
const std::vector<std::string> Typed = {"м",    "ме", "мет", "мета", "метан", "метано", "метанол",
                                        "7",    "74", "74-", "74-8", "c",     "c2",     "c2h",
                                        "C2H6", "e",  "et",  "eth",  "ethy",  "ethyl",  "ё"};

void BM_SearchAlone(benchmark::State& state) {
    gb::UserSubstances none(std::filesystem::temp_directory_path() / "gb-bench-no-such/x.csv");
    const gb::SubstanceLibrary lib = gb::LoadSubstanceLibrary(gb::ShippedSubstanceFile(), none);
    std::vector<std::string> keys;
    for (const std::string& t : Typed) keys.push_back(gb::Utf8ToCp1251(t));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lib.index.search(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_SearchAlone)->Unit(benchmark::kMicrosecond);

// The first F3 of a run: the library read and the panel made, then shown over the view and
// drawn. Each iteration has a window of its own, made outside the timing.
void BM_PanelFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Tgorbesil>();
        w->setQuiet(true);
        w->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w->openSubstancePanel();
        w->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelFirstOpen)->Unit(benchmark::kMillisecond);

// Each key in the search field, on the component page: the list and the detail made again,
// and the window drawn.
void BM_PanelSearchKey(benchmark::State& state) {
    Tgorbesil w;
    w.setQuiet(true);
    w.show();
    QCoreApplication::processEvents();
    w.openSubstancePanel();
    QCoreApplication::processEvents();
    QLineEdit* search = w.substancePanel()->search();
    size_t i = 0;
    for (auto _ : state) {
        search->setText(QString::fromStdString(Typed[i]));
        if (state.range(0)) w.repaint();
        QCoreApplication::processEvents();
        i = (i + 1) % Typed.size();
    }
    state.counters["listed, last"] = w.substancePanel()->shownCount();
}
BENCHMARK(BM_PanelSearchKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const auto home =
        std::filesystem::temp_directory_path() / ("gb-bench-xdg-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    return RunQtBenchmarks<QApplication>(argc, argv);
}
