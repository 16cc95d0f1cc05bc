#!/usr/bin/env bash
# A Monte Carlo step of the Fermi rule, players updating one at a time, at 200 x 200, beside
# its floor (../shared/bench-floor/fermi-floor.cpp, the same step on plain arrays): both pinned
# to one core in turn, ROUNDS times, each round's medians and the ratio benchmark / floor.
# Usage: tools/fermi-ratio.sh [ROUNDS (default 3)] [CORE (default the last one)]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
core=${2:-$(($(nproc) - 1))}
floor_source=${FLOOR_SOURCE:-../shared/bench-floor/fermi-floor.cpp}
build=build-release
if [ ! -f "$floor_source" ]; then
  echo "the floor sketch is not at $floor_source (set FLOOR_SOURCE)" >&2
  exit 2
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=OFF -DZORLAN_BENCH=ON >/dev/null
cmake --build "$build" --target fermi_bench -j "${JOBS:-4}" >/dev/null
g++ -O2 -std=c++20 -ffp-contract=off "$floor_source" -o "$build/fermi-floor"

echo "pinned to core $core; $rounds rounds; medians in ms"
for ((r = 1; r <= rounds; ++r)); do
  floor=$(taskset -c "$core" "$build/fermi-floor" 200 200 | sed -n 's/.*median \([0-9.]*\).*/\1/p')
  zorlan=$(taskset -c "$core" "$build/bench/fermi_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | grep '_median"' | cut -d, -f3)
  awk -v f="$floor" -v z="$zorlan" -v r="$r" 'BEGIN { printf "round %d: floor %.3f, zorlan %.3f (x%.2f)\n", r, f, z, z / f }'
done
