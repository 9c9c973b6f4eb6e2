#!/usr/bin/env bash
# The Debian package of a build tree, as a user would get it: made by scripts/package.sh, passed
# by lintian, holding exactly the files the README lists, installed into a throwaway root where
# both programs run from their installed places, and removed without a trace. Nothing is
# installed into the machine itself.
#
#   test_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gorbesil-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/data XDG_CONFIG_HOME=$tmp/home/config \
       XDG_CACHE_HOME=$tmp/home/cache XDG_RUNTIME_DIR=$tmp/home/runtime LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$src/scripts/package.sh" --from "$build" "$tmp/out"
version=$(sed -n 's/^project(gorbesil VERSION \([^ ]*\) .*/\1/p' "$src/CMakeLists.txt")
deb=$tmp/out/gorbesil_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$tmp/out")"

# The control fields: the version is the project's; the libraries come from dpkg-shlibdeps and
# what is loaded by name at run time is named.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins \
         qt6-translations-l10n fonts-liberation2; do
  [[ ", $depends," == *", $d"[\ ,]* ]] || fail "Depends lacks $d: $depends"
done

# lintian: no error and no warning (the package keeps none).
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1 ||
  { cat "$tmp/lintian" >&2; fail "lintian"; }

# The files of the package are the ones the README lists, no more and no fewer.
# The list is the fenced block after the marker line.
awk '/<!-- files of the package -->/ {at = 1; next}
     at && /^```/ {if (++fences == 2) exit; next}
     at && fences == 1 && /^\/usr\// {print $1}' "$src/README.md" | sort >"$tmp/readme-files"
[ -s "$tmp/readme-files" ] || fail "the README lists no files of the package"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' | sort >"$tmp/deb-files"
diff -u "$tmp/readme-files" "$tmp/deb-files" || fail "the package's files differ from the README's list"

# Installed into a throwaway root of its own.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" "$root/var/log"
touch "$root/var/lib/dpkg/status"
dpkg_root() {
  PATH=/usr/sbin:/sbin:$PATH fakeroot dpkg --root="$root" --log=/dev/null --force-not-root \
    --force-depends "$@"
}
dpkg_root -i "$deb" >"$tmp/dpkg-i" 2>&1 || { cat "$tmp/dpkg-i" >&2; fail "dpkg -i"; }

bin=$root/usr/bin
examples=$root/usr/share/doc/gorbesil/examples
out=$("$bin/zmtcalc" --substances метан) || fail "zmtcalc --substances: $out"
[[ "$out" == *"метан"*"methane"* ]] || fail "zmtcalc --substances метан: $out"
[ "$("$bin/zmtcalc" --version)" = "zmtcalc (gorbesil) $version" ] || fail "zmtcalc --version"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/gorbesil" --version) ||
  fail "gorbesil --version: $out"
[ "$out" = "gorbesil (gorbesil) $version" ] || fail "gorbesil --version: $out"
out=$("$bin/zmtcalc" "$examples/column_cat2.zmt") || fail "zmtcalc on an example: $out"
[[ "$out" == *"category 2"* ]] || fail "the installed example: $out"
# The PDF writer is a module loaded from the installed lib folder.
(cd "$tmp" && "$bin/zmtcalc" --protocol --pdf protocol.pdf "$examples/column_cat2.zmt") ||
  fail "zmtcalc --protocol --pdf"
[ "$(head -c 5 "$tmp/protocol.pdf")" = "%PDF-" ] || fail "the protocol is not a PDF"
QT_QPA_PLATFORM=offscreen "$bin/gorbesil" --exit-when-shown "$examples/reactor_cat3.zmt" ||
  fail "gorbesil did not start from its installed place"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$tmp/appstream" ||
  { cat "$tmp/appstream" >&2; fail "appstreamcli validate"; }

# Removed, it leaves nothing but the throwaway root's own package database.
dpkg_root --purge gorbesil >"$tmp/dpkg-r" 2>&1 || { cat "$tmp/dpkg-r" >&2; fail "dpkg --purge"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/*')
[ -z "$left" ] || fail "left after removal: $left"
echo "package $(basename "$deb"): $(du -k "$deb" | cut -f1) KB, checked"
