// Saving an order headless: option 1 raising the quantities on order, option 2 receiving
// the goods at once, each checked byte for byte in the order files, the stock records and
// the inventory totals; the fields BUYBOOK does not own stay as stored.
#include <gtest/gtest.h>

#include <string>

#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;
using ordertest::Record;

// WRITE PURCHASE ORDERS with the posting option, account V100 typed (no vendor file: the
// empty pick list is left with Esc), then the line screen.
std::string StartOrder(const std::string& option) {
    return "<Enter>" + option + "V100<Enter><Esc><F1>";
}

// Replaces bytes of stock record r (1-based) from offset (0-based).
void PatchStock(OrderShop& shop, int r, size_t offset, const std::string& bytes) {
    std::string file = shop.dir.read("STOCKDAT.DAT");
    file.replace(static_cast<size_t>(r - 1) * 200 + offset, bytes.size(), bytes);
    shop.dir.write("STOCKDAT.DAT", file);
}

TEST(OrderPosting, OptionOneRaisesTheQuantityOnOrderAndSavesTheOrderOpen) {
    OrderShop shop;
    shop.add("A100", "HAMMER", [](frame::StockRecord& r) {
        r.QuantityOnHand = 5;
        r.AverageCost = 2.5f;
        r.RetailPrice = 4.99f;
        r.QuantityOnOrder = 2;
    });
    shop.writeStock();
    // Sold counters as another program left them: fractional and too large for an
    // integer of 16 bits.
    PatchStock(shop, 1, 171, "3.5   40000 ");
    const std::string before = shop.dir.read("STOCKDAT.DAT");

    const auto run = shop.run(StartOrder("1") + "4<Enter>A100<Enter><Enter><F1><F10><Snap>N<Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(23, 1, 52),
              "DO YOU HAVE ANOTHER PURCHASE ORDER TO WRITE <Y/N> ? ");

    EXPECT_EQ(shop.dir.read("ST-POCAP.DAT"), " 1 \r\n");
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"),
              Pad("V100", 14) + Pad("1", 14) + "03/15/24" +
                  std::string(30 + 30 + 18 + 2 + 10 + 14 + 5 + 30, ' ') + " 1  " + "N" +
                  Pad(" 10", 10) + Pad(" 0", 10) + Pad(" 19.96", 10) + Pad(" 0", 10) +
                  std::string(35, ' '));
    EXPECT_EQ(shop.dir.read("ST-PODAT.DAT"),
              Pad(" 4", 6) + Pad(" 0", 6) + Pad("A100", 12) + Pad("HAMMER", 19) + Pad(" 2.5", 10) +
                  Pad(" 2.5", 10) + Pad(" 4.99", 10) + Pad(" 4.99", 10) + std::string(8 + 9, ' '));
    // Quantity on order 2 + 4 and the date of the order; nothing else of the record.
    std::string expected = before;
    expected.replace(107, 6, Pad(" 6", 6));
    expected.replace(113, 8, "03/15/24");
    EXPECT_EQ(shop.dir.read("STOCKDAT.DAT"), expected);
    // The cost on order: 4 x 2.50.
    EXPECT_EQ(shop.dir.read("STOCKCAP.DAT"), " 0  0  10 \r\n");
}

