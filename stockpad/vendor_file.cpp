#include "stockpad/vendor_file.h"

#include <utility>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"

namespace stockpad {

namespace {

constexpr int kCatalogOffset = kVendorNameWidth;
constexpr int kCostOffset = kCatalogOffset + kVendorCatalogNumberWidth;
constexpr int kDateOffset = kCostOffset + kVendorCostWidth;

// A field of a record that may be short: the missing bytes read as blanks.
std::string Field(std::string_view record, size_t offset, size_t width) {
    std::string text(width, ' ');
    if (offset < record.size()) {
        std::string_view part = record.substr(offset, width);
        text.replace(0, part.size(), part);
    }
    return text;
}

struct CloseOnExit {
    frame::DataStore& files;
    int number;
    ~CloseOnExit() { files.close(number); }
};

}  // namespace

std::string PackStockVendors(const StockVendorRecord& v) {
    std::string record;
    record.reserve(kStockVendorRecordLength);
    for (int s = 1; s <= kVendorSlots; ++s) {
        record += frame::StoreTextField(v.VendorName[s], kVendorNameWidth);
        record += frame::StoreTextField(v.VendorCatalogNumber[s], kVendorCatalogNumberWidth);
        record += frame::StoreTextField(v.VendorCost[s], kVendorCostWidth);
        record += frame::StoreTextField(v.VendorUpdateDate[s], kVendorUpdateDateWidth);
    }
    return record;
}

StockVendorRecord UnpackStockVendors(std::string_view record) {
    StockVendorRecord v;
    for (int s = 1; s <= kVendorSlots; ++s) {
        const size_t slot = static_cast<size_t>(kVendorSlotLength) * (s - 1);
        v.VendorName[s] = Field(record, slot, kVendorNameWidth);
        v.VendorCatalogNumber[s] = Field(record, slot + kCatalogOffset, kVendorCatalogNumberWidth);
        v.VendorCost[s] = Field(record, slot + kCostOffset, kVendorCostWidth);
        v.VendorUpdateDate[s] = Field(record, slot + kDateOffset, kVendorUpdateDateWidth);
    }
    return v;
}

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
        key[s] = cost < 0.01f ? 32000.0f : cost;
    }
    // Bubble passes; a pass without a swap ends the ordering.
    for (int pass = 1; pass <= kVendorSlots; ++pass) {
        bool swapped = false;
        for (int j = 1; j <= kVendorSlots - pass; ++j) {
            if (key[j] > key[j + 1]) {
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

StockVendorRecord LoadStockVendors(frame::DataStore& files, int32_t record) {
    files.close(kStockVendorFile);
    OpenStockVendorFile(files);
    CloseOnExit guard{files, kStockVendorFile};
    return ReadStockVendors(files, record);
}

void SaveStockVendors(frame::DataStore& files, int32_t record, const StockVendorRecord& v) {
    files.close(kStockVendorFile);
    OpenStockVendorFile(files);
    CloseOnExit guard{files, kStockVendorFile};
    WriteStockVendors(files, record, v);
}

}  // namespace stockpad
