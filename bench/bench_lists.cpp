// zmtcalc --import of an equipment list of 1,000 rows, each a generated block with up to 20
// components as numbered columns, into an empty folder: the list read and every block file
// written through the document, as the command does it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "batch/EquipmentListFiles.h"
#include "batch/Output.h"
#include "bench/BlockGen.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "gb-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_ImportList(benchmark::State& state) {
    const Folder folder;
    const int rows = int(state.range(0));
    fs::create_directories(folder.path / "blocks");
    for (int i = 0; i < rows; ++i)
        std::ofstream(folder.path / "blocks" / ("b" + std::to_string(i) + ".zmt"), std::ios::binary)
            << gb::bench::blockBytes(i, true);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    gb::batch::Output out(null, "null"), err(STDERR_FILENO, "standard error");
    const std::string list = (folder.path / "list.csv").string();
    if (gb::batch::ExportList(list, {(folder.path / "blocks").string()}, 2, out, err) != 0)
        std::abort();
    const fs::path into = folder.path / "out";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(into);
        state.ResumeTiming();
        if (gb::batch::ImportList(list, into.string(), false, out, err) != 0) std::abort();
    }
    out.flush();
    ::close(null);
    state.counters["rows"] = rows;
    state.counters["list_bytes"] = double(fs::file_size(list));
}
BENCHMARK(BM_ImportList)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
