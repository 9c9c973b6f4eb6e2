#!/usr/bin/env bash
# Configures and builds one preset (default: "default", everything; "app": the programs alone,
# in build-app/).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
if [ "$preset" = app ]; then bash scripts/deps.sh run; else bash scripts/deps.sh test; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
