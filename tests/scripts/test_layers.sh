#!/bin/bash
# The checks of the layers refuse what they are for: a fixture tree whose window includes and
# links the batch tool, and a bottom layer that includes the calculation. Usage: test_layers.sh
# SOURCE_ROOT
set -u
root=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# Includes: each refused one is named by its file and line; a test may include anything.
mkdir -p "$dir/tree/ui" "$dir/tree/text" "$dir/tree/tests/ui" "$dir/tree/plant"
printf '#include "ui/A.h"\n\n#include "batch/ReportFiles.h"\n#include "plant/Register.h"\n' \
    >"$dir/tree/ui/A.cpp"
printf '// bottom\n#include "model/Model.h"\n' >"$dir/tree/text/T.h"
printf '#include "batch/ReportFiles.h"\n#include "ui/Unit1.h"\n' >"$dir/tree/tests/ui/t.cpp"
printf '#include "files/BlockFile.h"\n#include "reports/CalcNote.h"\n#include "text/Cp1251.h"\n' \
    >"$dir/tree/plant/P.cpp"
if out=$(cmake -DGB_SOURCE_ROOT="$dir/tree" -P "$root/cmake/CheckIncludes.cmake" 2>&1); then
    fail "includes: a tree with upward includes passed"
fi
grep -qF 'ui/A.cpp:3: The layer ui may not use the layer batch (#include "batch/ReportFiles.h")' \
    <<<"$out" || fail "includes: ui/A.cpp:3 not named: $out"
grep -qF 'text/T.h:2: The layer text may not use the layer model' <<<"$out" ||
    fail "includes: text/T.h:2 not named: $out"
[ "$(grep -c 'may not use' <<<"$out")" = 2 ] || fail "includes: not exactly the two refused: $out"
grep -qF '2 of the includes' <<<"$out" || fail "includes: no count: $out"

# Links: the configure stops with the sentence, whichever way the two front ends lean.
for case in "ui gbui batch gbbatch" "batch gbbatch ui gbui"; do
    read -r from fromTarget to toTarget <<<"$case"
    src="$dir/project-$from"
    mkdir -p "$src/plant" "$src/batch" "$src/ui"
    cat >"$src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(layers NONE)
add_subdirectory(plant)
add_subdirectory(batch)
add_subdirectory(ui)
target_link_libraries($fromTarget PRIVATE $toTarget)
include("$root/cmake/CheckLinks.cmake")
CMAKE
    echo 'add_library(gbplant STATIC p.cpp)' >"$src/plant/CMakeLists.txt"
    printf 'add_library(gbbatch STATIC b.cpp)\ntarget_link_libraries(gbbatch PUBLIC gbplant)\n' \
        >"$src/batch/CMakeLists.txt"
    printf 'add_library(gbui STATIC u.cpp)\ntarget_link_libraries(gbui PUBLIC gbplant)\n' \
        >"$src/ui/CMakeLists.txt"
    if out=$(cmake -S "$src" -B "$src/build" 2>&1); then
        fail "links: $fromTarget linking $toTarget was configured"
    fi
    out=$(tr -s ' \n' ' ' <<<"$out")
    grep -qF "The layer $from may not use the layer $to ($fromTarget links $toTarget)" <<<"$out" ||
        fail "links: no sentence for $fromTarget → $toTarget: $out"
done

# The same fixture without the link is configured (the sources have no language, so only the
# generation fails): the check refuses only what it should.
src="$dir/project-ui"
sed -i '/^target_link_libraries(gbui PRIVATE gbbatch)$/d' "$src/CMakeLists.txt"
rm -rf "$src/build"
out=$(cmake -S "$src" -B "$src/build" 2>&1)
if grep -q 'may not use' <<<"$out" || ! grep -q 'Configuring done' <<<"$out"; then
    fail "links: the allowed links were refused: $out"
fi

[ $failed = 0 ] && echo "layers: the checks refuse what they should"
exit $failed
