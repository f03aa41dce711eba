// The stock companion files: STOCKVND.DAT (six vendor slots per item) and SHISTORY.DAT
// (twelve months of quantities sold), their layouts, the vendor ordering, the month
// labels of the history window, and the synthetic store's records.
#include <gtest/gtest.h>

#include <string>

#include "frame/store/data_store.h"
#include "stockpad/history_file.h"
#include "stockpad/vendor_file.h"
#include "tests/support/scenario.h"
#include "tools/synthetic/synthetic_extras.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

using stockpad::SalesHistoryRecord;
using stockpad::StockVendorRecord;

// Unused fields in both companion files are stored as spaces, so the expected images below are
// built from runs of blanks.
std::string Blanks(size_t n) { return std::string(n, ' '); }

// A slot takes 45 bytes: name 15, catalog number 12, cost 10, date 8. Slot s therefore starts at
// byte (s - 1) * 45, and six slots make the 270-byte record.
TEST(StockVendorRecord, SlotsLieAtTheirOffsetsPaddedAndCut) {
    StockVendorRecord v;
    v.VendorName[2] = "ACME";
    v.VendorCatalogNumber[2] = "C-100";
    v.VendorCost[2] = "12.50";
    v.VendorUpdateDate[2] = "03/15/96";
    v.VendorName[6] = "A NAME LONGER THAN FIFTEEN";
    v.VendorCost[6] = "1234567890123";
    // Fields are assigned unpadded here; packing brings them to their widths, filling short text
    // with blanks on the right and cutting long text.
    const std::string bytes = stockpad::PackStockVendors(v);
    ASSERT_EQ(bytes.size(), 270u);
    EXPECT_EQ(bytes.substr(0, 45), Blanks(45));
    EXPECT_EQ(bytes.substr(45, 45),
              "ACME" + Blanks(11) + "C-100" + Blanks(7) + "12.50" + Blanks(5) + "03/15/96");
    // Slots 3 to 5 were left unset and must still take up their 3 * 45 bytes, or slot 6 would
    // move.
    EXPECT_EQ(bytes.substr(90, 135), Blanks(135));
    EXPECT_EQ(bytes.substr(225, 15), "A NAME LONGER T");
    // The cost lies 27 bytes into its slot, after name and catalog number: 225 + 27 = 252. Its
    // last three characters are cut.
    EXPECT_EQ(bytes.substr(252, 10), "1234567890");

    const StockVendorRecord back = stockpad::UnpackStockVendors(bytes);
    // Unpacked fields keep their padding, so comparisons against them need the full 15 characters.
    EXPECT_EQ(back.VendorName[2], "ACME           ");
    EXPECT_EQ(back.VendorCost[2], "12.50     ");
    EXPECT_EQ(back.VendorUpdateDate[2], "03/15/96");
    EXPECT_EQ(stockpad::VendorCostValue(back.VendorCost[2]), 12.5f);
    // A record never written, or a short one, reads as blanks.
    const StockVendorRecord empty = stockpad::UnpackStockVendors(bytes.substr(0, 40));
    // The 40 bytes passed in end inside slot 1, yet the slots beyond them come back at full width.
    EXPECT_EQ(empty.VendorName[2], Blanks(15));
    EXPECT_EQ(empty.VendorUpdateDate[6], Blanks(8));
    EXPECT_EQ(stockpad::VendorCostValue(empty.VendorCost[1]), 0.0f);
}

