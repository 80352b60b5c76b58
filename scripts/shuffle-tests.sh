#!/usr/bin/env bash
# Runs every GoogleTest executable of a build once with all its tests in one process, in a
# shuffled order, so that a test that only passes after (or without) another one fails.
# Usage: scripts/shuffle-tests.sh <build-dir>
# Each executable runs in its tests' folder with the environment ctest gives its tests (the list
# that CMake writes: zarn_write_test_list), the offscreen Qt platform and a data folder of its
# own. One random seed serves the whole run; ZARN_SHUFFLE_SEED=<1..99999> repeats a run.
set -euo pipefail
dir="$1"
list="$dir/tests/test-executables.tsv"
if [ ! -s "$list" ]; then
  echo "$list: no list of test executables (configure with -DZARN_BUILD_TESTS=ON)" >&2
  exit 1
fi
seed="${ZARN_SHUFFLE_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
echo "Every test executable once, tests shuffled with seed $seed" \
     "(ZARN_SHUFFLE_SEED=$seed $0 $dir repeats it)"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# run_one <n> <working dir> <executable> [VAR=value...]: the output in $out/<n>.log, the
# command that repeats the run in $out/<n>.cmd, and on failure the exit status in $out/<n>.failed.
run_one() {
  local n="$1" workdir="$2" exe="$3"
  shift 3
  local home status=0
  home=$(mktemp -d)
  printf 'cd %q && env ZARN_HOME=$(mktemp -d) QT_QPA_PLATFORM=offscreen' "$workdir" >"$out/$n.cmd"
  printf ' %q' "$@" "$exe" --gtest_shuffle --gtest_random_seed="$seed" >>"$out/$n.cmd"
  (cd "$workdir" &&
     env ZARN_HOME="$home" QT_QPA_PLATFORM=offscreen "$@" \
       timeout 600 "$exe" --gtest_shuffle --gtest_random_seed="$seed") >"$out/$n.log" 2>&1 ||
    status=$?
  rm -rf "$home"
  if [ "$status" -ne 0 ]; then
    echo "$status" >"$out/$n.failed"
  fi
}

n=0
while IFS=$'\t' read -r -a fields; do
  [ "${#fields[@]}" -ge 2 ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    wait -n || true
  done
  run_one "$n" "${fields[@]}" &
  n=$((n + 1))
done <"$list"
wait

failed=0
for ((i = 0; i < n; i++)); do
  if [ -e "$out/$i.failed" ]; then
    failed=$((failed + 1))
    echo
    echo "---- FAILED (exit status $(cat "$out/$i.failed")): $(cat "$out/$i.cmd")"
    tail -n 200 "$out/$i.log"
  fi
done
if [ "$failed" -ne 0 ]; then
  echo
  echo "$failed of $n test executables failed with their tests shuffled (seed $seed)"
  exit 1
fi
echo "All $n test executables passed with their tests shuffled (seed $seed)"
