#pragma once
// Report 9 (quantities sold this month and year) and report I (items on sale), run from
// the report menu itself in stock-number order; "V" shows the same selection on screen.
#include "listbank/report_context.h"

namespace listbank {

void PrintItemsSold(ReportContext& rc);
void PrintItemsOnSale(ReportContext& rc);

}  // namespace listbank
