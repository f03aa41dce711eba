// BUYBOOK's line screen run headless: an item found by its number, a number not found
// kept as a non-stock line through the pick list, the items due for ordering, the
// 85-line limit, deleting a line, and leaving without saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/data/access_table.h"
#include "frame/default_setup.h"
#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;

// WRITE PURCHASE ORDERS, posting option 1, Esc at the first header field and F1 at the
// correction prompt: the quantity of line 1.
const std::string kToLines = "<Enter><Enter><Esc><F1>";

class OrderLines : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.add("A100", "HAMMER", [](frame::StockRecord& r) {
            r.Description2 = Pad("CLAW 16 OZ", 19);
            r.AverageCost = 2.5f;
            r.LastCost = 2.4f;
            r.RetailPrice = 4.99f;
        });
        shop.add("B200", "NAILS", [](frame::StockRecord& r) {
            r.AverageCost = 0.1f;
            r.RetailPrice = 0.25f;
        });
        shop.add("C300", "SAW", [](frame::StockRecord& r) {
            r.AverageCost = 12;
            r.RetailPrice = 19.95f;
        });
        shop.writeStock();
    }
    OrderShop shop;
};

TEST_F(OrderLines, AFoundItemTakesItsAverageCostAndTheTotalFollows) {
    const auto run = shop.run(kToLines + "3<Enter>A100<Enter><Enter><Snap>");
    const auto& s = run.screens.at(0);
    EXPECT_EQ(s.text(1, 16, 1), "1");
    EXPECT_EQ(s.text(1, 31, 8), "03/15/24");
    EXPECT_EQ(s.row(2),
              "LINE/QTY. STOCK NO.    DESCRIPTION                        UNIT PRICE     TOTALS ");
    EXPECT_EQ(s.text(3, 1, 79),
              "  1     3 A100         HAMMER               CLAW 16 OZ          2.50       7.50");
    EXPECT_EQ(s.text(4, 1, 3), "  2");
    EXPECT_EQ(s.text(4, 23, 57), std::string(36, ' ') + ".......... ..........");
    EXPECT_EQ(s.text(20, 61, 19), "TOTAL   $      7.50");
    EXPECT_EQ(s.trimmedRow(23), "Type <INS> to download from portable scanner");
}

TEST_F(OrderLines, VendorSlotsAreShownWhileThePriceIsAsked) {
    shop.items[0].vendors.VendorName[2] = "ACME";
    shop.items[0].vendors.VendorCatalogNumber[2] = "H-16";
    shop.items[0].vendors.VendorCost[2] = "2.35";
    shop.items[0].vendors.VendorUpdateDate[2] = "02/01/24";
    shop.writeStock();
    const auto run = shop.run(kToLines + "1<Enter>A100<Enter><Snap>2.25<Enter><Snap>");
    const auto& box = run.screens.at(0);
    // Line 1 is on page row 1: the box's top border is on row 11.
    EXPECT_EQ(box.text(11, 5, 2), "╔═");
    EXPECT_EQ(box.text(12, 5, 59), "║ VENDOR 1                                           0.00 ║");
    EXPECT_EQ(box.text(13, 5, 59), "║ VENDOR 2  ACME            H-16         02/01       2.35 ║");
    EXPECT_EQ(box.text(23, 1, 61), "Type NEW PRICE, <ENTER> to leave unchanged, <ESC> to restart ");
    // The typed price replaces the average cost and the screen comes back.
    const auto& after = run.screens.at(1);
    EXPECT_EQ(after.text(3, 59, 21), "      2.25       2.25");
    EXPECT_EQ(after.text(13, 1, 10), " 11 ..... ");
}

