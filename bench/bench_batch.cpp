// The batch tool over 4,000 generated block files (1 to 20 components, gaps in their numbers,
// malformed numbers now and then): in-process on one thread and on several, and the whole
// zmtcalc process against cat reading the same files, in wall time and in CPU time. Also the Done
// command of a 20-component document.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/ResultForms.h"
#include "bench/BlockGen.h"
#include "document/MemoryDocument.h"
#include "plant/ComputeFile.h"
#include "plant/OrderedRun.h"
#include "tests/TempFolder.h"
#include "text/NumberTexts.h"

extern char** environ;

namespace {

constexpr int FileCount = 4000;

const std::vector<std::string>& files() {
    static const gb::test::TempFolder folder("zmtcalc-bench");
    static const auto names = gb::bench::writeBlocks(folder.path(), FileCount);
    return names;
}

// What zmtcalc --csv does per file, without the writing.
std::string csvOf(const std::string& file) {
    const auto r = gb::ComputeFile(file);
    return gb::batch::CsvRow(r) + "\n" + gb::batch::Diagnostics(r);
}

// One pass over all files on state.range(0) threads; items are files.
void BM_BatchFiles(benchmark::State& state) {
    const auto& names = files();
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::size_t bytes = 0;
        gb::RunOrdered<std::string>(
            names.size(), threads, [&](std::size_t i) { return csvOf(names[i]); },
            [&](std::size_t, std::string& s) {
                bytes += s.size();
                return true;
            });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_BatchFiles)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Runs a program over all files with its output to /dev/null and waits for it; returns the
// CPU time it took (user and system) in seconds.
double runProcess(const std::vector<std::string>& argvStart) {
    std::vector<std::string> args = argvStart;
    args.insert(args.end(), files().begin(), files().end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    double cpu = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    posix_spawn_file_actions_destroy(&actions);
    return cpu;
}

// The process's CPU time per run, the figure to compare between zmtcalc and cat: the floor of
// the work is the system calls that read the files.
void reportCpu(benchmark::State& state, double cpu) {
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["cpu_us_per_file"] =
        benchmark::Counter(cpu * 1e6 / FileCount, benchmark::Counter::kAvgIterations);
}

// The whole process: with one job (range 1), or on all cores (range 0). Compare with
// BM_CatFiles.
void BM_ZmtcalcProcess(benchmark::State& state) {
    files();
    std::vector<std::string> args = {ZMTCALC_PATH, "--csv"};
    if (state.range(0)) args.push_back("--jobs=" + std::to_string(state.range(0)));
    double cpu = 0;
    for (auto _ : state) cpu += runProcess(args);
    reportCpu(state, cpu);
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(BM_ZmtcalcProcess)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CatFiles(benchmark::State& state) {
    files();
    double cpu = 0;
    for (auto _ : state) cpu += runProcess({"cat"});
    reportCpu(state, cpu);
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(BM_CatFiles)->UseRealTime()->Unit(benchmark::kMillisecond);

// A 20-component document whose components differ.
void fillTwenty(gb::Document& doc, gb::MemoryFields& fields) {
    for (int s = 1; s <= gb::MaxUzel; ++s) {
        fields.setText(gb::ComponentField(0), gb::StrSD(20 + s));
        fields.setText(gb::ComponentField(4), gb::StrSD(25 + 0.5 * s));
        if (s < gb::MaxUzel) doc.next();
    }
}

void BM_DoneTwentyComponents(benchmark::State& state) {
    gb::MemoryDocument<> d;
    fillTwenty(d.doc, d.fields);
    for (auto _ : state) d.doc.done();
}
BENCHMARK(BM_DoneTwentyComponents);

}  // namespace
