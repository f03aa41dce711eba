#!/usr/bin/env bash
# Builds the programs, makes a demo data directory when there is none, and starts
# STOCKPAD in it in this terminal.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the programs and the tools they start: a test that does not build does not keep
# the programs from running.
targets=(stockpad tillslip margstat dayshut buybook listbank ranklist shopinit)
for tool in rowsift keysift; do
  [ -e "$top/tools/$tool.cpp" ] && targets+=("$tool")
done
cmake --build "$top/build" -j "$(nproc)" --target "${targets[@]}"
data="${SHELVIO_DATA:-$top/demo}"
mkdir -p "$data"
cd "$data"
[ -e DATA.SET ] || "$top/build/bin/shopinit" --defaults
exec "$top/build/bin/stockpad"
