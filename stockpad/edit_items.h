#pragma once
// EDIT STOCK NUMBERS: finding an item by number, by browsing or by its descriptions,
// and the options on it: line edits, deletion, quantity adjustment, change of number,
// paging, and the last-cost, vendor and history windows.
#include "stockpad/stockpad_context.h"

namespace stockpad {

void EditStockNumbers(StockpadContext& ctx);

// The text of a typed quantity change as a single; false when it cannot be held.
bool ReadQuantityChange(const std::string& text, float& change);

}  // namespace stockpad
