#!/usr/bin/env bash
# The generation benchmarks beside the floor sketch (../shared/bench-floor/floor.cpp): builds
# both, then runs them in turn on one core, ROUNDS times, and prints each round's medians and
# the ratios benchmark / floor, then the range of the ratios. A ratio is only meaningful
# between runs of one sitting on one core.
# Usage: tools/bench-ratios.sh [ROUNDS (default 5)] [CORE (default the last one)]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
core=${2:-$(($(nproc) - 1))}
floor_source=${FLOOR_SOURCE:-../shared/bench-floor/floor.cpp}
build=build-release
if [ ! -f "$floor_source" ]; then
  echo "the floor sketch is not at $floor_source (set FLOOR_SOURCE)" >&2
  exit 2
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=OFF -DZORLAN_BENCH=ON >/dev/null
cmake --build "$build" --target generation_bench >/dev/null
g++ -O2 -std=c++20 -ffp-contract=off "$floor_source" -o "$build/floor"

cases=(Largest_Moore24_8Iterations_Reserve1 Largest_Random24_8Iterations_Reserve24)
declare -A ratios
echo "pinned to core $core; $rounds rounds; medians in ms"
for ((r = 1; r <= rounds; ++r)); do
  floor=$(taskset -c "$core" "$build/floor" | sed -n 's/.*median \([0-9.]*\).*/\1/p')
  line="round $r: floor $floor"
  medians=$(taskset -c "$core" "$build/bench/generation_bench" --benchmark_filter='^Generation/Largest' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | grep '_median"')
  for c in "${cases[@]}"; do
    # csv: "name",iterations,real_time,cpu_time,time_unit,...
    ms=$(echo "$medians" | grep "$c" | cut -d, -f3)
    ratio=$(awk -v a="$ms" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')
    ratios[$c]="${ratios[$c]:-} $ratio"
    line+=", $c $(awk -v a="$ms" 'BEGIN { printf "%.3f", a }') (x$ratio)"
  done
  echo "$line"
done
for c in "${cases[@]}"; do
  echo "$c / floor: $(echo "${ratios[$c]}" | tr ' ' '\n' | grep . | sort -n | sed -n '1p;$p' | paste -sd- -)"
done
