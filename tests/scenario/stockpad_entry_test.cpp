// STOCKPAD run headless: the first run in an empty directory, entering stock items
// through the form end to end (every record and the index and totals files byte for
// byte), the duplicate check, reuse of a terminated record, the index limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/data/access_table.h"
#include "frame/default_setup.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

const std::string kNow = "SHELVIO_NOW=2024-03-15T09:30:00";

std::string Blanks(size_t n) { return std::string(n, ' '); }
// A text field: left-aligned, blank-padded to its width.
std::string Field(const std::string& text, size_t width) {
    return text + Blanks(width - text.size());
}

// SALESCAP.DAT of a fresh store: counters 1, 1, 1 in fields of 6, eight zero totals
// in fields of 11.
std::string FreshSalesControl() {
    std::string control;
    for (int i = 0; i < 3; ++i) control += Field(" 1", 6);
    for (int i = 0; i < 8; ++i) control += Field(" 0", 11);
    return control;
}

// An empty inventory with three departments named.
void MakeEmptyStore(scenario::DataDir& dir) {
    testshop::Shop(dir).settings().emptyStock().emptyInvoices().departments(
        {"HARDWARE", "PAINT", "GARDEN"});
}

// A stock record as the file holds it, field by field (bytes 1-183, then 17 blanks).
struct Item {
    std::string description1, description2;
    std::string onHand, lastCost, averageCost, retail, sale = " 0";
    std::string saleDate;
    std::string reorderLine = " 0", reorderQuantity = " 0", onOrder = " 0";
    std::string orderDate, vendor, department;
    std::string nonStock = " 0", taxable, markup;
    std::string unposted = " 0", yearToDate = " 0", monthToDate = " 0";

    std::string bytes() const {
        return Field(description1, 19) + Field(description2, 19) + Field(onHand, 9) +
               Field(lastCost, 10) + Field(averageCost, 10) + Field(retail, 10) + Field(sale, 10) +
               Field(saleDate, 8) + Field(reorderLine, 6) + Field(reorderQuantity, 6) +
               Field(onOrder, 6) + Field(orderDate, 8) + Field(vendor, 15) + Field(department, 12) +
               Field(nonStock, 10) + Field(taxable, 1) + Field(markup, 6) + Field(unposted, 6) +
               Field(yearToDate, 6) + Field(monthToDate, 6) + Blanks(17);
    }
};

const char* const kEnter = "<Enter>";

std::string Lines(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += kEnter;
    return keys;
}

// Three items typed through the form. The first uses both windows; the second takes
// the values that carry over; the third is refused once as a duplicate and has its
// retail price corrected at the confirmation.
std::string ThreeItemsScript() {
    std::string k = "<Enter>";  // ENTER STOCK NUMBERS
    // Item 1.
    k += "HAM-100<Enter>CLAW HAMMER<Enter>16 OZ<Enter>12<Enter>7.5<Enter>12.99<Enter>";
    k += "<Enter><Enter>5<Enter>24<Enter>6<Enter>03/01/24<Enter>ACME SUPPLY<Enter>";
    k += "1<Enter>";    // department 1
    k += "<Enter>";     // taxable: empty flag gives Y
    k += "<Enter>";     // non-stock price
    k += "1.5<Enter>";  // markup: retail 7.5 x 1.5 = 11.25
    k += "<F2>1ACME SUPPLY<Enter>AC-55<Enter>7.25<Enter>2BAYSIDE "
         "DIST<Enter>B-9<Enter>6.9<Enter><Esc>";
    k += "<F3>1<Enter>10<Enter>8<Enter><Esc><Esc>";
    k += "<Snap>Y";
    // Item 2: before the first; carries the dates, vendor, department, markup.
    k += "<Snap>BOLT-7<Enter>HEX BOLT<Enter><Enter>100<Enter>0.2<Enter><Enter>";
    k += Lines(7);    // 6 .. C kept
    k += "2<Enter>";  // department 2
    k += "n<Enter>";  // not taxable
    k += "<Enter><Enter>Y";
    // Item 3: a duplicate first, then between the two.
    k += "HAM-100<Enter><Snap><Enter>";
    k += "CUP-3<Enter>COFFEE CUP<Enter>WHITE<Enter>0<Enter>1.25<Enter>";
    k += Lines(6);          // 5 (retail 1.88 from the markup) .. A
    k += Lines(2);          // B, C
    k += "<Enter>";         // department kept
    k += "<Enter>";         // taxable kept (N)
    k += "<Enter><Enter>";  // F, G
    k += "N5";              // correct line 5
    k += "2.5<Enter>";
    k += "<Snap>Y";
    k += "<Esc>";        // empty stock number: back to the menu
    k += "<Snap><Esc>";  // the menu; Esc ends the program
    return k;
}

