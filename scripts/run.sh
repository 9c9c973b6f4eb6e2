#!/usr/bin/env bash
# Builds the programs alone (no tests, no benchmarks; build-app/) and starts the window. The
# window starts in the caller's folder: the names given are found there, and the file window
# opens there.
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
bash "$root/scripts/build.sh" app
exec "$root/build-app/app/gorbesil" "$@"
