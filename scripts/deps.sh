#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian 12 machine; does nothing when all is there.
# "run" (the default): what the programs need to be built and run; "package": also what
# scripts/package.sh needs to make and check the Debian package; "test": also what the tests,
# the package's test, the benchmarks and the formatting check need; "fuzz": also clang and its
# libFuzzer for tests/fuzz/run.sh.
set -euo pipefail
run_packages=(g++ cmake make pkg-config qt6-base-dev qt6-translations-l10n nlohmann-json3-dev libxlsxwriter-dev
              fonts-liberation2 desktop-file-utils shared-mime-info help2man)
package_packages=(dpkg-dev file fakeroot lintian appstream)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils openbox poppler-utils odt2txt unzip
               clang-format)
fuzz_packages=(clang libclang-rt-14-dev)
packages=("${run_packages[@]}")
case "${1:-run}" in
  run) ;;
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages+=("${package_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: $0 [run|package|test|fuzz]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages; as root, run: apt-get update && apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
