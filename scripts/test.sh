#!/usr/bin/env bash
# Builds everything and runs the tests twice: a plain build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer; then builds the whole tree with clang
# and the fuzz targets on, and runs each fuzz target once over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_format.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSHELVIO_SANITIZE=ON -DSHELVIO_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs")
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSHELVIO_FUZZ=ON -DSHELVIO_BENCH=OFF >/dev/null
cmake --build build-clang -j "$jobs"
for exe in build-clang/bin/fuzz_*; do
  target=$(basename "$exe" | sed 's/^fuzz_//')
  corpus=tests/fuzz/corpus/$target
  [ -d "$corpus" ] || { echo "no seed corpus for fuzz target $target" >&2; exit 1; }
  ASAN_OPTIONS=detect_leaks=0 "$exe" -runs=0 "$corpus" 2>&1 | tail -1
done
