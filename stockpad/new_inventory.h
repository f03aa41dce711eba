#pragma once
// CREATE NEW INVENTORY: after a warning and the confirmation password the stock and
// invoice files are emptied and the counters and totals start again, as one logged
// operation.
#include "stockpad/stockpad_context.h"

namespace stockpad {

void CreateNewInventory(StockpadContext& ctx);

}  // namespace stockpad
