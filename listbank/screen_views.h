#pragma once
// The screen views: the listings 1-9 page by page, and the window of 21 index positions
// around a typed stock number.
#include "listbank/report_context.h"

namespace listbank {

// Listing rc.ListingNumber (1..9) on the screen; "@" leaves at once.
void ScreenListingViewer(ReportContext& rc);
void ViewInventory(ReportContext& rc);

}  // namespace listbank
