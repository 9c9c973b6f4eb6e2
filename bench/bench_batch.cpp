// The batch tool over a folder of generated block files, and the Done command of a
// 20-component document.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BatchTool.h"
#include "document/Document.h"
#include "files/BlockFile.h"
#include "model/TextConv.h"

namespace {

namespace fs = std::filesystem;

// A 20-component document whose components differ.
void fillTwenty(gb::Document& doc, gb::MemoryFields& fields) {
    for (int s = 1; s <= gb::MaxUzel; ++s) {
        fields.setText(gb::UzelField(0), gb::StrSD(20 + s));
        fields.setText(gb::UzelField(4), gb::StrSD(25 + 0.5 * s));
        if (s < gb::MaxUzel) doc.next();
    }
}

std::vector<std::string> generateFiles(int count) {
    const fs::path dir = fs::temp_directory_path() / "zmtcalc-bench";
    fs::create_directories(dir);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        gb::Model m;
        gb::MemoryFields f;
        gb::QuietEvents e;
        gb::Document doc(m, f, e);
        f.setText(gb::GeneralField(1), gb::StrSD(40 + i % 50));
        for (int s = 1; s < 1 + i % 4; ++s) doc.next();
        const std::string name = (dir / ("block" + std::to_string(i) + ".zmt")).string();
        f.setText(gb::Field::FileName, name);
        gb::SaveFileZMT(doc);
        names.push_back(name);
    }
    return names;
}

void BM_ZmtcalcFiles(benchmark::State& state) {
    static const auto files = generateFiles(200);
    size_t i = 0;
    for (auto _ : state) {
        auto r = gb::batch::ComputeFile(files[i++ % files.size()]);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());  // files per second
}
BENCHMARK(BM_ZmtcalcFiles);

void BM_DoneTwentyComponents(benchmark::State& state) {
    gb::Model m;
    gb::MemoryFields f;
    gb::QuietEvents e;
    gb::Document doc(m, f, e);
    fillTwenty(doc, f);
    for (auto _ : state) doc.done();
}
BENCHMARK(BM_DoneTwentyComponents);

}  // namespace
