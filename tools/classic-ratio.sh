#!/usr/bin/env bash
# The classic experiment at 1000 x 1000 beside its floor (../shared/bench-floor/classic-floor.cpp):
# both pinned to one core in turn, ROUNDS times, each round's medians and the ratio benchmark /
# floor; then the benchmark on 15 threads against one: the speed-up and its share of 15.
# Usage: tools/classic-ratio.sh [ROUNDS (default 3)] [CORE (default the last one)]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
core=${2:-$(($(nproc) - 1))}
floor_source=${FLOOR_SOURCE:-../shared/bench-floor/classic-floor.cpp}
build=build-release
if [ ! -f "$floor_source" ]; then
  echo "the floor sketch is not at $floor_source (set FLOOR_SOURCE)" >&2
  exit 2
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=OFF -DZORLAN_BENCH=ON >/dev/null
cmake --build "$build" --target classic_bench >/dev/null
g++ -O2 -std=c++20 -ffp-contract=off "$floor_source" -o "$build/classic-floor"

median() {  # benchmark filter, then taskset arguments: the median in ms, or why there is none
  local filter=$1 out
  shift
  out=$("$@" "$build/bench/classic_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>&1) || true
  if ! grep '_median"' <<<"$out" | cut -d, -f3; then
    echo "classic_bench $filter gave no median: $(tail -n 1 <<<"$out")" >&2
    exit 1
  fi
}
echo "pinned to core $core; $rounds rounds; medians in ms"
for ((r = 1; r <= rounds; ++r)); do
  floor=$(taskset -c "$core" "$build/classic-floor" 1000 1000 20 | sed -n 's/.*median \([0-9.]*\).*/\1/p')
  one=$(median 'threads/1/' taskset -c "$core")
  awk -v f="$floor" -v z="$one" -v r="$r" 'BEGIN { printf "round %d: floor %.1f, zorlan %.1f (x%.2f)\n", r, f, z, z / f }'
done
one=$(median 'threads/1/')
many=$(median 'threads/15/')
awk -v a="$one" -v b="$many" 'BEGIN { printf "one thread %.1f ms, 15 threads %.1f ms: %.2f x one thread (%.2f x 15)\n", a, b, a / b, a / b / 15 }'
"$build/bench/classic_bench" --benchmark_filter='threads/1/' --benchmark_repetitions=1 2>/dev/null | grep -o 'bytes_per_player=[0-9.]*[kM]*'
