// LISTBANK run headless over the small fixed store (03/15/96): the listing by department,
// the vendor price listing, the twelve-month history, the items sold and the items on
// sale, the printed lines compared exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/data/stock_vendors.h"
#include "frame/store/data_store.h"
#include "stockpad/history_file.h"
#include "tests/scenario/report_shop.h"
#include "tests/support/scenario.h"

namespace {

using reportshop::ExpectLines;
using reportshop::kLeave;
using reportshop::Printed;

// Runs LISTBANK with key scripts over the store that reportshop writes and compares what reached
// the line printer, line by line. A test lays the shop files down in a fresh directory, changes or
// adds records where its case needs them, and then starts the program, in that order, because the
// program reads what is on disk. Join puts the expected lines together from heading builders and
// literal rows. Control bytes such as the form feed count as printed lines of their own, and the
// sums can be worked out again from the quantities and unit costs in the rows.
const std::string kRule79(79, '=');
// Closes the column heads of the 132-column department listing and of the vendor listing. The
// department groups of the wide listing are still separated by the 79-character rule, so the page
// width does not decide which of the two applies.
const std::string kRule130(130, '=');

// For tests that need the shop unchanged. The directory is gone when this returns and just the
// captured result survives, so a test that alters the files first or looks at the directory
// afterwards has to set up its own DataDir.
Printed RunOnShop(const std::string& keys) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    return reportshop::RunListbank(dir, keys);
}

// Flattens the parts in the order given, so a heading function's result and a braced list of rows
// can stand side by side in one expectation. Empty strings inside a part are kept, since they are
// blank printed lines.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The five lines that open a page at 80 columns. The page number is a parameter because it counts
// on across the listings of one run: the second listing of the stock-number test opens with page
// 2. Trailing blanks, such as the one after the number, are part of the expected text.
std::vector<std::string> Heading80(int page) {
    return {std::string(69, ' ') + "PAGE " + std::to_string(page) + " ",
            "                       INVENTORY LISTING BY DEPARTMENT   ",
            "STOCK NO.    DESCRIPTION          QTY.  AVG. COST     RETAIL DEPARTMENT  VENDOR",
            kRule79, ""};
}

// The six lines that open a page at 132 columns, two of them column heads, as the wide form adds
// last cost, month and year sold, and on order. The bytes 15 and 18 are left out here; the test
// places them around the listing.
std::vector<std::string> Heading132(int page) {
    return {
        std::string(119, ' ') + "PAGE " + std::to_string(page) + " ",
        std::string(45, ' ') + "   INVENTORY LISTING BY DEPARTMENT   ",
        "STOCK NO.    DESCRIPTION          QTY.   AVG.COST       LAST COST        RETAIL   MTD   "
        "YTD  DEPARTMENT   VENDOR   ON",
        "                                ON HAND                                           SOLD  "
        "SOLD                      ORDER",
        kRule130,
        ""};
}

