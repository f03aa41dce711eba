#pragma once
// The department stock window (Ins): the 60 department names 12 to a page, and the
// live items of the chosen department 12 to a page in stock-number order.
#include "tillslip/till_context.h"

namespace tillslip {

// Runs the window. True (WindowFound 1) with StockRecordNumber the chosen item's
// record; false when nothing was chosen. Writes nothing; leaves its drawing on the
// screen for the caller's whole-screen restore.
bool ChooseDepartmentStock(TillContext& ctx);

}  // namespace tillslip