TEST_F(OrderLines, ANumberNotFoundOpensThePickListAndEnterKeepsIt) {
    const auto run =
        shop.run(kToLines + "2<Enter>A150<Enter><Snap><Enter>WIDGET<Enter>1.5<Enter><Snap>");
    const auto& pick = run.screens.at(0);
    EXPECT_EQ(pick.text(7, 4, 24), "STOCK NO.    DESCRIPTION");
    // The search ended at position 2; the list starts three before, held at 1.
    EXPECT_EQ(pick.text(8, 4, 33), "A100         HAMMER              ");
    EXPECT_EQ(pick.text(9, 4, 18), "B200         NAILS");
    EXPECT_EQ(pick.text(10, 4, 16), "C300         SAW");
    EXPECT_EQ(pick.text(23, 1, 46), "Select another stock number, or press <ENTER> ");
    EXPECT_EQ(pick.text(24, 1, 45), "Type <F1> to page back, <F2> to page forward ");
    const auto& line = run.screens.at(1);
    EXPECT_EQ(line.text(3, 1, 79),
              "  1     2 A150         WIDGET                                   1.50       3.00");
    EXPECT_EQ(line.text(20, 61, 19), "TOTAL   $      3.00");
}

TEST_F(OrderLines, DeletingLineOneOfThreeMovesTheOthersUp) {
    const auto run = shop.run(kToLines +
                              "1<Enter>A100<Enter><Enter>"
                              "2<Enter>B200<Enter><Enter>"
                              "3<Enter>C300<Enter><Enter><F1>"
                              "1<Enter>/<Enter><Snap>");
    const auto& s = run.screens.at(0);
    EXPECT_EQ(s.text(3, 1, 20), "  1     2 B200      ");
    EXPECT_EQ(s.text(4, 1, 20), "  2     3 C300      ");
    EXPECT_EQ(s.text(5, 1, 22), "  3 ..... ............");
    // 2 x 0.10 + 3 x 12.00
    EXPECT_EQ(s.text(20, 61, 19), "TOTAL   $     36.20");
    EXPECT_TRUE(s.contains("Enter line to change"));
}

TEST_F(OrderLines, EscAtTheOptionsBoxWritesNothing) {
    const std::string stock = shop.dir.read("STOCKDAT.DAT");
    const auto run = shop.run(kToLines + "4<Enter>A100<Enter><Enter><F1><Snap><Esc><Snap>");
    const auto& options = run.screens.at(0);
    EXPECT_EQ(options.text(20, 1, 59),
              "╔═Edit Print & Save options═════════════╗ ╔═Screen change═╗");
    EXPECT_EQ(options.text(21, 1, 59),
              "║ <F1> VENDOR SCREEN  <F2> PRINT LABELS ║ ║ <PGUP> <HOME> ║");
    EXPECT_EQ(options.text(22, 1, 59),
              "║ <F9> PRINT ORDER    <F10> SAVE ORDER  ║ ║ <PGDN> <END>  ║");
    EXPECT_EQ(options.text(23, 1, 59),
              "║ <CTRL_F10 WRITE ORDER TO ASCII FILE   ║ ╚═══════════════╝");
    EXPECT_EQ(options.text(24, 1, 63),
              "╚═══════════════════════════════════════╝ Enter line to change ");
    EXPECT_TRUE(run.screens.at(1).contains("WRITE PURCHASE ORDERS"));
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), "");
    EXPECT_EQ(shop.dir.read("ST-PODAT.DAT"), "");
    EXPECT_EQ(shop.dir.read("ST-POCAP.DAT"), " 0 \r\n");
    EXPECT_EQ(shop.dir.read("STOCKDAT.DAT"), stock);
}

