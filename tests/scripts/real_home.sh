#!/bin/sh
# The check that a test run leaves the home as it was. Every test is given, by CTest, a stand-in
# for the home of whoever runs the tests (GB_REAL_HOME, passed on by own_home.sh); a test that
# reached past the home of its own would write there. `prepare` makes the stand-in empty, `check`
# fails naming whatever a test left in it. The user's own home is not looked at: other programs
# the user runs meanwhile write there too.
home="${GB_REAL_HOME:?}"
case "$1" in
prepare)
    rm -rf "$home" && mkdir -p "$home"
    ;;
check)
    left=$(find "$home" -mindepth 1 -printf '%P\n' 2>&1)
    if [ -n "$left" ]; then
        printf '%s\n' "$left" >&2
        echo "a test wrote into the home of whoever runs the tests ($home): lines above" >&2
        exit 1
    fi
    ;;
*) exit 2 ;;
esac
