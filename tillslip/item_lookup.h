#pragma once
// Filling an invoice line from the stock file, the look-up windows' entries and the
// scanner download through DEFAULT.DAT.
#include <string>
#include <utility>
#include <vector>

#include "tillslip/till_context.h"

namespace tillslip {

constexpr int kScannerFile = 6;

// Finds the current line's stock number and fills the line; a number the index does
// not hold leaves the line with the typed number and no price.
void LookUpLineStockNumber(TillContext& ctx);
// Fills the current line from stock record StockRecordNumber; show: the line, the
// sums and the tender line are shown afterwards (only the line is filled when false).
void FillLineFromStock(TillContext& ctx, bool show = true);
// The price rule alone: is the item's sale price in force on the program date?
bool SalePriceInForce(const frame::StockRecord& item, const std::string& programDate);

// The stock look-up window's entries: the browse list (F4) and the description search
// (ALT_F4), for looking only in the command state, or choosing the current line's item
// in the entry state (true when an item was chosen and the line filled).
void BrowseStockNumbers(TillContext& ctx);
bool PickStockNumber(TillContext& ctx);
void SearchDescriptions(TillContext& ctx);
bool PickByDescription(TillContext& ctx);
// Ins: the department window inside a whole-screen save; a chosen item fills the
// current line. False when nothing was chosen.
bool OpenDepartmentWindow(TillContext& ctx);

// The pairs of a scanner download as read back: stock number, quantity. A last stock
// number without its quantity line is dropped.
std::vector<std::pair<std::string, float>> ReadScannerPairs(const std::vector<std::string>& lines);
// CTRL_PGDN: the download; the caller goes on with the tender line and the command
// state. fromEditState: the lines are appended after the last line.
void DownloadScannerToInvoice(TillContext& ctx, bool fromEditState);

}  // namespace tillslip
