#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz) and runs each for SECONDS
# (default 60), starting from its seed corpus under tests/fuzz/corpus/<target> and
# its dictionary under tests/fuzz/dict. New inputs go to build-fuzz/corpus/<target>,
# crashes to build-fuzz/crashes/. Prints the inputs run and the crashes per target.
# With FUZZ_RUNS=N each target runs N inputs instead (the long runs: FUZZ_RUNS=1000000),
# however long that takes.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
root=$(pwd)
build=$root/build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSHELVIO_FUZZ=ON -DBUILD_TESTING=OFF -DSHELVIO_BENCH=OFF >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" || exit 1
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/bin/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
mkdir -p "$build/crashes" "$build/logs"
failed=0
printf '%-14s %12s %8s\n' target inputs crashes
for t in "${targets[@]}"; do
  work=$build/corpus/$t
  mkdir -p "$work"
  args=(-artifact_prefix="$build/crashes/$t-" -print_final_stats=1)
  if [ -n "${FUZZ_RUNS:-}" ]; then
    args+=(-runs="$FUZZ_RUNS")
  else
    args+=(-max_total_time="$seconds")
  fi
  [ -f tests/fuzz/dict/$t.dict ] && args+=(-dict="tests/fuzz/dict/$t.dict")
  seeds=()
  [ -d tests/fuzz/corpus/$t ] && seeds+=("tests/fuzz/corpus/$t")
  log=$build/logs/$t.log
  ASAN_OPTIONS=detect_leaks=0 "$build/bin/fuzz_$t" "${args[@]}" "$work" "${seeds[@]}" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  crashes=$(grep -c '^==[0-9]*==ERROR\|^SUMMARY: \|deadly signal' "$log")
  [ "$rc" -ne 0 ] && failed=1
  printf '%-14s %12s %8s\n' "$t" "${runs:-?}" "$([ "$rc" -eq 0 ] && echo 0 || echo "yes ($crashes)")"
  if [ "$rc" -ne 0 ]; then grep -m3 'Test unit written\|SUMMARY' "$log" | sed 's/^/    /'; fi
done
exit $failed
