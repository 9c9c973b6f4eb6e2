// The protocol of a 20-component document typeset into a PDF document in memory.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "bench/QtBenchMain.h"
#include "bench/TwentyComponentDocument.h"
#include "document/MemoryDocument.h"
#include "reports/ProtocolTypeset.h"
#include "reports/ReportLines.h"
#include "text/TextConv.h"

namespace {

const gb::ProtocolFooter Footer{QStringLiteral("blok.zmt"), QDateTime::currentDateTime()};

void writePdf(benchmark::State& state, const QStringList& lines) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    if (!gb::WriteProtocolPdf(out, lines, Footer, error)) state.SkipWithError("not typeset");
    benchmark::DoNotOptimize(out.data().size());
}

// The lines ready: typesetting alone.
void BM_TypesetTwentyComponentsPdf(benchmark::State& state) {
    TwentyComponents t;
    const QStringList lines = gb::ProtocolTexts(gb::ProtocolLines(t.doc));
    for (auto _ : state) writePdf(state, lines);
}
BENCHMARK(BM_TypesetTwentyComponentsPdf)->Unit(benchmark::kMillisecond);

// What "Протокол" does after the dialog and zmtcalc --pdf after reading: the Done command, the
// lines, the PDF.
void BM_ProtocolPdfFromDocument(benchmark::State& state) {
    TwentyComponents t;
    for (auto _ : state) writePdf(state, gb::ProtocolTexts(gb::ProtocolLines(t.doc)));
}
BENCHMARK(BM_ProtocolPdfFromDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
