#pragma once
// The inventory listings 1-7 in five print formats, the suggested purchase order and
// the inventory work sheet.
#include "listbank/report_context.h"

namespace listbank {

// Runs listing rc.ListingNumber (1..7 in rc.PrintFormat, 8 the suggested purchase order,
// 10 the work sheet) on the printer; changes no file.
void InventoryListings(ReportContext& rc);

// The quantity report 8 proposes: the smallest multiple k x reorderQuantity, k >= 1,
// with available + k x reorderQuantity >= reorderLine.
float SuggestedOrderQuantity(float available, float reorderLine, float reorderQuantity);

}  // namespace listbank
