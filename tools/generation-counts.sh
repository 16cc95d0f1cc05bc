#!/usr/bin/env bash
# Instructions and simulated cache misses per generation of the benchmark worlds, which a busy
# machine cannot blur: valgrind's callgrind counts the instructions of ten generations after
# three (only MeasuredGenerations is collected), cachegrind the misses of a 32 KB first-level
# data cache and a 512 KB second level (one core's caches here), as thirteen generations
# minus three, over ten.
# Usage: tools/generation-counts.sh [WORLD ...] (default: the two largest worlds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=OFF -DZORLAN_BENCH=ON >/dev/null
cmake --build "$build" --target generation_loop >/dev/null
loop="$build/bench/generation_loop"
worlds=("$@")
[ ${#worlds[@]} -gt 0 ] || worlds=(Largest_Moore24_8Iterations_Reserve1 Largest_Random24_8Iterations_Reserve24)

count() { sed -n "s/^==[0-9]*== $1 *\([0-9,]*\).*/\1/p" | tr -d ,; }
misses() {  # generations -> "D1 LL" misses of the whole run
  local out
  out=$(valgrind --tool=cachegrind --cache-sim=yes --D1=32768,8,64 --LL=524288,8,64 --cachegrind-out-file=/dev/null \
    "$loop" "$world" "$1" 0 2>&1)
  echo "$(echo "$out" | count 'D1  misses:') $(echo "$out" | count 'LLd misses:')"
}
for world in "${worlds[@]}"; do
  instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='zorlan::MeasuredGenerations*' \
    "$loop" "$world" 10 3 2>&1 | count 'Collected :')
  read -r d1a lla <<<"$(misses 3)"
  read -r d1b llb <<<"$(misses 13)"
  awk -v w="$world" -v i="$instructions" -v d="$((d1b - d1a))" -v l="$((llb - lla))" 'BEGIN {
    printf "%s: %.2f million instructions, %.0f thousand D1 misses, %.0f thousand L2 misses per generation\n",
           w, i / 1e7, d / 1e4, l / 1e4 }'
done
