// The reports for the safety file: the calculation note of a 20-component block to PDF and to
// ODT, and the register of 1,000 generated block files to PDF on one thread.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "bench/BlockGen.h"
#include "bench/QtBenchMain.h"
#include "bench/TwentyComponentDocument.h"
#include "document/MemoryDocument.h"
#include "plant/RegisterReport.h"
#include "reports/CalcNote.h"
#include "reports/OdtWriter.h"
#include "reports/PdfWriter.h"
#include "tests/TempFolder.h"
#include "text/TextConv.h"

namespace {

// From the computed document to the file's bytes: the note's content with its title and
// signature blocks filled in, then the writer.
void BM_NoteTwentyComponents(benchmark::State& state, bool odt) {
    TwentyComponents t;
    t.doc.done();
    gb::NoteSource source;
    source.path = "/plant/blok.zmt";
    for (const gb::ReportKeyInfo& k : gb::ReportKeys) source.settings[k.key] = "Реквизит документа";
    for (auto _ : state) {
        const gb::ReportModel note = gb::CalcNote(t.doc, source);
        if (odt) {
            benchmark::DoNotOptimize(gb::OdtBytes(note).size());
            continue;
        }
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString error;
        if (!gb::WriteReportPdf(out, note, error)) state.SkipWithError("not written");
        benchmark::DoNotOptimize(out.data().size());
    }
}
BENCHMARK_CAPTURE(BM_NoteTwentyComponents, pdf, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoteTwentyComponents, odt, true)->Unit(benchmark::kMillisecond);

// zmtcalc --register OUT.pdf FOLDER on one thread: finding, reading and computing the files,
// sorting, and the PDF.
void BM_RegisterThousandBlocksPdf(benchmark::State& state) {
    gb::test::TempFolder dir("gb-bench-register");
    gb::bench::writeBlocks(dir.path() / "a", 500);
    gb::bench::writeBlocks(dir.path() / "b" / "c", 500);
    for (auto _ : state) {
        const gb::BlockRegister reg = gb::MakeRegister({dir.path().string()}, 1);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString error;
        if (!gb::WriteReportPdf(out, gb::RegisterReport(reg), error))
            state.SkipWithError("not written");
        benchmark::DoNotOptimize(out.data().size());
    }
}
BENCHMARK(BM_RegisterThousandBlocksPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
