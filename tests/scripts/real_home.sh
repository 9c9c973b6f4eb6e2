#!/bin/sh
# The check that a test run leaves the real home as it was: `snapshot FILE` lists, with their
# sizes and times, what the programs, Qt and a window manager would keep there; `compare FILE`
# lists it again and fails, naming what changed. Only these names are looked at: the home is
# also that of every other program the user runs meanwhile.
home="${GB_REAL_HOME:-$HOME}"
list() {
    for p in .config/QtProject.conf .config/QtProject .config/gorbesil .config/Unknown \
        .cache/openbox .cache/gorbesil .cache/QtProject .local/share/gorbesil \
        .local/share/QtProject .local/share/recently-used.xbel .local/state/gorbesil; do
        [ -e "$home/$p" ] || [ -L "$home/$p" ] || continue
        find "$home/$p" -printf '%p %s %T@\n'
    done | LC_ALL=C sort
}
case "$1" in
snapshot) list >"$2" ;;
compare)
    list >"$2.after"
    if ! diff "$2" "$2.after"; then
        echo "the test run changed the real home ($home): lines above" >&2
        exit 1
    fi
    ;;
*) exit 2 ;;
esac
