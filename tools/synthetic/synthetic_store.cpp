/*
 * Builds a store from nothing but an item count and a seed. Stock numbers and stock records are
 * written in record order while the totals are summed; then the index is sorted by stock number,
 * so it needs all keys in memory first. The control record, the departments and the vendor and
 * history records follow. Each item draws from a generator made of the seed and its record number,
 * so its contents do not depend on how many items the store has.
 */
#include "tools/synthetic/synthetic_store.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"
#include "tools/synthetic/seeded_draw.h"
#include "tools/synthetic/synthetic_extras.h"

namespace synthetic {

// The makers write the frame's record files with its own routines.
using namespace frame;

namespace {

// The position gives the department number: entry 0 is department 1. Names must fit the 12
// characters SyntheticItem stores, which PET SUPPLIES fills exactly.
constexpr std::array<const char*, 12> kDepartmentNames = {
    "HARDWARE", "PAINT",      "GARDEN",     "PLUMBING", "ELECTRICAL",   "TOOLS",
    "LUMBER",   "HOUSEWARES", "AUTOMOTIVE", "SEASONAL", "PET SUPPLIES", "TOYS"};

// SyntheticItem stores 15 characters of these; VALLEY WHOLESAL takes all of them.
constexpr std::array<const char*, 8> kVendorNames = {
    "ACME SUPPLY",     "NORTHERN TOOL", "BAYSIDE DIST",   "KESTREL & SON",
    "VALLEY WHOLESAL", "PRAIRIE GOODS", "HARBOR IMPORTS", "SUMMIT TRADING"};

constexpr std::array<const char*, 16> kNouns = {
    "HAMMER", "WRENCH", "BRUSH", "ROLLER", "HOSE",  "RAKE",  "VALVE", "FUSE",
    "SAW",    "PLIERS", "BOARD", "KETTLE", "WIPER", "LEASH", "KITE",  "LAMP"};

constexpr std::array<const char*, 10> kAdjectives = {"SMALL",      "LARGE",  "RED",     "BLUE",
                                                     "HEAVY DUTY", "DELUXE", "COMPACT", "STEEL",
                                                     "BRASS",      "PLASTIC"};

constexpr int kDigitSpace = 10000000;  // seven digits
constexpr int kDigitStride = 1234567;  // prime to 10: a bijection of the digit space

std::string Date(Draw& draw) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", draw.between(1, 12), draw.between(1, 28),
                  draw.between(90, 99));
    return text;
}

float Cents(int cents) { return static_cast<float>(cents) / 100.0f; }

// The constant mixed into the seed differs from the one in SyntheticStockNumber, so the two do not
// share a sequence for the same record. Adding or moving a draw here changes the fields drawn
// after it.
StockRecord SyntheticItem(int record, uint32_t seed) {
    Draw draw(seed ^ 0x5EED5EEDu, record);
    StockRecord r;
    char line[32];
    std::snprintf(line, sizeof line, "%s %s", kAdjectives[draw.below(kAdjectives.size())],
                  kNouns[draw.below(kNouns.size())]);
    // The longest pair, such as HEAVY DUTY KETTLE, has 17 characters and fits the field of 19.
    r.Description1 = StoreTextField(line, 19);
    std::snprintf(line, sizeof line, "MODEL %d", draw.between(100, 9999));
    r.Description2 = StoreTextField(line, 19);
    r.QuantityOnHand = static_cast<float>(draw.between(0, 250));
    int lastCents = draw.between(25, 25000);
    r.LastCost = Cents(lastCents);
    // The average stays within 20 cents of the last cost. With a last cost of at least 25 cents it
    // cannot go below 5, so the floor of 1 matters only if these ranges change.
    r.AverageCost = Cents(std::max(1, lastCents + draw.between(-20, 20)));
    r.MarkupFactor = Cents(120 + 5 * draw.below(17));  // 1.20 to 2.00, exact in its field
    r.RetailPrice = ComputeRetailPrice(r.AverageCost, r.MarkupFactor);
    // About one item in ten is on sale at 10 percent off. The date is drawn only for those, so the
    // fields below come from later draws than in an item without a sale.
    if (draw.below(10) == 0) {
        r.SalePrice = RoundToCents(r.RetailPrice * 0.9f);
        r.SaleStartDate = Date(draw);
    }
    r.ReorderLine = static_cast<float>(draw.between(0, 20));
    r.ReorderQuantity = static_cast<float>(draw.between(0, 48));
    r.QuantityOnOrder = draw.below(4) == 0 ? static_cast<float>(draw.between(1, 48)) : 0.0f;
    r.LastOrderDate = Date(draw);
    r.VendorName = StoreTextField(kVendorNames[draw.below(kVendorNames.size())], 15);
    r.DepartmentName = StoreTextField(kDepartmentNames[draw.below(kDepartmentNames.size())], 12);
    r.Taxable = draw.below(5) == 0 ? "N" : "Y";
    r.UnpostedQuantitySold = 0;
    r.YearToDateQuantitySold = static_cast<float>(draw.between(0, 900));
    r.MonthToDateQuantitySold = static_cast<float>(draw.between(0, 80));
    return r;
}

}  // namespace

