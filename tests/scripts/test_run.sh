#!/usr/bin/env bash
# scripts/run.sh called from another folder: it builds the programs alone, then starts the
# window in the caller's folder with the arguments exactly as given, so that "myblock.zmt" is
# the caller's file and the file window opens there. The real script runs inside a copy of the
# clone's layout whose build step and window only write down how they were called.
#
#   tests/scripts/test_run.sh SOURCE_ROOT
set -euo pipefail
source_root=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

clone=$work/clone
mkdir -p "$clone/scripts" "$clone/build-app/app" "$work/home/my blocks" "$work/bin"
cp "$source_root/scripts/run.sh" "$clone/scripts/run.sh"
cat > "$clone/scripts/build.sh" <<'SH'
echo "build $*" >> "$RECORD"
exit "${BUILD_STATUS:-0}"
SH
cat > "$clone/build-app/app/gorbesil" <<'SH'
#!/usr/bin/env bash
echo "window in $(pwd -P)" >> "$RECORD"
for a in "$@"; do echo "argument <$a>" >> "$RECORD"; done
SH
chmod +x "$clone/scripts/run.sh" "$clone/build-app/app/gorbesil"
ln -s "$clone/scripts/run.sh" "$work/bin/gb"
home=$(cd "$work/home" && pwd -P)
export RECORD=$work/record

failures=0
# check WHAT FOLDER EXPECTED_STATUS EXPECTED_RECORD -- COMMAND...: runs the command in FOLDER.
check() {
    local what=$1 folder=$2 status=$3 expected=$4 got=0
    shift 5
    : > "$RECORD"
    (cd "$folder" && "$@") > /dev/null 2>&1 || got=$?
    if [ "$got" != "$status" ] || [ "$(cat "$RECORD")" != "$expected" ]; then
        echo "FAIL: $what: status $got (expected $status), record:" >&2
        cat "$RECORD" >&2
        echo "expected:" >&2
        echo "$expected" >&2
        failures=$((failures + 1))
    fi
}

check "a name from the home folder" "$home" 0 \
    "build app
window in $home
argument <myblock.zmt>" -- "$clone/scripts/run.sh" myblock.zmt
check "a relative script path and a name with spaces" "$home" 0 \
    "build app
window in $home
argument <my blocks/a b.zmt>
argument <--screenshot>
argument <>" -- ../clone/scripts/run.sh "my blocks/a b.zmt" --screenshot ""
check "through a link, no arguments, in a folder with a space" "$home/my blocks" 0 \
    "build app
window in $home/my blocks" -- "$work/bin/gb"
check "a failed build starts nothing" "$home" 3 \
    "build app" -- env BUILD_STATUS=3 "$clone/scripts/run.sh" myblock.zmt

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "run.sh: all cases passed"
