#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=ON >/dev/null
cmake --build build -j "$(nproc)" --target zorlan
exec build/app/zorlan
