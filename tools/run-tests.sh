#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the full suite (the Python
# module's pytest tests among them), then the engine tests and the window tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=ON -DZORLAN_BENCH=ON -DZORLAN_PYTHON=ON >/dev/null
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

# The browser version, built once: its runner must write the native runner's bytes, and its
# page, driven in headless Chromium, must show and save what the native build does (the
# screenshots of each step are kept in build-web/screenshots).
JOBS="$jobs" tools/web.sh build build-web/site >/dev/null
ZORLAN_WEB_DIR=build-web/site ZORLAN_NATIVE_RUN=build/cli/zorlan-run ZORLAN_ARTEFACTS=build-web/screenshots \
  node --test web/tests/

# Only the two test programs are built with the sanitizers, which keeps the extra build short.
# The window tests open, close and reopen every window, also while a world runs.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORLAN_SANITIZE=ON -DZORLAN_GUI=ON -DZORLAN_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs" --target zorlan_core_tests zorlan_ui_tests
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
build-sanitize/tests/zorlan_core_tests --gtest_brief=1
QT_QPA_PLATFORM=offscreen build-sanitize/tests/ui/zorlan_ui_tests --gtest_brief=1

if [ -x tools/fuzz.sh ]; then
  tools/fuzz.sh
fi