class StockpadEntry : public ::testing::Test {
  protected:
    void SetUp() override { MakeEmptyStore(dir); }
    scenario::DataDir dir;
};

TEST_F(StockpadEntry, ThreeItemsThroughTheForm) {
    auto run = scenario::Run(dir, "stockpad", ThreeItemsScript(), {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 6u);

    // Before saving the first item: the form with the carried-over lines.
    const scenario::ScreenDump& first = run.screens[0];
    EXPECT_EQ(first.text(1, 23, 35), "     >>>> INVENTORY ENTRY <<<<     ");
    EXPECT_EQ(first.text(3, 1, 37), "  0 - STOCK NO.            >  HAM-100");
    EXPECT_EQ(first.text(8, 31, 10), "     11.25");
    EXPECT_EQ(first.text(16, 31, 12), "HARDWARE    ");
    EXPECT_EQ(first.text(17, 31, 2), "Y ");
    EXPECT_EQ(first.text(24, 1, 51), "TYPE <Y> IF ENTRIES ARE CORRECT, <N> TO EDIT LINES ");
    // The next item: the last number saved, a cleared form, the carried values.
    const scenario::ScreenDump& second = run.screens[1];
    EXPECT_EQ(second.text(2, 53, 27), "LAST STOCK NO. HAM-100     ");
    EXPECT_EQ(second.text(4, 31, 19), "...................");
    EXPECT_EQ(second.text(14, 31, 8), "03/01/24");
    EXPECT_EQ(second.text(15, 31, 15), "ACME SUPPLY    ");
    EXPECT_EQ(second.text(21, 1, 40), "PRESS <ESC> WHEN COMPLETED WITH ENTRIES ");
    const std::string duplicate =
        "DUPLICATE ENTRY - STOCK NUMBER ALREAD IN FILE - PRESS <RETURN> TO RESTART ";
    EXPECT_EQ(run.screens[2].text(21, 1, static_cast<int>(duplicate.size())), duplicate);
    EXPECT_EQ(run.screens[3].text(8, 31, 10), "      2.50");
    EXPECT_EQ(run.screens[4].text(21, 20, 41), "      INVENTORY MAINTENANCE PROGRAM      ");

    EXPECT_EQ(dir.read("STOCKNUM.DAT"),
              Field("HAM-100", 12) + Field("BOLT-7", 12) + Field("CUP-3", 12));

    Item hammer;
    hammer.description1 = "CLAW HAMMER";
    hammer.description2 = "16 OZ";
    hammer.onHand = " 12";
    hammer.lastCost = " 7.5";
    hammer.averageCost = " 7.5";
    hammer.retail = " 11.25";
    hammer.reorderLine = " 5";
    hammer.reorderQuantity = " 24";
    hammer.onOrder = " 6";
    hammer.orderDate = "03/01/24";
    hammer.vendor = "ACME SUPPLY";
    hammer.department = "HARDWARE";
    hammer.taxable = "Y";
    hammer.markup = " 1.5";

    Item bolt = hammer;
    bolt.description1 = "HEX BOLT";
    bolt.description2 = "";
    bolt.onHand = " 100";
    bolt.lastCost = " .2";
    bolt.averageCost = " .2";
    bolt.retail = " .3";
    bolt.reorderLine = " 0";
    bolt.reorderQuantity = " 0";
    bolt.onOrder = " 0";
    bolt.department = "PAINT";
    bolt.taxable = "N";

    Item cup = bolt;
    cup.description1 = "COFFEE CUP";
    cup.description2 = "WHITE";
    cup.onHand = " 0";
    cup.lastCost = " 1.25";
    cup.averageCost = " 1.25";
    cup.retail = " 2.5";

    const std::string stock = dir.read("STOCKDAT.DAT");
    ASSERT_EQ(stock.size(), 600u);
    EXPECT_EQ(stock.substr(0, 200), hammer.bytes());
    EXPECT_EQ(stock.substr(200, 200), bolt.bytes());
    EXPECT_EQ(stock.substr(400, 200), cup.bytes());

    // The hammer's vendors, cheapest first, stamped with today; the others none.
    const std::string vendors = dir.read("STOCKVND.DAT");
    ASSERT_EQ(vendors.size(), 810u);
    EXPECT_EQ(vendors.substr(0, 270), Field("BAYSIDE DIST", 15) + Field("B-9", 12) +
                                          Field("6.9", 10) + "03/15/24" + Field("ACME SUPPLY", 15) +
                                          Field("AC-55", 12) + Field("7.25", 10) + "03/15/24" +
                                          Blanks(180));
    EXPECT_EQ(vendors.substr(270), Blanks(540));
    EXPECT_EQ(dir.read("SHISTORY.DAT"), Field("10", 6) + Field("8", 6) + Blanks(60) + Blanks(144));

    // Written by the menu: the index in key order and the totals of the three items
    // (products of the singles, summed in double).
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 4  0 \r\n 2 \r\n 3 \r\n 1 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 110.0000002980232  165.0000011920929  45 \r\n");
    EXPECT_EQ(dir.read("SALESCAP.DAT"), FreshSalesControl());
}

// Nothing is written before the item is confirmed: Esc at the confirmation drops it,
// and the menu writes back an unchanged index.
TEST_F(StockpadEntry, EscAtTheConfirmationSavesNothing) {
    std::string keys = "<Enter>NEW-1<Enter>THING<Enter>" + Lines(15) + "<Esc><Esc>";
    auto run = scenario::Run(dir, "stockpad", keys, {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), "");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "");
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n");
    EXPECT_FALSE(dir.exists("STOCKVND.DAT"));
}

