#!/usr/bin/env bash
# The classic spatial Prisoner's Dilemma's chaotic regime at several world sizes
# (docs/classic-experiments.md, "Finite size"): for each size and start, a square lattice
# without entrepreneurs (--size) of pure cooperators "UC" with about 10 % defectors "UD" drawn
# as tools/classic-experiments.sh draws them, b = 1.9, every neighbour pair of the Moore
# neighbourhood playing and each cell itself, Maxi Max on "Total"; then the mean and the
# standard deviation of the share of cooperators over the second half of the generations.
# Usage: tools/finite-size.sh [OUT (default build/finite-size)] [GENERATIONS (default 1000)]
#        [STARTS (default 5)] [SIZE ...] (sizes ROWS,COLUMNS; default 50,40 100,100 200,200 400,400)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/finite-size}
generations=${2:-1000}
starts=${3:-5}
shift $(($# < 3 ? $# : 3))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(50,40 100,100 200,200 400,400)
run=build/cli/zorlan-run
[ -x "$run" ] || cmake --build build --target zorlan-run >/dev/null
mkdir -p "$out"

for size in "${sizes[@]}"; do
  rows=${size%,*} columns=${size#*,}
  for ((start = 1; start <= starts; ++start)); do
    name="$out/${rows}x${columns}-start$start"
    awk -v seed="$start" -v rows="$rows" -v columns="$columns" -v share=0.1 -v below=UD -v above=UC \
      -f tools/random-pattern.awk >"$name.txt"
    "$run" --size "$size" --pattern "$name.txt" --neighbourhood 2 --iterations 1 --payoffs 1.9,1,0,0,1.9,1,0,0 \
      --rule maximax --sum total --mutations off --thresholds 0,0,0 --same-neighbours on --all-pairs on \
      --self-play on --seed 1 --generations "$generations" --quiet --stats "$name.csv"
    # Without entrepreneurs every cell is a client: coop_clients is the share of cooperators.
    awk -F, -v g="$generations" -v size="${rows} x ${columns}" -v start="$start" '
      NR > 1 && $1 > g / 2 { n++; sum += $4; squares += $4 * $4 }
      END { mean = sum / n; printf "%s start %d: mean %.4f, standard deviation %.4f\n", size, start, mean, sqrt(squares / n - mean * mean) }' \
      "$name.csv"
  done
done