// The GARDEN department gets a005 with nothing on hand: its sums are 0, so at 80 columns
// it lists its item with no sub-total and no rule. a005 then has a department, and the
// third department (empty in the shop) is not listed.
TEST(ListbankDepartments, DepartmentOrderAtEightyColumns) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto items = reportshop::Items();
    // Entry 4 is a005, the fifth item, which has no department in the shop as written. With
    // nothing on hand its cost is 0 x 1.00, so the final total stays at 13 + 4 = 17 pieces
    // although its line is printed.
    items[4].department = "GARDEN";
    items[4].onHand = 0;
    // Has to follow WriteShop and come before the run, so that the listing reads the changed a005
    // and not the one the shop starts with.
    reportshop::WriteItems(dir.path(), items, {1, 2, 3, 4, -6, 5}, 1);
    // Costs and retail are unit prices times on hand: HARDWARE has 10 x 4.50 + 3 x 6.00 = 63.00
    // and 10 x 9.99 = 99.90, PAINT has 4 x 2.00 = 8.00 and 4 x 5.00 = 20.00. The total line adds
    // the groups to 71.00 and 119.90.
    ExpectLines(
        reportshop::RunListbank(dir, "D2<Enter><F9><Sync><Esc>" + kLeave),
        Join({Heading80(1),
              {
                  "A001         CLAW HAMMER            10       4.50       9.99 HARDWARE     ACME ",
                  "A002         TAPE MEASURE            3       6.00       0.00 HARDWARE     ACME ",
                  "  Sub-Total                         13      63.00      99.90",
                  kRule79,
                  "B100         PAINT BRUSH             0       1.25       2.49 PAINT        BAYSI",
                  "B200         ROLLER                  4       2.00       5.00 PAINT        BAYSI",
                  "  Sub-Total                          4       8.00      20.00",
                  kRule79,
                  "a005         lower case item         0       1.00       0.00 GARDEN            ",
                  "  Total                             17      71.00     119.90",
                  "\f",
              }}));
}

// At 132 columns every named department has its sub-total and rule, GARDEN with zeros;
// a005 (no department) is in no department. The byte 15 comes before the heading, 18
// after the form feed.
TEST(ListbankDepartments, DepartmentOrderAtOneHundredThirtyTwoColumns) {
    // Last cost is weighted by on hand as well: 10 x 4.25 + 3 x 6.00 = 60.50 for HARDWARE. Sold
    // and on order are plain sums, 5 + 1, 30 + 7 and, for PAINT, 6 + 2. The total of 17 pieces
    // shows that the one a005 in stock is not counted. The vendor name is cut to six characters
    // here and to five at 80 columns.
    ExpectLines(RunOnShop("D2<Enter><F10><F9><Sync><Esc>" + kLeave),
                Join({{"\x0f"},
                      Heading132(1),
                      {
                          "A001         CLAW HAMMER            10          4.50          4.25      "
                          "    9.99   "
                          "  5    30 HARDWARE     ACME S     0",
                          "A002         TAPE MEASURE            3          6.00          6.00      "
                          "    0.00   "
                          "  1     7 HARDWARE     ACME S     0",
                          "  Sub-Total                         13         63.00         60.50      "
                          "   99.90   "
                          "  6    37                         0",
                          kRule79,
                          "B100         PAINT BRUSH             0          1.25          1.20      "
                          "    2.49   "
                          "  0    12 PAINT        BAYSID     6",
                          "B200         ROLLER                  4          2.00          2.00      "
                          "    5.00   "
                          "  3     3 PAINT        BAYSID     2",
                          "  Sub-Total                          4          8.00          8.00      "
                          "   20.00   "
                          "  3    15                         8",
                          kRule79,
                          "  Sub-Total                          0          0.00          0.00      "
                          "    0.00   "
                          "  0     0                         0",
                          kRule79,
                          "  Total                             17         71.00         68.50      "
                          "  119.90   "
                          "  9    52                         8",
                          "\f",
                          "\x12",
                      }}));
}

