#pragma once
// STOCKVND.DAT: up to six vendors of each stock item (name, catalog number, the cost as
// typed, the date the slot last changed), one 270-byte record per item, parallel to
// STOCKDAT.DAT by record number: STOCKPAD's routines over the frame's layout.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/data/stock_vendors.h"

namespace stockpad {

// The layout is the frame's, shared with BUYBOOK.
using frame::kStockVendorFile;
using frame::kStockVendorFileName;
using frame::kStockVendorRecordLength;
using frame::kVendorCatalogNumberWidth;
using frame::kVendorCostWidth;
using frame::kVendorNameWidth;
using frame::kVendorSlotLength;
using frame::kVendorSlots;
using frame::kVendorUpdateDateWidth;
using frame::LoadStockVendors;
using frame::PackStockVendors;
using frame::StockVendorRecord;
using frame::UnpackStockVendors;

// Every slot empty.
void ClearStockVendors(StockVendorRecord& vendors);
// Swaps the four fields of two slots.
void SwapVendorSlots(StockVendorRecord& vendors, int a, int b);

// The decimal reading of a slot's cost as a single (Overflow beyond the single range).
float VendorCostValue(std::string_view cost);
// Orders the slots by cost, cheapest first; a cost below 0.01 (empty, zero, not a
// number) sorts as 32000, after every priced slot. Equal costs keep their order.
void OrderStockVendors(StockVendorRecord& vendors);

// File 6 of the store, created when missing.
void OpenStockVendorFile(frame::DataStore& files);
StockVendorRecord ReadStockVendors(frame::DataStore& files, int32_t record);
void WriteStockVendors(frame::DataStore& files, int32_t record, const StockVendorRecord& vendors);
// Closes file 6, opens STOCKVND.DAT on it, writes one record, closes it again.
void SaveStockVendors(frame::DataStore& files, int32_t record, const StockVendorRecord& vendors);

}  // namespace stockpad
