#!/usr/bin/env bash
# Builds everything and runs every test: each test in its own process, in a random order, then
# every test executable once with its tests shuffled (scripts/shuffle-tests.sh). With --sanitize
# the build uses ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=build-tests
args=(-DZARN_BUILD_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  args+=(-DZARN_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
ZARN_BUILD_TYPE=Debug scripts/build.sh "$dir" "${args[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 300 --schedule-random
scripts/shuffle-tests.sh "$dir"
