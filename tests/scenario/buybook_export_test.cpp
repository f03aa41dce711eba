// The order on screen written to a text file named after the vendor account, and the
// scanner download appending stock numbers and quantities as lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/default_setup.h"
#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;

class OrderExport : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.add("A100", "HAMMER", [](frame::StockRecord& r) {
            r.AverageCost = 2.5f;
            r.RetailPrice = 4;
        });
        shop.add("B200", "NAILS", [](frame::StockRecord& r) { r.AverageCost = 0.5f; });
        shop.writeStock();
    }
    // An order for the account typed (no vendor file: the pick list left with Esc) with
    // three lines, then the options box.
    static std::string ThreeLineOrder(const std::string& account) {
        return "<Enter>1" + account +
               "<Enter><Esc><F1>2<Enter>A100<Enter><Enter>5<Enter>B200<Enter><Enter>"
               "1<Enter>X9<Enter><Enter>NOT IN STOCK<Enter>3<Enter><F1>";
    }
    OrderShop shop;
};

TEST_F(OrderExport, TheThreeLineOrderMakesElevenLines) {
    const auto run = shop.run(ThreeLineOrder("AB 12") + "<Ctrl-F10><Snap><Enter><Snap><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(17, 12, 39), "Press ENTER to use default file name AB");
    EXPECT_EQ(run.screens.at(0).text(18, 12, 27), "or enter another file name ");
    // No message on success: the options box again.
    EXPECT_TRUE(run.screens.at(1).contains("Enter line to change"));
    const auto setup = frame::DefaultSetupValues();
    std::string expected =
        "         ********* > > > > P U R C H A S E   O R D E R < < < < *********\r\n"
        "PURCHASE ORDER NUMBER:  1             " +
        std::string(25, ' ') + "DATE: 03/15/24\r\n";
    for (int i = 5; i <= 8; ++i) expected += setup.Lines[i] + "\r\n";
    expected += "TOTAL LINES TO FOLLOW     3 \r\n" + std::string(79, '=') + "\r\n";
    expected += "    2     A100           HAMMER             \r\n";
    expected += "    5     B200           NAILS              \r\n";
    expected += "    1     X9             NOT IN STOCK       \r\n";
    EXPECT_EQ(shop.dir.read("AB.ASC"), expected);
}

TEST_F(OrderExport, NamesAreCheckedAndCut) {
    struct Case {
        std::string account, keys, file;
    } cases[] = {
        // A slash is refused: the name must be typed.
        {"A/B", "<Ctrl-F10><Snap>XY<Enter>", "XY.ASC"},
        {"ABCDEFGHIJ", "<Ctrl-F10><Enter>", "ABCDEFGH.ASC"},
        // A typed name with a bracket is refused too, and the default comes back.
        {"V1", "<Ctrl-F10>[A]<Enter>OK<Enter>", "OK.ASC"},
    };
    for (const auto& c : cases) {
        OrderShop fresh;
        fresh.items = shop.items;
        fresh.writeStock();
        const auto run = fresh.run(ThreeLineOrder(c.account) + c.keys + "<Esc><Esc>");
        EXPECT_EQ(run.status, 0) << c.account;
        EXPECT_NE(fresh.dir.read(c.file), "") << c.account;
        if (c.account == "A/B") {
            EXPECT_EQ(run.screens.at(0).text(17, 12, 46),
                      "Cannot use default file name. Enter file name ");
        }
    }
}

TEST_F(OrderExport, ScannerEscAtOnceLeavesTheOrderAsItWas) {
    const auto run = shop.run("<Enter>1<Esc><F1><Ins><Snap><Esc><Snap>");
    EXPECT_EQ(run.screens.at(0).trimmedRow(24),
              "Press <XMIT> on the portable scanner, press <ESC> when finished downloading");
    const auto& s = run.screens.at(1);
    EXPECT_EQ(s.text(3, 1, 22), "  1 ..... ............");
    EXPECT_EQ(s.text(20, 61, 19), "TOTAL   $      0.00");
    EXPECT_TRUE(s.contains("Enter line to change"));
    EXPECT_EQ(shop.dir.read("DEFAULT.DAT"), "");
}

TEST_F(OrderExport, ScannerPairsBecomeLinesAndAnOddLineGetsQuantityZero) {
    const auto run = shop.run(
        "<Enter>1<Esc><F1><Ins>A100<Enter>3<Enter>Q77<Enter>2<Enter>"
        "B200<Enter><Esc><Snap>");
    EXPECT_EQ(shop.dir.read("DEFAULT.DAT"), "A100\r\n3\r\nQ77\r\n2\r\nB200\r\n");
    const auto& s = run.screens.at(0);
    EXPECT_EQ(s.text(3, 1, 79),
              "  1     3 A100         HAMMER                                   2.50       7.50");
    // An unknown number keeps its quantity at cost 0.
    EXPECT_EQ(s.text(4, 1, 79),
              "  2     2 Q77                                                   0.00       0.00");
    EXPECT_EQ(s.text(5, 1, 16), "  3     0 B200  ");
    EXPECT_EQ(s.text(20, 61, 19), "TOTAL   $      7.50");
}

TEST(OrderScanner, PairsBeyondLine85AreIgnored) {
    OrderShop shop;
    for (int i = 1; i <= 83; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "N%03d", i);
        shop.add(number, number, [](frame::StockRecord& r) {
            r.ReorderLine = 2;
            r.ReorderQuantity = 1;
            r.LastCost = 1;
        });
    }
    shop.writeStock();
    // 83 items due, then line 84 chosen at the options box and INS there: the download
    // appends behind line 83.
    std::string pairs;
    for (int i = 1; i <= 5; ++i)
        pairs += "S" + std::to_string(i) + "<Enter>" + std::to_string(i) + "<Enter>";
    const auto run =
        shop.run("<Enter>1<Esc><F1><F10><Enter>84<Enter><Ins>" + pairs + "<Esc><End><Snap>");
    const auto& s = run.screens.at(0);
    EXPECT_EQ(s.text(17, 1, 14), " 83     2 N083");
    EXPECT_EQ(s.text(18, 1, 14), " 84     1 S1  ");
    EXPECT_EQ(s.text(19, 1, 14), " 85     2 S2  ");
}

}  // namespace
