// STOCKPAD's instant receiving, department names editor and CREATE NEW INVENTORY run
// headless: the records, the totals, the printed report and the files afterwards byte
// for byte.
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
const std::string kReceiving = "<Down><Down><Enter>";
const std::string kNames = "<Down><Down><Down><Enter>";
const std::string kNewInventory = "<Down><Down><Down><Down><Down><Enter>";

Item Bolt() {
    Item i{"BOLT-7", "3/8 BOLT", ""};
    i.onHand = " 100";
    i.lastCost = " .25";
    i.averageCost = " .25";
    i.retail = " .5";
    return i;
}
Item Cup() {
    Item i{"CUP-3", "COFFEE CUP", "WHITE"};
    i.onHand = " 10";
    i.lastCost = " 1.25";
    i.averageCost = " 1.25";
    i.retail = " 2.5";
    i.onOrder = " 6";
    return i;
}

// Cost 100 x .25 + 10 x 1.25 = 37.5; retail 100 x .5 + 10 x 2.5 = 75; on order 6 x 1.25.
const char* const kIndex = " 3  0 \r\n 1 \r\n 2 \r\n";
const char* const kTotals = " 37.5  75  7.5 \r\n";

std::string Heading(int page) {
    std::string h = "03/15/24" + Blanks(23) + "RECEIVING REPORT" + Blanks(22) + "PAGE " +
                    std::to_string(page) + " \r\n\r\n";
    h += "STOCK NO.    DESCRIPTION         RECEIVED    LAST COST     RETAIL PRICE\r\n";
    h += std::string(79, '=') + "\r\n";
    return h;
}

class StockpadReceiving : public ::testing::Test {
  protected:
    void SetUp() override { MakeStore(dir, {Bolt(), Cup()}, kIndex, kTotals); }
    std::string Record(int r) { return dir.read("STOCKDAT.DAT").substr((r - 1) * 200, 200); }
    scenario::DataDir dir;
};