// Stock-number order: every item, the six totals straight after the last item; then a
// search for department 60 lists the item with a blank department name, on page 2.
TEST(ListbankDepartments, StockNumberOrderAndTheBlankDepartment) {
    // Both listings come from one run, so the second proves that the totals start again from zero
    // while the page number goes on. The first adds 10 + 3 + 0 + 4 + 1 = 18 pieces and 45.00 +
    // 18.00 + 0.00 + 8.00 + 1.00 = 72.00 cost; the second holds a005 alone.
    ExpectLines(
        RunOnShop("D<F9><Sync>6<Enter>60<Enter><F9><Sync><Esc>" + kLeave),
        Join({Heading80(1),
              {
                  "A001         CLAW HAMMER            10       4.50       9.99 HARDWARE     ACME ",
                  "A002         TAPE MEASURE            3       6.00       0.00 HARDWARE     ACME ",
                  "B100         PAINT BRUSH             0       1.25       2.49 PAINT        BAYSI",
                  "B200         ROLLER                  4       2.00       5.00 PAINT        BAYSI",
                  "a005         lower case item         1       1.00       0.00                   ",
                  "TOTAL ITEMS LISTED                           5",
                  "TOTAL QUANTITY IN STOCK                     18",
                  "TOTAL QUANTITY SOLD FOR MONTH               11",
                  "TOTAL QUANTITY SOLD FOR YEAR                56",
                  "TOTAL COST                      $        72.00",
                  "TOTAL RETAIL                    $       119.90",
                  "\f",
              },
              Heading80(2),
              {
                  "a005         lower case item         1       1.00       0.00                   ",
                  "TOTAL ITEMS LISTED                           1",
                  "TOTAL QUANTITY IN STOCK                      1",
                  "TOTAL QUANTITY SOLD FOR MONTH                2",
                  "TOTAL QUANTITY SOLD FOR YEAR                 4",
                  "TOTAL COST                      $         1.00",
                  "TOTAL RETAIL                    $         0.00",
                  "\f",
              }}));
}

// Five lines, and unlike Heading132 the byte 15 is included as the first. The missing-file test
// counts on this: its first item line is at index 5. The page number is fixed at 1 because the
// listings tested here fit on one page.
std::vector<std::string> VendorHeading() {
    return {
        "\x0f",
        "03/15/96" + std::string(47, ' ') + "VENDOR PRICE LISTING" + std::string(49, ' ') +
            "PAGE 1 ",
        "STOCK        DESCRIPTION         AVERAGE COST    --------------------------------VENDOR "
        "PRICING------------------------------------",
        "             SUB-DESCRIPTON      (LAST COST)", kRule130};
}

// An item takes three printed lines and a blank one, with six vendor slots in two columns: 1 and 4
// on the first line, 2 and 5 on the second, 3 and 6 on the third. This is the second line's tail,
// after the last cost, when both of its slots are empty.
const std::string kNoSlots2 =
    "2=                               0.00       5=                               0.00      ";
// The whole third line of an item whose slots 3 and 6 are empty. It starts with blanks up to the
// slot column because no item data is printed on it.
const std::string kNoSlots3 =
    "                                            3=                               0.00       6=    "
    "                           0.00      ";

