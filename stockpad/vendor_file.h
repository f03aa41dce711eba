#pragma once
// STOCKVND.DAT: up to six vendors of each stock item (name, catalog number, the cost as
// typed, the date the slot last changed), one 270-byte record per item, parallel to
// STOCKDAT.DAT by record number. Other programs read the same layout.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace frame {
class DataStore;
}

namespace stockpad {

constexpr int kStockVendorFile = 6;
constexpr int kStockVendorRecordLength = 270;
constexpr int kVendorSlots = 6;
constexpr int kVendorSlotLength = 45;
constexpr int kVendorNameWidth = 15;
constexpr int kVendorCatalogNumberWidth = 12;
constexpr int kVendorCostWidth = 10;
constexpr int kVendorUpdateDateWidth = 8;
inline constexpr const char* kStockVendorFileName = "STOCKVND.DAT";

// The six slots, indexed 1..6 (element 0 unused). Texts as stored or as typed; the
// packing pads and cuts them to their widths.
struct StockVendorRecord {
    std::array<std::string, kVendorSlots + 1> VendorName{};
    std::array<std::string, kVendorSlots + 1> VendorCatalogNumber{};
    std::array<std::string, kVendorSlots + 1> VendorCost{};
    std::array<std::string, kVendorSlots + 1> VendorUpdateDate{};
};

std::string PackStockVendors(const StockVendorRecord& vendors);
// A short or never-written record reads as blanks.
StockVendorRecord UnpackStockVendors(std::string_view record);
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
// Closes file 6, opens STOCKVND.DAT on it, reads or writes one record, closes it again.
StockVendorRecord LoadStockVendors(frame::DataStore& files, int32_t record);
void SaveStockVendors(frame::DataStore& files, int32_t record, const StockVendorRecord& vendors);

}  // namespace stockpad
