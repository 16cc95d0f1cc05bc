#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run Zorlan and its Python
# module (and valgrind, which tools/generation-counts.sh runs), and to build and check its
# Debian package.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  qt6-base-dev qt6-svg-dev libgl1-mesa-dev clang libclang-rt-14-dev xvfb fonts-dejavu-core fonts-liberation valgrind
  slurm-wlm munge parallel emscripten nodejs chromium
  python3-dev python3-venv pybind11-dev python3-numpy python3-pytest python3-pandas python3-matplotlib
  python3-dask python3-distributed
  dpkg-dev lintian desktop-file-utils shared-mime-info x11-utils xauth man-db groff-base)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# npm comes with nodejs from some sources and as a package of its own from Debian's.
command -v npm >/dev/null || { [ "$(id -u)" -ne 0 ] && sudo=sudo || sudo=""; DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq npm; }
# The browser tests' driver, at the version the lock file pins.
web="$(cd "$(dirname "$0")/../web" && pwd)"
pinned=$(node -p "require('$web/package.json').devDependencies['playwright-core']")
installed=$(node -p "require('$web/node_modules/playwright-core/package.json').version" 2>/dev/null || true)
if [ "$pinned" != "$installed" ]; then
  npm ci --prefix "$web" --no-audit --no-fund --loglevel=error
fi