// B100's own vendor is BAYSIDE DIST, but its second slot names ACME SUPPLY: the search for
// "ACME" selects it with A001 and A002. The totals take the stored on hand (12 + 5 + 0);
// no form feed; without STOCKVND.DAT before, the file is read from a written one.
TEST(ListbankVendorListing, SlotNameSearchAndStoredQuantities) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    {
        // The store lives in a block of its own and the file is closed before the program starts,
        // so the run reads the finished record from disk.
        frame::DataStore files(dir.path());
        // The first argument is the file number that close(3) below refers to, and 270 is the
        // record length. The 3 passed to write is something else, the record number.
        frame::RandomFile& f = files.openRandom(3, "STOCKVND.DAT", 270);
        frame::StockVendorRecord v;
        // Slots are numbered from 1, matching the "1=" to "6=" on the printed lines. Slots 3 to 6
        // are left as the record starts out and print as empty with cost 0.00.
        v.VendorName[1] = "BAYSIDE DIST";
        v.VendorCatalogNumber[1] = "BR-2";
        // Costs are kept as number texts with a leading blank; this one prints as 1.20. The dates
        // lose their year in print: 02/01/96 comes out as 02/01.
        v.VendorCost[1] = " 1.2";
        v.VendorUpdateDate[1] = "02/01/96";
        v.VendorName[2] = "ACME SUPPLY";
        // Longer than its print column on purpose of the expected row below, where it appears as
        // AC-77-BRUSH, its first eleven characters.
        v.VendorCatalogNumber[2] = "AC-77-BRUSH-2";
        v.VendorCost[2] = " 1.15";
        v.VendorUpdateDate[2] = "03/02/96";
        // Record 3 belongs to B100, the third item. In another record the names would show up
        // under a different item and the search for ACME would pick that one.
        f.write(3, frame::PackStockVendors(v));
        files.close(3);
    }
    // With the stored quantities the cost is 12 x 4.50 + 5 x 6.00 + 0 x 1.25 = 84.00, where the
    // department listings count 10 and 3 for the same items. The 6 pieces of B100 on order cost 6
    // x 1.25 = 7.50.
    ExpectLines(reportshop::RunListbank(dir, "S1ACME<Enter><F9><Sync><Esc>" + kLeave),
                Join({VendorHeading(),
                      {
                          "A001         CLAW HAMMER               4.50 1=                          "
                          "     0.00  "
                          "     4=                               0.00      ",
                          "             16 OZ               (     4.25)" + kNoSlots2,
                          kNoSlots3,
                          "",
                          "A002         TAPE MEASURE              6.00 1=                          "
                          "     0.00  "
                          "     4=                               0.00      ",
                          "             25 FT               (     6.00)" + kNoSlots2,
                          kNoSlots3,
                          "",
                          "B100         PAINT BRUSH               1.25 1= BAYSIDE DIST BR-2        "
                          "     1.20 "
                          "02/01 4=                               0.00      ",
                          "             2 IN                (     1.20)2= ACME SUPPLY  AC-77-BRUSH "
                          "     1.15 "
                          "03/02 5=                               0.00      ",
                          kNoSlots3,
                          "",
                          "",
                          "TOTAL ITEMS LISTED:                                             3",
                          "TOTAL QUANTITY IN STOCK:                                       17",
                          "TOTAL COST OF ITEMS LISTED:                        $        84.00",
                          "TOTAL ITEMS ON ORDER:                                           6",
                          "TOTAL COST OF ITEMS ON ORDER:                      $         7.50",
                          "\x12",
                      }}));
}

// PAINT selects B100 and B200, which print with empty slots when there is no vendor file to read.
TEST(ListbankVendorListing, MissingVendorFileReadsBlankAndStaysMissing) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto p = reportshop::RunListbank(dir, "S3PAINT<Enter><F9><Sync><Esc>" + kLeave);
    EXPECT_EQ(p.run.status, 0) << p.run.err;
    // Reading vendor slots for a listing must leave the directory as it was, without an empty
    // STOCKVND.DAT.
    EXPECT_FALSE(dir.exists("STOCKVND.DAT"));
    // Five heading lines, two items of four lines each, then a blank line, five totals and the
    // byte 18. That puts the first item at index 5 and the first total at 5 + 8 + 1 = 14.
    ASSERT_EQ(p.lines.size(), 5u + 8 + 7);
    EXPECT_EQ(p.lines[5].substr(0, 46), "B100         PAINT BRUSH               1.25 1=");
    EXPECT_EQ(p.lines[14], "TOTAL ITEMS LISTED:                                             2");
    EXPECT_EQ(p.lines.back(), "\x12");
}

// Four lines, to which the caller adds the byte 15 on the first page. Month and year heads are
// passed in as ready texts of twelve columns, so the expectation does not repeat the program's
// date arithmetic. The closing rule is 131 characters, one more than kRule130, and is therefore
// written out here.
std::vector<std::string> HistoryHeading(const std::string& date, const std::string& months,
                                        const std::string& years, int page) {
    return {date + std::string(42, ' ') + "TWELVE MONTH HISTORY OF SALES" + std::string(40, ' ') +
                "PAGE " + std::to_string(page) + " ",
            "STOCK NO.    DESCRIPTION          ON   THIS  " + months,
            "                                 HAND  MONTH " + years, std::string(131, '=')};
}

