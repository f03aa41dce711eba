#pragma once
// The two windows of the stock form: the vendor list (F2) and the sales history (F3).
// While a new item is entered (menu item 1) they work on the slots in memory, which
// are written with the item; while an item is edited (menu item 2) they read and
// write its records themselves.
#include "stockpad/stockpad_context.h"

namespace stockpad {

// The vendor window under its own trap: the screen is saved and restored around it and
// a run-time error inside it returns to the form.
void RunVendorListWindow(StockpadContext& ctx);
// The window itself: edits the six slots and orders them by cost.
void EditStockVendors(StockpadContext& ctx);
// The twelve months of sales history with their month names.
void EditSalesHistory(StockpadContext& ctx);

}  // namespace stockpad
