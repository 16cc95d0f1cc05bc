#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (float-to-integer overflow included) and runs each for a bounded
# time, seeded with the fixture files and fuzz/corpus (worlds mid-run with "[Semilla]" and
# "[Modo]", whole and hostile): the world reader read only (fast), the world reader with
# its round trip (save, reload, two generations) and the strategy reader. A crash, a hang, a
# sanitizer report or a single allocation above 64 MB (no input this short holds a world that
# needs one) fails the script. ZORLAN_FUZZ_SECONDS sets the time per target (default
# 60). The readers share one dictionary of the files' words. README: long campaigns.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ZORLAN_FUZZ_SECONDS:-60}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORLAN_FUZZ=ON -DZORLAN_SANITIZE=ON -DZORLAN_GUI=OFF -DZORLAN_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target world_parse_fuzzer world_reader_fuzzer strategy_reader_fuzzer

corpora=$(mktemp -d)
trap 'rm -rf "$corpora"' EXIT
run() {
  local target=$1 extension=$2
  local corpus="$corpora/$target"
  mkdir "$corpus"
  cp tests/files/fixtures/*."$extension" "$corpus"/
  cp fuzz/corpus/*."$extension" "$corpus"/ 2>/dev/null || true
  # Inputs at least as long as the largest seed, so that every fixture is read whole.
  local longest
  longest=$(wc -c "$corpus"/* | sort -n | tail -2 | head -1 | awk '{print $1}')
  longest=$((longest > 4096 ? longest : 4096))
  echo "== $target: ${seconds}s, inputs up to $longest bytes"
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$longest" -timeout=20 -rss_limit_mb=4096 -malloc_limit_mb=64 \
    -artifact_prefix="$build/$target-" -dict=fuzz/world.dict -print_final_stats=1 "$corpus"
}
run world_parse_fuzzer dpt
run world_reader_fuzzer dpt
run strategy_reader_fuzzer est
