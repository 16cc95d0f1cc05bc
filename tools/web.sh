#!/usr/bin/env bash
# The browser version: the core in WebAssembly (Debian's emscripten) and the page over it.
#   tools/web.sh build DIR         builds DIR/index.html, its modules and DIR/zorlan-run.js,
#                                  the runner for Node (`node DIR/zorlan-run.js --help`)
#   tools/web.sh serve DIR [PORT]  serves DIR on http://127.0.0.1:PORT/ (default 8080)
#   tools/web.sh bench DIR         DIR's generation and page rate beside the native runner's
#                                  (build/cli/zorlan-run, or ZORLAN_NATIVE_RUN)
# The CMake build folder is build-web/ (ZORLAN_WEB_BUILD to change it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
usage() { sed -n 2,8p "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[ $# -ge 2 ] || usage

build() {
  local out="$1" work="${ZORLAN_WEB_BUILD:-$root/build-web}"
  # Debian's emscripten runs its JavaScript tools with Debian's node modules.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S "$root" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=OFF -DZORLAN_BENCH=OFF \
    -DZORLAN_TESTS=OFF >/dev/null
  cmake --build "$work" -j "${JOBS:-$(nproc)}" --target zorlan-run zorlan-core
  mkdir -p "$out"
  cp "$work/cli/zorlan-run.js" "$work/cli/zorlan-run.wasm" "$work/web/zorlan-core.mjs" "$work/web/zorlan-core.wasm" \
    "$root"/web/page/* "$out/"
}

serve() {
  local dir="$1" port="${2:-8080}"
  [ -f "$dir/index.html" ] || { echo "web.sh: $dir holds no built page (tools/web.sh build $dir)" >&2; exit 1; }
  echo "Serving $dir on http://127.0.0.1:$port/"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$dir" "$port"
}

bench() {
  ZORLAN_WEB_DIR="$1" ZORLAN_NATIVE_RUN="${ZORLAN_NATIVE_RUN:-$root/build/cli/zorlan-run}" node "$root/web/bench/rate.mjs"
}

case "$1" in
  build) build "$2" ;;
  serve) serve "$2" "${3:-}" ;;
  bench) bench "$2" ;;
  *) usage ;;
esac
