// FILE MAINTENANCE run headless over orders saved in the file layouts: terminating an
// order, purging completed and terminated ones, erasing the whole file.
#include <gtest/gtest.h>

#include <string>

#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;
using ordertest::Record;

// FILE MAINTENANCE is the third item of the menu.
const std::string kMaintain = "<Down><Down><Enter>";

std::string Header(const std::string& number, const std::string& lines, const std::string& status) {
    return Pad("V100", 14) + Pad(number, 14) + "03/01/24" + Pad("ACME SUPPLY", 30) +
           std::string(30 + 18 + 2 + 10 + 14 + 5 + 30, ' ') + Pad(lines, 4) + status +
           Pad(" 30", 10) + Pad(" 0", 10) + Pad(" 60", 10) + Pad(" 0", 10) + std::string(35, ' ');
}

std::string Line(const std::string& ordered, const std::string& received,
                 const std::string& stock) {
    return Pad(ordered, 6) + Pad(received, 6) + Pad(stock, 12) + Pad("ITEM " + stock, 19) +
           Pad(" 2", 10) + Pad(" 2", 10) + Pad(" 4", 10) + Pad(" 4", 10) + std::string(8 + 9, ' ');
}

// The line records of a slot: the given lines, then blanks to 85.
std::string Slot(const std::string& lines) {
    return lines + std::string(85 * 100 - lines.size(), ' ');
}

class OrderMaintenance : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.add("A100", "ITEM A100", [](frame::StockRecord& r) {
            r.QuantityOnHand = 4;
            r.AverageCost = 3;
            r.QuantityOnOrder = 6;
        });
        shop.add("B200", "ITEM B200", [](frame::StockRecord& r) {
            r.QuantityOnHand = 5;
            r.AverageCost = 1;
            r.QuantityOnOrder = 0;
        });
        shop.writeStock();
        shop.dir.write("STOCKCAP.DAT", " 17  0  20 \r\n");
    }
    void oneOrder(const std::string& status) {
        shop.dir.write("ST-POCAP.DAT", " 1 \r\n");
        shop.dir.write("ST-PONUM.DAT", Header("1007", " 2", status));
        shop.dir.write("ST-PODAT.DAT", Line(" 10", " 4", "A100") + Line(" 5", " 5", "B200"));
    }
    frame::StockRecord item(int r) const {
        return frame::UnpackStockRecord(Record(shop.dir.read("STOCKDAT.DAT"), r, 200));
    }
    OrderShop shop;
};

TEST_F(OrderMaintenance, TerminatingTakesTheOutstandingOffTheStock) {
    oneOrder("N");
    const std::string lines = shop.dir.read("ST-PODAT.DAT");
    const auto run = shop.run(kMaintain + "11007<Enter><Sync><Snap>Y<Snap><Enter><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(4, 44, 21), "PURCH.ORDER NO.: 1007");
    EXPECT_EQ(run.screens.at(0).text(23, 1, 42), "DO YOU WANT TO TERMINATE THIS ORDER (Y/N) ");
    EXPECT_EQ(run.screens.at(1).text(23, 1, 33), "ORDER TERMINATED - PRESS <ENTER> ");
    // 10 ordered, 4 received: 6 off A100's quantity on order and 6 x 2.00 off the cost on
    // order; B200's line is complete.
    EXPECT_EQ(item(1).QuantityOnOrder, 0.0f);
    EXPECT_EQ(item(2).QuantityOnOrder, 0.0f);
    EXPECT_EQ(shop.dir.read("STOCKCAP.DAT"), " 17  0  8 \r\n");
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), Header("TERM", " 2", "N"));
    EXPECT_EQ(shop.dir.read("ST-PODAT.DAT"), lines);
}

TEST_F(OrderMaintenance, AStrayKeyDoesNotTerminate) {
    oneOrder("N");
    const std::string stock = shop.dir.read("STOCKDAT.DAT");
    const auto run = shop.run(kMaintain + "11007<Enter><Sync>X<Snap><Esc><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(23, 1, 42), "DO YOU WANT TO TERMINATE THIS ORDER (Y/N) ");
    EXPECT_EQ(shop.dir.read("STOCKDAT.DAT"), stock);
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), Header("1007", " 2", "N"));
}

TEST_F(OrderMaintenance, ACompletedOrderOnlyChangesItsNumber) {
    oneOrder("Y");
    const std::string stock = shop.dir.read("STOCKDAT.DAT");
    const auto run = shop.run(kMaintain + "11007<Enter><Sync>Y<Enter><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(shop.dir.read("STOCKDAT.DAT"), stock);
    EXPECT_EQ(shop.dir.read("STOCKCAP.DAT"), " 17  0  20 \r\n");
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), Header("TERM", " 2", "Y"));
}

