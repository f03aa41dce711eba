// LISTBANK run headless: the catalog, the running inventory totals, the labels and the
// screen views over the small fixed store; printed lines compared exactly, screens by
// their dumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/report_shop.h"
#include "tests/support/scenario.h"

namespace {

using reportshop::ExpectLines;
using reportshop::kLeave;
using reportshop::Printed;

const std::string kRule(79, '=');

Printed RunOnShop(const std::string& keys, const std::string& labelFile = {}) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    if (!labelFile.empty()) dir.write("LABEL.DAT", labelFile);
    return reportshop::RunListbank(dir, keys);
}

std::vector<std::string> CatalogHead(int page, const std::string& heads) {
    return {"    03/15/96",
            std::string(69, ' ') + "PAGE " + std::to_string(page) + " ",
            "                                     ** CATALOG **",
            "",
            heads,
            kRule};
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::string kRetailHeads =
    "    STOCK NO.    DESCRIPTION                                 PRICE";
const std::string kSaleHeads =
    "    STOCK NO.    DESCRIPTION                              SALE PRICE";
const std::string kBothHeads =
    "    STOCK NO.    DESCRIPTION                               PRICE    SALE PRICE";

TEST(ListbankCatalog, RetailPricesOfTheWholeFile) {
    ExpectLines(RunOnShop("C<F9><Sync><Esc>" + kLeave),
                Join({CatalogHead(1, kRetailHeads),
                      {
                          "   A001         CLAW HAMMER         16 OZ                $      9.99",
                          "   A002         TAPE MEASURE        25 FT                $      0.00",
                          "   B100         PAINT BRUSH         2 IN                 $      2.49",
                          "   B200         ROLLER              9 IN                 $      5.00",
                          "   a005         lower case item                          $      0.00",
                          "\f",
                      }}));
}

// Items without a sale price are left out of the sale-price catalog.
TEST(ListbankCatalog, SalePricesSkipItemsNotOnSale) {
    ExpectLines(RunOnShop("C2<Enter><F9><Sync><Esc>" + kLeave),
                Join({CatalogHead(1, kSaleHeads),
                      {
                          "   A001         CLAW HAMMER         16 OZ                $      8.99",
                          "   B200         ROLLER              9 IN                 $      4.50",
                          "\f",
                      }}));
}

// Both prices, stock numbers from "A" to "B" compared on one character each (a005 is
// above "B"), a new page when the first character changes; then a second printing in the
// same call, sale prices without prefix breaks, goes on with page 3.
TEST(ListbankCatalog, RangePrefixBreaksAndPageNumbersAcrossPrintings) {
    ExpectLines(
        RunOnShop("C3<Enter>4<Enter>A<Enter>5<Enter>B<Enter>11<Enter>1<Enter><F9><Sync>"
                  "2<Enter>10<Enter><F9><Sync><Esc>" +
                  kLeave),
        Join({CatalogHead(1, kBothHeads),
              {
                  "   A001         CLAW HAMMER         16 OZ             $      9.99  $      8.99",
                  "   A002         TAPE MEASURE        25 FT             $      0.00  $      0.00",
                  "\f",
              },
              CatalogHead(2, kBothHeads),
              {
                  "   B100         PAINT BRUSH         2 IN              $      2.49  $      0.00",
                  "   B200         ROLLER              9 IN              $      5.00  $      4.50",
                  "\f",
              },
              CatalogHead(3, kSaleHeads),
              {
                  "   A001         CLAW HAMMER         16 OZ                $      8.99",
                  "   B200         ROLLER              9 IN                 $      4.50",
                  "\f",
              }}));
}

// 49 items a page: the heading counts 5 lines, the page breaks when 54 is reached.
TEST(ListbankCatalog, FortyNineItemsAPage) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    reportshop::WriteManyItems(dir.path(), 50);
    auto p = reportshop::RunListbank(dir, "C<F9><Sync><Esc>" + kLeave);
    ASSERT_EQ(p.lines.size(), 6u + 49 + 1 + 6 + 1 + 1);
    EXPECT_EQ(p.lines[54].substr(0, 7), "   N049");
    EXPECT_EQ(p.lines[55], "\f");
    EXPECT_EQ(p.lines[57], std::string(69, ' ') + "PAGE 2 ");
    EXPECT_EQ(p.lines[62].substr(0, 7), "   N050");
}

