#!/usr/bin/env bash
# The simulation window's tick beside the generation alone (bench/tick_bench, offscreen), pinned
# to one core, ROUNDS times: each round's medians and the ratio BM_TickWithRedraw /
# BM_GenerationOnly, then their range; then, where xvfb-run is installed, the window's
# generations per second on the largest world at the fastest speed (bench/window_rate on a
# virtual display).
# Usage: tools/tick-ratio.sh [ROUNDS (default 5)] [CORE (default the last one)]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
core=${2:-$(($(nproc) - 1))}
build=build

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=ON -DZORLAN_BENCH=ON >/dev/null
cmake --build "$build" --target tick_bench window_rate >/dev/null

echo "pinned to core $core; $rounds rounds; medians in ms"
ratios=""
for ((r = 1; r <= rounds; ++r)); do
  medians=$(QT_QPA_PLATFORM=offscreen taskset -c "$core" "$build/bench/tick_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | grep '_median"')
  # csv: "name",iterations,real_time,cpu_time,time_unit,...
  median() { echo "$medians" | grep "\"$1_median\"" | cut -d, -f3; }
  tick=$(median BM_TickWithRedraw) painted=$(median BM_TickPaintedEachTime) generation=$(median BM_GenerationOnly)
  ratio=$(awk -v a="$tick" -v b="$generation" 'BEGIN { printf "%.2f", a / b }')
  ratios+=" $ratio"
  awk -v t="$tick" -v p="$painted" -v g="$generation" -v r="$ratio" -v n="$r" \
    'BEGIN { printf "round %d: tick %.3f, tick painted each time %.3f, generation %.3f, tick / generation %s\n", n, t, p, g, r }'
done
echo "tick / generation: $(echo "$ratios" | tr ' ' '\n' | grep . | sort -n | sed -n '1p;$p' | paste -sd- -)"

if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1200x24" taskset -c "$core" "$build/bench/window_rate" 10 | tail -1
else
  echo "no xvfb-run: the window's generations per second need a display (bench/window_rate)"
fi