// FILE MAINTENANCE is feature 33: a user of level 3 with 32 at 3 and 33 at 5 may write
// orders but not maintain the file.
TEST(OrderAccess, AUserBelowFeature33CannotMaintainTheFile) {
    OrderShop shop;
    frame::AccessTable table = frame::DefaultAccessTable();
    table.PasswordCheckSwitch = 0;
    table.Passwords[2] = "CLRK";
    table.UserLevels[2] = 3;
    for (int f = 1; f <= frame::kFeatures; ++f) table.FeatureLevels[f] = 3;
    table.FeatureLevels[33] = 5;
    frame::SaveAccessTable(shop.dir.path(), table);
    const auto run =
        shop.run("CLRK<Enter><Enter><Down><Down><Enter><Snap><Enter><Up><Up><Enter><Snap>");
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_TRUE(run.screens[0].contains("ACCESS TO THIS FEATURE NOT APPROVED"));
    EXPECT_EQ(run.screens[1].text(7, 28, 24), "     POSTING OPTION     ");
}

// Items due: A100 (ACME, 3 available of a line of 10, reorder 4) gets 8; A200 (ACE
// HARDWARE) matches "AC" too; B100 is exactly at its line; B200 has reorder quantity 0;
// C100's vendor is "acme" in small letters; C200's is BOLT; D100 has 1 on hand, 4 on
// order and 2 sold unposted: 3 available of 12, reorder 3, gets 9.
TEST(ItemsDue, AVendorPrefixProposesItsItemsBelowTheirLines) {
    OrderShop shop;
    auto item = [&](const char* number, const char* vendor, float onHand, float line,
                    float quantity, float onOrder = 0, float unposted = 0) {
        shop.add(number, std::string("ITEM ") + number, [=](frame::StockRecord& r) {
            r.VendorName = Pad(vendor, 15);
            r.QuantityOnHand = onHand;
            r.ReorderLine = line;
            r.ReorderQuantity = quantity;
            r.QuantityOnOrder = onOrder;
            r.UnpostedQuantitySold = unposted;
            r.LastCost = 1.25f;
            r.AverageCost = 9;
        });
    };
    item("A100", "ACME", 3, 10, 4);
    item("A200", "ACE HARDWARE", 0, 1, 6);
    item("B100", "ACME", 10, 10, 5);
    item("B200", "ACME", 0, 5, 0);
    item("C100", "acme", 0, 5, 5);
    item("C200", "BOLT", 0, 5, 5);
    item("D100", "ACME", 1, 12, 3, 4, 2);
    shop.writeStock();
    const auto run = shop.run(kToLines + "<F10><Snap>AC<Enter><Snap>");
    EXPECT_EQ(run.screens.at(0).text(23, 1, 59),
              "ENTER VENDOR NAME (or press ENTER to search all inventory) ");
    const auto& s = run.screens.at(1);
    // The unit cost of a proposed line is the last cost.
    EXPECT_EQ(s.text(3, 1, 79),
              "  1     8 A100         ITEM A100                                1.25      10.00");
    EXPECT_EQ(s.text(4, 1, 31), "  2     6 A200         ITEM A20");
    EXPECT_EQ(s.text(5, 1, 31), "  3     9 D100         ITEM D10");
    EXPECT_EQ(s.text(6, 1, 22), "  4 ..... ............");
    EXPECT_EQ(s.text(24, 42, 21), " Enter line to change");
}

TEST(ItemsDue, MoreThan85DueFillsTheOrderAndLine86CannotBeReached) {
    OrderShop shop;
    for (int i = 1; i <= 90; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "N%03d", i);
        shop.add(number, number, [](frame::StockRecord& r) {
            r.ReorderLine = 2;
            r.ReorderQuantity = 1;
            r.LastCost = 1;
        });
    }
    shop.writeStock();
    const auto run = shop.run(kToLines + "<F10><Enter><End><Snap>86<Enter><Snap>");
    const auto& last = run.screens.at(0);
    EXPECT_EQ(last.text(19, 1, 14), " 85     2 N085");
    // 85 lines of 2 at 1.00
    EXPECT_EQ(last.text(20, 61, 19), "TOTAL   $    170.00");
    EXPECT_EQ(run.screens.at(1).text(19, 1, 14), " 85     2 N085");
    EXPECT_EQ(run.screens.at(1).text(24, 42, 21), " Enter line to change");
}

}  // namespace
