#include "frame/data/stock_vendors.h"

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"

namespace frame {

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
    DataStore& files;
    int number;
    ~CloseOnExit() { files.close(number); }
};

}  // namespace

std::string PackStockVendors(const StockVendorRecord& v) {
    std::string record;
    record.reserve(kStockVendorRecordLength);
    for (int s = 1; s <= kVendorSlots; ++s) {
        record += StoreTextField(v.VendorName[s], kVendorNameWidth);
        record += StoreTextField(v.VendorCatalogNumber[s], kVendorCatalogNumberWidth);
        record += StoreTextField(v.VendorCost[s], kVendorCostWidth);
        record += StoreTextField(v.VendorUpdateDate[s], kVendorUpdateDateWidth);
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

StockVendorRecord LoadStockVendors(DataStore& files, int32_t record) {
    files.close(kStockVendorFile);
    files.openRandom(kStockVendorFile, kStockVendorFileName, kStockVendorRecordLength);
    CloseOnExit guard{files, kStockVendorFile};
    return UnpackStockVendors(files.random(kStockVendorFile).read(record));
}

}  // namespace frame