const std::string kBlank77(77, ' ');

std::vector<std::string> ZeroDepartments(int from, int to) {
    std::vector<std::string> lines;
    for (int d = from; d <= to; ++d) {
        std::string n = std::to_string(d);
        if (n.size() < 2) n = " " + n;
        lines.push_back(
            " " + n +
            "                       0         0         0           0.00           0.00 ");
    }
    return lines;
}

// The hard copy of the recap. a005 has no department name: it counts in the overall
// totals (11 sold this month, 56 this year) but on no department line and not in the
// matched sums (9 and 52 sold; cost 34.50 and 198.00).
TEST(ListbankRecap, HardCopyWithDepartmentsAndMatchedSums) {
    ExpectLines(
        RunOnShop("N<Sync><F1><Sync><Esc>" + kLeave),
        Join({{
                  "",
                  "",
                  "                    RECAP TOTALS FROM INVENTORY SCANNED                      ",
                  kBlank77,
                  "                                    QUANTITIES       COST           RETAIL   ",
                  kBlank77,
                  "  TOTAL STOCK NUMBERS                     5                                  ",
                  "  TOTAL ITEMS IN INVENTORY               18                                  ",
                  "  TOTAL STOCK NUMBERS ON SALE             2                                  ",
                  "  TOTAL STOCK NUMBERS OUT OF STOCK        1                                  ",
                  "  TOTAL ITEMS ON ORDER                    8  $        11.50                  ",
                  kBlank77,
                  "  MONTH TO DATE QUANTITIES SOLD          11  $        36.50  $        64.95  ",
                  "  YEAR TO DATE QUANTITIES SOLD           56  $       202.00  $       344.58  ",
                  kBlank77,
                  "  TOTAL AVERAGE COST OF INVENTORY            $        72.00                  ",
                  "  TOTAL RETAIL VALUE OF INVENTORY                            $       119.90  ",
                  kBlank77,
                  "  TOTAL MARKUP (RETAIL OVER COST)                 66.53%     $        47.90  ",
                  "  TOTAL GROSS PROFIT                              39.95%                     ",
                  "",
                  kRule,
                  "",
                  "                         RECAP TOTALS ON DEPARTMENTS",
                  "      DEPARTMENT    ON HAND  MTD SOLD  YTD SOLD   AVERAGE COST   RETAIL PRICE ",
                  "                      QTY.     QTY.       QTY.   (QTY. ON HAND) (QTY. ON HAND)",
                  kRule,
                  "  1   HARDWARE           13         6        37          63.00          99.90 ",
                  "  2   PAINT               4         3        15           8.00          20.00 ",
                  "  3   GARDEN              0         0         0           0.00           0.00 ",
              },
              ZeroDepartments(4, 60),
              {
                  " TOTALS                  17         9        52          71.00         119.90 ",
                  "",
                  " TOTAL COST OF QUANTITIES SOLD MTD                       34.50",
                  " TOTAL RETAIL OF QUANTITIES SOLD MTD                     64.95",
                  "",
                  " TOTAL COST OF QUANTITIES SOLD YTD                      198.00",
                  " TOTAL RETAIL OF QUANTITIES SOLD YTD                    344.58",
                  "\f",
              }}));
}

