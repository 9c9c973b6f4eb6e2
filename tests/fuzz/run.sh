#!/bin/sh
# Builds the libFuzzer targets and runs each for a bounded time. Not part of the test run.
#
#   tests/fuzz/run.sh [seconds] [target...]
#
# seconds: time per target (default 60). Targets: valds, block_file, int_parse (default all,
# one after another). New inputs, crash reproducers and logs go to build-fuzz/<target>/; the
# seed corpus in tests/fuzz/corpus/<target>/ is only read.
#
# The targets are built by the "fuzz" preset of CMakePresets.json (clang; scripts/deps.sh fuzz
# installs it) into build-fuzz/bin/.
# A reproducer is replayed with: build-fuzz/bin/fuzz_<target> build-fuzz/<target>/crash-...
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
out="$root/build-fuzz"
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-valds block_file int_parse}

mkdir -p "$out"
lock="$out/.build.lock"

names=""
for t in $targets; do
    [ -f "$here/fuzz_$t.cpp" ] || { echo "no target $t" >&2; exit 2; }
    names="$names fuzz_$t"
done

# The "fuzz" preset builds the targets with clang against the project's own libraries.
build() {
    cmake --preset fuzz >/dev/null
    # shellcheck disable=SC2086
    cmake --build --preset fuzz -j"${GB_FUZZ_JOBS:-2}" --target $names
}

# Two runs started at once must not build over each other.
if command -v flock >/dev/null 2>&1; then
    exec 9>"$lock"
    flock 9
    build
    flock -u 9
else
    build
fi

# Scratch files of the file target; a folder in memory keeps its flushes cheap.
scratch_base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm

status=0
for t in $targets; do
    work="$out/$t"
    mkdir -p "$work/corpus"
    GB_FUZZ_TMP=$(mktemp -d "$scratch_base/gb-fuzz-run-XXXXXX")
    export GB_FUZZ_TMP
    dict=""
    [ -f "$here/$t.dict" ] && dict="-dict=$here/$t.dict"
    echo "fuzz $t for ${seconds}s, log $work/fuzz.log"
    # shellcheck disable=SC2086
    if ! "$out/bin/fuzz_$t" "$work/corpus" "$here/corpus/$t" $dict \
            -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$work/" >"$work/fuzz.log" 2>&1; then
        echo "fuzz_$t FOUND A PROBLEM, see $work/fuzz.log" >&2
        status=1
    fi
    rm -rf "$GB_FUZZ_TMP"
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::average_exec_per_sec' \
        "$work/fuzz.log" || true
done
exit $status
