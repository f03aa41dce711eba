// LISTBANK run headless over a small fixed store (03/15/96, a terminated entry, unposted
// sales): the inventory listings, the suggested purchase order and the work sheet, the
// whole LPT1 stream compared line by line; the page breaks; the report menu.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/scenario/report_shop.h"
#include "tests/support/scenario.h"

namespace {

// Drives listbank with scripted keys and checks what comes out against literal text. A test fills
// a data directory, sends a script that picks a report, answers its prompts and leaves, then looks
// at the captured printer lines or at screen snapshots. The listing tests compare the complete
// stream, the page-break tests check the total line count and then chosen indexes, and the menu
// tests read screen text and colours. Each run gets its own directory, so tests share nothing but
// the constants and helpers and can run in any order.
const std::string kDate = reportshop::kDate;
// Goes at the end of each key script that reaches the menu; just the refused-index test does
// without it, because that run ends by itself.
const std::string kLeave = reportshop::kLeave;

using reportshop::ExpectLines;
using reportshop::Printed;

Printed RunListbank(scenario::DataDir& dir, const std::string& keys) {
    return reportshop::RunListbank(dir, keys);
}

// For tests that need nothing but the printed lines: the directory is local to the call, so a test
// that also checks files has to build its own and use RunListbank.
Printed RunOnShop(const std::string& keys) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    return RunListbank(dir, keys);
}

// Holds page number 1, so it fits first pages only; the page-break tests spell out their PAGE 2
// line.
const std::string kShopLine =
    "                                 SHELVIO STORE                  PAGE 1 ";
// The parentheses matter: with braces, std::string would take 79 and '=' as a list of two
// characters instead of a count and a fill.
const std::string kRule(79, '=');
// Copies kRule, so it has to stay below it: constants in one source file are initialized from top
// to bottom. Together with the title and shop lines these five make the 7-line heading that the
// page-break arithmetic counts on.
const std::vector<std::string> kFormat1Heads = {
    "PRICE AND PROFIT OPTION ",
    "STOCK NO.    DESCRIPTION          QTY.      COST    RETAIL     SALE    GROSS   ",
    "                                ON HAND              PRICE     PRICE   PROFIT  ",
    kRule,
    " ",
};

// Strings the sections together in the order given, so an expected printout can be put together
// from a title, shared column heads and its own rows. An empty section adds nothing.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(ListbankListings, FullListingPriceAndProfit) {
    // Down and Enter pick option 2 with the bar, 1 is the format and N keeps costs visible. GROSS
    // is figured on the retail price, not the sale price: A001 gives (9.99 - 4.50) / 9.99 = 55.0%.
    // The average uses the totals: (119.90 - 72.00) / 119.90 = 39.9%. Items on order are valued at
    // average cost, 6 x 1.25 for B100 plus 2 x 2.00 for B200 = 11.50; B100's last cost of 1.20
    // would give 11.20.
    ExpectLines(
        RunOnShop("<Down><Enter>1N" + kLeave),
        Join({{"Listing No. 2            * INVENTORY STOCK LISTING *            03/15/96",
               kShopLine},
              kFormat1Heads,
              {
                  "A001         CLAW HAMMER            10      4.50       9.99       8.99  +55.0",
                  "             16 OZ              ",
                  "A002         TAPE MEASURE            3      6.00       0.00       0.00   +0.0",
                  "             25 FT              ",
                  "B100         PAINT BRUSH             0      1.25       2.49       0.00  +49.8",
                  "             2 IN               ",
                  "B200         ROLLER                  4      2.00       5.00       4.50  +60.0",
                  "             9 IN               ",
                  "a005         lower case item         1      1.00       0.00       0.00   +0.0",
                  "                                ",
                  "",
                  "TOTAL ITEMS LISTED                              5",
                  "TOTAL QUANTITY IN STOCK                        18",
                  "TOTAL COST OF ITEMS LISTED         $        72.00",
                  "TOTAL RETAIL OF ITEMS LISTED       $       119.90",
                  "AVERAGE GROSS PROFIT                        +39.9%",
                  "TOTAL ITEMS ON ORDER               $         8.00",
                  "TOTAL COST OF ITEMS ON ORDER       $        11.50",
                  "\f",
              }}));
}

