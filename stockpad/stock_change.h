#pragma once
// One change of the stock files as one logged operation: the records the change
// writes, and STOCKDEX.DAT and STOCKCAP.DAT as the change left them in memory, reach
// the disk together or not at all. The menu then has nothing left to write.
#include <functional>

#include "stockpad/stockpad_context.h"

namespace stockpad {

// Runs change (which writes records and may change the index and the totals in memory,
// setting indexChanged and totalsChanged), then writes the flagged index and totals
// files in the same operation and commits. On an error the operation is dropped and
// the in-memory index, totals and flags are as before the call.
void CommitStockChange(StockpadContext& ctx, const std::function<void()>& change);

}  // namespace stockpad
