// STOCKPAD's FILE MAINTENANCE and MARKUP PRICES run headless: the month close, the
// purge, the quantity resets, the vendor and history erasing, and markup runs with their
// audit trail, the records, the index and the totals compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/stockpad_shop.h"

namespace {

using stockshop::Blanks;
using stockshop::Field;
using stockshop::Item;
using stockshop::MakeStore;

const std::string kNow = "SHELVIO_NOW=2024-03-15T09:30:00";
const std::string kMaintenance = "<Down><Down><Down><Down><Down><Down><Enter>";
const std::string kMarkup = "<Down><Down><Down><Down><Enter>";

// BOLT-7 with month, year and unposted sales; CUP-3 with nothing on hand and 5 on
// order at 2.00; HAM-100 oversold.
Item Bolt() {
    Item i{"BOLT-7", "3/8 BOLT", ""};
    i.onHand = " 100";
    i.lastCost = i.averageCost = " .25";
    i.retail = " .5";
    i.sale = " .45";
    i.monthToDate = " 7";
    i.yearToDate = " 20";
    i.unposted = " 3";
    return i;
}
Item Cup() {
    Item i{"CUP-3", "COFFEE CUP", ""};
    i.lastCost = i.averageCost = " 2";
    i.retail = " 3";
    i.onOrder = " 5";
    i.monthToDate = " 2";
    return i;
}
Item Hammer() {
    Item i{"HAM-100", "HAMMER", ""};
    i.onHand = "-4";
    i.lastCost = i.averageCost = " 7.5";
    i.retail = " 12.5";
    return i;
}

// Cost 25 + 0 - 30 = -5; retail 50 + 0 - 50 = 0; on order 5 x 2 = 10.
const char* const kIndex = " 4  0 \r\n 1 \r\n 2 \r\n 3 \r\n";
const char* const kTotals = "-5  0  10 \r\n";

std::string History(std::initializer_list<const char*> slots) {
    std::string h;
    for (const char* s : slots) h += Field(s, 6);
    return Field(h, 72);
}

class StockpadMaintenance : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeStore(dir, {Bolt(), Cup(), Hammer()}, kIndex, kTotals);
        std::vector<const char*> slots(12, "");
        slots[0] = " 4";
        slots[10] = " 8";
        slots[11] = " 9";
        std::string h;
        for (const char* s : slots) h += Field(s, 6);
        dir.write("SHISTORY.DAT", h);
    }
    std::string Record(int r) { return dir.read("STOCKDAT.DAT").substr((r - 1) * 200, 200); }
    scenario::DataDir dir;
};

// Two invoices, one of them unposted: the WARNING box; "N" changes nothing.
TEST_F(StockpadMaintenance, MonthCloseWarningAndClose) {
    std::string control = Field(" 3", 6) + Field(" 3", 6) + Field(" 2", 6);
    for (int i = 0; i < 8; ++i) control += Field(" 12.5", 11);
    dir.write("SALESCAP.DAT", control);
    dir.write("SALESNUM.DAT", Field("ONE", 180) + Field("TWO", 180));
    dir.write("SALESDAT.DAT", Field("LINE", 120));
    std::string sales;
    for (int i = 0; i < 60; ++i) sales += " 4  8 \r\n";
    dir.write("SALESSUM.DAT", sales);
    const std::string records = dir.read("STOCKDAT.DAT");

    auto run =
        scenario::Run(dir, "stockpad", kMaintenance + "<Snap>2<Snap>N<Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens[0].text(1, 21, 39), "       CLOSING PERIOD PROCESSING       ");
    EXPECT_EQ(run.screens[0].text(4, 2, 61),
              " <2> = CLOSE MONTH - Erases sales files, not inventory files.");
    EXPECT_EQ(run.screens[0].text(23, 1, 22), "SELECT FUNCTION (1-9) ");
    EXPECT_EQ(run.screens[1].text(7, 45, 10), "WARNING !!");
    EXPECT_EQ(run.screens[1].text(8, 27, 25), "UNPOSTED INVOICES IN FILE");
    EXPECT_EQ(dir.read("SALESCAP.DAT"), control);
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), records);

    run =
        scenario::Run(dir, "stockpad", kMaintenance + "2Y<Enter><Snap>OK<Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens[0].text(21, 1, 60),
              "TYPE <OK> TO CONTINUE, OR <ESC> TO QUIT AND RETURN TO MENU. ");
    EXPECT_EQ(dir.read("SALESCAP.DAT"), stockshop::FreshSalesControl());
    EXPECT_EQ(dir.read("SALESNUM.DAT"), "");
    EXPECT_EQ(dir.read("SALESDAT.DAT"), "");
    std::string zeros;
    for (int i = 0; i < 60; ++i) zeros += " 0  0 \r\n";
    EXPECT_EQ(dir.read("SALESSUM.DAT"), zeros);
    // Slot 1 gets " 7", the old slot 1 moves to slot 2, the old slot 12 is dropped.
    const std::string history = dir.read("SHISTORY.DAT");
    ASSERT_EQ(history.size(), 3u * 72u);
    EXPECT_EQ(history.substr(0, 72),
              History({" 7", " 4", "", "", "", "", "", "", "", "", "", " 8"}));
    EXPECT_EQ(history.substr(72, 72), History({" 2"}));
    EXPECT_EQ(history.substr(144, 72), History({" 0"}));
    Item bolt = Bolt();
    bolt.monthToDate = " 0";  // the year to date stays 20
    EXPECT_EQ(Record(1), bolt.bytes());
    Item cup = Cup();
    cup.monthToDate = " 0";
    EXPECT_EQ(Record(2), cup.bytes());
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), kTotals);
}

