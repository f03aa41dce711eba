// STOCKPAD's stock editor run headless: line edit, deletion, quantity adjustments,
// change of number, paging and the description search, with the stock files, the
// index and the totals compared byte for byte after each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/stockpad_shop.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

using stockshop::Blanks;
using stockshop::Field;
using stockshop::Item;
using stockshop::MakeStore;

const std::string kNow = "SHELVIO_NOW=2024-03-15T09:30:00";
const std::string kEdit = "<Down><Enter>";  // EDIT STOCK NUMBERS

Item Bolt() {
    Item i{"BOLT-7", "3/8 BOLT", ""};
    i.onHand = " 100";
    i.lastCost = " .2";
    i.averageCost = " .2";
    i.retail = " .5";
    return i;
}
Item Cup() {
    Item i{"CUP-3", "COFFEE CUP", "WHITE"};
    i.onHand = " 10";
    i.lastCost = " 1.25";
    i.averageCost = " 1.25";
    i.retail = " 2.5";
    return i;
}
Item Hammer() {
    Item i{"HAM-100", "HARDWARE KIT", "HEX BOLTS"};
    i.onHand = " 4";
    i.lastCost = " 7.5";
    i.averageCost = " 7.5";
    i.retail = " 12.5";
    return i;
}

// Cost 100 x .2 + 10 x 1.25 + 4 x 7.5 = 62.5; retail 100 x .5 + 10 x 2.5 + 4 x 12.5 = 125.
const char* const kIndex = " 4  0 \r\n 1 \r\n 2 \r\n 3 \r\n";
const char* const kTotals = " 62.5  125  0 \r\n";

class StockpadEdit : public ::testing::Test {
  protected:
    void SetUp() override { MakeStore(dir, {Bolt(), Cup(), Hammer()}, kIndex, kTotals); }
    std::string Record(int r) { return dir.read("STOCKDAT.DAT").substr((r - 1) * 200, 200); }
    scenario::DataDir dir;
};

// Quantity 10 -> 12 at cost 1.25 and retail 2.5: the totals move by 2.5 and 5.
TEST_F(StockpadEdit, LineEditOfTheQuantityMovesTheTotalsByTheShare) {
    auto run =
        scenario::Run(dir, "stockpad",
                      kEdit + "CUP-3<Enter><Snap>E3<Snap>12<Enter><Snap><Esc><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 4u);
    const auto& options = run.screens[0];
    EXPECT_EQ(options.text(1, 23, 35), "   >>>> INVENTORY EDIT MODE <<<<   ");
    EXPECT_EQ(options.text(3, 31, 12), "CUP-3       ");
    EXPECT_EQ(options.trimmedRow(21),
              "OPT: (E)DIT, (S)EARCH, (PGdn) NEXT, (PGup) LAST, (DEL) DELETE, (A)DJ QUANTITY");
    EXPECT_EQ(options.text(23, 1, 12), "SELECTION:  ");
    EXPECT_EQ(options.text(24, 5, 21), " <F1> EDIT LAST COST ");
    EXPECT_EQ(run.screens[1].text(23, 1, 57),
              "Use UP-arrow and DN-arrow keys to move to different lines");
    EXPECT_EQ(run.screens[2].text(6, 31, 10), "     12.00");
    EXPECT_EQ(run.screens[2].text(23, 1, 50), "Enter line number to change, <ESC> exit edit mode ");

    Item cup = Cup();
    cup.onHand = " 12";
    EXPECT_EQ(Record(2), cup.bytes());
    EXPECT_EQ(Record(1), Bolt().bytes());
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 65  130  0 \r\n");
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), kIndex);
}

// A deletion negates the entry and counts it; the records stay; E and A on the
// deleted item only show the options again.
TEST_F(StockpadEdit, DeletionTerminatesTheEntryAndLeavesTheRecords) {
    const std::string numbers = dir.read("STOCKNUM.DAT");
    const std::string records = dir.read("STOCKDAT.DAT");
    auto run =
        scenario::Run(dir, "stockpad",
                      kEdit + "HAM-100<Enter><Del><Snap>Y<Snap>E<Snap>A<Snap><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 5u);
    EXPECT_EQ(run.screens[0].text(23, 1, 60),
              "TYPE <ESC> TO EXIT ** <Y> TO DELETE STOCK NO. HAM-100       ");
    EXPECT_EQ(run.screens[1].text(20, 1, 29), "  ** DELETING ** HAM-100     ");
    EXPECT_EQ(run.screens[1].text(23, 1, 12), "SELECTION:  ");
    for (int s : {2, 3}) {
        EXPECT_EQ(run.screens[s].text(23, 1, 12), "SELECTION:  ") << s;
        EXPECT_EQ(run.screens[s].text(6, 31, 10), "      4.00") << s;
    }
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 4  1 \r\n 1 \r\n 2 \r\n-3 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 32.5  75  0 \r\n");
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), numbers);
}