TEST(OrderPosting, OptionTwoReceivesAtOnceAndSavesTheOrderCompleted) {
    OrderShop shop;
    shop.add("A100", "HAMMER", [](frame::StockRecord& r) {
        r.QuantityOnHand = 10;
        r.AverageCost = 2;
        r.RetailPrice = 5;
    });
    // On hand 3 at 1.00 with a markup of 1.5: 1 more at 1.99 averages 1.2475, cut with
    // the 0.05 addend to 1.24; the retail price becomes 1.24 x 1.5 = 1.86.
    shop.add("B200", "NAILS", [](frame::StockRecord& r) {
        r.QuantityOnHand = 3;
        r.AverageCost = 1;
        r.RetailPrice = 2;
        r.MarkupFactor = 1.5f;
    });
    shop.writeStock();
    shop.dir.write("STOCKCAP.DAT", " 23  56  0 \r\n");
    const auto run =
        shop.run(StartOrder("2") +
                 "10<Enter>A100<Enter>3<Enter>1<Enter>B200<Enter>1.99<Enter><F1><F10>N<Esc>");
    EXPECT_EQ(run.status, 0);

    const frame::StockRecord a =
        frame::UnpackStockRecord(Record(shop.dir.read("STOCKDAT.DAT"), 1, 200));
    EXPECT_EQ(a.QuantityOnHand, 20.0f);
    EXPECT_EQ(a.AverageCost, 2.5f);
    EXPECT_EQ(a.LastCost, 3.0f);
    EXPECT_EQ(a.RetailPrice, 5.0f);
    EXPECT_EQ(a.LastOrderDate, "03/15/24");
    const frame::StockRecord b =
        frame::UnpackStockRecord(Record(shop.dir.read("STOCKDAT.DAT"), 2, 200));
    EXPECT_EQ(b.QuantityOnHand, 4.0f);
    EXPECT_EQ(b.AverageCost, 1.24f);
    EXPECT_EQ(b.LastCost, 1.99f);
    EXPECT_EQ(b.RetailPrice, 1.86f);

    const std::string header = shop.dir.read("ST-PONUM.DAT");
    ASSERT_EQ(header.size(), 255u);
    // 10 x 3.00 + 1 x 1.99 at cost, 10 x 5.00 + 1 x 2.00 at list; the new totals equal.
    EXPECT_EQ(header.substr(175, 45),
              " 2  Y" + Pad(" 31.99", 10) + Pad(" 31.99", 10) + Pad(" 52", 10) + Pad(" 52", 10));
    const std::string lines = shop.dir.read("ST-PODAT.DAT");
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines.substr(0, 12), Pad(" 10", 6) + Pad(" 10", 6));
    EXPECT_EQ(lines.substr(83, 8), "03/15/24");
    EXPECT_EQ(lines.substr(100, 12), Pad(" 1", 6) + Pad(" 1", 6));
    EXPECT_EQ(lines.substr(183, 8), "03/15/24");
    // Cost 23 - 10 x 2 - 3 x 1 + 20 x 2.50 + 4 x 1.24; retail 56 - 50 - 6 + 100 + 4 x
    // 1.86; the products of the singles 1.24 and 1.86 are taken in double.
    EXPECT_EQ(shop.dir.read("STOCKCAP.DAT"), " 54.96000003814697  107.4400000572205  0 \r\n");
}

TEST(OrderPosting, F10WithoutLinesSavesNothing) {
    OrderShop shop;
    const auto run = shop.run(StartOrder("1") + "<Esc><F10><Snap>");
    EXPECT_TRUE(run.screens.at(0).contains("Enter line to change"));
    EXPECT_EQ(shop.dir.read("ST-POCAP.DAT"), " 0 \r\n");
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), "");
}

// F9 prints the order on LPT1: the full form by default, the compact one when I5 is 1;
// the options box comes back.
TEST(OrderPrinting, F9PrintsTheFormChosenByTheSettings) {
    for (int style : {0, 1}) {
        OrderShop shop;
        shop.add("A100", "HAMMER", [](frame::StockRecord& r) { r.AverageCost = 2.5f; });
        shop.writeStock();
        testshop::Shop(shop.dir).settings(
            [&](frame::SetupValues& v) { v.ProgramSettings[5] = static_cast<int16_t>(style); });
        const auto run = shop.run(StartOrder("1") + "4<Enter>A100<Enter><Enter><F1><F9><Snap>");
        EXPECT_TRUE(run.screens.at(0).contains("Enter line to change")) << style;
        const std::string printed = shop.dir.read("LPT1.PRN");
        size_t lines = 0;
        for (size_t p = printed.find("\r\n"); p != std::string::npos;
             p = printed.find("\r\n", p + 2))
            ++lines;
        // 57 lines of the full form, 69 of the compact one, each with CR LF; the last a
        // form feed.
        EXPECT_EQ(lines, style == 1 ? 69u : 57u) << style;
        EXPECT_EQ(printed.substr(printed.size() - 3), "\x0C\r\n") << style;
        const std::string item =
            style == 1 ? "    4     A100         HAMMER" : "    4 A100         HAMMER";
        EXPECT_NE(printed.find("\r\n" + item), std::string::npos) << style;
    }
}

}  // namespace
