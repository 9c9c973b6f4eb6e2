#include <benchmark/benchmark.h>

#include "model/Hazard.h"
#include "model/Model.h"

namespace {

// The default block with slots 1..count defined.
gb::Model BlockWithComponents(int count) {
    gb::Model m;
    gb::ResetToDefaults(m);
    m.UzelCount = count;
    for (int s = 1; s <= count; ++s) m.UzelDefined[s] = true;
    return m;
}

void BM_ComputeHazard(benchmark::State& state) {
    gb::Model m = BlockWithComponents(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(gb::ComputeHazard(m));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComputeHazard)->Arg(1)->Arg(20);

void BM_Power(benchmark::State& state) {
    // A fractional exponent as in the expansion ratio, and an integral one.
    const long double exponent = state.range(0) ? 2.0L / 3.0L : 3.0L;
    long double base = 0.1L / 2.1L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(gb::Power(base, exponent, 3));
    }
}
BENCHMARK(BM_Power)->Arg(0)->Arg(1);

}  // namespace