// +5 and then -5 on 10 at cost 1.25 and retail 2.5: the totals file is rewritten at
// once each time; a number that cannot be held is refused and asked again.
TEST_F(StockpadEdit, QuantityAdjustmentsUpAndDown) {
    auto run = scenario::Run(
        dir, "stockpad", kEdit + "CUP-3<Enter>A+5<Enter><Snap>A9E99<Enter><Snap><Esc><Esc><Esc>",
        {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens[0].text(6, 31, 10), "     15.00");
    EXPECT_EQ(run.screens[1].text(23, 1, 41), "ENTER + OR - AND CHANGE IN QUANTITY ---> ");
    Item cup = Cup();
    cup.onHand = " 15";
    EXPECT_EQ(Record(2), cup.bytes());
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 68.75  137.5  0 \r\n");

    run = scenario::Run(dir, "stockpad", kEdit + "CUP-3<Enter>A-5<Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    cup.onHand = " 10";
    EXPECT_EQ(Record(2), cup.bytes());
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 62.5  125  0 \r\n");
}

// CUP-3 -> CUP-4 keeps its place and its record; BOLT-7 -> ZZZ-1 goes above every
// number: a new record 4 with its vendor and history records, record 1 terminated.
// A number a live item has is refused with the duplicate message.
TEST_F(StockpadEdit, ChangeOfNumberInPlaceAndToANewRecord) {
    std::string vendor = Field("ACME SUPPLY", 15) + Field("AC-55", 15) + Field("7.25", 10);
    vendor += Field("03/01/24", 8);
    vendor = Field(vendor, 270);
    dir.write("STOCKVND.DAT", vendor);
    dir.write("SHISTORY.DAT", Field(" 10", 6) + Field(" 8", 6) + Blanks(60));
    auto run = scenario::Run(dir, "stockpad",
                             kEdit + "CUP-3<Enter>E0HAM-100<Enter><Snap><Enter>CUP-4<Enter><Snap>" +
                                 "SBOLT-7<Enter>E0ZZZ-1<Enter><Snap><Esc><Esc>",
                             {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 4u);
    EXPECT_EQ(run.screens[0].trimmedRow(21),
              "DUPLICATE ENTRY - STOCK NUMBER ALREADY IN FILE - PRESS <ENTER> TO RESTART");
    EXPECT_EQ(run.screens[1].text(3, 31, 12), "CUP-4       ");
    EXPECT_EQ(run.screens[2].text(3, 31, 12), "ZZZ-1       ");
    EXPECT_EQ(run.screens[2].text(4, 31, 8), "3/8 BOLT");

    EXPECT_EQ(dir.read("STOCKNUM.DAT"), "BOLT-7      CUP-4       HAM-100     ZZZ-1       ");
    const std::string records = dir.read("STOCKDAT.DAT");
    ASSERT_EQ(records.size(), 800u);
    EXPECT_EQ(records.substr(600, 200), Bolt().bytes());
    EXPECT_EQ(records.substr(0, 200), Bolt().bytes());
    EXPECT_EQ(records.substr(200, 200), Cup().bytes());
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 5  1 \r\n-1 \r\n 2 \r\n 3 \r\n 4 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), kTotals);
    const std::string vendors = dir.read("STOCKVND.DAT");
    ASSERT_EQ(vendors.size(), 4u * 270u);
    EXPECT_EQ(vendors.substr(3 * 270, 270), vendor);
    const std::string history = dir.read("SHISTORY.DAT");
    ASSERT_EQ(history.size(), 4u * 72u);
    EXPECT_EQ(history.substr(3 * 72, 72), Field(" 10", 6) + Field(" 8", 6) + Blanks(60));
}

// PgDn on the last live item and PgUp on the first stay where they are.
TEST_F(StockpadEdit, PagingStopsAtBothEnds) {
    auto run = scenario::Run(
        dir, "stockpad",
        kEdit + "CUP-3<Enter><PgDn><Snap><PgDn><Snap><PgUp><PgUp><Snap><PgUp><Snap><Esc><Esc>",
        {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 5u);
    const char* expected[] = {"HAM-100     ", "HAM-100     ", "BOLT-7      ", "BOLT-7      "};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(run.screens[s].text(3, 31, 12), expected[s]) << s;
}

// BOLT is found on line 1 of BOLT-7 and on line 2 of HAM-100; bolt in small letters
// finds nothing and the item shown before stays.
TEST_F(StockpadEdit, DescriptionSearchOnBothLines) {
    auto run =
        scenario::Run(dir, "stockpad",
                      kEdit + "<Ins><Snap>BOLT<Enter><Sync><Snap><F1><Sync><Snap><F1><Sync><Snap>" +
                          "S<Ins>bolt<Enter><Sync><Snap><Esc><Esc>",
                      {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 6u);
    EXPECT_EQ(run.screens[0].trimmedRow(23),
              "Search is performed from beginning to end on both description lines.");
    EXPECT_EQ(run.screens[0].text(24, 1, 48), "Enter DESCRIPTION (Type <ESC> to restart) ----> ");
    EXPECT_EQ(run.screens[1].text(3, 31, 12), "BOLT-7      ");
    EXPECT_EQ(run.screens[1].text(23, 1, 75),
              "MATCH FOUND ON LINE 1. Type <F1> to continue search, any other key to stop ");
    EXPECT_EQ(run.screens[2].text(3, 31, 12), "HAM-100     ");
    EXPECT_EQ(run.screens[2].text(23, 1, 75),
              "MATCH FOUND ON LINE 2. Type <F1> to continue search, any other key to stop ");
    EXPECT_EQ(run.screens[3].text(3, 31, 12), "HAM-100     ");
    EXPECT_EQ(run.screens[3].trimmedRow(20),
              "NO OTHER SEARCH RECORDS FOUND.  LAST ONE FOUND IS DISPLAYED");
    EXPECT_EQ(run.screens[3].text(23, 1, 12), "SELECTION:  ");
    EXPECT_EQ(run.screens[4].trimmedRow(20), "ITEM NOT IN LISTING");
    EXPECT_EQ(run.screens[4].text(3, 31, 12), "HAM-100     ");
}

// 40 items K01..K40 at positions 1 to 40: the browser's pages.
class StockpadBrowse : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<Item> items;
        std::string index = " 41  0 \r\n";
        for (int i = 1; i <= 40; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            items.push_back(Item{"K" + n, "ITEM " + n, "SUB " + n});
            index += " " + std::to_string(i) + " \r\n";
        }
        MakeStore(dir, items, index, " 0  0  0 \r\n");
    }
    // The stock numbers of a page's 18 lines, "" for an empty line.
    static std::vector<std::string> Page(const scenario::ScreenDump& screen) {
        std::vector<std::string> numbers;
        for (int row = 3; row <= 20; ++row) {
            std::string n = screen.text(row, 17, 12);
            n.erase(n.find_last_not_of(' ') + 1);
            numbers.push_back(n);
        }
        return numbers;
    }
    static std::vector<std::string> Keys(int first, int last) {
        std::vector<std::string> keys;
        for (int i = first; i <= last; ++i)
            keys.push_back(std::string("K") + (i < 10 ? "0" : "") + std::to_string(i));
        keys.resize(18);
        return keys;
    }
    scenario::DataDir dir;
};

TEST_F(StockpadBrowse, PagesHighlightAndPick) {
    auto run = scenario::Run(dir, "stockpad",
                             kEdit + "<F10><Snap>K01<Enter><Snap><Home><Snap><PgDn><Snap>" +
                                 "<PgDn><Snap><PgDn><Snap><PgUp><Snap><End><Snap><Up><Snap>" +
                                 "<Down><Down><Enter><Snap><Esc><Esc>",
                             {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 11u);
    EXPECT_EQ(run.screens[0].text(24, 1, 66),
              "BROWSE MODE ACTIVE - ENTER A SEARCH KEY TO BEGIN, <ESC> to return ");
    const auto& first = run.screens[1];
    EXPECT_EQ(first.text(2, 9, 71),
              "       STOCK NO.    DESCRIPTION         SUB-DESCRIPTION     DEPARTMENT ");
    EXPECT_EQ(first.text(3, 10, 70),
              "  1    K01          ITEM 01             SUB 01              HARDWARE  ");
    EXPECT_EQ(first.text(20, 10, 4), " 18 ");
    EXPECT_EQ(first.trimmedRow(23),
              "<PgUp/Dn> Page Up/Down, <Home> 1st pg, <End> Last pg, <ENTER> Select, <ESC> retu");
    EXPECT_EQ(Page(first), Keys(1, 18));
    EXPECT_EQ(Page(run.screens[2]), Keys(1, 18));   // Home
    EXPECT_EQ(Page(run.screens[3]), Keys(18, 35));  // PgDn
    EXPECT_EQ(Page(run.screens[4]), Keys(35, 40));  // PgDn
    EXPECT_EQ(Page(run.screens[5]), Keys(1, 0));    // PgDn: an empty page
    EXPECT_EQ(Page(run.screens[6]), Keys(6, 23));   // PgUp
    EXPECT_EQ(Page(run.screens[7]), Keys(24, 40));  // End
    // The highlight in the normal colours swapped: line 1, then line 18 after Up.
    const int normal = run.screens[7].attr(4, 17);
    const int swapped = ((normal & 0x07) << 4) | ((normal >> 4) & 0x07);
    EXPECT_EQ(run.screens[7].attr(3, 17), swapped);
    EXPECT_EQ(run.screens[8].attr(3, 17), normal);
    EXPECT_EQ(run.screens[8].attr(20, 17), swapped);
    // Down twice from 18: line 2, K25, on the edit form with the options.
    const auto& picked = run.screens[9];
    EXPECT_EQ(picked.text(1, 23, 35), "   >>>> INVENTORY EDIT MODE <<<<   ");
    EXPECT_EQ(picked.text(3, 31, 12), "K25         ");
    EXPECT_EQ(picked.text(23, 1, 12), "SELECTION:  ");
}

// A failed search opens the list where it ended (K055 lies between K05 and K06);
// Enter on an empty line falls back to that position; F10 then Esc ends the action
// (the menu keeps EDIT STOCK NUMBERS as its current item).
TEST_F(StockpadBrowse, FallBackToTheSavedPositionAndEscToTheMenu) {
    auto run = scenario::Run(dir, "stockpad",
                             kEdit + "K055<Enter><Snap><PgDn><PgDn><Snap><Up><Enter><Snap><Esc>" +
                                 "<Enter><F10><Esc><Snap><Esc>",
                             {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 5u);
    EXPECT_EQ(Page(run.screens[0]), Keys(6, 23));
    EXPECT_EQ(Page(run.screens[1]), Keys(40, 40));
    EXPECT_EQ(run.screens[2].text(3, 31, 12), "K06         ");
    EXPECT_EQ(run.screens[2].text(23, 1, 12), "SELECTION:  ");
    EXPECT_TRUE(run.screens[3].contains("INVENTORY MAINTENANCE PROGRAM"));
}

// F1 changes the last cost: 6 on order at 1.25 become 6 at 2.50, and the cost on order
// in the totals follows (7.50 to 15.00).
TEST(StockpadEditLastCost, TheCostOnOrderFollowsTheLastCost) {
    scenario::DataDir dir;
    Item cup = Cup();
    cup.onOrder = " 6";
    MakeStore(dir, {Bolt(), cup, Hammer()}, kIndex, " 62.5  125  7.5 \r\n");
    auto run =
        scenario::Run(dir, "stockpad", kEdit + "CUP-3<Enter><F1>2.5<Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    cup.lastCost = " 2.5";
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(200, 200), cup.bytes());
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 62.5  125  15 \r\n");
}

// A full index of 20,000 live items: a new number above every other would need a new
// entry, so the change is refused with the entry's message and nothing is written; a line
// edit with a number beyond the single range is refused and asked again.
TEST(StockpadEditFull, ChangeOfNumberRefusedOnAFullIndex) {
    scenario::DataDir dir;
    frame::WriteDefaultSetup(dir.path(), true);
    synthetic::WriteSyntheticStore(dir.path(), 20000, 5);
    const std::string first = synthetic::SyntheticStockNumber(1, 5);
    const std::string index = dir.read("STOCKDEX.DAT");
    const std::string numbers = dir.read("STOCKNUM.DAT");
    auto run = scenario::Run(dir, "stockpad",
                             kEdit + first + "<Enter>E0zzzz<Enter><Snap><Enter><Snap>" +
                                 "E3<Snap>9E99<Enter><Snap><Esc><Esc><Esc><Esc>",
                             {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 5u);
    EXPECT_EQ(run.screens[0].trimmedRow(21),
              "STOCK INDEX FULL - 20,000 STOCK NUMBERS IN FILE - PRESS <RETURN> TO RESTART");
    EXPECT_EQ(run.screens[1].text(3, 31, 12), Field(first, 12));
    // The quantity line asked again after the refused number (the cursor blinks in its
    // first cell).
    EXPECT_EQ(run.screens[2].text(6, 32, 8), "........");
    EXPECT_EQ(run.screens[3].text(6, 32, 8), "........");
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), index);
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), numbers);
}

}  // namespace