// A run that ends inside the entry (here the end of the key script, as a closed
// terminal would) still writes the index and totals it changed, so the items entered
// keep their records; the next start goes on from there.
TEST_F(StockpadEntry, RunEndingInsideTheEntryKeepsTheIndex) {
    const std::string item = "K-1<Enter>KEY<Enter><Enter>4<Enter>2<Enter>" + Lines(13) + "Y";
    auto inside = scenario::Run(dir, "stockpad", "<Enter>" + item, {kNow});
    EXPECT_EQ(inside.status, 3) << inside.err;  // the script ends at the next stock number
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), Field("K-1", 12));
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 2  0 \r\n 1 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 8  0  0 \r\n");

    auto next = scenario::Run(dir, "stockpad",
                              "<Enter>K-1<Enter><Snap><Enter>"
                              "K-0<Enter>KEY<Enter><Enter>1<Enter>2<Enter>" +
                                  Lines(13) + "Y<Esc><Esc>",
                              {kNow});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(next.screens.at(0).contains("DUPLICATE ENTRY"));
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), Field("K-1", 12) + Field("K-0", 12));
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 3  0 \r\n 2 \r\n 1 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 10  0  0 \r\n");
}

// Line 0 takes only a number that does not begin with a blank: Enter alone, a leading
// blank, an arrow and Esc after typing ask it again; small letters are another number.
// Esc on an empty line 1 drops the item and starts a new one.
TEST_F(StockpadEntry, StockNumberLineAsksAgainUntilANumberIsTyped) {
    Item item;
    item.description1 = "NUT";
    item.onHand = " 0";
    item.lastCost = " 0";
    item.averageCost = " 0";
    item.retail = " 0";
    item.taxable = "Y";
    item.markup = " 0";
    dir.write("STOCKNUM.DAT", Field("A1", 12));
    dir.write("STOCKDAT.DAT", item.bytes());
    dir.write("STOCKDEX.DAT", " 2  0 \r\n 1 \r\n");
    auto run = scenario::Run(dir, "stockpad",
                             "<Enter><Enter> X<Enter><Up><Down>ZZ<Esc>a1<Enter><Snap>"
                             "<Esc><Snap><Esc><Esc>",
                             {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 3u);
    const scenario::ScreenDump& line1 = run.screens[0];
    EXPECT_EQ(line1.text(3, 31, 2), "a1");
    EXPECT_EQ(line1.text(4, 32, 18), std::string(18, '.'));
    EXPECT_EQ(line1.text(21, 1, 40), "PRESS <ESC> TO RESTART ENTRIES          ");
    EXPECT_FALSE(line1.contains("DUPLICATE ENTRY"));
    const scenario::ScreenDump& restarted = run.screens[1];
    EXPECT_EQ(restarted.text(3, 32, 11), std::string(11, '.'));
    EXPECT_EQ(restarted.text(4, 31, 19), std::string(19, '.'));
    EXPECT_EQ(restarted.text(2, 53, 27), "LAST STOCK NO.             ");
    EXPECT_EQ(restarted.text(21, 1, 40), "PRESS <ESC> WHEN COMPLETED WITH ENTRIES ");
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), Field("A1", 12));
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 2  0 \r\n 1 \r\n");
}

