#!/usr/bin/env bash
# Checks that this tree's engine gives exactly the results of an earlier commit's: builds both
# (Release), then compares, byte for byte,
#  - engine_dump's fingerprints of the whole store after every generation of its set-ups
#    (every neighbourhood type, both record modes, successive moves, the three rules and sums,
#    mutation, pure moves, reserves below the neighbour count, out-today thresholds, the
#    "same neighbours" option), and
#  - the world files and CSV tables zorlan-run writes for a table of runs; a trailing "[Modo]"
#    section of both modes off that only this tree writes and the "[Programa]" section naming
#    the version that wrote the file are left out of the comparison, and
#    the earlier commit's zorlan-run must read this tree's world file as it reads its own.
# Against a commit from before the seed schemes had names, this tree runs by the sum, the one
# scheme that commit has, and the scheme's line at the end of "[Semilla]" is left out too.
# Usage: tools/engine-compare/compare.sh [COMMIT (default main)] [GENERATIONS (default 5)]
set -euo pipefail
cd "$(dirname "$0")/../.."
commit=${1:-main}
generations=${2:-5}
work=build-compare
jobs=${JOBS:-8}
flags=(-O2 -std=c++20 -ffp-contract=off -fno-fast-math)

rm -rf "$work/ref-src"
mkdir -p "$work/ref-src" "$work/out"
# Extracted with the time of now (-m), not the commit's: an older commit's sources would be older
# than the objects an earlier comparison built, and the build would keep those.
git archive "$commit" | tar -x -m -C "$work/ref-src"

schemeless=
if ! grep -q SeedScheme "$work/ref-src/engine/random.h"; then schemeless=1; fi

build() {  # source folder, build folder, extra compiler flags
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=OFF -DZORLAN_BENCH=OFF >/dev/null
  cmake --build "$2" -j "$jobs" --target zorlan_core zorlan-run >/dev/null
  g++ "${flags[@]}" ${3:-} -I "$1" tools/engine-compare/engine_dump.cpp "$2/libzorlan_core.a" -o "$2/engine_dump"
}
build "$work/ref-src" "$work/ref"
build . "$work/new" "${schemeless:+-DZORLAN_SEED_SCHEME_SUM}"
new_args=()
[ -n "$schemeless" ] && new_args=(--seed-scheme sum)

"$work/ref/engine_dump" "$generations" >"$work/out/ref.dump"
"$work/new/engine_dump" "$generations" >"$work/out/new.dump"
if ! cmp -s "$work/out/ref.dump" "$work/out/new.dump"; then
  echo "store fingerprints differ (first differences):"
  diff "$work/out/ref.dump" "$work/out/new.dump" | head -20
  exit 1
fi
echo "store fingerprints: $(wc -l <"$work/out/new.dump") identical"

runs=()
for type in $(seq 0 14); do
  runs+=("--seed $((type + 3)) --neighbourhood $type --iterations 4 --generations 12")
  runs+=("--seed $((type + 40)) --lattice 4,3,2,3 --neighbourhood $type --reserve 2 --successive on --rule maximax --sum total --generations 10")
  runs+=("--seed $((type + 80)) --lattice 10,10,3,4 --neighbourhood $type --iterations 8 --complete-mutation on --mutation-frequency 0.2 --generations 4")
  runs+=("--seed $((type + 120)) --neighbourhood $type --thresholds 0.5,0.4,0.6 --rule best --sum neighbours --play-0-or-1 on --same-neighbours on --indices 7 --generations 10")
done
runs+=("--seed 9 --lattice 5,4,1,1 --game 3 --neighbourhood 13 --reserve 1 --iterations 8 --generations 15")
runs+=("--seed 10 --fill portions --game 6 --neighbourhood 14 --copy-look on --font-colour-always on --generations 15")

# The section this tree adds at the end of every world file, with both modes off.
mode=$'\r\n[Modo]\r\n 0  0 \r\n'
strip_mode() {  # world file: drops the section when the reference writes none
  if ! grep -q '\[Modo\]' "$work/out/ref.dpt" && tail -c ${#mode} "$1" | cmp -s - <(printf '%s' "$mode"); then
    head -c -${#mode} "$1" >"$1.tmp" && mv "$1.tmp" "$1"
  fi
}
strip_scheme() {  # world file: drops the scheme's line for a reference that has none
  [ -z "$schemeless" ] || perl -0777 -pi -e 's/\n"sum"\r\n/\n/' "$1"
}
strip_program() {  # world file: drops the section that names the program's version
  perl -0pi -e 's/\r\n\[Programa\]\r\n[^\r\n]*\r\n//' "$1"
}

i=0
for args in "${runs[@]}"; do
  for side in ref new; do
    extra=()
    [ "$side" = new ] && extra=("${new_args[@]}")
    # shellcheck disable=SC2086
    "$work/$side/cli/zorlan-run" $args "${extra[@]}" --quiet --save "$work/out/$side.dpt" \
      --stats "$work/out/$side-stats.csv" --history "$work/out/$side-history.csv"
  done
  strip_scheme "$work/out/new.dpt"
  cp "$work/out/new.dpt" "$work/out/new-whole.dpt"
  strip_mode "$work/out/new.dpt"
  strip_program "$work/out/ref.dpt"
  strip_program "$work/out/new.dpt"
  for world in ref new-whole; do
    "$work/ref/cli/zorlan-run" --world "$work/out/$world.dpt" --seed 5 --generations 2 --quiet \
      --save "$work/out/read-$world.dpt" 2>"$work/out/read-$world.err"
  done
  if ! cmp -s "$work/out/read-ref.dpt" "$work/out/read-new-whole.dpt" || [ -s "$work/out/read-new-whole.err" ]; then
    echo "zorlan-run $args: the earlier zorlan-run reads this tree's world file otherwise"
    exit 1
  fi
  for f in .dpt -stats.csv -history.csv; do
    if ! cmp -s "$work/out/ref$f" "$work/out/new$f"; then
      echo "zorlan-run $args: ${f#-} differs"
      exit 1
    fi
  done
  i=$((i + 1))
done
echo "zorlan-run: $i runs with identical world files and tables"
