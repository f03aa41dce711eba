// RANKLIST's reports where they differ from LISTBANK's, run headless over the small fixed
// store (03/15/96): the department order, the vendor line of listing 6, the description
// prefix, the suggested order's heading on every page, reports 9 and I.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/report_shop.h"
#include "tests/support/scenario.h"

namespace {

using reportshop::ExpectLines;
using reportshop::kLeave;
using reportshop::Printed;

const std::string kRule79(79, '=');

Printed RunRanklist(scenario::DataDir& dir, const std::string& keys) {
    Printed p;
    p.run = scenario::Run(dir, "ranklist", "<Enter>" + keys,
                          {reportshop::kDate, "SHELVIO_LPT1=file:LPT1.PRN"});
    p.lines = reportshop::Lines(dir.read("LPT1.PRN"));
    dir.remove("LPT1.PRN");
    return p;
}

// The first four characters of the item lines (a stock number, then blanks).
std::vector<std::string> ItemNumbers(const std::vector<std::string>& lines) {
    std::vector<std::string> numbers;
    for (const std::string& l : lines)
        if (l.size() > 13 && l.compare(4, 9, std::string(9, ' ')) == 0 && l[0] != ' ')
            numbers.push_back(l.substr(0, 4));
    return numbers;
}

// Three departments holding items whose description order differs from their stock
// order: each department lists its items in description order, the blocks follow the
// department numbers, and the terminated C999 (HARDWARE) is not in the index.
TEST(RanklistDepartments, DepartmentOrderWalksEachDepartmentByDescription) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto items = reportshop::Items();
    items[0].description1 = "WIDE HAMMER";
    items[2].description1 = "SASH BRUSH";
    items[4].department = "GARDEN";
    reportshop::WriteItems(dir.path(), items, {1, 2, 3, 4, -6, 5}, 1);
    ExpectLines(
        RunRanklist(dir, "D2<Enter><F9><Sync><Esc>" + kLeave),
        {
            "                                                                     PAGE 1 ",
            "                       INVENTORY LISTING BY DEPARTMENT   ",
            "STOCK NO.    DESCRIPTION          QTY.  AVG. COST     RETAIL DEPARTMENT  VENDOR",
            kRule79,
            "",
            "A002         TAPE MEASURE            3       6.00       0.00 HARDWARE     ACME ",
            "A001         WIDE HAMMER            10       4.50       9.99 HARDWARE     ACME ",
            "  Sub-Total                         13      63.00      99.90",
            kRule79,
            "B200         ROLLER                  4       2.00       5.00 PAINT        BAYSI",
            "B100         SASH BRUSH              0       1.25       2.49 PAINT        BAYSI",
            "  Sub-Total                          4       8.00      20.00",
            kRule79,
            "a005         lower case item         1       1.00       0.00 GARDEN            ",
            "  Sub-Total                          1       1.00       0.00",
            kRule79,
            "  Total                             18      72.00     119.90",
            "\f",
        });
}

// Row 4 of the settings box names the description order.
TEST(RanklistDepartments, FirstFileOptionReadsDescriptionOrder) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto p = RunRanklist(dir, "D<Snap><Esc>" + kLeave);
    ASSERT_GE(p.run.screens.size(), 1u) << p.run.err;
    EXPECT_EQ(p.run.screens[0].text(4, 2, 50),
              " <1> PRINT ALL INVENTORY IN DESCRIPTION NAME ORDER");
}

// The vendor price listing stops at "/", read after every item walked: the first item by
// description, CLAW HAMMER, and the totals for it. "@" is an ordinary key there.
TEST(RanklistVendorListing, SlashStopsAfterTheFirstItem) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    struct Case {
        const char* keys;
        const char* itemsLine;
    };
    const Case cases[] = {
        {"S<F9>/<Sync><Esc>", "TOTAL ITEMS LISTED:                                             1"},
        {"S<F9>@<Sync><Esc>", "TOTAL ITEMS LISTED:                                             5"},
    };
    for (const Case& c : cases) {
        const auto p = RunRanklist(dir, std::string(c.keys) + kLeave);
        EXPECT_EQ(p.run.status, 0) << c.keys << p.run.err;
        ASSERT_GE(p.lines.size(), 6u) << c.keys;
        EXPECT_EQ(p.lines[5].substr(0, 25), "A001         CLAW HAMMER ") << c.keys;
        bool found = false;
        for (const std::string& l : p.lines) found = found || l == c.itemsLine;
        EXPECT_TRUE(found) << c.keys;
    }
}

