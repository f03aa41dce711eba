/*
 * Builds each record of the two files as one fixed-length string and writes it under its item's
 * record number. The record builders share no state: each one starts its own Draw from the seed
 * and the record number, so no record depends on another. Within a builder the sequence of draws
 * matters, since every draw advances the state that the next one uses.
 */
#include "tools/synthetic/synthetic_extras.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"
#include "tools/synthetic/seeded_draw.h"

namespace synthetic {

// The makers write the frame's record files with its own routines.
using namespace frame;

namespace {

constexpr int kVendorFileNumber = 6;
constexpr int kHistoryFileNumber = 7;
// Six slots of 15 + 12 + 10 + 8 = 45 bytes make 270; a change to a field width in VendorRecord
// must be carried here and into the blank slot.
constexpr int kVendorRecordLength = 270;
constexpr int kHistoryRecordLength = 72;
constexpr int kVendorSlots = 6;
constexpr int kMonths = 12;

constexpr std::array<const char*, 10> kVendors = {
    "ACME SUPPLY",   "NORTHERN TOOL",  "BAYSIDE DIST",   "KESTREL & SON", "VALLEY WHOLESAL",
    "PRAIRIE GOODS", "HARBOR IMPORTS", "SUMMIT TRADING", "LAKELAND CO",   "REDWOOD MILLS"};

std::string Date(Draw& draw) {
    char text[16];
    // Days stop at 28 so that every month drawn has that day.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", draw.between(1, 12), draw.between(1, 28),
                  draw.between(90, 99));
    return text;
}

// A cost as an operator types it: digits with up to two decimals, no leading blank.
std::string TypedCost(int cents) {
    std::string text = NumberText(static_cast<float>(cents) / 100.0f);
    return text.substr(text.find_first_not_of(' '));
}

std::string VendorRecord(int record, uint32_t seed) {
    Draw draw(seed ^ 0x7E4D0125u, record);  // each file draws apart
    const int slots = draw.below(4);        // 0..3 vendors
    std::vector<int> costs;
    std::vector<int> vendors;
    for (int s = 0; s < slots; ++s) {
        int vendor = draw.below(static_cast<int>(kVendors.size()));
        // Steps to the next free vendor, wrapping from 9 to 0, so no vendor appears twice in a
        // record. It ends because at most two of the ten are taken by then.
        while (std::find(vendors.begin(), vendors.end(), vendor) != vendors.end())
            vendor = (vendor + 1) % static_cast<int>(kVendors.size());
        vendors.push_back(vendor);
        costs.push_back(draw.between(25, 25000));
    }
    // The slots are kept cheapest first, as the vendor window orders them.
    std::vector<int> order(static_cast<size_t>(slots));
    for (int s = 0; s < slots; ++s) order[s] = s;
    // Sorts slot indexes rather than the costs, which keeps each cost with its vendor: costs 900,
    // 300, 500 give the order 1, 2, 0. Equal costs stay in the order drawn.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return costs[a] < costs[b]; });
    std::string bytes;
    bytes.reserve(kVendorRecordLength);
    for (int s = 0; s < kVendorSlots; ++s) {
        if (s >= slots) {
            // An unused slot still takes its 45 bytes, so the record keeps its full length.
            bytes += std::string(45, ' ');
            continue;
        }
        const int i = order[s];
        char catalog[16];
        std::snprintf(catalog, sizeof catalog, "VC%06d", draw.between(0, 999999));
        bytes += StoreTextField(kVendors[vendors[i]], 15);
        bytes += StoreTextField(catalog, 12);
        bytes += StoreTextField(TypedCost(costs[i]), 10);
        bytes += StoreTextField(Date(draw), 8);
    }
    return bytes;
}

std::string HistoryRecord(int record, uint32_t seed) {
    // The constant differs from the one in VendorRecord, so an item's history does not replay its
    // vendor draws.
    Draw draw(seed ^ 0x415702E7u, record);
    // About one item in eight is too new to have a history.
    if (draw.below(8) == 0) return std::string(kHistoryRecordLength, ' ');
    std::string bytes;
    bytes.reserve(kHistoryRecordLength);
    for (int m = 0; m < kMonths; ++m)
        bytes += StoreNumberField(static_cast<float>(draw.between(0, 120)), 6);
    return bytes;
}

}  // namespace

void WriteSyntheticVendorsAndHistory(const std::string& dir, int items, uint32_t seed) {
    // Zero items passes: both files are opened and closed with no record written.
    if (items < 0 || items > kStockIndexCapacity)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange, "item count");
    DataStore files(dir);
    RandomFile& vendors = files.openRandom(kVendorFileNumber, "STOCKVND.DAT", kVendorRecordLength);
    RandomFile& history =
        files.openRandom(kHistoryFileNumber, "SHISTORY.DAT", kHistoryRecordLength);
    for (int record = 1; record <= items; ++record) {
        vendors.write(record, VendorRecord(record, seed));
        history.write(record, HistoryRecord(record, seed));
    }
    files.close(kVendorFileNumber);
    files.close(kHistoryFileNumber);
}

}  // namespace synthetic