// One to three letters and seven digits make 8 to 10 characters. With seed 1, record 1 gets the
// digits 0000001, record 2 gets 1234568, and record 10 gets 9 * 1234567 + 1 = 11111104, which
// wraps to 1111104.
std::string SyntheticStockNumber(int record, uint32_t seed) {
    Draw draw(seed ^ 0xA11CE5u, record);
    std::string key;
    int letters = draw.between(1, 3);
    for (int i = 0; i < letters; ++i) key.push_back(static_cast<char>('A' + draw.below(26)));
    // The digits alone are unique per record; the letters only vary the order.
    int64_t digits =
        (static_cast<int64_t>(record - 1) * kDigitStride + seed % kDigitSpace) % kDigitSpace;
    char text[16];
    std::snprintf(text, sizeof text, "%07lld", static_cast<long long>(digits));
    return key + text;
}

void WriteSyntheticStore(const std::string& dir, int items, uint32_t seed) {
    // Zero items is allowed: the loop is skipped, the sort gets an empty range and the index is
    // saved with no records.
    if (items < 0 || items > kStockIndexCapacity)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange, "item count");
    DataStore files(dir);

    RecordIndex index;
    index.NextRecordNumber = items + 1;
    // Entry 0 is a filler, so that entries and keys are both counted from 1 like the records.
    index.entries.assign(static_cast<size_t>(items) + 1, 0);
    std::vector<std::string> keys(static_cast<size_t>(items) + 1);
    InventoryTotalsRecord totals;

    RandomFile& numbers = files.openRandom(kStockNumberFile, "STOCKNUM.DAT", kStockNumberLength);
    RandomFile& stock = files.openRandom(kStockFile, "STOCKDAT.DAT", kStockRecordLength);
    const std::string blankRecord(kStockRecordLength, ' ');
    for (int record = 1; record <= items; ++record) {
        keys[record] = PadKey(SyntheticStockNumber(record, seed), kStockNumberLength);
        StockRecord item = SyntheticItem(record, seed);
        numbers.write(record, keys[record]);
        stock.write(record, PackStockRecord(item, blankRecord));
        // The totals of the items as they read back from the file.
        StockRecord stored = UnpackStockRecord(stock.read(record));
        // Multiplied and summed in double, because a float holds only about seven digits and the
        // sum over many items outgrows that.
        totals.TotalInventoryCost +=
            static_cast<double>(stored.QuantityOnHand) * stored.AverageCost;
        totals.TotalRetailValue += static_cast<double>(stored.QuantityOnHand) * stored.RetailPrice;
        totals.TotalCostOnOrder += static_cast<double>(stored.QuantityOnOrder) * stored.LastCost;
        index.entries[record] = record;
    }
    files.close(kStockNumberFile);
    files.close(kStockFile);
    // Only the index is put in key order; the records stay where they were written. No two keys
    // are equal, so std::sort, which may swap equal elements, still has just one possible result.
    std::sort(index.entries.begin() + 1, index.entries.end(), [&](int32_t a, int32_t b) {
        return CompareKeys(keys[a], keys[b], kStockNumberLength) < 0;
    });
    SaveRecordIndex(files, "STOCKDEX.DAT", index);
    SaveInventoryTotals(files, totals);
    WriteSalesControl(files, SalesControlRecord{});

    DepartmentFiles departments;
    Draw draw(seed ^ 0xDE9A47u, 0);
    // Departments beyond the named ones keep their default name and month sales. The month figure
    // is drawn in cents, up to 50000.00.
    for (int d = 1; d <= kDepartments; ++d) {
        if (d <= static_cast<int>(kDepartmentNames.size())) {
            departments.DepartmentNames[d] = kDepartmentNames[d - 1];
            departments.DepartmentSalesMonth[d] = Cents(draw.between(0, 5000000));
        }
        departments.DepartmentSalesToday[d] = 0;
    }
    SaveDepartmentNames(files, departments);
    SaveDepartmentSales(files, departments);
    WriteSyntheticVendorsAndHistory(dir, items, seed);
}

}  // namespace synthetic
