// All margins of a 20-component block: 321 inputs, each searched both ways and
// differentiated, on one core and on every core.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "batch/MarginsOutput.h"
#include "batch/ResultForms.h"
#include "model/Hazard.h"
#include "model/Margins.h"
#include "model/ParamTable.h"
#include "tests/TempFolder.h"
#include "text/NumberTexts.h"

namespace {

// A category-2 block whose twenty components differ, so that most inputs have a boundary on
// both sides to bisect.
gb::Model TwentyComponents() {
    gb::Model m;
    gb::ResetToDefaults(m);
    m.BlockParams.GasVolume = 3500;
    for (int s = 1; s <= gb::MaxUzel; ++s) {
        m.UzelTable[s] = gb::DefaultUzelParams();
        m.UzelTable[s].Heat = 20 + s;
        m.UzelTable[s].SpecVolume = 25 + 0.5 * s;
        m.UzelDefined[s] = true;
    }
    m.UzelCount = gb::MaxUzel;
    gb::ComputeHazard(m);
    return m;
}

// The same block as a file in folder, for the whole path of the batch tool.
std::string TwentyComponentFile(const gb::test::TempFolder& folder) {
    const gb::Model m = TwentyComponents();
    const auto path = folder.path() / "margins-bench.zmt";
    std::ofstream out(path, std::ios::binary);
    out << "ZMT\r\n";
    for (const auto& p : gb::GeneralParams)
        out << gb::ShortestText(m.BlockParams.*p.member) << "\r\n";
    for (int s = 1; s <= gb::MaxUzel; ++s) {
        out << s << "\r\n";
        for (const auto& p : gb::UzelParams)
            out << gb::ShortestText(m.UzelTable[s].*p.member) << "\r\n";
    }
    out << "0\r\n";
    return path.string();
}

void Counters(benchmark::State& state, const std::vector<gb::InputMargin>& r, int category) {
    int boundaries = 0;
    for (const auto& m : r)
        boundaries += (m.below.kind == gb::MarginEdge::Kind::Boundary) +
                      (m.above.kind == gb::MarginEdge::Kind::Boundary);
    state.counters["inputs"] = static_cast<double>(r.size());
    state.counters["boundaries"] = boundaries;
    state.counters["category"] = category;
}

// Arg: worker threads, 0 for every core.
void BM_MarginsTwentyComponents(benchmark::State& state) {
    const gb::Model m = TwentyComponents();
    gb::MarginOptions options;
    options.threads = static_cast<unsigned>(state.range(0));
    std::vector<gb::InputMargin> r;
    for (auto _ : state) r = gb::ComputeMargins(m, options);
    Counters(state, r, m.CalcResults.Category);
}
BENCHMARK(BM_MarginsTwentyComponents)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// zmtcalc --margins of the block file: reading, and every value judged as read back.
void BM_MarginsTwentyComponentFile(benchmark::State& state) {
    const gb::test::TempFolder folder("margins-bench");
    const std::string file = TwentyComponentFile(folder);
    gb::batch::FileMargins f;
    for (auto _ : state) f = gb::batch::MarginsOfFile(file, static_cast<unsigned>(state.range(0)));
    Counters(state, f.margins, f.result.results.Category);
}
BENCHMARK(BM_MarginsTwentyComponentFile)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