// Listing 6 prints the vendor searched for above the first heading; the rest is
// LISTBANK's listing (the two ACME items are in the same order by description).
TEST(RanklistListings, VendorListingStartsWithTheSearchLine) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    const auto ranked = RunRanklist(dir, "61NACME<Enter>" + kLeave);
    const auto plain = reportshop::RunListbank(dir, "61NACME<Enter>" + kLeave);
    // The title line with the vendor, the date on a line of its own, six more heading lines.
    ASSERT_EQ(plain.lines.size(), 8u + 4 + 8 + 1);
    ASSERT_EQ(ranked.lines.size(), plain.lines.size() + 1);
    EXPECT_EQ(ranked.lines[0], "SEARCHING FOR VENDOR:  ACME");
    EXPECT_EQ(std::vector<std::string>(ranked.lines.begin() + 1, ranked.lines.end()), plain.lines);
    EXPECT_EQ(ItemNumbers(ranked.lines), (std::vector<std::string>{"A001", "A002"}));
}

// Listing 1 compares the typed text with the start of the line the index is sorted by,
// case and all.
TEST(RanklistListings, DescriptionPrefixOfTheSortedLine) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    struct Case {
        const char* keys;
        std::vector<std::string> numbers;
        const char* itemsLine;
    };
    const Case cases[] = {
        {"11NTAPE<Enter>", {"A002"}, "TOTAL ITEMS LISTED                              1"},
        {"11Ntape<Enter>", {}, "TOTAL ITEMS LISTED                              0"},
        {"11NP<Enter>", {"B100"}, "TOTAL ITEMS LISTED                              1"},
        // The blank entry beeps and asks again.
        {"11N<Enter>l<Enter>", {"a005"}, "TOTAL ITEMS LISTED                              1"},
        // Sorted by line 2: "2 IN" before "25 FT"; line 1 is no longer compared.
        {"<F1>11N2<Enter>", {"B100", "A002"}, "TOTAL ITEMS LISTED                              2"},
    };
    for (const Case& c : cases) {
        const auto p = RunRanklist(dir, std::string(c.keys) + kLeave);
        EXPECT_EQ(p.run.status, 0) << c.keys << p.run.err;
        EXPECT_EQ(ItemNumbers(p.lines), c.numbers) << c.keys;
        bool found = false;
        for (const std::string& l : p.lines) found = found || l == c.itemsLine;
        EXPECT_TRUE(found) << c.keys;
        ASSERT_FALSE(p.lines.empty()) << c.keys;
        EXPECT_EQ(p.lines[0],
                  "Listing No. 1       * STOCK LISTING BY NUMERICAL PREFIX *       03/15/96")
            << c.keys;
    }
}

// Listing 4 reads "/" only after an item with something on order. By description the
// first item, CLAW HAMMER, has nothing on order; the stop typed at once takes effect after
// PAINT BRUSH (6 on order) is listed, before ROLLER (2 on order).
TEST(RanklistListings, StopKeyReadAfterTheFirstTestOnly) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    const auto p = RunRanklist(dir, "41N/" + kLeave);
    EXPECT_EQ(p.run.status, 0) << p.run.err;
    EXPECT_EQ(ItemNumbers(p.lines), (std::vector<std::string>{"B100"}));
    bool terminated = false;
    for (const std::string& l : p.lines) terminated = terminated || l == "   * TERMINATED *";
    EXPECT_TRUE(terminated);
}

