/*
 * Orders a stock item's vendor slots by cost and moves them between memory and their record file.
 * ReadStockVendors and WriteStockVendors work on the file number that OpenStockVendorFile opens,
 * so that call comes first; SaveStockVendors opens and closes around its own write.
 */
#include "stockpad/vendor_file.h"

#include <utility>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"

namespace stockpad {

using frame::CloseOnExit;

void ClearStockVendors(StockVendorRecord& v) { v = StockVendorRecord{}; }

void SwapVendorSlots(StockVendorRecord& v, int a, int b) {
    std::swap(v.VendorName[a], v.VendorName[b]);
    std::swap(v.VendorCatalogNumber[a], v.VendorCatalogNumber[b]);
    std::swap(v.VendorCost[a], v.VendorCost[b]);
    std::swap(v.VendorUpdateDate[a], v.VendorUpdateDate[b]);
}

float VendorCostValue(std::string_view cost) { return frame::ReadSingle(cost); }

void OrderStockVendors(StockVendorRecord& v) {
    std::array<float, kVendorSlots + 1> key{};
    for (int s = 1; s <= kVendorSlots; ++s) {
        float cost = VendorCostValue(v.VendorCost[s]);
        // The substitute goes into the key only; the cost text in the slot stays as typed.
        key[s] = cost < 0.01f ? 32000.0f : cost;
    }
    // Bubble passes; a pass without a swap ends the ordering.
    for (int pass = 1; pass <= kVendorSlots; ++pass) {
        bool swapped = false;
        // Each pass leaves its largest key at the end, so with six slots pass 1 compares up to
        // slots 5 and 6, pass 2 up to 4 and 5.
        for (int j = 1; j <= kVendorSlots - pass; ++j) {
            if (key[j] > key[j + 1]) {
                // Slot and key must move together, or later comparisons would judge the wrong
                // vendor.
                SwapVendorSlots(v, j, j + 1);
                std::swap(key[j], key[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

void OpenStockVendorFile(frame::DataStore& files) {
    files.openRandom(kStockVendorFile, kStockVendorFileName, kStockVendorRecordLength);
}

StockVendorRecord ReadStockVendors(frame::DataStore& files, int32_t record) {
    return UnpackStockVendors(files.random(kStockVendorFile).read(record));
}

void WriteStockVendors(frame::DataStore& files, int32_t record, const StockVendorRecord& v) {
    files.random(kStockVendorFile).write(record, PackStockVendors(v));
}

void SaveStockVendors(frame::DataStore& files, int32_t record, const StockVendorRecord& v) {
    files.close(kStockVendorFile);
    OpenStockVendorFile(files);
    // Closes the file number on leaving, also when the write throws.
    CloseOnExit guard{files, kStockVendorFile};
    WriteStockVendors(files, record, v);
}

}  // namespace stockpad