TEST(ListbankListings, HiddenCostsShowRulesAndDropCostTotals) {
    // Same report as above with Y at the cost question. The GROSS column turns blank and the
    // average profit line goes along with the cost total, since either would let a reader work the
    // cost back from the retail price. The on-order cost total stays in the expected lines.
    ExpectLines(
        RunOnShop("<Down><Enter>1Y" + kLeave),
        Join({{"Listing No. 2            * INVENTORY STOCK LISTING *            03/15/96",
               kShopLine},
              kFormat1Heads,
              {
                  "A001         CLAW HAMMER            10    ======       9.99       8.99       ",
                  "             16 OZ              ",
                  "A002         TAPE MEASURE            3    ======       0.00       0.00       ",
                  "             25 FT              ",
                  "B100         PAINT BRUSH             0    ======       2.49       0.00       ",
                  "             2 IN               ",
                  "B200         ROLLER                  4    ======       5.00       4.50       ",
                  "             9 IN               ",
                  "a005         lower case item         1    ======       0.00       0.00       ",
                  "                                ",
                  "",
                  "TOTAL ITEMS LISTED                              5",
                  "TOTAL QUANTITY IN STOCK                        18",
                  "TOTAL RETAIL OF ITEMS LISTED       $       119.90",
                  "TOTAL ITEMS ON ORDER               $         8.00",
                  "TOTAL COST OF ITEMS ON ORDER       $        11.50",
                  "\f",
              }}));
}

// A001 sits exactly on its line (10 + 0 = 10), B200 too (4 on hand + 2 on order = 6),
// B100 has no reorder quantity: only A002 (3 after 2 unposted) is listed.
TEST(ListbankListings, BelowOrderLineIsStrictlyBelowWithAReorderQuantity) {
    // Keys: option 5, format 2, costs shown. The totals cover the listed item alone: 3 x 6.00 =
    // 18.00 cost and 3 x 0.00 retail, and with no retail the profit line is missing here too.
    ExpectLines(RunOnShop("52N" + kLeave),
                {
                    "Listing No. 5     * INVENTORY ITEMS ON OR BELOW ORDER LINE *    03/15/96",
                    kShopLine,
                    "ORDER AND VENDER OPTION ",
                    "STOCK NO.    DESCRIPTION          QTY.   R/O   R/O   ON    ORDER   VENDOR",
                    "                                         LINE  QTY. ORDER  DATE     NAME ",
                    kRule,
                    " ",
                    "A002         TAPE MEASURE            3    10     4     0          ACME S",
                    "             25 FT              ",
                    "",
                    "TOTAL ITEMS LISTED                              1",
                    "TOTAL QUANTITY IN STOCK                         3",
                    "TOTAL COST OF ITEMS LISTED         $        18.00",
                    "TOTAL RETAIL OF ITEMS LISTED       $         0.00",
                    "TOTAL ITEMS ON ORDER               $         0.00",
                    "TOTAL COST OF ITEMS ON ORDER       $         0.00",
                    "\f",
                });
}