// The month of the run has its own THIS MONTH column, so these heads start with the month before
// it and go back twelve months. From March 1996 that is February 1996 down to March 1995.
const std::string kMarch96Months =
    "   FEB    JAN    DEC    NOV    OCT    SEP    AUG    JUL    JUN    MAY    APR    MAR ";
// The year under each month above; it drops by one between JAN and DEC, after the second column.
const std::string kMarch96Years =
    "  1996   1996   1995   1995   1995   1995   1995   1995   1995   1995   1995   1995 ";

// A001 has a history record (slots 1 and 12); the others have none and print 0s; the
// history file is not created where it was missing.
TEST(ListbankHistory, MonthHeadsAndColumnTotals) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    {
        frame::DataStore files(dir.path());
        frame::RandomFile& f = files.openRandom(7, "SHISTORY.DAT", 72);
        stockpad::SalesHistoryRecord h;
        // Slot 1 is last month, the first of the twelve columns, and slot 12 is the same month a
        // year ago, the last one. The 2.5 in slot 2 prints as 3, which shows the rounding to whole
        // pieces.
        h.MonthQuantitySold[1] = " 8";
        h.MonthQuantitySold[2] = " 2.5";
        h.MonthQuantitySold[12] = " 11";
        // Record 1 belongs to A001. The other items have no record in the file, so their twelve
        // columns must read as zeros instead of stopping the listing.
        f.write(1, stockpad::PackSalesHistory(h));
        files.close(7);
    }
    // Twelve columns of seven characters, to be appended directly after the THIS MONTH figure.
    const std::string zeros12 =
        "      0      0      0      0      0      0      0      0      0      0      0      0";
    // The total line counts the items and adds up the month columns, 5 + 1 + 0 + 3 + 2 = 11 for
    // this month; it prints no sum for on hand.
    ExpectLines(
        reportshop::RunListbank(dir, "H<F9><Sync><Esc>" + kLeave),
        Join({{"\x0f"},
              HistoryHeading("03/15/96", kMarch96Months, kMarch96Years, 1),
              {
                  "A001         CLAW HAMMER            10     5      8      3      0      0      0 "
                  "     0      0      0      0      0      0     11",
                  "A002         TAPE MEASURE            3     1" + zeros12,
                  "B100         PAINT BRUSH             0     0" + zeros12,
                  "B200         ROLLER                  4     3" + zeros12,
                  "a005         lower case item         1     2" + zeros12,
                  "",
                  "  TOTAL LINES:    5                       11      8      3      0      0      0 "
                  "     0      0      0      0      0      0     11",
                  "\f",
                  "\x12",
              }}));
}

// Covers two edges in one run: a January date, where the first month head already falls in the
// previous year, and more items than fit on a page.
TEST(ListbankHistory, JanuaryHeadsAndSixtyItems) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    reportshop::WriteManyItems(dir.path(), 60);
    // Started directly, since this test needs its own date. SHELVIO_NOW sets the clock to January
    // 1997, and SHELVIO_LPT1 names the file that is read back below.
    auto run = scenario::Run(dir, "listbank", "<Enter>H<F9><Sync><Esc>" + kLeave,
                             {"SHELVIO_NOW=1997-01-20T10:00:00", "SHELVIO_LPT1=file:LPT1.PRN"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = reportshop::Lines(dir.read("LPT1.PRN"));
    const auto head = HistoryHeading(
        "01/20/97",
        "   DEC    NOV    OCT    SEP    AUG    JUL    JUN    MAY    APR    MAR    FEB    JAN ",
        "  1996   1996   1996   1996   1996   1996   1996   1996   1996   1996   1996   1996 ", 1);
    // In print order: the byte 15, four heading lines, 54 items, a form feed, four heading lines,
    // the other 6 items, a blank line with the total line, then a form feed with the byte 18. The
    // indexes below follow from this: item 54 is at 1 + 4 + 53 = 58 and item 60 at 69.
    ASSERT_EQ(lines.size(), 1u + 4 + 54 + 1 + 4 + 6 + 2 + 2);
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[1 + i], head[i]);
    EXPECT_EQ(lines[58].substr(0, 4), "N054");
    EXPECT_EQ(lines[59], "\f");
    EXPECT_EQ(lines[60].substr(lines[60].size() - 7), "PAGE 2 ");
    EXPECT_EQ(lines[69].substr(0, 4), "N060");
    EXPECT_EQ(lines[71].substr(0, 19), "  TOTAL LINES:   60");
}

