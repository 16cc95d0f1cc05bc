#!/usr/bin/env bash
# The Fermi experiment (docs/classic-experiments.md): cooperators "UC" and defectors "UD" half
# each at random on a SIDE x SIDE torus, R = 1, T = b, S = P = 0, von Neumann neighbours, every
# pair once, no self-play, one drawn partner imitated with noise K = 0.1, players updating as
# UPDATING says (sequential by default, or synchronous). For each b and seed, zorlan-run's stats
# of the run; then a line per b: the share of cooperators over the second half of the run, its
# spread over the seeds, and the generations by which the cooperators were gone.
# Usage: tools/fermi-experiment.sh [OUT (default build/fermi)] [GENERATIONS (default 4000)]
#        [SEEDS (default 1-3)] [B ...]   (SIDE=200, UPDATING=sequential, JOBS=4)
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
out=${1:-build/fermi}
[ $# -gt 0 ] && [ "${out#/}" = "$out" ] && out=$caller/$out
generations=${2:-4000}
seeds=${3:-1-3}
shift $(($# < 3 ? $# : 3))
values=("$@")
[ ${#values[@]} -gt 0 ] || values=(1.0 1.01 1.02 1.025 1.03 1.035 1.04 1.045 1.05)
side=${SIDE:-200}
run=build/cli/zorlan-run
[ -x "$run" ] || cmake --build build --target zorlan-run >/dev/null
mkdir -p "$out"

# The start: each cell "UC" or "UD" with probability one half.
awk -v seed=0 -v rows="$side" -v columns="$side" -v share=0.5 -v below=UC -v above=UD -f tools/random-pattern.awk \
  >"$out/half.txt"

payoffs=
for b in "${values[@]}"; do payoffs+="${payoffs:+/}$b,1,0,0,$b,1,0,0"; done
"$run" --size "$side,$side" --pattern "$out/half.txt" --neighbourhood 0 --iterations 1 --payoffs "$payoffs" \
  --rule fermi --noise 0.1 --sum total --mutations off --thresholds 0,0,0 --same-neighbours on --all-pairs on \
  --self-play off --updating "${UPDATING:-sequential}" --seeds "$seeds" --generations "$generations" \
  --jobs "${JOBS:-4}" --quiet --table "$out/table.csv"
# Without entrepreneurs every player is a client: coop_clients is the share of cooperators. The
# quoted pay-offs become their first number, b.
sed -E 's/"([^,"]*),[^"]*"/\1/' "$out/table.csv" | awk -F, -v g="$generations" '
  NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
  {
    b = $col["payoffs"] + 0; seed = $col["seed"]; gen = $col["generation"]; share = $col["coop_clients"]
    key = b SUBSEP seed; bs[b] = 1; runs[key] = 1
    if (gen > g / 2) { sum[key] += share; n[key]++ }
    if (share == 0 && !(key in gone)) gone[key] = gen
  }
  END {
    for (b in bs) order[++count] = b
    for (i = 1; i <= count; ++i) for (j = i + 1; j <= count; ++j) if (order[j] < order[i]) { t = order[i]; order[i] = order[j]; order[j] = t }
    for (i = 1; i <= count; ++i) {
      b = order[i]; line = ""; low = 2; high = -1; all = 0; seeds = 0; died = ""
      for (key in runs) {
        split(key, part, SUBSEP); if (part[1] != b) continue
        mean = sum[key] / n[key]; all += mean; ++seeds
        if (mean < low) low = mean; if (mean > high) high = mean
        if (key in gone) died = died (died ? "," : "") gone[key]
      }
      printf "b = %s: share of cooperators %.3f (seeds %.3f..%.3f)%s\n", b, all / seeds, low, high, died ? "; gone by generation " died : ""
    }
  }'
