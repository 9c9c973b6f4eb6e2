#!/usr/bin/env bash
# Start-up time and resident memory of gorbesil against a bare Qt Widgets window with a few
# controls, on this machine. Each program is started, shows its window and ends as soon as the
# event loop has shown it (--exit-when-shown); the median and the minimum of RUNS runs are reported.
#
#   bench/startup.sh [BUILD_DIR]       (default: build)
#   RUNS=20 QT_QPA_PLATFORM=xcb xvfb-run -a bench/startup.sh build
#
# Not part of the test run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-15}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
gorbesil=$build/app/gorbesil
[ -x "$gorbesil" ] || { echo "no $gorbesil: build it first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/bare.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setGeometry(1, 1, 797, 569);
    auto* l = new QLabel("Label", &w);
    l->move(8, 8);
    auto* e = new QLineEdit("2.1", &w);
    e->move(8, 32);
    for (int i = 0; i < 3; ++i) (new QPushButton(QString("Button %1").arg(i), &w))->move(8, 64 + 40 * i);
    w.show();
    if (app.arguments().contains("--exit-when-shown")) QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
CPP
g++ -std=c++20 -O2 -fPIC "$work/bare.cpp" -o "$work/bare" $(pkg-config --cflags --libs Qt6Widgets)

# One line per run: elapsed microseconds and peak resident kilobytes. The two programs take
# turns, so a busy machine slows both alike.
run_once() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/rss" "$1" --exit-when-shown 2>/dev/null
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(cat "$work/rss")" >> "$2"
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
minimum() { sort -n | head -1; }

"$work/bare" --exit-when-shown 2>/dev/null; "$gorbesil" --exit-when-shown 2>/dev/null  # warm caches
for ((i = 0; i < runs; ++i)); do
    run_once "$work/bare" "$work/bare.txt"
    run_once "$gorbesil" "$work/gorbesil.txt"
done
ms() { echo "scale=1; $1 / 1000" | bc; }
ratio() { echo "scale=2; $1 / $2" | bc; }
for stat in median minimum; do
    bare_us=$(cut -d' ' -f1 "$work/bare.txt" | $stat)
    gb_us=$(cut -d' ' -f1 "$work/gorbesil.txt" | $stat)
    bare_kb=$(cut -d' ' -f2 "$work/bare.txt" | $stat)
    gb_kb=$(cut -d' ' -f2 "$work/gorbesil.txt" | $stat)
    echo "$stat of $runs runs on $QT_QPA_PLATFORM:" \
        "start $(ms "$gb_us") ms vs $(ms "$bare_us") ms (ratio $(ratio "$gb_us" "$bare_us")), " \
        "peak RSS $gb_kb KB vs $bare_kb KB (ratio $(ratio "$gb_kb" "$bare_kb"))"
done
