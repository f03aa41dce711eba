#pragma once
// ENTER STOCK NUMBERS: new stock items one after another on the stock form, each saved
// with its vendor and history records at the record the index insertion chooses.
#include "stockpad/stockpad_context.h"

namespace stockpad {

// The menu action (guarded by feature 2). Ends by Esc on an empty stock number or Esc
// at the confirmation prompt; the index and totals reach their files at the menu.
void EnterStockNumbers(StockpadContext& ctx);

// Stores the item on the form under StockNumberKey: stock number, stock, vendor and
// history records as one logged operation, then the index, the totals and the change
// flags. False, with nothing written, when the index has no room for the number.
bool SaveNewStockItem(StockpadContext& ctx);

}  // namespace stockpad
