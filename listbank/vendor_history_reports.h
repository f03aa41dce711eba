#pragma once
// The vendor price listing (six vendor slots an item) and the twelve-month sales history,
// both in condensed type, both reading their companion file without creating it.
#include "listbank/report_context.h"

namespace listbank {

void VendorPriceListing(ReportContext& rc);
void SalesHistoryReport(ReportContext& rc);

}  // namespace listbank
