#pragma once
// The running inventory totals: a scan of the stock, the recap screen, the department
// screen and the hard copy of both. No file is written.
#include "listbank/report_context.h"

namespace listbank {

void InventoryRecap(ReportContext& rc);

}  // namespace listbank