TEST(ListbankRecap, ScreensAndPagesOfDepartments) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto p = reportshop::RunListbank(
        dir,
        "N<Sync><Snap><F2><Snap><PgUp><Snap><PgDn><PgDn><PgDn><Snap><Esc><Snap><Esc>" + kLeave);
    ASSERT_GE(p.run.screens.size(), 5u) << p.run.err;
    const auto& recap = p.run.screens[0];
    EXPECT_EQ(recap.text(6, 3, 42), " TOTAL STOCK NUMBERS                     5");
    EXPECT_EQ(recap.text(12, 3, 74),
              " MONTH TO DATE QUANTITIES SOLD          11  $        36.50  $        64.95");
    EXPECT_EQ(recap.text(18, 3, 74),
              " TOTAL MARKUP (RETAIL OVER COST)                 66.53%     $        47.90");
    EXPECT_EQ(recap.text(19, 3, 55), " TOTAL GROSS PROFIT                              39.95%");
    EXPECT_EQ(recap.trimmedRow(24),
              "TYPE <F1> FOR HARD COPY, <F2> DEPARTMENT TOTALS, <ESC> TO RETURN TO MENU");
    const auto& page1 = p.run.screens[1];
    EXPECT_EQ(page1.text(1, 70, 7), "PAGE 1 ");
    EXPECT_EQ(page1.text(3, 2, 40), "  1   HARDWARE           13         6   ");
    EXPECT_EQ(page1.text(23, 2, 30), " TOTALS                  17   ");
    EXPECT_EQ(p.run.screens[2].text(1, 70, 7), "PAGE 1 ");  // PgUp on page 1 stays
    const auto& page3 = p.run.screens[3];
    EXPECT_EQ(page3.text(1, 70, 7), "PAGE 3 ");  // PgDn on page 3 stays
    EXPECT_EQ(page3.text(3, 2, 6), " 41   ");
    EXPECT_EQ(p.run.screens[4].text(2, 3, 40), "                   RECAP TOTALS FROM INV");
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
    EXPECT_EQ(p.run.status, 0);
}

const std::string kLabels3 = "6\r\n\\015\r\n\\018\r\n3\r\n1 30 59 0 0 0\r\n";

// Three across, four labels of one item: a full row, then the waiting label alone in the
// first slot of a second row at the end of the run; the set-up byte 15 before the first
// row, the cancel byte 18 and one empty line after the last.
TEST(ListbankLabels, FourLabelsThreeAcross) {
    ExpectLines(RunOnShop("L<F1>A001<Enter>4<Enter><Sync><Esc><Sync><Esc>" + kLeave, kLabels3),
                {
                    "\x0f"
                    "A001                         A001                         A001        ",
                    "CLAW HAMMER                  CLAW HAMMER                  CLAW HAMMER        ",
                    "16 OZ                        16 OZ                        16 OZ              ",
                    "LIST  $     9.99             LIST  $     9.99             LIST  $     9.99",
                    "SALE  $     8.99             SALE  $     8.99             SALE  $     8.99",
                    "",
                    "A001                                                      ",
                    "CLAW HAMMER                                               ",
                    "16 OZ                                                     ",
                    "LIST  $     9.99                                          ",
                    "SALE  $     8.99                                          ",
                    "",
                    "\x12",
                });
}

