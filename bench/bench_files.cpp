// The block file reader and writer on the disk: refusing a large file that is no block file
// (1 GiB, sparse, made in a temporary folder) from its first bytes, and replacing a block file
// as a whole with the new file made unnamed or under a temporary name.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/MemoryDocument.h"
#include "files/BlockFile.h"
#include "files/FileReplace.h"
#include "text/Cp1251.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder for the whole run, removed at its end.
const fs::path& Folder() {
    struct Made {
        fs::path path;
        Made() {
            std::string tmpl = (fs::temp_directory_path() / "gb-bench-XXXXXX").string();
            if (!::mkdtemp(tmpl.data())) std::abort();
            path = tmpl;
        }
        ~Made() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Made made;
    return made.path;
}

// A 1 GiB file: the head, then zeros up to the size, without a line break.
std::string LargeFile(const std::string& head) {
    const std::string file = (Folder() / "large.zmt").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << head;
    if (::truncate(file.c_str(), off_t{1} << 30) != 0) std::abort();
    return file;
}

long MaxRssKiB() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// /0: no line break at all (no block file); /1: "ZMT", then a second line of 1 GiB.
void BM_RefuseLargeFile(benchmark::State& state) {
    const std::string file = LargeFile(state.range(0) ? "ZMT\r\n" : "");
    const long rssBefore = MaxRssKiB();
    for (auto _ : state) {
        gb::MemoryDocument<> d;
        const gb::FileOutcome out = gb::LoadFileZMT(d.doc, file);
        if (out.ok) state.SkipWithError("a large file was read");
        benchmark::DoNotOptimize(out);
    }
    state.counters["maxrss_growth_KiB"] = static_cast<double>(MaxRssKiB() - rssBefore);
}
BENCHMARK(BM_RefuseLargeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 20-component block replaced as a whole, flushed to disk each time: /0 the new file made
// unnamed and named when complete, /1 under a temporary name renamed over the target.
void BM_ReplaceBlockFile(benchmark::State& state) {
    const std::string file = (Folder() / "block.zmt").string();
    const std::string bytes(20 * 16 * 12 + 300, '7');
    const auto way = state.range(0) ? gb::NewFileWay::Named : gb::NewFileWay::Unnamed;
    for (auto _ : state) {
        const gb::Cp1251Text failure = gb::ReplaceFile(file, bytes, way);
        if (!failure.empty()) state.SkipWithError(gb::ToUtf8(failure).c_str());
    }
}
BENCHMARK(BM_ReplaceBlockFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