// CUP-3, nothing on hand and 5 on order at 2.00, is purged: 10.00 leaves the on-order
// total; a wrong password is asked again; the records stay.
TEST_F(StockpadMaintenance, PurgeOfItemsWithNothingOnHand) {
    const std::string records = dir.read("STOCKDAT.DAT");
    auto run = scenario::Run(
        dir, "stockpad",
        kMaintenance + "9<Snap>YWRONG<Enter><Snap>QZV<Enter><Snap><Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 4u);
    EXPECT_EQ(run.screens[0].text(7, 5, 72),
              Blanks(23) + "STOCK NUMBER PURGE UTILITY" + Blanks(23));
    EXPECT_EQ(run.screens[1].text(12, 5, 45), " PLEASE ENTER PASSWORD OR <TYPE ESC> TO EXIT.");
    EXPECT_EQ(run.screens[1].text(13, 21, 10), "          ");
    EXPECT_EQ(run.screens[2].text(13, 21, 37), "THANK YOU - SEARCHING INVENTORY FILES");
    EXPECT_EQ(run.screens[2].text(14, 29, 22), "DELETING: CUP-3       ");
    EXPECT_EQ(run.screens[2].text(23, 1, 42), "PURGE COMPLETED - PRESS <ENTER> TO RETURN ");
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 4  1 \r\n 1 \r\n-2 \r\n 3 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), "-5  0  0 \r\n");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), records);
}