// ENTER STOCK NUMBERS is feature 2: a user below its level is refused at once.
TEST_F(StockpadEntry, FeatureTwoGuardsTheEntry) {
    frame::AccessTable table = frame::DefaultAccessTable();
    table.PasswordCheckSwitch = 0;
    table.Passwords[2] = "CLRK";
    table.UserLevels[2] = 1;
    for (int f = 1; f <= frame::kFeatures; ++f) table.FeatureLevels[f] = 1;
    table.FeatureLevels[2] = 5;
    frame::SaveAccessTable(dir.path(), table);
    auto run =
        scenario::Run(dir, "stockpad", "CLRK<Enter><Enter><Enter><Snap><Enter><Esc>", {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_TRUE(run.screens[0].contains("ACCESS TO THIS FEATURE NOT APPROVED"));
    EXPECT_FALSE(run.screens[0].contains("INVENTORY ENTRY"));
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n");
}

// A store of three items, BANANA terminated (record 2, which still holds its data and
// its vendors); a new number below the last reuses that record.
TEST(StockpadReuse, NewItemTakesTheTerminatedRecord) {
    scenario::DataDir dir;
    MakeEmptyStore(dir);
    Item fruit;
    fruit.description1 = "FRUIT";
    fruit.onHand = " 3";
    fruit.lastCost = " 1";
    fruit.averageCost = " 1";
    fruit.retail = " 2";
    fruit.department = "GARDEN";
    fruit.taxable = "Y";
    fruit.markup = " 0";
    dir.write("STOCKNUM.DAT", Field("APPLE", 12) + Field("BANANA", 12) + Field("CHERRY", 12));
    dir.write("STOCKDAT.DAT", fruit.bytes() + fruit.bytes() + fruit.bytes());
    dir.write("STOCKVND.DAT", Blanks(270) + Field("OLD VENDOR", 15) + Blanks(255) + Blanks(270));
    dir.write("SHISTORY.DAT", Blanks(72) + Field(" 44", 6) + Blanks(66) + Blanks(72));
    dir.write("STOCKDEX.DAT", " 4  1 \r\n 1 \r\n-2 \r\n 3 \r\n");
    dir.write("STOCKCAP.DAT", " 6  12  0 \r\n");

    // BLUEBERRY: department 3 (GARDEN), the rest left as it comes.
    std::string keys = "<Enter>BLUEBERRY<Enter>BERRIES<Enter><Enter>2<Enter>1.5<Enter>3<Enter>";
    keys += Lines(7) + "3<Enter>" + Lines(3) + "Y<Esc><Esc>";
    auto run = scenario::Run(dir, "stockpad", keys, {kNow});
    ASSERT_EQ(run.status, 0) << run.err;

    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 4  0 \r\n 1 \r\n 2 \r\n 3 \r\n");
    EXPECT_EQ(dir.read("STOCKNUM.DAT"),
              Field("APPLE", 12) + Field("BLUEBERRY", 12) + Field("CHERRY", 12));
    Item berry;
    berry.description1 = "BERRIES";
    berry.onHand = " 2";
    berry.lastCost = " 1.5";
    berry.averageCost = " 1.5";
    berry.retail = " 3";
    berry.department = "GARDEN";
    berry.taxable = "Y";
    berry.markup = " 0";
    const std::string stock = dir.read("STOCKDAT.DAT");
    ASSERT_EQ(stock.size(), 600u);
    EXPECT_EQ(stock.substr(200, 200), berry.bytes());
    EXPECT_EQ(stock.substr(0, 200), fruit.bytes());
    EXPECT_EQ(stock.substr(400, 200), fruit.bytes());
    // The old item's vendors and history are replaced by the new item's (none).
    EXPECT_EQ(dir.read("STOCKVND.DAT"), Blanks(810));
    EXPECT_EQ(dir.read("SHISTORY.DAT"), Blanks(216));
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 9  18  0 \r\n");
}

// The number of a terminated item can be entered again; a live one cannot.
TEST(StockpadReuse, TerminatedNumberMayBeEnteredAgain) {
    scenario::DataDir dir;
    MakeEmptyStore(dir);
    Item old;
    old.description1 = "OLD";
    old.onHand = " 0";
    old.lastCost = " 0";
    old.averageCost = " 0";
    old.retail = " 0";
    old.taxable = "Y";
    old.markup = " 0";
    dir.write("STOCKNUM.DAT", Field("A", 12) + Field("B", 12));
    dir.write("STOCKDAT.DAT", old.bytes() + old.bytes());
    dir.write("STOCKDEX.DAT", " 3  1 \r\n-1 \r\n 2 \r\n");
    std::string keys =
        "<Enter>B<Enter><Snap><Enter>A<Enter>AGAIN<Enter>" + Lines(15) + "Y<Esc><Esc>";
    auto run = scenario::Run(dir, "stockpad", keys, {kNow});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 2u);
    EXPECT_TRUE(run.screens[0].contains("DUPLICATE ENTRY - STOCK NUMBER ALREAD IN FILE"));
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 3  0 \r\n 1 \r\n 2 \r\n");
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(0, 5), "AGAIN");
}

