#!/usr/bin/env bash
# demo_shop.sh DIR BIN: makes the demo data directory DIR with the programs in BIN: the
# default settings (shopinit --defaults) and a small synthetic store from mkstore (48
# items in twelve departments with their vendors and sales history, no invoices), so
# that STOCKPAD opens at its menu and TILLSLIP can sell at once.
# A DIR that exists and holds anything is left exactly as it is.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: demo_shop.sh DIR BIN" >&2
  exit 2
fi
dir=$1
bin=$(cd "$2" && pwd)
items=48
if [ -e "$dir" ] && { [ ! -d "$dir" ] || [ -n "$(ls -A "$dir")" ]; }; then
  exit 0
fi
# Made beside DIR and moved into place whole: a set-up that fails half-way leaves no
# half-made DIR that a later run would take for an existing one.
parent=$(dirname "$dir")
mkdir -p "$parent"
work=$(mktemp -d "$parent/.demo-shop.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$bin/shopinit" --defaults >/dev/null)
"$bin/mkstore" "$work" "$items" >/dev/null
rm -f "$work/SHELVIO.LCK"
chmod 755 "$work"
[ -d "$dir" ] && rmdir "$dir"
mv "$work" "$dir"
trap - EXIT
echo "demo shop made in $dir"
