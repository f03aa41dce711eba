#pragma once
// A synthetic store of any size for tests and benchmarks: stock files, the stock
// index, the inventory totals matching the items, a fresh sales-control record,
// department names and department sales, and the items' vendor and history records.
// The same arguments give the same bytes.
// The settings and password files are not written here (see tools/mkstore).
#include <cstdint>
#include <string>

namespace synthetic {

// The stock number of synthetic record `record` (1..items) for `seed`: unique per
// record, left-aligned, at most 12 characters.
std::string SyntheticStockNumber(int record, uint32_t seed);

void WriteSyntheticStore(const std::string& dir, int items, uint32_t seed);

}  // namespace synthetic