// The prefix is compared exactly, case and all; a listing whose retail total is 0 has
// no gross profit line.
TEST(ListbankListings, StockPrefixIsCaseSensitive) {
    // Both runs below share this title, which does not show the prefix typed.
    const std::vector<std::string> head = {
        "Listing No. 1       * STOCK LISTING BY NUMERICAL PREFIX *       03/15/96", kShopLine};
    // The prefix is typed after the format and cost answers and ends with Enter. A0 takes A001 and
    // A002, so cost is 45.00 + 18.00 = 63.00 and the average profit (99.90 - 63.00) / 99.90 =
    // 36.9%.
    ExpectLines(
        RunOnShop("11NA0<Enter>" + kLeave),
        Join({head,
              kFormat1Heads,
              {
                  "A001         CLAW HAMMER            10      4.50       9.99       8.99  +55.0",
                  "             16 OZ              ",
                  "A002         TAPE MEASURE            3      6.00       0.00       0.00   +0.0",
                  "             25 FT              ",
                  "",
                  "TOTAL ITEMS LISTED                              2",
                  "TOTAL QUANTITY IN STOCK                        13",
                  "TOTAL COST OF ITEMS LISTED         $        63.00",
                  "TOTAL RETAIL OF ITEMS LISTED       $        99.90",
                  "AVERAGE GROSS PROFIT                        +36.9%",
                  "TOTAL ITEMS ON ORDER               $         0.00",
                  "TOTAL COST OF ITEMS ON ORDER       $         0.00",
                  "\f",
              }}));
    // The same prompts with a small a: just a005 matches, though it differs from the A entries in
    // nothing but case at the prefix.
    ExpectLines(
        RunOnShop("11Na0<Enter>" + kLeave),
        Join({head,
              kFormat1Heads,
              {
                  "a005         lower case item         1      1.00       0.00       0.00   +0.0",
                  "                                ",
                  "",
                  "TOTAL ITEMS LISTED                              1",
                  "TOTAL QUANTITY IN STOCK                         1",
                  "TOTAL COST OF ITEMS LISTED         $         1.00",
                  "TOTAL RETAIL OF ITEMS LISTED       $         0.00",
                  "TOTAL ITEMS ON ORDER               $         0.00",
                  "TOTAL COST OF ITEMS ON ORDER       $         0.00",
                  "\f",
              }}));
}

// A002: reorder line 10, reorder quantity 4, 3 on hand after unposted sales: 8 to order.
TEST(ListbankListings, SuggestedPurchaseOrder) {
    // The quantity to order fits whole lots of the reorder quantity: one lot of 4 brings 3 on hand
    // to 7, still under the line of 10, while two bring it to 11. Extended is 8 x 6.00 = 48.00.
    // This report has its own layout: no listing number, date or page line, colons in the totals,
    // and a second description line one space longer than in the listings.
    ExpectLines(
        RunOnShop("8<Enter>" + kLeave),
        {
            "                         * SUGGESTED PURCHASE ORDER *",
            "VENDOR ",
            "STOCK NO.    DESCRIPTION          QTY. R/O  R/O  QTY.  QTY.   UNIT    EXTENDED ",
            "                                  ON   LINE QTY. ON    TO     COST    TOTALS   ",
            "                                  HAND          ORDER ORDER",
            kRule,
            " ",
            "A002         TAPE MEASURE            3   10    4    0    8      6.00     48.00",
            "             25 FT               ",
            "",
            "TOTAL ITEMS LISTED:                             1",
            "TOTAL ITEMS TO ORDER:              $         8.00",
            "TOTAL COST OF ITEMS TO ORDER:      $        48.00",
            "\f",
        });
}

TEST(ListbankListings, WorkSheetWithExtraLines) {
    // The lower-case w is accepted for the menu's <W>. Y asks for the extra lines, which appear as
    // an empty line after each item. Both description parts share one row here, and the sheet ends
    // with the form feed without totals.
    ExpectLines(
        RunOnShop("wY" + kLeave),
        {
            "                                                                03/15/96",
            "                             INVENTORY WORK SHEET               PAGE 1 ",
            "",
            "LINE           STOCK NO.    DESCRIPTION                            COMMENTS    ",
            kRule,
            "   1 ______________ A001         CLAW HAMMER        16 OZ               ",
            "",
            "   2 ______________ A002         TAPE MEASURE       25 FT               ",
            "",
            "   3 ______________ B100         PAINT BRUSH        2 IN                ",
            "",
            "   4 ______________ B200         ROLLER             9 IN                ",
            "",
            "   5 ______________ a005         lower case item                        ",
            "",
            "\f",
        });
}

