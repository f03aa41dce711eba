#!/usr/bin/env bash
# The line coverage each fuzz target reaches over a corpus: builds the targets with
# clang's source-based coverage (in BUILD, default build-cov), runs each once over its
# corpus (CORPUS/<target> when given, such as build-fuzz/corpus after long runs, with the
# seed corpus under tests/fuzz/corpus beside it) and prints, per target, the lines
# covered of the source files it reads through. Not part of CI.
# Usage: scripts/fuzz_coverage.sh [CORPUS] [TARGET...]   (BUILD=dir to move the build,
# JOBS=n for the build's parallel jobs)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
corpus_root=${1:-}
shift || true
build=${BUILD:-$root/build-cov}
profdata=$(command -v llvm-profdata-14 || command -v llvm-profdata)
cov=$(command -v llvm-cov-14 || command -v llvm-cov)
[ -n "$profdata" ] && [ -n "$cov" ] || { echo "llvm-profdata and llvm-cov are needed" >&2; exit 1; }
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSHELVIO_FUZZ=ON -DBUILD_TESTING=OFF -DSHELVIO_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null || exit 1
cmake --build "$build" -j "${JOBS:-$(nproc)}" || exit 1

# The reading code of each target: its source files, and a pattern of the functions in
# them that read (the lines of those functions are counted; the rest of a file, its
# writers and screens, is left out).
declare -A sources=(
  [settings]="frame/startup.cpp frame/text/items.cpp"
  [items]="frame/text/items.cpp frame/text/number_text.cpp"
  [records]="frame/store/record_layout.cpp frame/data/stock_files.cpp frame/data/stock_vendors.cpp tillslip/invoice_files.cpp tillslip/customer_files.cpp stockpad/history_file.cpp buybook/vendor_lookup.cpp buybook/order_files.cpp margstat/cost_detail.cpp"
  [index]="frame/data/stock_index.cpp"
  [journal]="frame/store/journal.cpp frame/store/data_store.cpp"
  [key_decoder]="platform/key_decoder.cpp"
  [key_script]="platform/key_script.cpp"
  [scanner]="tillslip/item_lookup.cpp frame/store/data_store.cpp"
  [shared_files]="frame/data/shared_files.cpp frame/data/label_settings.cpp"
  [customers]="tillslip/customer_files.cpp tillslip/till_shell.cpp frame/data/stock_index.cpp"
  [vendors]="buybook/vendor_lookup.cpp frame/data/stock_index.cpp"
  [orders]="buybook/order_files.cpp buybook/order_maintenance.cpp"
  [description_index]="ranklist/description_index.cpp"
  [startup_files]="frame/ui/error_handler.cpp frame/data/access_table.cpp frame/password_screening.cpp frame/calendar.cpp tillslip/till_shell.cpp"
  [ledger]="dayshut/ledger_export.cpp dayshut/account_history.cpp"
  [line_sort]="tools/sort/line_sort.h"
  [posting]="dayshut/posting.cpp dayshut/posting_ledger.cpp dayshut/ledger_export.cpp dayshut/account_history.cpp"
)
declare -A readers=(
  [settings]="LoadSystemSettings|Settings|Parse|Item"
  [items]="Parse|Read|AtLastItem|Number"
  [records]="Unpack|Load|Read"
  [index]="LoadRecordIndex|FindKey|CheckIndexShape"
  [journal]="Journal|Replay|replay|Entry|entry"
  [key_decoder]="."
  [key_script]="."
  [scanner]="ReadScannerPairs|readWholeLine|openSequential"
  [shared_files]="Load|Read|Unpack|Problem|CodeBytes"
  [customers]="LoadCustomerIndex|IndexShapeIsSound|ReportUnreadable|FindCustomer|NextCustomerNamed|CustomerIndexIsFull|PlanInsert|AccountOf|UnpackCustomer|ReadCustomer|InsertCustomer|AddNewCustomer|LoadRecordIndex|FindKey|CheckIndexShape"
  [vendors]="LoadVendorIndex|LookUpVendor|PickVendor|FindVendorAccount|UnpackVendorRecord|AccountOf|VendorFileOpen|LoadRecordIndex"
  [orders]="LoadOrderCount|ReadOrder|UnpackOrder|OrderLineRecordNumber|PurgeOrders|TerminateOrder|EraseAllOrders|ReadHeader|ReadLines|OrderFileMaintenance"
  [description_index]="ReadSortState|IndexNeedsBuilding|OpenDescriptionIndex|IndexRecords|DescriptionWalk"
  [startup_files]="ErrorFileRecords|FindErrorMessage|ErrorMessageLine|LoadPasswordSwitch|LoadAccessTable|DecodeRecord|LoadPasswords|MatchPassword|ReadClockFile|ReadDateText|ComputerDate|TodayProgramDate|LoadReceiptMessages"
  [ledger]="ReadLedgerAccountTable|AccountKey|OpenAccountHistoryFile|RaisedHeaderLine|UpdateAccountBalance|BalanceText|AddInvoiceToLedger|LedgerBatchText"
  [line_sort]="."
  [posting]="RunPosting|PostInvoice|CheckInvoice|RunFiles|PostingLedger|StartLedgerRun|ReadLedgerAccountTable|OpenAccountHistoryFile|RaisedHeaderLine|AddInvoiceToLedger"
)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/bin/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
mkdir -p "$build/profiles"
printf '%-18s %8s %8s %7s  %s\n' target lines covered percent 'files (their reading functions)'
for t in "${targets[@]}"; do
  dirs=()
  [ -n "$corpus_root" ] && [ -d "$corpus_root/$t" ] && dirs+=("$corpus_root/$t")
  [ -d "tests/fuzz/corpus/$t" ] && dirs+=("tests/fuzz/corpus/$t")
  raw=$build/profiles/$t.profraw
  rm -f "$raw"
  LLVM_PROFILE_FILE=$raw ASAN_OPTIONS=detect_leaks=0 "$build/bin/fuzz_$t" -runs=0 "${dirs[@]}" \
    >"$build/profiles/$t.log" 2>&1
  "$profdata" merge -sparse "$raw" -o "$build/profiles/$t.profdata" || continue
  files=()
  for f in ${sources[$t]:-}; do [ -f "$f" ] && files+=("$root/$f"); done
  [ ${#files[@]} -eq 0 ] && continue
  # Per function: name, regions (count, missed, %), functions..., lines (count, missed,
  # %), branches (count, missed, %): the lines of the reading functions added up.
  read -r lines missed < <("$cov" report "$build/bin/fuzz_$t" \
    -instr-profile="$build/profiles/$t.profdata" -show-functions "${files[@]}" |
    awk -v pattern="${readers[$t]:-.}" '$1 ~ pattern && NF >= 10 && $1 != "TOTAL" && $1 != "Name" {
        l += $(NF-5); m += $(NF-4) } END { print l + 0, m + 0 }')
  percent=$(awk -v l="$lines" -v m="$missed" 'BEGIN { printf "%.1f%%", l ? 100 * (l - m) / l : 0 }')
  printf '%-18s %8s %8s %7s  %s\n' "$t" "$lines" "$((lines - missed))" "$percent" "${sources[$t]}"
done
