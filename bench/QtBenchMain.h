#pragma once
// The main of a benchmark program that needs Qt: fonts need an application, the window a widget
// one (App); without a display they work off screen.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

template <class App>
int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
