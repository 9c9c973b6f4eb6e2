#!/bin/sh
# Builds the libFuzzer targets and runs each for a bounded time. Not part of the test run.
#
#   tests/fuzz/run.sh [seconds] [target...]
#
# seconds: time per target (default 60). Targets: valds, block_file, int_parse (default all,
# one after another). New inputs, crash reproducers and logs go to build-fuzz/<target>/; the
# seed corpus in tests/fuzz/corpus/<target>/ is only read.
#
# A reproducer is replayed with: build-fuzz/bin/fuzz_<target> build-fuzz/<target>/crash-...
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/build-fuzz"
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-valds block_file int_parse}

CXX=${CXX:-clang++-14}
flags="-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
       -fno-omit-frame-pointer -ffp-contract=off -fno-fast-math -I$root"
link="-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all"

mkdir -p "$out/obj" "$out/bin"
lock="$out/.build.lock"

# The sources of the libraries the targets use, as their CMakeLists.txt list them.
sources() {
    for lib in model document files; do
        sed -n '/add_library/,/)/p' "$root/$lib/CMakeLists.txt" | grep -o '[A-Za-z0-9_]*\.cpp' |
            sed "s|^|$root/$lib/|"
    done
}

# Compiled once and shared by all targets (again when a source or header is newer).
build() {
    objs=""
    for src in $(sources); do
        rel=${src#"$root"/}
        obj="$out/obj/$(echo "$rel" | tr / _).o"
        if [ ! -f "$obj" ] || [ -n "$(find "$root/model" "$root/document" "$root/files" \
                -name '*.h' -newer "$obj")" ] || [ "$src" -nt "$obj" ]; then
            echo "compile $rel"
            # shellcheck disable=SC2086
            $CXX $flags -c "$src" -o "$obj"
        fi
        objs="$objs $obj"
    done
    for t in $targets; do
        src="$here/fuzz_$t.cpp"
        [ -f "$src" ] || { echo "no target $t" >&2; exit 2; }
        echo "link fuzz_$t"
        # shellcheck disable=SC2086
        $CXX $flags $link "$src" $objs -o "$out/bin/fuzz_$t"
    done
}

# Two runs started at once must not compile over each other.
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