// Condensed print: the byte 15 before the column heads, 18 after the totals, the form
// feed last.
TEST(ListbankListings, CondensedListingOfItemsOnOrder) {
    // Option 4, format 4; no cost question is answered in this format. Rows written as two
    // adjacent literals are one expected line, because the compiler joins them; a comma between
    // the halves would make two lines and fail the comparison.
    ExpectLines(
        RunOnShop("44" + kLeave),
        {
            "Listing No. 4            * INVENTORY ITEMS ON ORDER *           03/15/96",
            kShopLine,
            "CONDENSED DETAILED LISTING ",
            "\x0f",
            "STOCK NUMBER   DESCRIPTION         QTY   AVERAGE     LAST    RETAIL    SALE     "
            "NONSTK  MONTH  YTD   R/O   R/O  QTY   DEPARTMENT",
            "                                          COST       COST              PRICE    "
            "PRICE   SALES SALES  PT    QTY  ORD             ",
            std::string(130, '='),
            " ",
            "B100         PAINT BRUSH             0      1.25      1.20      2.49      0.00  "
            "   0.00     0    12     5     0     6 PAINT        ",
            "             2 IN                VENDOR: BAYSIDE DIST    ",
            "B200         ROLLER                  4      2.00      2.00      5.00      4.50  "
            "   0.00     3     3     6     2     2 PAINT        ",
            "             9 IN                VENDOR: BAYSIDE         ",
            "",
            "TOTAL ITEMS LISTED                              2",
            "TOTAL QUANTITY IN STOCK                         4",
            "TOTAL COST OF ITEMS LISTED         $         8.00",
            "TOTAL RETAIL OF ITEMS LISTED       $        20.00",
            "AVERAGE GROSS PROFIT                        +60.0%",
            "TOTAL ITEMS ON ORDER               $         8.00",
            "TOTAL COST OF ITEMS ON ORDER       $        11.50",
            "\x12",
            "\f",
        });
}

// "/" typed ahead is read by the poll after the first index position.
TEST(ListbankListings, SlashStopsTheListingAndTotalsFollow) {
    // The slash waits in the key queue until the listing polls for it, so one item is already
    // printed. The totals then cover that item alone: 10 x 4.50 = 45.00 and 10 x 9.99 = 99.90.
    ExpectLines(
        RunOnShop("21N/" + kLeave),
        Join({{"Listing No. 2            * INVENTORY STOCK LISTING *            03/15/96",
               kShopLine},
              kFormat1Heads,
              {
                  "A001         CLAW HAMMER            10      4.50       9.99       8.99  +55.0",
                  "             16 OZ              ",
                  "",
                  "   * TERMINATED *",
                  "",
                  "TOTAL ITEMS LISTED                              1",
                  "TOTAL QUANTITY IN STOCK                        10",
                  "TOTAL COST OF ITEMS LISTED         $        45.00",
                  "TOTAL RETAIL OF ITEMS LISTED       $        99.90",
                  "AVERAGE GROSS PROFIT                        +55.0%",
                  "TOTAL ITEMS ON ORDER               $         0.00",
                  "TOTAL COST OF ITEMS ON ORDER       $         0.00",
                  "\f",
              }}));
}

TEST(ListbankListings, EscAtAnyPromptPrintsNothing) {
    // The scripts break off at different depths: after the option, after the format, or after the
    // cost answer, where the prefix would be typed in option 1. The leave keys must still work
    // after Esc, hence status 0.
    for (const char* keys :
         {"1<Esc>", "11N<Esc>", "21<Esc>", "6<Esc>", "61N<Esc>", "8<Esc>", "W<Esc>"}) {
        // A new directory for each script, so a printer file left by one cannot be mistaken for
        // output of the next.
        scenario::DataDir dir;
        reportshop::WriteShop(dir.path());
        auto p = RunListbank(dir, std::string(keys) + kLeave);
        EXPECT_EQ(p.run.status, 0) << keys;
        // The file must not exist at all; an empty one would mean that the printer had been opened
        // before the prompts were done.
        EXPECT_FALSE(dir.exists("LPT1.PRN")) << keys;
    }
}

