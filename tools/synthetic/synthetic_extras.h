#pragma once
// The vendor and history records of a synthetic store: STOCKVND.DAT (six 45-byte
// vendor slots per item: name 15, catalog number 12, cost as typed 10, date 8) and
// SHISTORY.DAT (twelve 6-character monthly quantities per item), one record for each
// of the items 1..items of WriteSyntheticStore. The same arguments give the same bytes.
#include <cstdint>
#include <string>

namespace synthetic {

void WriteSyntheticVendorsAndHistory(const std::string& dir, int items, uint32_t seed);

}  // namespace synthetic
