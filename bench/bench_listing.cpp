// The file window's listing of a large folder: 20,000 names through the mask, with the mask
// split once per listing, against splitting it again for every name as the listing once did;
// and a key in the extension field of the open file window, which lists the folder again and
// shows the new list.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/QtBenchMain.h"
#include "document/FileNames.h"
#include "text/Cp1251.h"
#include "ui/FileListing.h"
#include "ui/Unit1.h"

namespace {

namespace fs = std::filesystem;

constexpr int NameCount = 20000;

// Block files and, every tenth, something else; a few names in Cyrillic.
std::string NameAt(int i) {
    std::string base = (i % 7 == 0 ? "блок-" : "block-") + std::to_string(i);
    return base + (i % 10 == 9 ? ".txt" : i % 10 == 8 ? ".ZMT" : ".zmt");
}

const std::vector<std::string>& Names1251() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < NameCount; ++i) n.push_back(gb::Utf8ToCp1251(NameAt(i)));
        return n;
    }();
    return names;
}

const char* const Masks[] = {"*.zmt", "*.zmt; *.bak ; block-1*"};

void BM_MaskSplitOncePerListing(benchmark::State& state) {
    const std::string mask = Masks[state.range(0)];
    for (auto _ : state) {
        const gb::FileMask filter(mask);
        int matched = 0;
        for (const std::string& name : Names1251()) matched += filter.matches(name);
        benchmark::DoNotOptimize(matched);
    }
}
BENCHMARK(BM_MaskSplitOncePerListing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MaskSplitForEveryName(benchmark::State& state) {
    const std::string mask = Masks[state.range(0)];
    for (auto _ : state) {
        int matched = 0;
        for (const std::string& name : Names1251()) matched += gb::MatchesMask(name, mask);
        benchmark::DoNotOptimize(matched);
    }
}
BENCHMARK(BM_MaskSplitForEveryName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A real folder of 20,000 empty files, read and filtered as the file window does.
class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "gb-listing-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        for (int i = 0; i < NameCount; ++i) std::ofstream(path_ / NameAt(i));
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    QString path() const { return QString::fromStdString(path_.string()); }

  private:
    fs::path path_;
};

void BM_ListFolderThroughTheMask(benchmark::State& state) {
    static const Folder folder;
    const std::string mask = Masks[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(gb::MatchingFileNames(folder.path(), mask));
}
BENCHMARK(BM_ListFolderThroughTheMask)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole refresh a key brings: the folder listed through the new mask, the list's rows
// replaced and the window drawn. The two extensions list the same 18,000 names.
void BM_ExtensionKeyRefreshesTheShownList(benchmark::State& state) {
    static const Folder folder;
    const QString startFolder = QDir::currentPath();
    Tgorbesil w;
    w.setQuiet(true);
    w.show();
    QCoreApplication::processEvents();
    if (!w.setDirectory(folder.path())) {
        state.SkipWithError("the folder cannot be entered");
        return;
    }
    w.bmLoadAs();  // the file window, open for a restore
    QCoreApplication::processEvents();
    auto* extension = w.control<QLineEdit>("Edit20");
    bool upper = false;
    for (auto _ : state) {
        upper = !upper;
        extension->setText(upper ? "zmT" : "zmt");
        QCoreApplication::processEvents();
    }
    state.counters["listed"] = double(gb::MatchingFiles(folder.path(), "*.zmt").size());
    QDir::setCurrent(startFolder);
}
BENCHMARK(BM_ExtensionKeyRefreshesTheShownList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QApplication>(argc, argv);
}
