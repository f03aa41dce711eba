#pragma once
// STOCKVND.DAT: up to six vendors of each stock item (name, catalog number, the cost as
// typed, the date the slot last changed), one 270-byte record per item, parallel to
// STOCKDAT.DAT by record number. STOCKPAD keeps it; BUYBOOK reads the same layout.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace frame {

class DataStore;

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

// Closes file 6, opens STOCKVND.DAT on it (created when missing), reads one record and
// closes the file again.
StockVendorRecord LoadStockVendors(DataStore& files, int32_t record);

}  // namespace frame