// Costs are stored as text but ordered by value: 9.95 comes before 11, which a comparison of
// characters would reverse. Slots without a price keep their relative order, so V2 (blank) stays
// ahead of V4 ("0").
TEST(StockVendorRecord, OrderedByCostWithUnpricedSlotsLast) {
    StockVendorRecord v;
    // Element 0 is a filler, so that the subscripts match the slot numbers, which start at 1.
    const char* costs[] = {"", "12.50", "", "9.95", "0", "11"};  // slots 1..5, 6 empty
    for (int s = 1; s <= 5; ++s) {
        v.VendorName[s] = "V" + std::to_string(s);
        v.VendorCost[s] = costs[s];
        v.VendorUpdateDate[s] = "0" + std::to_string(s) + "/01/96";
    }
    stockpad::OrderStockVendors(v);
    const char* names[] = {"", "V3", "V5", "V1", "V2", "V4", ""};
    const char* ordered[] = {"", "9.95", "11", "12.50", "", "0", ""};
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(v.VendorName[s], names[s]) << "slot " << s;
        EXPECT_EQ(v.VendorCost[s], ordered[s]) << "slot " << s;
    }
    // The other fields travel with their slot.
    EXPECT_EQ(v.VendorUpdateDate[1], "03/01/96");

    // A cost below a cent (negative, text that is no number) sorts with the unpriced.
    StockVendorRecord w;
    w.VendorCost[1] = "-5";
    w.VendorCost[2] = "ABC";
    w.VendorCost[3] = "0.009";
    w.VendorCost[4] = "3";
    stockpad::OrderStockVendors(w);
    // The one priced slot moves from 4 to 1, and the other three move down one place in their old
    // order.
    EXPECT_EQ(w.VendorCost[1], "3");
    EXPECT_EQ(w.VendorCost[2], "-5");
    EXPECT_EQ(w.VendorCost[3], "ABC");
    EXPECT_EQ(w.VendorCost[4], "0.009");
}

TEST(SalesHistoryRecord, TwelveSixCharacterSlots) {
    SalesHistoryRecord h;
    h.MonthQuantitySold[1] = " 14";
    h.MonthQuantitySold[4] = "5";
    h.MonthQuantitySold[12] = "1234567";
    const std::string bytes = stockpad::PackSalesHistory(h);
    // 72 bytes in all: the 12 blanks are months 2 and 3, the 42 are months 5 to 11, and the
    // seventh digit of month 12 is cut.
    EXPECT_EQ(bytes, " 14   " + Blanks(12) + "5     " + Blanks(42) + "123456");
    const SalesHistoryRecord back = stockpad::UnpackSalesHistory(bytes);
    EXPECT_EQ(back.MonthQuantitySold[1], " 14   ");
    EXPECT_EQ(stockpad::MonthQuantityValue(back.MonthQuantitySold[4]), 5.0f);
    EXPECT_EQ(stockpad::MonthQuantityValue(back.MonthQuantitySold[2]), 0.0f);
    EXPECT_EQ(stockpad::UnpackSalesHistory("").MonthQuantitySold[7], Blanks(6));
}