// CUP-3: 10 more at 1.75, the retail kept: average (1.25 + 1.75) / 2 = 1.50. BOLT, not
// found, opens the browser; its first line, BOLT-7, gets 100 more at the last cost .25
// and a new retail .75. The quantity on order stays; the date of last order is today.
TEST_F(StockpadReceiving, TwoItemsWithTheReport) {
    auto run = scenario::Run(
        dir, "stockpad",
        kReceiving + "<Snap><Enter><F1>CUP-3<Enter><Snap>10<Enter>1.75<Enter>" +
            "<Enter><Snap>BOLT<Enter><Snap><Enter>100<Enter><Enter>.75<Enter>" + "<Snap><Esc><Esc>",
        {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 6u);
    EXPECT_EQ(run.screens[0].text(4, 1, 40), "\u2551  This feature will bypass the PURCHASE");
    EXPECT_EQ(run.screens[0].text(23, 1, 41), "PRESS <ENTER> TO CONTINUE, <ESC> TO EXIT ");
    EXPECT_EQ(run.screens[1].text(1, 23, 34), ">>>> INVENTORY RECEIVING MODE <<<<");
    EXPECT_EQ(run.screens[1].text(3, 52, 25), "Only the quantity on hand");
    EXPECT_EQ(run.screens[1].text(23, 1, 19), "QUANTITY RECEIVED: ");
    EXPECT_EQ(run.screens[2].text(6, 31, 10), "     20.00");
    EXPECT_EQ(run.screens[2].text(7, 31, 10), "      1.50");
    EXPECT_EQ(run.screens[3].text(3, 17, 12), "BOLT-7      ");  // the browser's first line
    EXPECT_EQ(run.screens[4].text(6, 31, 10), "    200.00");

    Item cup = Cup();
    cup.onHand = " 20";
    cup.lastCost = " 1.75";
    cup.averageCost = " 1.5";
    std::string cupBytes = cup.bytes();
    cupBytes.replace(107 + 6, 8, "03/15/24");
    EXPECT_EQ(Record(2), cupBytes);
    Item bolt = Bolt();
    bolt.onHand = " 200";
    bolt.retail = " .75";
    std::string boltBytes = bolt.bytes();
    boltBytes.replace(113, 8, "03/15/24");
    EXPECT_EQ(Record(1), boltBytes);
    // Cost 37.5 - 12.5 + 30 - 25 + 50 = 80; retail 75 - 25 + 50 - 50 + 150 = 200; the
    // cost on order 6 x 1.75, the new last cost.
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 80  200  10.5 \r\n");

    std::string report = Heading(1);
    report += "CUP-3        COFFEE CUP                10          1.75            2.50\r\n";
    report += "BOLT-7       3/8 BOLT                 100          0.25            0.75\r\n";
    report += Blanks(34) + "_______ _____________    _____________\r\n";
    report += Blanks(34) + "    110         42.50           100.00\r\n";
    report += "\x0C\r\n";
    EXPECT_EQ(dir.read("LPT1.PRN"), report);
}

// Esc at any of the three questions drops the item; a quantity that cannot be held is
// asked again; without F1 nothing is printed.
TEST_F(StockpadReceiving, EscDropsTheItemAndNothingIsPrinted) {
    const std::string records = dir.read("STOCKDAT.DAT");
    auto run =
        scenario::Run(dir, "stockpad",
                      kReceiving + "<Enter><Enter>CUP-3<Enter><Esc>CUP-3<Enter>5<Enter><Esc>" +
                          "CUP-3<Enter>9E99<Enter><Snap>5<Enter><Enter><Esc><Esc><Esc>",
                      {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens[0].text(23, 1, 19), "QUANTITY RECEIVED: ");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), records);
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), kTotals);
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// 56 receipts: a form feed and the heading of page 2 after the 55th line.
TEST_F(StockpadReceiving, PageBreakAfter55Lines) {
    std::string keys = kReceiving + "<Enter><F1>";
    for (int i = 0; i < 56; ++i) keys += "CUP-3<Enter>1<Enter><Enter><Enter>";
    auto run = scenario::Run(dir, "stockpad", keys + "<Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each receipt of 1 at the last cost 1.25 keeps the average at 1.25.
    const std::string line =
        "CUP-3        COFFEE CUP                 1          1.25            2.50\r\n";
    std::string report = Heading(1);
    for (int i = 0; i < 55; ++i) report += line;
    report += "\x0C\r\n" + Heading(2) + line;
    report += Blanks(34) + "_______ _____________    _____________\r\n";
    report += Blanks(34) + "     56         70.00           140.00\r\n";
    report += "\x0C\r\n";
    EXPECT_EQ(dir.read("LPT1.PRN"), report);
    EXPECT_EQ(Record(2).substr(38, 9), Field(" 66", 9));
}

// The names typed with the moves, a name with a comma refused, Esc losing only the
// typing, department 60 always blank.
TEST_F(StockpadReceiving, DepartmentNamesEditor) {
    auto run = scenario::Run(dir, "stockpad",
                             kNames + "<Snap>TOOLS<Down>PAINTS<Enter>A,B<Enter><Up><Up>JUNK<Left>" +
                                 "<Left>THIRTY<Down><Snap>THIRTY ONE<Up>LOST<Esc><Esc>",
                             {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 3u);
    const auto& grid = run.screens[0];
    EXPECT_EQ(grid.text(1, 21, 38), " DEPARTMENT NAMES MAINTENANCE UTILITY ");
    // The cursor blinks in the first cell of the current field.
    EXPECT_EQ(grid.text(4, 1, 25), "\u2551  1  ...........    16  ");
    EXPECT_EQ(grid.text(5, 1, 25), "\u2551  2 PAINT           17  ");
    EXPECT_EQ(grid.trimmedRow(20),
              " Use arrow keys, PGup,PGdn, Home, End keys in place of Enter key to move around");
    // The current cell in the normal colours, the others swapped.
    EXPECT_NE(grid.attr(4, 6), grid.attr(5, 6));
    EXPECT_EQ(run.screens[1].text(4, 45, 11), "...........");  // 31, the current cell
    EXPECT_EQ(run.screens[1].text(18, 25, 12), "THIRTY      ");
    EXPECT_NE(run.screens[1].attr(4, 44), run.screens[1].attr(18, 25));

    std::vector<std::string> names(61);
    names[1] = "TOOLS";
    names[2] = "PAINTS";
    names[30] = "THIRTY";
    names[31] = "THIRTY ONE";
    names[60] = Blanks(12);
    std::string file;
    for (int d = 1; d <= 60; ++d) file += names[d] + "\r\n";
    EXPECT_EQ(dir.read("SALEDEPT.DAT"), file);

    // Enter on an empty field leaves and saves too.
    run = scenario::Run(dir, "stockpad", kNames + "<Right>NEW<Enter><Enter><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    names[16] = "NEW";
    file.clear();
    for (int d = 1; d <= 60; ++d) file += names[d] + "\r\n";
    EXPECT_EQ(dir.read("SALEDEPT.DAT"), file);
}

std::string FreshFiles(scenario::DataDir& dir) {
    return dir.read("STOCKNUM.DAT") + "|" + dir.read("STOCKDAT.DAT") + "|" +
           dir.read("SALESNUM.DAT") + "|" + dir.read("SALESDAT.DAT") + "|" +
           dir.read("STOCKVND.DAT") + "|" + dir.read("STOCKDEX.DAT") + "|" +
           dir.read("STOCKCAP.DAT");
}

// Over a store with items, vendors, history and invoices: a password in small letters
// and a wrong one are asked again; afterwards the stock and invoice files are empty, the
// counters and totals fresh, the names and the history as they were; the next item
// takes record 1.
TEST_F(StockpadReceiving, CreateNewInventoryOverAStore) {
    dir.write("STOCKVND.DAT", Field("ACME", 270) + Field("BAYSIDE", 270));
    const std::string history = Field(" 5", 72) + Field(" 9", 72);
    dir.write("SHISTORY.DAT", history);
    dir.write("SALESNUM.DAT", Field("1", 180));
    dir.write("SALESDAT.DAT", Field("1", 120) + Field("2", 120));
    std::string control = Field(" 3", 6) + Field(" 2", 6) + Field(" 1", 6);
    for (int i = 0; i < 8; ++i) control += Field(" 12.5", 11);
    dir.write("SALESCAP.DAT", control);
    std::string sales;
    for (int i = 0; i < 60; ++i) sales += " 4  8 \r\n";
    dir.write("SALESSUM.DAT", sales);
    const std::string names = dir.read("SALEDEPT.DAT");

    auto run =
        scenario::Run(dir, "stockpad",
                      kNewInventory + "<Snap>XY<Snap>qzv<Enter>WRONG<Enter><Snap>QZV<Enter>" +
                          "<Snap>A<Esc><Esc>",
                      {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 5u);
    EXPECT_EQ(run.screens[0].text(3, 5, 72), Blanks(25) + "NEW INVENTORY CREATION" + Blanks(25));
    EXPECT_EQ(run.screens[1].text(8, 5, 55),
              " PLEASE ENTER PASSWORD OR <TYPE ESC> TO RETURN TO MENU.");
    EXPECT_EQ(run.screens[2].text(10, 36, 9), "         ");  // asked again, no message
    const auto& done = run.screens[3];
    EXPECT_EQ(done.text(10, 36, 9), "THANK YOU");
    EXPECT_EQ(done.text(13, 5, 20), "ERASING STOCKNUM.DAT");
    EXPECT_EQ(done.text(17, 5, 20), "ERASING STOCKVND.DAT");
    EXPECT_EQ(done.text(13, 45, 20), "OPENING STOCKNUM.DAT");
    EXPECT_EQ(done.text(16, 45, 20), "OPENING SALESDAT.DAT");
    EXPECT_EQ(done.text(21, 5, 36), "ALL DATA FILES ERASED - SYSTEM READY");
    EXPECT_EQ(done.text(23, 1, 35), "PRESS <ESC> KEY TO RETURN TO MENU. ");

    EXPECT_EQ(FreshFiles(dir), "||||| 1  0 \r\n| 0  0  0 \r\n");
    EXPECT_EQ(dir.read("SALESCAP.DAT"), stockshop::FreshSalesControl());
    std::string zeros;
    for (int i = 0; i < 60; ++i) zeros += " 0  0 \r\n";
    EXPECT_EQ(dir.read("SALESSUM.DAT"), zeros);
    EXPECT_EQ(dir.read("SALEDEPT.DAT"), names);
    EXPECT_EQ(dir.read("SHISTORY.DAT"), history);

    // The next item entered takes record 1.
    std::string item = "<Enter>NEW-1<Enter>NEW ITEM<Enter>";
    for (int line = 2; line <= 16; ++line) item += "<Enter>";
    run = scenario::Run(dir, "stockpad", item + "Y<Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 2  0 \r\n 1 \r\n");
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), "NEW-1       ");
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(0, 19), "NEW ITEM           ");
}

// Right after a first run there is no STOCKVND.DAT: the action goes on and ends with it
// created empty.
TEST(StockpadNewInventory, RightAfterAFirstRun) {
    scenario::DataDir dir;
    stockshop::MakeStore(dir, {}, " 1  0 \r\n", " 0  0  0 \r\n");
    ASSERT_FALSE(dir.exists("STOCKVND.DAT"));
    auto run = scenario::Run(dir, "stockpad", kNewInventory + "YQZV<Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(dir.exists("STOCKVND.DAT"));
    EXPECT_EQ(FreshFiles(dir), "||||| 1  0 \r\n| 0  0  0 \r\n");
}

}  // namespace