TEST_F(OrderMaintenance, APurgeKeepsTheOpenLinesOfTheOpenOrders) {
    // Slot 1 completed, slot 2 open (10/10 and 5/3), slot 3 terminated, slot 4 open with
    // two open lines, slot 5 open with everything received.
    shop.dir.write("ST-POCAP.DAT", " 5 \r\n");
    const std::string headers = Header("1", " 1", "Y") + Header("2", " 2", "N") +
                                Header("TERM", " 1", "N") + Header("4", " 2", "N") +
                                Header("5", " 1", "N");
    shop.dir.write("ST-PONUM.DAT", headers);
    const std::string lines = Slot(Line(" 1", " 1", "A100")) +
                              Slot(Line(" 10", " 10", "A100") + Line(" 5", " 3", "B200")) +
                              Slot(Line(" 7", " 0", "A100")) +
                              Slot(Line(" 2", " 0", "A100") + Line(" 3", " 1", "B200")) +
                              Line(" 6", " 6", "B200");
    shop.dir.write("ST-PODAT.DAT", lines);
    const std::string stock = shop.dir.read("STOCKDAT.DAT");
    const auto run = shop.run(kMaintain + "2Y<Snap><Enter><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(23, 1, 68),
              "JOB COMPLETE.  FILES NOW HAVE ONLY INCOMPLETED ORDERS - PRESS ENTER ");
    EXPECT_EQ(shop.dir.read("ST-POCAP.DAT"), " 3 \r\n");
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"),
              Header("2", " 1", "N") + Header("4", " 2", "N") + Header("5", " 0", "N"));
    // Slot 1's open line at record 1, slot 2's two at records 86 and 87.
    EXPECT_EQ(shop.dir.read("ST-PODAT.DAT"),
              Slot(Line(" 5", " 3", "B200")) + Line(" 2", " 0", "A100") + Line(" 3", " 1", "B200"));
    EXPECT_EQ(shop.dir.read("TEMP1"), headers);
    EXPECT_EQ(shop.dir.read("TEMP2"), lines + std::string(84 * 100, ' '));
    EXPECT_EQ(shop.dir.read("STOCKDAT.DAT"), stock);
}

// The fixture of a fault found by fuzzing: a count file naming 2,147,483,000 orders over
// a file of one made the purge copy as many header records (547 GB) before writing
// anything. The count is held to the one header record.
TEST_F(OrderMaintenance, APurgeOverACountPastTheHeaderFileCopiesOnlyItsRecords) {
    oneOrder("N");
    shop.dir.write("ST-POCAP.DAT", " 2147483000 \r\n");
    const std::string lines = shop.dir.read("ST-PODAT.DAT");
    const auto run = shop.run(kMaintain + "2Y<Snap><Enter><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(23, 1, 68),
              "JOB COMPLETE.  FILES NOW HAVE ONLY INCOMPLETED ORDERS - PRESS ENTER ");
    EXPECT_EQ(shop.dir.read("ST-POCAP.DAT"), " 1 \r\n");
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), Header("1007", " 1", "N"));
    EXPECT_EQ(shop.dir.read("ST-PODAT.DAT"), Line(" 10", " 4", "A100"));
    EXPECT_EQ(shop.dir.read("TEMP1"), Header("1007", " 2", "N"));
    EXPECT_EQ(shop.dir.read("TEMP2"), lines + std::string(83 * 100, ' '));
}

TEST_F(OrderMaintenance, TheEraseAsksTheExactPasswordAndEmptiesTheFile) {
    oneOrder("N");
    const auto run = shop.run(kMaintain +
                              "3Y<Snap>qzv<Enter><Snap>QZV<Enter><Snap><Enter>"
                              "<Up><Up><Enter><Enter><Snap>");
    EXPECT_EQ(run.screens.at(0).text(23, 1, 29), "****** ENTER PASSWORD ****** ");
    EXPECT_EQ(run.screens.at(1).text(23, 1, 29), "****** ENTER PASSWORD ****** ");
    EXPECT_EQ(run.screens.at(2).text(23, 1, 63),
              "THE ENTIRE PURCHASE ORDER FILE HAS BEEN ERASED - PRESS <ENTER> ");
    // The next order takes slot 1 and number 1.
    EXPECT_EQ(run.screens.at(3).text(5, 55, 14), "1_____________");
    EXPECT_EQ(shop.dir.read("ST-POCAP.DAT"), " 0 \r\n");
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), "");
    EXPECT_EQ(shop.dir.read("ST-PODAT.DAT"), "");
    // 6 outstanding off A100's quantity on order, at its average cost of 3.00.
    EXPECT_EQ(item(1).QuantityOnOrder, 0.0f);
    EXPECT_EQ(shop.dir.read("STOCKCAP.DAT"), " 17  0  2 \r\n");
}

}  // namespace