// A full index (20,000 entries): a number that would add an entry is refused before
// anything is written; one that reuses a terminated record is taken.
TEST(StockpadIndexLimit, FullIndexRefusesGrowthButAllowsReuse) {
    scenario::DataDir dir;
    testshop::Shop(dir).settings().synthetic(20000, 5);
    const std::string numbers = dir.read("STOCKNUM.DAT");
    const std::string index = dir.read("STOCKDEX.DAT");
    const std::string vendors = dir.read("STOCKVND.DAT");

    // ZZZZ is above every synthetic number (letters, then seven digits).
    auto refused =
        scenario::Run(dir, "stockpad", "<Enter>ZZZZ<Enter><Snap><Enter><Esc><Esc>", {kNow});
    ASSERT_EQ(refused.status, 0) << refused.err;
    ASSERT_EQ(refused.screens.size(), 2u);
    EXPECT_TRUE(refused.screens[0].contains("STOCK INDEX FULL"));
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), numbers);
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), index);
    EXPECT_EQ(dir.read("STOCKVND.DAT"), vendors);

    // Terminate the entry at position 2 (its line is the third of the file).
    std::string terminated;
    size_t line = 0, pos = 0;
    while (pos < index.size()) {
        size_t end = index.find("\r\n", pos) + 2;
        std::string text = index.substr(pos, end - pos);
        if (line == 0) text = " 20001  1 \r\n";
        if (line == 2) text = "-" + text.substr(1);
        terminated += text;
        pos = end;
        ++line;
    }
    dir.write("STOCKDEX.DAT", terminated);
    auto reused =
        scenario::Run(dir, "stockpad", "<Enter>A<Enter>" + Lines(16) + "Y<Esc><Esc>", {kNow});
    ASSERT_EQ(reused.status, 0) << reused.err;
    const std::string after = dir.read("STOCKDEX.DAT");
    EXPECT_EQ(after.substr(0, after.find("\r\n")), " 20001  0 ");
    EXPECT_EQ(dir.read("STOCKNUM.DAT").size(), numbers.size());
}

}  // namespace
