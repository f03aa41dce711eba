// COST OF GOODS SOLD SUMMARY run headless over the small store: the result rows and the
// profit line for the three selections, a date range across a year end giving zeros,
// nothing unposted, and the printed listing line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/margstat/cost_store.h"
#include "tests/support/scenario.h"

namespace {

const std::string kSummary = "<Enter>";  // SALES REPORTS item 1
// Esc at the selection screen leaves the module; two more leave the program.
const std::string kLeave = "<Esc><Esc><Esc>";

// It takes one screen column. The expected rows below are 74 columns wide, and an edge on each
// side makes the 76 that are read from column 3.
const std::string kV = "\u2551";  // the table's double-line edge

// One selection with the text it must produce. The three row strings leave out the table edges,
// which the loop adds; the profit line lies below the table and has none.
struct SummaryCase {
    const char* what;
    std::string keys;  // from the selection screen to the first result page
    std::string hardware, paint, total, profit;
};

// For the entire month profit is 135.50 - 54.25 = 81.25, or 59.96% of the price, shown as 60.0%.
// Dates compare as text, so the sale of 12/30 lies above an upper bound of 03/15 and drops out of
// the third selection, leaving the same figures as the unposted sales. The last selection has no
// sales at all, and its G.P. must come out as 0.0% although the price it would be divided by is
// zero.
TEST(CostSummary, TheResultRowsAndProfitLineForEachSelection) {
    // All invoices: HARDWARE 2 x 5.00 and 2 x 9.00 at today's cost 4.50; PAINT 25.50 and
    // 28 x 2.50 at 1.25; the service of a blank department 12.00 at no cost under 60.
    // The void (9 hammers) never counts.
    const std::vector<SummaryCase> cases = {
        {"the entire month", "<F9>",
         "        1 HARDWARE    "
         "           4             18.00            28.00     ",
         "        3 PAINT       "
         "          29             36.25            95.50     ",
         "       TOTAL FOR ALL            34             54.25           135.50     ",
         "PROFIT $        81.25  G.P. 60.0%"},
        {"the unposted sales", "2<Enter><F9>",
         "        1 HARDWARE    "
         "           2              9.00            18.00     ",
         "        3 PAINT       "
         "          28             35.00            70.00     ",
         "       TOTAL FOR ALL            31             44.00           100.00     ",
         "PROFIT $        56.00  G.P. 56.0%"},
        {"dates from 03 to today: the day's invoices", "3<Enter>03<Enter><Enter><F9>",
         "        1 HARDWARE    "
         "           2              9.00            18.00     ",
         "        3 PAINT       "
         "          28             35.00            70.00     ",
         "       TOTAL FOR ALL            31             44.00           100.00     ",
         "PROFIT $        56.00  G.P. 56.0%"},
        {"12/01 to 01/31 across the year end compare as text: nothing",
         "3<Enter>12/01<Enter>01/31<Enter><F9>",
         "        1 HARDWARE    "
         "           0              0.00             0.00     ",
         "        3 PAINT       "
         "           0              0.00             0.00     ",
         "       TOTAL FOR ALL             0              0.00             0.00     ",
         "PROFIT $         0.00  G.P.  0.0%"},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each selection gets its own store, which also makes the check for a printer file at the
        // end of the loop speak for this run alone.
        scenario::DataDir dir;
        coststore::WriteStore(dir);
        auto run = scenario::Run(dir, "margstat", kSummary + c.keys + "<Snap><Esc>" + kLeave);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        const scenario::ScreenDump& page = run.screens[0];
        // A page holds twenty departments on rows 2 to 21, so on page 1 department d is on row d +
        // 1. The total stands on row 22 below them.
        EXPECT_EQ(page.text(2, 3, 76), kV + c.hardware + kV);
        EXPECT_EQ(page.text(4, 3, 76), kV + c.paint + kV);
        EXPECT_EQ(page.text(22, 3, 76), kV + c.total + kV);
        EXPECT_EQ(page.text(23, 6, 33), c.profit);
        // The first F9 only shows the result. Printing takes a second F9 on the result page, so no
        // printer file may exist yet.
        EXPECT_FALSE(dir.exists("LPT1.PRN"));
    }
}

// Sixty departments make three pages. The third PgDn has nowhere to go and must leave page 3 up,
// and one PgUp from there must land on page 2, which starts with department 21. Had the page
// number run on past 3, that PgUp would show page 3 again.
TEST(CostSummary, ThePagesAndTheHeading) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run = scenario::Run(
        dir, "margstat", kSummary + "<F9><Snap><PgDn><PgDn><PgDn><Snap><PgUp><Snap><Esc>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 3u);
    const std::string e4 = "\u2550\u2550\u2550\u2550";
    EXPECT_EQ(run.screens[0].text(1, 3, 76),
              "\u2554" + e4 + "TOTALS BY DEPARTMENT\u2550\u2550\u2550QTY SOLD" + e4 +
                  "\u2550AVERAGE COST" + e4 + "SELLING PRICE" + e4 + "\u2550\u2557");
    EXPECT_EQ(run.screens[0].text(24, 1, 74),
              "PRESS <F9> TO PRINT LISTING, <PGUP> NEXT PAGE, <PGDN> LAST, <ESC> TO EXIT ");
    // Page 3 (not beyond): departments 41 to 60, the service under 60 at no cost.
    EXPECT_EQ(run.screens[1].text(2, 3, 76),
              kV +
                  "       41 "
                  "            "
                  "           0              0.00             0.00     " +
                  kV);
    // Department 60 is the twentieth of its page, hence row 21. Its line is the service sold for
    // 12.00, and the name column stays blank.
    EXPECT_EQ(run.screens[1].text(21, 3, 76),
              kV +
                  "       60 "
                  "            "
                  "           1              0.00            12.00     " +
                  kV);
    EXPECT_EQ(run.screens[2].text(2, 3, 76),
              kV +
                  "       21 "
                  "            "
                  "           0              0.00             0.00     " +
                  kV);
}

TEST(CostSummary, NothingUnpostedSaysSoAndTheSelectionComesBack) {
    scenario::DataDir dir;
    // The last argument of 6 leaves no invoice of the store unposted, so option 2 finds nothing to
    // add up.
    coststore::WriteStore(dir, coststore::Invoices(), 6);
    auto run =
        scenario::Run(dir, "margstat", kSummary + "2<Enter><F9><Snap><Enter><Snap>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(23, 1, 52),
              "NO UNPOSTED SALES IN FILE - PRESS <ENTER> TO RETURN ");
    // The mark is back on row 7, the entire month, and gone from row 8, where option 2 had put it:
    // after this message the screen starts over with its default.
    EXPECT_EQ(run.screens[1].text(7, 57, 8), "SELECTED");
    EXPECT_EQ(run.screens[1].text(8, 57, 8), "        ");
}

// The first F9 works out the totals and the second prints them, after which the selection screen
// is up again. The paper differs from the screen in leaving out departments without sales, so only
// 1, 3 and 60 are listed, and in giving a G.P. for each: 10 / 28 = 35.71%, and 100.00% for the
// service, which has no cost.
TEST(CostSummary, ThePrintedListing) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run = scenario::Run(dir, "margstat", kSummary + "<F9><F9><Snap>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].text(7, 18, 24), "<1> PROCESS ENTIRE MONTH");
    // The file is compared as a whole, so an extra row, a lost blank at the end of a row or a
    // missing form feed fails the test.
    EXPECT_EQ(dir.read("LPT1.PRN"),
              scenario::PrintedBytes({
                  "03/15/24" + std::string(18, ' ') + "SALES TOTALS BY DEPARTMENT",
                  "LISTING FOR ENTIRE MONTH",
                  "",
                  " DEPARTMENT       QUANTITY SOLD    AVERAGE COST     SELLING PRICE    G.P.",
                  std::string(75, '='),
                  "  1 HARDWARE    "
                  "           4              18.00             28.00     35.71",
                  "  3 PAINT       "
                  "          29              36.25             95.50     62.04",
                  " 60 "
                  "            "
                  "           1               0.00             12.00    100.00",
                  "                     _______      _____________     _____________",
                  " TOTAL FOR ALL            34     $        54.25    $       135.50 ",
                  "",
                  "PROFIT ON SALES     $        81.25         G.P.   59.96%",
                  "\x0C",
              }));
}

}  // namespace

namespace {

TEST(CostSummary, APrinterFaultInsideTheModuleReturnsToTheMenu) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    // The first printed line fails: the module ends with the error line, a key brings the
    // menu back, and the program goes on.
    auto run = scenario::Run(dir, "margstat", kSummary + "<F9><F9><Snap><Enter><Snap><Esc><Esc>",
                             {"SHELVIO_LPT1=fail:1:25"});
    // The fault must not end the program with an error status. Only two Escs close the run,
    // because the module has already ended and none is needed to leave its selection screen.
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(23, 1, 13), "ERROR CODE 25");
    // The caption is an item of the sales reports menu, so finding it shows that the key led back
    // there.
    EXPECT_TRUE(run.screens[1].contains("COST OF GOODS SOLD SUMMARY"));
}

}  // namespace