// Format 1: 24 items a page (the count reaches 54), so item 25 opens page 2.
TEST(ListbankPageBreaks, TwentyFiveItemsInFormatOne) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    // Has to come after WriteShop: the numbered items take the place of the shop's five entries,
    // as the total of 25 rather than 30 shows.
    reportshop::WriteManyItems(dir.path(), 25);
    auto p = RunListbank(dir, "21N" + kLeave);
    // Heading 7, 24 items of 2 lines, form feed, heading 7, item 25, a totals block of 8 with its
    // blank line, and the last form feed: 74 lines. It is an ASSERT because the fixed indexes
    // below would run past the end of a shorter vector.
    ASSERT_EQ(p.lines.size(), 7u + 48 + 1 + 7 + 2 + 8 + 1);
    // The 24th item starts after 7 heading lines and 23 x 2 item lines, at index 53; its second
    // line is 54 and the form feed 55.
    EXPECT_EQ(p.lines[53],
              "N024         ITEM 24                 1      1.00       2.00       0.00  +50.0");
    EXPECT_EQ(p.lines[55], "\f");
    EXPECT_EQ(p.lines[56],
              "Listing No. 2            * INVENTORY STOCK LISTING *            03/15/96");
    EXPECT_EQ(p.lines[57],
              "                                 SHELVIO STORE                  PAGE 2 ");
    EXPECT_EQ(p.lines[63],
              "N025         ITEM 25                 1      1.00       2.00       0.00  +50.0");
    EXPECT_EQ(p.lines[65], "");
    EXPECT_EQ(p.lines[66], "TOTAL ITEMS LISTED                             25");
    EXPECT_EQ(p.lines.back(), "\f");
}

// 23 items leave the count at 53: the totals go under a new heading.
TEST(ListbankPageBreaks, TotalsOfTwentyThreeItemsGoToANewPage) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    reportshop::WriteManyItems(dir.path(), 23);
    auto p = RunListbank(dir, "21N" + kLeave);
    // Page 1 has 7 + 23 x 2 = 53 lines, so the form feed sits at index 53. Page 2 repeats the full
    // 7-line heading at 54 to 60 although no item follows, and the totals block starts at 61.
    ASSERT_EQ(p.lines.size(), 7u + 46 + 1 + 7 + 8 + 1);
    EXPECT_EQ(p.lines[53], "\f");
    EXPECT_EQ(p.lines[55],
              "                                 SHELVIO STORE                  PAGE 2 ");
    EXPECT_EQ(p.lines[61], "");
    EXPECT_EQ(p.lines[62], "TOTAL ITEMS LISTED                             23");
}

// Formats 4 and 5: 25 items a page (the count exceeds 55); before each new heading the
// width goes back to 80, with the byte 18 in format 4, and the heading sends 15 again.
TEST(ListbankPageBreaks, CondensedPagesHoldTwentyFiveItems) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    reportshop::WriteManyItems(dir.path(), 26);
    auto p = RunListbank(dir, "24" + kLeave);
    // The condensed heading has 8 lines, as the byte 15 takes one of its own. Then come 25 items
    // of 2 lines, form feed and byte 18, heading 8, item 26, totals 8, and byte 18 with the form
    // feed: 80 lines.
    ASSERT_EQ(p.lines.size(), 8u + 50 + 2 + 8 + 2 + 8 + 2);
    EXPECT_EQ(p.lines[3], "\x0f");
    EXPECT_EQ(p.lines[56].substr(0, 12), "N025        ");
    // At a page break the form feed comes before the byte 18; at the end of the report the two are
    // the other way round, as the last two checks show.
    EXPECT_EQ(p.lines[58], "\f");
    EXPECT_EQ(p.lines[59], "\x12");
    EXPECT_EQ(p.lines[61],
              "                                 SHELVIO STORE                  PAGE 2 ");
    EXPECT_EQ(p.lines[63], "\x0f");
    EXPECT_EQ(p.lines[68].substr(0, 12), "N026        ");
    EXPECT_EQ(p.lines[71], "TOTAL ITEMS LISTED                             26");
    EXPECT_EQ(p.lines[p.lines.size() - 2], "\x12");
    EXPECT_EQ(p.lines.back(), "\f");
}

}  // namespace

