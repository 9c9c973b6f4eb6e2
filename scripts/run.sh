#!/usr/bin/env bash
# Builds the programs alone (no tests, no benchmarks; build-app/) and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh app
exec build-app/app/gorbesil "$@"
