#!/usr/bin/env bash
# The classic spatial Prisoner's Dilemma on the largest world (docs/classic-experiments.md):
# pure cooperators "UC" and defectors "UD" on a 50 x 40 torus, about 10 % defectors at random,
# R = 1, T = b, S = P = 0, the eight Moore neighbours and the player itself, copied by Maxi Max
# on the sum "Total", no mutation. Writes, for each b, zorlan-run's table of the run and a
# column of the share of cooperators per generation, then a summary line.
# Usage: tools/classic-experiments.sh [OUT (default build/classic)] [GENERATIONS (default 1000)]
#        [START SEED (default 1)] [B ...]
# Variants: SAME_NEIGHBOURS=off copies by the strategies' masks (all 24 cells of the 5 x 5
# block) instead of the eight partners; SELF_PLAY=off; ITERATIONS=1..8 (default 1);
# UPDATING=sequential has players update one at a time in random order.
# A relative OUT is taken from the caller's folder; the default is the tree's build/classic.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
out=${1:-build/classic}
[ $# -gt 0 ] && [ "${out#/}" = "$out" ] && out=$caller/$out
generations=${2:-1000}
start=${3:-1}
shift $(($# < 3 ? $# : 3))
values=("$@")
[ ${#values[@]} -gt 0 ] || values=(1.2 1.5 1.7 1.9 2.1 2.5)
run=build/cli/zorlan-run
[ -x "$run" ] || cmake --build build --target zorlan-run >/dev/null
mkdir -p "$out"

# The start: each cell "UD" with probability 0.1, else "UC", from the Park-Miller generator
# (exact in any awk's doubles), so every machine draws the same pattern.
awk -v seed="$start" 'BEGIN {
  x = seed % 2147483646 + 1
  for (r = 0; r < 50; ++r) {
    line = ""
    for (c = 0; c < 40; ++c) {
      x = (16807 * x) % 2147483647
      line = line (c ? " " : "") (x / 2147483647 < 0.1 ? "UD" : "UC")
    }
    print line
  }
}' >"$out/start-$start.txt"

for b in "${values[@]}"; do
  name="$out/b$b-start$start"
  "$run" --lattice 10,10,3,4 --pattern "$out/start-$start.txt" --neighbourhood 2 \
    --iterations "${ITERATIONS:-1}" --payoffs "$b,1,0,0,$b,1,0,0" --rule maximax --sum total --mutations off \
    --thresholds 0,0,0 --same-neighbours "${SAME_NEIGHBOURS:-on}" --all-pairs on --self-play "${SELF_PLAY:-on}" \
    --updating "${UPDATING:-synchronous}" \
    --seed 1 --generations "$generations" --quiet --stats "$name.csv"
  # Every player makes the same number of moves (nobody dies), so the share of cooperators is
  # the clients' and the 100 entrepreneurs' shares of cooperating moves, weighted 1900 : 100.
  awk -F, 'NR > 1 { printf "%d,%.4f\n", $1, (1900 * $4 + 100 * $5) / 2000 }' "$name.csv" >"$name.share"
  awk -F, -v b="$b" -v g="$generations" '
    { share[$1] = $2 }
    END {
      from = int(g / 2) + 1; sum = 0; low = 1; high = 0
      for (i = from; i <= g; ++i) { sum += share[i]; if (share[i] < low) low = share[i]; if (share[i] > high) high = share[i] }
      printf "b = %s: share of cooperators at generation %d %.3f; over generations %d..%d mean %.3f, range %.3f..%.3f\n",
             b, g, share[g], from, g, sum / (g - from + 1), low, high
    }' "$name.share"
done
