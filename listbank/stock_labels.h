#pragma once
// Shelf labels for stock items, several across, from the settings of LABEL.DAT.
#include "listbank/report_context.h"

namespace listbank {

void StockLabelPrinter(ReportContext& rc);

}  // namespace listbank
