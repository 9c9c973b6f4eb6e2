#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
export QT_QPA_PLATFORM=offscreen
ctest --preset default -j "$(nproc)"
