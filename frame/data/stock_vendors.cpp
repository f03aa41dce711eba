/*
 * Converts a stock item's vendor record between its 270 stored bytes and arrays of text, and reads
 * one such record from disk. One layout table built at compile time drives both packing and
 * unpacking, so the two directions cannot disagree about a field's place.
 */
#include "frame/data/stock_vendors.h"

#include "frame/store/data_store.h"
#include "frame/store/record_layout.h"
#include "frame/text/number_text.h"

namespace frame {

namespace {

// Six slots of 45: name, catalog number, cost as typed, date of the last change.
constexpr auto kVendorFields = [] {
    std::array<RecordField<StockVendorRecord>, 4 * kVendorSlots> fields{};
    for (int s = 1; s <= kVendorSlots; ++s) {
        // Columns count from 1. Slot 2 starts at 1 + 45 x 1 = 46: name 46-60, catalog number
        // 61-72, cost 73-82, date 83-90, and slot 3 follows at 91.
        const int slot = 1 + kVendorSlotLength * (s - 1);
        const int catalog = slot + kVendorNameWidth;
        const int cost = catalog + kVendorCatalogNumberWidth;
        const int date = cost + kVendorCostWidth;
        auto* f = &fields[4 * static_cast<size_t>(s - 1)];
        f[0] = Element<&StockVendorRecord::VendorName>(s, slot, kVendorNameWidth);
        f[1] =
            Element<&StockVendorRecord::VendorCatalogNumber>(s, catalog, kVendorCatalogNumberWidth);
        f[2] = Element<&StockVendorRecord::VendorCost>(s, cost, kVendorCostWidth);
        f[3] = Element<&StockVendorRecord::VendorUpdateDate>(s, date, kVendorUpdateDateWidth);
    }
    return fields;
}();
constexpr RecordLayout<StockVendorRecord> kVendorLayout{kStockVendorRecordLength, kVendorFields};

}  // namespace

std::string PackStockVendors(const StockVendorRecord& v) { return PackRecord(kVendorLayout, v); }

StockVendorRecord UnpackStockVendors(std::string_view record) {
    return UnpackRecord(kVendorLayout, record);
}

StockVendorRecord LoadStockVendors(DataStore& files, int32_t record) {
    files.close(kStockVendorFile);
    files.openRandom(kStockVendorFile, kStockVendorFileName, kStockVendorRecordLength);
    // Made only after the open succeeds; it closes the file even when the read throws.
    CloseOnExit guard{files, kStockVendorFile};
    return UnpackStockVendors(files.random(kStockVendorFile).read(record));
}

}  // namespace frame
