#!/usr/bin/env bash
# Builds the programs, makes the demo shop when the data directory does not exist yet
# (scripts/demo_shop.sh), and starts STOCKPAD in it in this terminal. An existing data
# directory is used as it is.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the programs and the tools they start: a test that does not build does not keep
# the programs from running.
targets=(stockpad tillslip margstat dayshut buybook listbank ranklist shopinit mkstore)
for tool in rowsift keysift; do
  [ -e "$top/tools/$tool.cpp" ] && targets+=("$tool")
done
cmake --build "$top/build" -j "$(nproc)" --target "${targets[@]}"
data="${SHELVIO_DATA:-$top/demo}"
bash "$top/scripts/demo_shop.sh" "$data" "$top/build/bin"
if [ ! -e "$data/DATA.SET" ]; then
  echo "$data has no DATA.SET: run $top/build/bin/shopinit in it to write the settings" >&2
  exit 1
fi
cd "$data"
exec "$top/build/bin/stockpad"
