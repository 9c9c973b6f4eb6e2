#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
if [ -x build/app/gorbesil ]; then
  exec build/app/gorbesil "$@"
fi
echo "The window program is not built yet; computing the sample block with the batch tool:"
exec build/app/zmtcalc tests/data/start.zmt