namespace {

// The row and column of the highlighted cell: the one cell of the 18 whose text is not in
// the box colours.
std::pair<int, int> Bar(const scenario::ScreenDump& s) {
    // The reference colour is read from the title row inside the frame, so the test depends on no
    // particular colour number.
    const int box = s.attr(2, 2);
    std::pair<int, int> found{0, 0};
    for (int r = 1; r <= 9; ++r)
        for (int k = 1; k <= 2; ++k)
            if (s.attr(r + 5, (k == 1 ? 6 : 45) + 5) != box) found = {r, k};
    return found;
}

TEST(ListbankReportMenu, BoxTextsAndBarMoves) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    // Up from the first cell wraps to the last, (9, 2), and Down from there returns to (1, 1).
    // Four Downs and Right reach (5, 2); x belongs to no option and leaves the bar alone. Home and
    // End go to the first and last cell.
    auto p = RunListbank(dir,
                         "<Snap><Up><Snap><Down><Snap><Down><Down><Down><Down><Right><Snap>x<Snap>"
                         "<Home><Snap><End><Snap><Left><Snap>" +
                             kLeave);
    // The script has eight <Snap> keys but nine screens are expected; the loop below compares the
    // first eight.
    ASSERT_EQ(p.run.screens.size(), 9u) << p.run.err;
    const auto& first = p.run.screens[0];
    EXPECT_EQ(first.row(2),
              "║                 R E P O R T   P R I N T I N G   O P T I O N S                ║");
    EXPECT_EQ(first.row(4),
              "╠══════════════════════════════════════╦═══════════════════════════════════════╣");
    EXPECT_EQ(first.row(6),
              "║ <1> PRINTOUT BY STOCK PREFIX       * ║ <C> PRINTOUT CATALOG                  ║");
    EXPECT_EQ(first.row(14),
              "║ <9> PRINTOUT MTD/YTD QUANTITIES SOLD ║ <W> WORKSHEET FOR TAKING INVENTORY    ║");
    EXPECT_EQ(first.row(16),
              "╠══════════════════════════════════════╩═══════════════════════════════════════╣");
    EXPECT_EQ(first.row(21),
              "╚══════════════════════════════════════════════════════════════════════════════╝");
    // One (row, column) pair for each <Snap>, in script order, so a new snapshot in the script
    // needs a new pair at the same place.
    const std::pair<int, int> expected[] = {{1, 1}, {9, 2}, {1, 1}, {5, 2},
                                            {5, 2}, {1, 1}, {9, 2}, {9, 1}};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(Bar(p.run.screens[i]), expected[i]) << "screen " << i + 1;
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
    EXPECT_EQ(p.run.status, 0);
}

// The bar on the catalog cell shows the cell's own text.
TEST(ListbankReportMenu, CatalogCellReadsPrintCatalogUnderTheBar) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto p = RunListbank(dir, "<Right><Snap>" + kLeave);
    ASSERT_GE(p.run.screens.size(), 1u) << p.run.err;
    // Off the bar this cell reads PRINTOUT CATALOG, three letters longer. Comparing the full 32
    // columns shows that the padding wipes out the tail of the longer text.
    EXPECT_EQ(p.run.screens[0].text(6, 46, 32), "PRINT CATALOG                   ");
}

}  // namespace

namespace {

// An index claiming more entries than the index holds is refused at load with the error
// line, before any report can walk it.
TEST(ListbankLoad, OversizedIndexIsRefused) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    // Written after WriteShop so that it replaces the good index; the other shop files stay as
    // they were. The first number is the claimed entry count, with a single row behind it.
    dir.write("STOCKDEX.DAT", " 20002  0 \r\n 1 \r\n");
    // Calls scenario::Run directly because there is no report to collect. <Snap> catches the error
    // screen before <Enter> answers it and the program ends with status 1.
    auto run = scenario::Run(dir, "listbank", "<Snap><Enter>", {kDate});
    EXPECT_EQ(run.status, 1) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].text(23, 1, 13), "ERROR CODE 09");
}

}  // namespace
