#!/usr/bin/env bash
# Makes the Debian package gorbesil_VERSION_amd64.deb, in the clone's folder.
#
#   scripts/package.sh                       builds the programs (build-app/), then packages
#   scripts/package.sh --from BUILD OUTDIR   packages an existing build tree into OUTDIR
#
# CPack's DEB generator rather than a debian/ folder with debhelper: the package is made from
# the same install rules as `cmake --install` (one list of what goes where, already tested),
# from the build tree as it is, so nothing is compiled a second time and the package takes
# seconds after the build; dpkg-shlibdeps still computes the dependencies from the binaries.
# debhelper would build the whole tree again in its own folder and keep a second description
# of the package in debian/; its gains (a source package for a Debian archive, dh's checks)
# matter for an upload to Debian, not for installing on a plant's machines.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --from ]; then
  [ $# -eq 3 ] || { echo "usage: $0 [--from BUILD_DIR OUTPUT_DIR]" >&2; exit 2; }
  build=$(cd "$2" && pwd)
  out=$3
else
  [ $# -eq 0 ] || { echo "usage: $0 [--from BUILD_DIR OUTPUT_DIR]" >&2; exit 2; }
  bash "$root/scripts/deps.sh" package
  bash "$root/scripts/build.sh" app
  build=$root/build-app
  out=$root
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
# CPack's own folder of the package's files, kept apart from other runs over the same tree.
work=$(mktemp -d "$out/.cpack-XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" --config CPackConfig.cmake >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  exit 1
}
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no package" >&2; exit 1; }
mv -f "${debs[0]}" "$out/"
deb=$out/$(basename "${debs[0]}")
echo "$deb ($(du -k "$deb" | cut -f1) KB)"
