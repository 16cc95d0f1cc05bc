#!/usr/bin/env bash
# N runs of the largest world at once, one per core, against one run alone: the throughput of
# the N together (generations per second, summed) over the throughput of one, as runs started
# side by side (for instance one per seed) would see it.
# Usage: tools/bench-side-by-side.sh [N (default all cores)] [GENERATIONS (default 600)] [WORLD]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-$(nproc)}
generations=${2:-600}
world=${3:-Largest_Moore24_8Iterations_Reserve1}
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=OFF -DZORLAN_BENCH=ON >/dev/null
cmake --build "$build" --target generation_loop >/dev/null
loop="$build/bench/generation_loop"

rate() { sed -n 's/.* \([0-9.]*\) generations\/s$/\1/p'; }
alone=$(taskset -c 0 "$loop" "$world" "$generations" | rate)

out=$(mktemp -d)
for ((i = 0; i < n; ++i)); do
  taskset -c "$i" "$loop" "$world" "$generations" >"$out/$i" &
done
wait
together=$(cat "$out"/* | rate | awk '{ sum += $1 } END { print sum }')
rm -r "$out"
awk -v a="$alone" -v t="$together" -v n="$n" -v w="$world" 'BEGIN {
  printf "%s: one run %.1f generations/s; %d side by side %.1f generations/s together: %.2f x one run (%.2f x N; 0.8 x N = %.1f)\n",
         w, a, n, t, t / a, t / a / n, 0.8 * n }'