// Two across in condensed print: with the tabs 17 apart the descriptions are cut to 16 and
// fit; 18 apart they print whole, and a description of 19 reaching past the second tab is
// followed by one blank on the same line, never pushing the label onto the next line.
TEST(ListbankLabels, NarrowLabelsCutTheDescriptionsAndLongTextsKeepTheirLine) {
    struct Case {
        const char* tabs;
        std::vector<std::string> lines;
    } cases[] = {
        {"1 18 0 0 0 0",
         {"\x0f"
          "A001" +
              std::string(13, ' ') + "A001" + std::string(8, ' '),
          "CLAW HAMMER" + std::string(6, ' ') + "CLAW HAMMER" + std::string(5, ' '),
          "16 OZ" + std::string(12, ' ') + "16 OZ" + std::string(11, ' '),
          "LIST  $     9.99 LIST  $     9.99", "SALE  $     8.99 SALE  $     8.99", "\x12"}},
        {"1 19 0 0 0 0",
         {"\x0f"
          "A001" +
              std::string(14, ' ') + "A001" + std::string(8, ' '),
          "CLAW HAMMER" + std::string(9, ' ') + "CLAW HAMMER" + std::string(8, ' '),
          "16 OZ" + std::string(15, ' ') + "16 OZ" + std::string(14, ' '),
          "LIST  $     9.99  LIST  $     9.99", "SALE  $     8.99  SALE  $     8.99", "\x12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabs);
        ExpectLines(RunOnShop("L<F1>A001<Enter>2<Enter><Sync><Esc><Sync><Esc>" + kLeave,
                              std::string("5\r\n\\015\r\n\\018\r\n2\r\n") + c.tabs + "\r\n"),
                    c.lines);
    }
}

// "/" read at the full row (the third poll: the two before take "a" and "b") keeps the row
// waiting and drops the item's fourth label; the row is printed before the next item's
// label goes in. Both prices switched off: three lines and three filler lines a row.
TEST(ListbankLabels, SlashAtAFullRowKeepsTheRow) {
    ExpectLines(RunOnShop("L9<Enter>10<Enter><F1>A001<Enter>4<Enter>ab/B200<Enter>1<Enter>"
                          "<Sync><Esc><Sync><Esc>" +
                              kLeave,
                          kLabels3),
                {
                    "\x0f"
                    "A001                         A001                         A001        ",
                    "CLAW HAMMER                  CLAW HAMMER                  CLAW HAMMER        ",
                    "16 OZ                        16 OZ                        16 OZ              ",
                    "",
                    "",
                    "",
                    "B200                                                      ",
                    "ROLLER                                                    ",
                    "9 IN                                                      ",
                    "",
                    "",
                    "",
                    "\x12",
                });
}

// Labels across outside 1..6, or a printer code above 255, end the report before anything
// is printed, with error 5 on row 23 as a missing file ends it.
TEST(ListbankLabels, SettingsThatCannotBePrintedWithEndTheReportWithErrorFive) {
    struct Case {
        const char* across;
        const char* setup;
        const char* cancel;
    } cases[] = {
        {"0", "\\015", "\\018"}, {"7", "\\015", "\\018"},      {"X", "\\015", "\\018"},
        {"3", "\\256", "\\018"}, {"3", "\\015", "\\018\\300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.across) + " " + c.setup + " " + c.cancel);
        scenario::DataDir dir;
        reportshop::WriteShop(dir.path());
        dir.write("LABEL.DAT", std::string("6\r\n") + c.setup + "\r\n" + c.cancel + "\r\n" +
                                   c.across + "\r\n1 30 59 0 0 0\r\n");
        auto p = reportshop::RunListbank(dir, "L<Snap><Enter>" + kLeave);
        ASSERT_GE(p.run.screens.size(), 1u);
        EXPECT_EQ(p.run.screens[0].text(23, 1, 35), "ERROR CODE 05 ILLEGAL FUNCTION CALL");
        EXPECT_FALSE(dir.exists("LPT1.PRN"));
        EXPECT_EQ(p.run.status, 0);
    }
}

TEST(ListbankLabels, MissingLabelFileShowsItsErrorAndTheMenuReturns) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto p = reportshop::RunListbank(dir, "L<Snap><Enter>" + kLeave);
    ASSERT_GE(p.run.screens.size(), 1u);
    EXPECT_EQ(p.run.screens[0].text(23, 1, 28), "ERROR CODE 53 FILE NOT FOUND");
    EXPECT_EQ(p.run.status, 0);
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

std::vector<std::string> StockNumbersOn(const scenario::ScreenDump& s) {
    std::vector<std::string> numbers;
    for (int r = 3; r <= 21; ++r)
        if (s.byte(r, 1) != ' ') numbers.push_back(s.text(r, 1, 4));
    return numbers;
}

// Screen listing 7 tests the stored on hand: B100 (0) is left out, a005 (1) is shown; the
// quantity column shows the stored figure (A001 12, not 10 after unposted sales).
TEST(ListbankScreenListings, FullAndInStockListings) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto p = reportshop::RunListbank(dir, "2V<Sync><Snap><Enter>7V<Sync><Snap><Esc>" + kLeave);
    ASSERT_GE(p.run.screens.size(), 2u) << p.run.err;
    const auto& full = p.run.screens[0];
    EXPECT_EQ(full.row(1),
              "STOCK NO.    DESCRIPTION          QTY.   AVG. COST   RETAIL  VENDOR  DEPARTMENT ");
    EXPECT_EQ(full.row(3),
              "A001         CLAW HAMMER            12       4.50       9.99 ACME S HARDWARE    ");
    EXPECT_EQ(full.row(4),
              "             16 OZ                           4.25                               ");
    EXPECT_EQ(StockNumbersOn(full),
              (std::vector<std::string>{"A001", "A002", "B100", "B200", "a005"}));
    EXPECT_EQ(full.trimmedRow(23),
              "PRESS <PGUP> FOR LAST PAGE, <HOME> TO RESTART, <ENTER> or <ESC> TO EXIT");
    EXPECT_EQ(StockNumbersOn(p.run.screens[1]),
              (std::vector<std::string>{"A001", "A002", "B200", "a005"}));
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> n;
    for (int i = from; i <= to; ++i)
        n.push_back("N" + std::string(i < 10 ? "00" : "0") + std::to_string(i));
    return n;
}

// 30 items, 9 a page: End shows the last 9 and the end-of-list prompt; PgUp there counts
// 18 selected items back from the end and shows N013..N021.
TEST(ListbankScreenListings, EndThenPageUp) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    reportshop::WriteManyItems(dir.path(), 30);
    auto p = reportshop::RunListbank(
        dir, "2V<Sync><Snap><End><Sync><Snap><PgUp><Sync><Snap><Esc>" + kLeave);
    ASSERT_GE(p.run.screens.size(), 3u) << p.run.err;
    EXPECT_EQ(StockNumbersOn(p.run.screens[0]), Numbers(1, 9));
    EXPECT_EQ(p.run.screens[0].trimmedRow(23),
              "<PGDN> NEXT PAGE, <PGUP> LAST PAGE, <HOME> RESTART, <END> FILE END or <ESC>");
    EXPECT_EQ(StockNumbersOn(p.run.screens[1]), Numbers(22, 30));
    EXPECT_EQ(p.run.screens[1].trimmedRow(23),
              "PRESS <PGUP> FOR LAST PAGE, <HOME> TO RESTART, <ENTER> or <ESC> TO EXIT");
    EXPECT_EQ(StockNumbersOn(p.run.screens[2]), Numbers(13, 21));
}

// 15 live items: the window of 21 positions shows all of them whatever is typed, and
// PgDn shows the same 15 again.
TEST(ListbankViewInventory, SmallStoreShowsEveryItem) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    reportshop::WriteManyItems(dir.path(), 15);
    auto p = reportshop::RunListbank(
        dir, "V<Enter><Snap>N010<Enter><Snap>ZZZ<Enter><Snap><PgDn><Snap><Esc>" + kLeave);
    ASSERT_GE(p.run.screens.size(), 4u) << p.run.err;
    for (int i = 0; i < 4; ++i) {
        const auto& s = p.run.screens[i];
        EXPECT_EQ(
            s.trimmedRow(1),
            "STOCK NO.    DESCRIPTION          QTY.  AVG.  COST     RETAIL   ON SALE  VENDOR");
        std::vector<std::string> shown;
        for (int r = 2; r <= 22; ++r)
            if (s.byte(r, 1) != ' ') shown.push_back(s.text(r, 1, 4));
        EXPECT_EQ(shown, Numbers(1, 15)) << "screen " << i + 1;
    }
    EXPECT_EQ(p.run.screens[0].trimmedRow(2),
              "N001         ITEM 1                   1       1.00       2.00       0.00");
}

}  // namespace

namespace {

// "c" starts the catalog like "C"; "/" during the recap's scan goes straight back to the
// report menu with nothing shown or printed.
TEST(ListbankReportMenu, LowerCaseKeyAndSlashDuringTheScan) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto p = reportshop::RunListbank(dir, "c<Snap><Esc>N/<Sync><Snap>" + kLeave);
    ASSERT_GE(p.run.screens.size(), 2u) << p.run.err;
    EXPECT_EQ(p.run.screens[0].trimmedRow(3), "SELECT ONE OF THE FOLLOWING");
    EXPECT_EQ(p.run.screens[0].text(4, 55, 8), "SELECTED");
    EXPECT_EQ(p.run.screens[1].text(2, 19, 15), "R E P O R T   P");
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
    EXPECT_EQ(p.run.status, 0);
}

}  // namespace