// The empty element 0 lets a month number from 1 to 12 serve directly as the subscript.
std::array<std::string, 13> Months() {
    return {"", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
}

// Label n is the month n months before the date's month, whatever the day. For 03/15/96, label 1
// is FEB 96, label 3 has crossed the year to DEC 95, and label 12 is MAR 95, the same month one
// year back.
TEST(HistoryMonthLabels, CountBackFromTheMonthBeforeToday) {
    struct Case {
        const char* date;
        const char* first;
        int firstYear;
        const char* third;
        int thirdYear;
        const char* last;
        int lastYear;
    } cases[] = {
        {"03/15/96", "FEB", 96, "DEC", 95, "MAR", 95},
        {"01/31/97", "DEC", 96, "OCT", 96, "JAN", 96},
        {"12/01/95", "NOV", 95, "SEP", 95, "DEC", 94},
        // Two-digit years wrap: the year before 00 is 99.
        {"02/10/00", "JAN", 0, "NOV", 99, "FEB", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const auto labels = stockpad::ComputeHistoryMonthLabels(c.date, Months());
        EXPECT_EQ(labels[1].month, c.first);
        EXPECT_EQ(labels[1].year, c.firstYear);
        EXPECT_EQ(labels[3].month, c.third);
        EXPECT_EQ(labels[3].year, c.thirdYear);
        EXPECT_EQ(labels[12].month, c.last);
        EXPECT_EQ(labels[12].year, c.lastYear);
    }
}

// Each read or write opens the file on its number and closes it again; a write past
// the end fills the gap with blank records.
TEST(CompanionFiles, RecordsRoundTripOnTheirFileNumbers) {
    scenario::DataDir dir;
    frame::DataStore files(dir.path());
    StockVendorRecord v;
    v.VendorName[1] = "NORTHERN TOOL";
    v.VendorCost[1] = "4.5";
    // Record 3 is the first one written to a new file, so records 1 and 2 must appear as 540
    // blanks before it.
    stockpad::SaveStockVendors(files, 3, v);
    EXPECT_FALSE(files.isOpen(stockpad::kStockVendorFile));
    SalesHistoryRecord h;
    h.MonthQuantitySold[2] = " 7";
    stockpad::SaveSalesHistory(files, 2, h);
    EXPECT_FALSE(files.isOpen(stockpad::kSalesHistoryFile));

    EXPECT_EQ(dir.read("STOCKVND.DAT").size(), 3u * 270u);
    EXPECT_EQ(dir.read("STOCKVND.DAT").substr(0, 540), Blanks(540));
    // Record 1 is the 72-blank gap; within record 2 the first 6 blanks are month 1, and 60 more
    // cover months 3 to 12.
    EXPECT_EQ(dir.read("SHISTORY.DAT"), Blanks(72) + Blanks(6) + " 7    " + Blanks(60));
    EXPECT_EQ(stockpad::LoadStockVendors(files, 3).VendorName[1], "NORTHERN TOOL  ");
    // Reading record 9 of a three-record file gives blanks instead of an error.
    EXPECT_EQ(stockpad::LoadStockVendors(files, 9).VendorName[1], Blanks(15));
    EXPECT_EQ(stockpad::LoadSalesHistory(files, 2).MonthQuantitySold[2], " 7    ");
}

// The synthetic store comes with a vendor and a history record for every item.
TEST(SyntheticExtras, PartOfTheSyntheticStore) {
    scenario::DataDir dir;
    synthetic::WriteSyntheticStore(dir.path(), 50, 9);
    EXPECT_EQ(dir.read("STOCKVND.DAT").size(), 50u * 270u);
    EXPECT_EQ(dir.read("SHISTORY.DAT").size(), 50u * 72u);
}

// Two directories written with the same arguments must match byte for byte, so the generated data
// is repeatable.
TEST(SyntheticExtras, VendorAndHistoryRecordsForEveryItem) {
    scenario::DataDir a, b;
    constexpr int kItems = 400;
    synthetic::WriteSyntheticVendorsAndHistory(a.path(), kItems, 11);
    synthetic::WriteSyntheticVendorsAndHistory(b.path(), kItems, 11);
    const std::string vendors = a.read("STOCKVND.DAT");
    const std::string history = a.read("SHISTORY.DAT");
    ASSERT_EQ(vendors.size(), static_cast<size_t>(kItems) * 270);
    ASSERT_EQ(history.size(), static_cast<size_t>(kItems) * 72);
    EXPECT_EQ(vendors, b.read("STOCKVND.DAT"));
    EXPECT_EQ(history, b.read("SHISTORY.DAT"));

    int used = 0, withHistory = 0;
    for (int r = 0; r < kItems; ++r) {
        // The loop counts from 0 and record numbers from 1, hence the offset r * 270 here and r +
        // 1 in the failure message.
        StockVendorRecord v = stockpad::UnpackStockVendors(vendors.substr(r * 270, 270));
        // Stored as the window keeps them: priced slots first, cheapest first.
        StockVendorRecord ordered = v;
        stockpad::OrderStockVendors(ordered);
        // Ordering a record that is already in order must leave its bytes alone, which also covers
        // the order of unpriced slots.
        EXPECT_EQ(stockpad::PackStockVendors(ordered), stockpad::PackStockVendors(v)) << r + 1;
        for (int s = 1; s <= 6; ++s) {
            // A blank name marks a slot without a vendor; its cost and date are not checked.
            if (v.VendorName[s] == Blanks(15)) continue;
            ++used;
            EXPECT_GE(stockpad::VendorCostValue(v.VendorCost[s]), 0.25f);
            EXPECT_EQ(v.VendorUpdateDate[s][2], '/');
        }
        SalesHistoryRecord h = stockpad::UnpackSalesHistory(history.substr(r * 72, 72));
        // An item counts as having history when its month 1 field is not blank.
        if (h.MonthQuantitySold[1] != Blanks(6)) ++withHistory;
        for (int m = 1; m <= 12; ++m) {
            // A blank month has the value 0 and so passes the range check as well.
            const float q = stockpad::MonthQuantityValue(h.MonthQuantitySold[m]);
            EXPECT_GE(q, 0.0f);
            EXPECT_LE(q, 120.0f);
        }
    }
    // This counts slots, not items: more than 200 of the 2,400 must be filled, so the checks
    // inside the loop cannot pass on blank records alone.
    EXPECT_GT(used, kItems / 2);
    EXPECT_GT(withHistory, kItems / 2);
    // At least one item must lack a month 1 quantity, so the data holds both kinds of record.
    EXPECT_LT(withHistory, kItems);
}

}  // namespace