// Second title line of the items-sold reports and of the items-on-sale report, which differ in the
// line above it.
const std::string kSoldTitleLine2 =
    "03/15/96                         SHELVIO STORE                  PAGE 1 ";

// Option 1 lists the items sold this month; both cost totals take every listed item.
TEST(ListbankItemsSold, MonthToDate) {
    // B100 sold nothing this month and is left out, and with it its year cost of 12 x 1.25 =
    // 15.00. The year total is therefore 135.00 + 42.00 + 6.00 + 4.00 = 187.00, against 202.00 in
    // the test of option 3, which lists B100.
    ExpectLines(RunOnShop("91<Sync>" + kLeave),
                {
                    "                     * INVENTORY ITEMS SOLD FOR MONTH *",
                    kSoldTitleLine2,
                    " ",
                    "STOCK NO.   DESCRIPTION            QTY.      UNIT       TOTAL ",
                    "                                   SOLD      COST       COST  ",
                    kRule79,
                    "A001         CLAW HAMMER              5       4.50      22.50 ",
                    "A002         TAPE MEASURE             1       6.00       6.00 ",
                    "B200         ROLLER                   3       2.00       6.00 ",
                    "a005         lower case item          2       1.00       2.00 ",
                    "",
                    "TOTAL ITEMS LISTED                                      4",
                    "TOTAL COST OF MONTH-TO-DATE SALES          $        36.50",
                    "TOTAL COST OF YEAR-TO-DATE SALES           $       187.00",
                    "\f",
                });
}

// Option 3: the costs through "###,###,##" print as whole numbers (22.50 gives 23).
TEST(ListbankItemsSold, MonthAndYearAsWholeNumbers) {
    // The rounding touches the item lines alone: their month costs add up to 23 + 6 + 0 + 6 + 2 =
    // 37, while the total still prints 36.50 from the exact amounts.
    ExpectLines(RunOnShop("93<Sync>" + kLeave),
                {
                    "           * INVENTORY ITEMS SOLD MONTH-TO-DATE AND YEAR-TO-DATE *",
                    kSoldTitleLine2,
                    " ",
                    "STOCK NO.    DESCRIPTION           MTD     TOTAL   YTD         TOTAL",
                    "                                   SOLD    COST    SOLD        COST",
                    kRule79,
                    "A001         CLAW HAMMER              5         23      30        135",
                    "A002         TAPE MEASURE             1          6       7         42",
                    "B100         PAINT BRUSH              0          0      12         15",
                    "B200         ROLLER                   3          6       3          6",
                    "a005         lower case item          2          2       4          4",
                    "",
                    "TOTAL ITEMS LISTED                                      5",
                    "TOTAL COST OF MONTH-TO-DATE SALES          $        36.50",
                    "TOTAL COST OF YEAR-TO-DATE SALES           $       202.00",
                    "\f",
                });
}

// Built from kSoldTitleLine2 and kRule79, so it must stay below them: within a source file such
// objects are constructed in the order of their definitions, and above them it would copy strings
// not yet constructed.
const std::vector<std::string> kOnSaleHead = {
    "                          * INVENTORY ITEMS ON SALE *",
    kSoldTitleLine2,
    " ",
    "STOCK NO.    DESCRIPTION          QTY.      COST    RETAIL     SALE   SALE",
    "                                ON HAND              PRICE     PRICE  DATE",
    kRule79,
    " ",
};

