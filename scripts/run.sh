#!/usr/bin/env bash
# Builds the programs, makes a demo data directory when there is none, and starts
# STOCKPAD in it in this terminal.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)"
data="${SHELVIO_DATA:-$top/demo}"
mkdir -p "$data"
cd "$data"
[ -e DATA.SET ] || "$top/build/bin/shopinit" --defaults
exec "$top/build/bin/stockpad"
