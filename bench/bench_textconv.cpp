/*
 * Times the number-text conversions on typical inputs: ValDS parsing four texts, StrSD and
 * FloatToStr formatting five values, and StrSD at both ends of the double range. Each run is
 * labelled with its text, so the report shows what was converted.
 */
#include <benchmark/benchmark.h>

#include <string_view>

#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace {

using gb::FloatToStr;
using gb::StrSD;
using gb::ValDS;

constexpr std::string_view TypicalTexts[] = {"2.1", "1500", "0.6", "123456.1234567"};
// DenseRange(0, 4) indexes these five; only the value benchmarks reach the fifth, 1.0 / 3.
constexpr double TypicalValues[] = {2.1, 1500, 0.6, 123456.1234567, 1.0 / 3};

void BM_ValDS(benchmark::State& state) {
    const std::string_view text = TypicalTexts[state.range(0)];
    // ValDS writes its error code here on each call; no callback is given for a malformed text.
    int code = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValDS(text, code, nullptr));
    }
    state.SetLabel(std::string(text));
}
BENCHMARK(BM_ValDS)->DenseRange(0, 3);

void BM_StrSD(benchmark::State& state) {
    const double value = TypicalValues[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrSD(value));
    }
    state.SetLabel(StrSD(value));
}
BENCHMARK(BM_StrSD)->DenseRange(0, 4);

void BM_FloatToStr(benchmark::State& state) {
    const double value = TypicalValues[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToStr(value));
    }
    state.SetLabel(FloatToStr(value));
}
BENCHMARK(BM_FloatToStr)->DenseRange(0, 4);

// The far ends of the range: the longest exact expansions the engine builds.
void BM_StrSD_Extremes(benchmark::State& state) {
    // The largest finite double and the smallest positive subnormal one.
    const double values[] = {1.7976931348623157e308, 4.9406564584124654e-324};
    const double value = values[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrSD(value));
    }
}
BENCHMARK(BM_StrSD_Extremes)->DenseRange(0, 1);

}  // namespace