// Two lines for each item, the second with its sub-description. The test that stops the listing
// takes the first two entries as the complete output for A001, so this order matters.
const std::vector<std::string> kOnSaleItems = {
    "A001         CLAW HAMMER            10      4.50      9.99      8.99         ",
    "             16 OZ              ",
    "B200         ROLLER                  4      2.00      5.00      4.50         ",
    "             9 IN               ",
};

// On a fresh start the cost totals are hidden; after a listing answered "N" at the
// hide-costs question they are printed. The sale prices: 10 x 8.99 + 4 x 4.50 = 107.90.
TEST(ListbankItemsOnSale, CostTotalsFollowTheLastHideCostsAnswer) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    // Two retail sums appear: the first uses the sale prices, the later one the normal prices, 10
    // x 9.99 + 4 x 5.00 = 119.90. B200 accounts for what is on order, 2 pieces at 2.00.
    auto fresh = reportshop::RunListbank(dir, "I<Enter>" + kLeave);
    ExpectLines(fresh, Join({kOnSaleHead,
                             kOnSaleItems,
                             {
                                 "TOTAL RETAIL OF ITEMS LISTED:     $       107.90",
                                 "",
                                 "TOTAL ITEMS LISTED                              2",
                                 "TOTAL QUANTITY IN STOCK                        14",
                                 "TOTAL RETAIL OF ITEMS LISTED       $       119.90",
                                 "TOTAL ITEMS ON ORDER               $         2.00",
                                 "TOTAL COST OF ITEMS ON ORDER       $         4.00",
                                 "\f",
                             }}));
    // Takes the first run's output away, so the second comparison cannot be met by lines printed
    // before.
    dir.remove("LPT1.PRN");
    auto shown = reportshop::RunListbank(dir, "1V<Esc>11N<Esc>I<Enter>" + kLeave);
    // Two lines more than in the fresh run: the cost, 10 x 4.50 + 4 x 2.00 = 53.00, and the gross
    // profit as a share of retail, (119.90 - 53.00) / 119.90 = 55.8 %.
    ExpectLines(shown, Join({kOnSaleHead,
                             kOnSaleItems,
                             {
                                 "TOTAL RETAIL OF ITEMS LISTED:     $       107.90",
                                 "",
                                 "TOTAL ITEMS LISTED                              2",
                                 "TOTAL QUANTITY IN STOCK                        14",
                                 "TOTAL COST OF ITEMS LISTED         $        53.00",
                                 "TOTAL RETAIL OF ITEMS LISTED       $       119.90",
                                 "AVERAGE GROSS PROFIT                        +55.8%",
                                 "TOTAL ITEMS ON ORDER               $         2.00",
                                 "TOTAL COST OF ITEMS ON ORDER       $         4.00",
                                 "\f",
                             }}));
}

// "@" read by the first poll: the termination lines, no sale-price total line.
TEST(ListbankItemsOnSale, AtSignStopsWithoutTheSalePriceTotal) {
    // The key takes effect after A001 is complete, both of its lines included. The closing totals
    // are still printed and cover just that item: 10 pieces and 10 x 9.99 = 99.90, with nothing on
    // order because those pieces belong to B200.
    ExpectLines(RunOnShop("I<Enter>@" + kLeave),
                Join({kOnSaleHead,
                      {kOnSaleItems[0], kOnSaleItems[1]},
                      {
                          " ",
                          "**** PRINTING TERMINATED ****",
                          "",
                          "TOTAL ITEMS LISTED                              1",
                          "TOTAL QUANTITY IN STOCK                        10",
                          "TOTAL RETAIL OF ITEMS LISTED       $        99.90",
                          "TOTAL ITEMS ON ORDER               $         0.00",
                          "TOTAL COST OF ITEMS ON ORDER       $         0.00",
                          "\f",
                      }}));
}

}  // namespace
