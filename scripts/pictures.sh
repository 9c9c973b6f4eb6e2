#!/usr/bin/env bash
# Makes the README's pictures in docs/ with the window itself, without a display: the three
# pages, the margins panel (F2) and the substance panel (F3), each over an example block.
#
#   scripts/pictures.sh [GORBESIL]     (default: build-app/app/gorbesil, built by run.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build-app/app/gorbesil}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gorbesil-pictures.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# A home of its own, so that nobody's own substances show in the pictures.
export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache \
       XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
# shot PICTURE BLOCK [OPTION]...
shot() {
  local picture=$1 block=$2
  shift 2
  "$exe" --screenshot "$root/docs/$picture" "$@" "$root/examples/$block"
  echo "docs/$picture"
}
shot window.png column_cat2.zmt
shot page-general.png column_cat2.zmt --press Общие
shot page-additional.png column_cat2.zmt --press Дополнительные
shot panel-margins.png margins-demo.zmt --press F2
shot panel-substances.png column_cat2.zmt --press 'Общие,F3,substanceSearch=бензол'