// 24 items below their reorder line (1 on hand, line 2, quantity 1: 1 to order each),
// described "PART 24" (N001) down to "PART 01" (N024). Every page starts with the title
// and the vendor searched for; 23 items fill a page.
TEST(RanklistListings, SuggestedOrderHeadingOnEveryPage) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    std::vector<reportshop::Item> items;
    std::vector<int32_t> entries;
    for (int i = 1; i <= 24; ++i) {
        reportshop::Item it;
        it.number = std::string(i < 10 ? "N00" : "N0") + std::to_string(i);
        const int part = 25 - i;
        it.description1 = std::string(part < 10 ? "PART 0" : "PART ") + std::to_string(part);
        it.onHand = 1;
        it.averageCost = 1;
        it.reorderLine = 2;
        it.reorderQuantity = 1;
        it.vendor = "ACME SUPPLY";
        items.push_back(it);
        entries.push_back(i);
    }
    reportshop::WriteItems(dir.path(), items, entries, 0);
    const std::vector<std::string> heading = {
        "                         * SUGGESTED PURCHASE ORDER *",
        "SEARCHING FOR VENDOR:  ACME",
        "STOCK NO.    DESCRIPTION          QTY. R/O  R/O  QTY.  QTY.   UNIT    EXTENDED ",
        "                                  ON   LINE QTY. ON    TO     COST    TOTALS   ",
        "                                  HAND          ORDER ORDER",
        kRule79,
        " ",
    };
    const std::string blank33(33, ' ');
    const auto p = RunRanklist(dir, "8ACME<Enter>" + kLeave);
    EXPECT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_EQ(p.lines.size(), 7u + 46 + 1 + 7 + 2 + 5);
    EXPECT_EQ(std::vector<std::string>(p.lines.begin(), p.lines.begin() + 7), heading);
    EXPECT_EQ(p.lines[7],
              "N024         PART 01                 1    2    1    0    1      1.00      1.00");
    EXPECT_EQ(p.lines[8], blank33);
    EXPECT_EQ(p.lines[53], "\f");
    EXPECT_EQ(std::vector<std::string>(p.lines.begin() + 54, p.lines.begin() + 61), heading);
    EXPECT_EQ(std::vector<std::string>(p.lines.begin() + 61, p.lines.end()),
              (std::vector<std::string>{
                  "N001         PART 24                 1    2    1    0    1      1.00      1.00",
                  blank33,
                  "",
                  "TOTAL ITEMS LISTED:                            24",
                  "TOTAL ITEMS TO ORDER:              $        24.00",
                  "TOTAL COST OF ITEMS TO ORDER:      $        24.00",
                  "\f",
              }));
    EXPECT_EQ(p.lines[51].substr(0, 20), "N002         PART 23");
}

// Report I prints as soon as it is chosen: no box, no question, so the Esc typed after it
// cancels nothing; the lines are LISTBANK's.
TEST(RanklistItemsOnSale, PrintsAtOnce) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    const auto ranked = RunRanklist(dir, "I" + kLeave);
    const auto plain = reportshop::RunListbank(dir, "I<Enter>" + kLeave);
    ASSERT_EQ(plain.lines.size(), 7u + 4 + 8);
    EXPECT_EQ(ranked.lines, plain.lines);
    EXPECT_EQ(ranked.lines[7].substr(0, 4), "A001");
    EXPECT_EQ(ranked.lines[9].substr(0, 4), "B200");
}

// "/" stops report I; "@" is an ordinary key there.
TEST(RanklistItemsOnSale, SlashStops) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    const auto slash = RunRanklist(dir, "I/" + kLeave);
    ASSERT_GE(slash.lines.size(), 13u);
    EXPECT_EQ(slash.lines[9], " ");
    EXPECT_EQ(slash.lines[10], "**** PRINTING TERMINATED ****");
    EXPECT_EQ(slash.lines[12], "TOTAL ITEMS LISTED                              1");
    const auto at = RunRanklist(dir, "I@" + kLeave);
    ASSERT_GE(at.lines.size(), 12u);
    EXPECT_EQ(at.lines[9].substr(0, 4), "B200");
}

// Report 9: "V" is not taken (the prompt waits for 1, 2 or 3), the walk is in stock-number
// order even after F1 built the index by line 2, and option 3 has its own column heads.
TEST(RanklistItemsSold, NoViewingStockOrderAndWideHeads) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    const auto p = RunRanklist(dir, "<F1>9V<Snap>3<Sync>" + kLeave);
    EXPECT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_EQ(p.lines.size(), 6u + 5 + 4 + 1);
    EXPECT_EQ(p.lines[0], "           * INVENTORY ITEMS SOLD MONTH-TO-DATE AND YEAR-TO-DATE *");
    EXPECT_EQ(p.lines[3], "STOCK NO.    DESCRIPTION           MTD       TOTAL    YTD       TOTAL");
    EXPECT_EQ(p.lines[4], "                                   SOLD      COST     SOLD      COST");
    EXPECT_EQ(ItemNumbers(p.lines),
              (std::vector<std::string>{"A001", "A002", "B100", "B200", "a005"}));
    EXPECT_EQ(dir.read("DESCTOTL.DAT"), " 5 \r\n 2 \r\n");
}

// "/" stops report 9 after the first item.
TEST(RanklistItemsSold, SlashStops) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    const auto p = RunRanklist(dir, "91/<Sync>" + kLeave);
    ASSERT_GE(p.lines.size(), 9u);
    EXPECT_EQ(p.lines[6].substr(0, 4), "A001");
    EXPECT_EQ(p.lines[7], " ");
    EXPECT_EQ(p.lines[8], "**** PRINTING TERMINATED ****");
}

}  // namespace
