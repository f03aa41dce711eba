#pragma once
// FILE MAINTENANCE: the closing period utilities (sale prices, the month close, the
// quantities sold, on hand and on order, the purge of items with nothing on hand, the
// vendor slots and the sales history). The bulk changes that move the totals or the
// index run as one logged operation each.
#include "stockpad/stockpad_context.h"

namespace stockpad {

// The menu action: feature 8, the utilities under the module trap, and the program's
// index, totals and sales files read again afterwards.
void RunFileMaintenance(StockpadContext& ctx);

// The utilities' menu until Esc.
void ClosingPeriodProcessing(StockpadContext& ctx);

// The program's copies of the files a module may have rewritten, read again.
void ReloadWorkingFigures(StockpadContext& ctx);

}  // namespace stockpad
