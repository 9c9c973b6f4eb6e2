#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian 12 machine; does nothing when all is there.
set -euo pipefail
packages=(g++ cmake make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev fonts-liberation2 xvfb xauth
          desktop-file-utils poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
