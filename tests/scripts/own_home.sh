#!/bin/sh
# Runs one test with a home of its own: HOME and the XDG folders in a new temporary folder,
# removed afterwards, so that nothing a test, Qt or a window manager it starts keeps lands in
# the home of whoever runs the tests. The real home is passed on as GB_REAL_HOME for the check
# that it stays as it was.
dir=$(mktemp -d "${TMPDIR:-/tmp}/gb-home-XXXXXX") || exit 1
export GB_REAL_HOME="${GB_REAL_HOME:-${HOME:-}}"
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
    XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state"
mkdir "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
# Tests that run a program as another user reach their files through the folder.
chmod 755 "$dir"
trap 'chmod -R u+rwx "$dir" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
"$@"