// Option 6 over a terminated oversold item: its record gets 0 on hand, the totals move
// only for the live one. Then options 7 and 8.
TEST_F(StockpadMaintenance, QuantitiesOnHandAndOnOrder) {
    Item cup = Cup();
    cup.onHand = "-2";
    // HAM-100 terminated: its share left the totals. Cost 25 - 4 = 21, retail 50 - 6 = 44.
    MakeStore(dir, {Bolt(), cup, Hammer()}, " 4  1 \r\n 1 \r\n 2 \r\n-3 \r\n", " 21  44  10 \r\n");
    auto run = scenario::Run(dir, "stockpad", kMaintenance + "6<Snap>OK<Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens[0].trimmedRow(23),
              "This program scans inventory for any quantities on hand which are less than");
    cup.onHand = " 0";
    EXPECT_EQ(Record(2), cup.bytes());
    Item hammer = Hammer();
    hammer.onHand = " 0";
    EXPECT_EQ(Record(3), hammer.bytes());
    EXPECT_EQ(Record(1), Bolt().bytes());
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 25  50  10 \r\n");

    run = scenario::Run(dir, "stockpad", kMaintenance + "7OK<Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    Item bolt = Bolt();
    bolt.onHand = " 0";
    EXPECT_EQ(Record(1), bolt.bytes());
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 0  0  10 \r\n");

    run = scenario::Run(dir, "stockpad", kMaintenance + "8OK<Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    cup.onOrder = " 0";
    EXPECT_EQ(Record(2), cup.bytes());
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 0  0  0 \r\n");
}

// Option 3 stopped by "@" at the first record writes nothing; option 4 and 5 reset every
// record; option 1 clears the sale prices.
TEST_F(StockpadMaintenance, QuantitiesSoldAndSalePrices) {
    const std::string records = dir.read("STOCKDAT.DAT");
    auto run = scenario::Run(dir, "stockpad", kMaintenance + "3Y<Enter>@<Sync><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), records);

    run = scenario::Run(
        dir, "stockpad",
        kMaintenance + "4Y<Enter><Sync>5y<Enter><Sync>1<Snap>OK<Enter><Sync><Esc><Esc><Esc>",
        {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens[0].text(3, 5, 37), Blanks(18) + "SALE PRICE RESET SU");
    Item bolt = Bolt();
    bolt.yearToDate = " 0";
    bolt.unposted = " 0";
    bolt.sale = " 0";
    EXPECT_EQ(Record(1), bolt.bytes());
    EXPECT_EQ(Record(2), Cup().bytes());
}

// Options A and B blank every vendor and history record after the password.
TEST_F(StockpadMaintenance, EraseVendorsAndResetHistory) {
    dir.write("STOCKVND.DAT", std::string(3 * 270, 'V'));
    auto run = scenario::Run(
        dir, "stockpad",
        kMaintenance +
            "A<Snap>X<Enter>QZV<Enter><Sync><Snap><Enter>bQZV<Enter><Sync><Enter><Esc><Esc>",
        {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens[0].text(23, 1, 72),
              "ENTER PASSWORD TO ERASE SIX VENDORS ON ALL STOCK NUMBERS, <ESC> TO EXIT ");
    EXPECT_EQ(run.screens[1].text(23, 1, 53),
              "ALL VENDORS RECORDS HAVE BEEN ERASED - PRESS <ENTER> ");
    EXPECT_EQ(dir.read("STOCKVND.DAT"), Blanks(3 * 270));
    EXPECT_EQ(dir.read("SHISTORY.DAT"), Blanks(3 * 72));
}

// Markup items: AB100, ABX, ab100 and ZZ1 (PAINT, vendor BAYSIDE).
Item Marked(const char* number, const char* retail, const char* last, const char* department,
            const char* vendor) {
    Item i{number, std::string("ITEM ") + number, ""};
    i.onHand = " 10";
    i.averageCost = " 1";
    i.lastCost = last;
    i.retail = retail;
    i.department = department;
    i.vendor = vendor;
    return i;
}

class StockpadMarkup : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeStore(dir,
                  {Marked("AB100", " 2", " 5", "HARDWARE", "ACME"),
                   Marked("ABX", " 2999.99", " 5", "PAINT", "ACME"),
                   Marked("ab100", " 10.005", " 5", "HARDWARE", "ACME"),
                   Marked("ZZ1", " 2", " 5", "PAINT", "BAYSIDE")},
                  " 5  0 \r\n 1 \r\n 2 \r\n 4 \r\n 3 \r\n", " 40  30139.95  0 \r\n");
        // Cost 4 x 10 x 1 = 40; retail 10 x (2 + 2999.99 + 10.005 + 2).
    }
    std::string Record(int r) { return dir.read("STOCKDAT.DAT").substr((r - 1) * 200, 200); }
    scenario::DataDir dir;
};

// An audit line of an item: number (or blanks), stock number, description, figures.
std::string AuditLine(const std::string& number, const std::string& stock,
                      const std::string& retail) {
    return number + " " + Field(stock, 12) + " " + Field("ITEM " + stock, 18) + "     10" +
           "       1.00       5.00 " + retail + "\r\n";
}

// Prefix AB with kind 3 at 1.333: AB100 2.00 -> 2.67, ABX 2999.99 -> 3998.987 (above 3200,
// not rounded); ab100 (small letters) and ZZ1 are not selected.
TEST_F(StockpadMarkup, PrefixAndTheRoundingRule) {
    auto run = scenario::Run(
        dir, "stockpad",
        kMarkup + "<Snap>2<Enter>AB<Enter>12<Enter>1.333<Enter><Snap><F1><Sync><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& screen = run.screens[0];
    EXPECT_EQ(screen.text(2, 1, 80),
              "\u2551                          SEARCH METHOD FOR MARKUP                            "
              "\u2551");
    EXPECT_EQ(screen.text(3, 30, 12), "  SELECTED  ");
    EXPECT_EQ(screen.text(12, 29, 22), "  HARD COPY SELECTED  ");
    EXPECT_EQ(run.screens[1].text(3, 30, 12), Blanks(12));
    EXPECT_EQ(run.screens[1].text(4, 30, 12), Field("AB", 12));
    EXPECT_EQ(run.screens[1].text(9, 60, 8), "  1.3330");

    Item ab = Marked("AB100", " 2.67", " 5", "HARDWARE", "ACME");
    EXPECT_EQ(Record(1), ab.bytes());
    EXPECT_EQ(Record(2), Marked("ABX", " 3998.987", " 5", "PAINT", "ACME").bytes());
    EXPECT_EQ(Record(3), Marked("ab100", " 10.005", " 5", "HARDWARE", "ACME").bytes());
    EXPECT_EQ(Record(4), Marked("ZZ1", " 2", " 5", "PAINT", "BAYSIDE").bytes());

    std::string audit = Blanks(52) + "KANTELO\r\n";
    audit += " 09:30:00" + Blanks(44) + "AUDIT TRAIL FOR CHANGES" + Blanks(23) + "Page 1 \r\n";
    audit += Blanks(24) + "\r\n";
    audit += "STOCK NUMBER PREFIX SEARCH ON AB\r\n";
    audit += "FIRST LINE IS ORIGINAL PRICES - SECOND LINE IS CHANGED PRICES\r\n";
    audit += "LINE STOCK NO.    DESCRIPTION         QTY.    AVERAGE      LAST       RETAIL\r\n";
    audit += "                                    ON HAND    COST        COST       PRICE \r\n";
    audit += std::string(79, '=') + "\r\n \r\n";
    audit += AuditLine("   1", "AB100", "      2.00");
    audit += AuditLine("    ", "AB100", "      2.67") + "\r\n";
    audit += AuditLine("   2", "ABX", "  2,999.99");
    audit += AuditLine("    ", "ABX", "  3,998.99") + "\r\n";
    // Retail -20 + 26.70 - 29,999.90 + 39,989.87.
    audit += "\r\nTOTAL CHANGE IN AVERAGE COST            $      0.00\r\n";
    audit += "TOTAL CHANGE IN RETAIL                  $  9,996.67\r\n\x0C\r\n";
    EXPECT_EQ(dir.read("LPT1.PRN"), audit);
}

// Kinds 2 and 4 together at 1.1 and 2 over every item, hard copy off: last cost 5 ->
// 5.50, retail 11; a second F1 applies both again. Nothing is printed. The program's
// totals are read again afterwards: an adjustment of +1 on AB100 adds 1 and 12.10.
TEST(StockpadMarkupRuns, KindsTwoAndFourTwiceThenAnAdjustment) {
    scenario::DataDir dir;
    std::vector<Item> items;
    for (const char* n : {"A1", "B1"}) items.push_back(Marked(n, " 2", " 5", "HARDWARE", "ACME"));
    MakeStore(dir, items, " 3  0 \r\n 1 \r\n 2 \r\n", " 20  40  0 \r\n");
    auto run = scenario::Run(
        dir, "stockpad", kMarkup + "11<Enter>1.1<Enter>13<Enter>2<Enter><F10><Snap><F1>", {kNow});
    ASSERT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.screens[0].text(12, 29, 22), "HARD COPY NOT SELECTED");
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(0, 200),
              Marked("A1", " 11", " 5.5", "HARDWARE", "ACME").bytes());
    // 40 - 20 + 110 - 20 + 110.
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 20  220  0 \r\n");

    run = scenario::Run(dir, "stockpad",
                        kMarkup + "11<Enter>1.1<Enter>13<Enter>2<Enter><F10><F1><Sync><Esc>" +
                            "<Up><Up><Up><Enter>A1<Enter>A+1<Enter><Esc><Esc>",
                        {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    Item a = Marked("A1", " 12.1", " 6.05", "HARDWARE", "ACME");
    a.onHand = " 11";
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(0, 200), a.bytes());
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
    // The run's retail: 220 - 110 + 121.00001 - 110 + 121.00001 (10 x 12.1 in single
    // precision), then the adjustment 11 x 1 and 12.1 x 1 on top.
    const std::string totals = dir.read("STOCKCAP.DAT");
    EXPECT_EQ(totals.substr(0, 5), " 21  ") << totals;
    EXPECT_EQ(totals.substr(5, 5), "254.1") << totals;
}

// A prefix and a department together select only the items matching both; one blank as
// the vendor criterion switches it off and leaves SELECTED as it was.
TEST_F(StockpadMarkup, PrefixWithDepartmentAndABlankVendor) {
    auto run =
        scenario::Run(dir, "stockpad",
                      kMarkup + "4<Enter> <Enter><Snap>2<Enter>AB<Enter>3<Enter>PAINT<Enter>" +
                          "11<Enter>2<Enter><F10><F1><Sync><Esc><Esc>",
                      {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens[0].text(3, 30, 12), "  SELECTED  ");
    EXPECT_EQ(run.screens[0].text(4, 65, 6), Blanks(6));
    EXPECT_EQ(Record(1), Marked("AB100", " 2", " 5", "HARDWARE", "ACME").bytes());
    EXPECT_EQ(Record(2), Marked("ABX", " 2999.99", " 10", "PAINT", "ACME").bytes());
    EXPECT_EQ(Record(4), Marked("ZZ1", " 2", " 5", "PAINT", "BAYSIDE").bytes());
}

}  // namespace
