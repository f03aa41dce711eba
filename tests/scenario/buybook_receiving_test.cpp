// RECEIVE ORDERS run headless over orders saved in the file layouts: quantities received
// now posted into the stock and the order files, everything received at once, the
// scanner with a code scanned twice and one the order lacks, the costs filled in at load.
#include <gtest/gtest.h>

#include <string>

#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;
using ordertest::Record;

// RECEIVE ORDERS is the fourth item of the menu.
const std::string kReceive = "<Down><Down><Down><Enter>";

// A header record: account, number, date, the vendor name; line count, status, totals.
std::string Header(const std::string& number, const std::string& lines, const std::string& status) {
    // The widths add up to 255: the line count starts at offset 175, the status is the byte at 179
    // and the four totals fill 180 to 219. The tests read the file back at these offsets, so a
    // width changed here shifts them.
    return Pad("V100", 14) + Pad(number, 14) + "03/01/24" + Pad("ACME SUPPLY", 30) +
           std::string(30 + 18 + 2 + 10 + 14 + 5 + 30, ' ') + Pad(lines, 4) + status +
           Pad(" 20", 10) + Pad(" 0", 10) + Pad(" 40", 10) + Pad(" 0", 10) + std::string(35, ' ');
}

// A line record from its number texts.
std::string Line(const std::string& ordered, const std::string& received, const std::string& stock,
                 const std::string& cost, const std::string& newCost, const std::string& list,
                 const std::string& newList, const std::string& date = "") {
    // Fills exactly 100 bytes: ordered at 0, received at 6, stock number at 12, the four prices
    // from 43, the date at 83. Whole lines are compared with the file, so an empty date must still
    // take its 8 blanks.
    return Pad(ordered, 6) + Pad(received, 6) + Pad(stock, 12) + Pad("ITEM " + stock, 19) +
           Pad(cost, 10) + Pad(newCost, 10) + Pad(list, 10) + Pad(newList, 10) + Pad(date, 8) +
           std::string(9, ' ');
}

// Each test starts from order 1007 in slot 2, plays keys through the program and reads the files
// back. The shop's directory outlives a run, so a second run in the same test goes on from what
// the first one saved.
class OrderReceiving : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order of the add calls gives the record numbers: A100 becomes item(1) and B200
        // item(2).
        shop.add("A100", "ITEM A100", [](frame::StockRecord& r) {
            r.QuantityOnHand = 5;
            r.AverageCost = 2;
            r.RetailPrice = 4;
            r.QuantityOnOrder = 10;
            // A price worked out from this factor would show: 2 x 1.5 is 3, while the tests expect
            // the list price of 4.
            r.MarkupFactor = 1.5f;
        });
        shop.add("B200", "ITEM B200", [](frame::StockRecord& r) {
            r.QuantityOnHand = 0;
            r.AverageCost = 1;
            r.RetailPrice = 2;
            r.QuantityOnOrder = 3;
        });
        shop.writeStock();
        shop.dir.write("STOCKCAP.DAT", " 10  20  23 \r\n");
        shop.dir.write("ST-POCAP.DAT", " 2 \r\n");
        // Slot 1 terminated with the same number: never found.
        shop.dir.write("ST-PONUM.DAT", Header("TERM", " 1", "N") + Header("1007", " 2", "N"));
        // An order's slot is 85 line records whether used or not, so slot 1 is 8500 blanks and the
        // lines of 1007 begin at offset 8500.
        std::string lines(85 * 100, ' ');
        lines += Line(" 10", " 0", "A100", " 2", " 2", " 4", " 4");
        lines += Line(" 3", " 0", "B200", " 1", " 1", " 2", " 2");
        shop.dir.write("ST-PODAT.DAT", lines);
    }

    frame::StockRecord item(int r) const {
        return frame::UnpackStockRecord(Record(shop.dir.read("STOCKDAT.DAT"), r, 200));
    }
    // Counts from 1 within slot 2: line(1) is record 86, bytes 8500 to 8599.
    std::string line(int n) const { return Record(shop.dir.read("ST-PODAT.DAT"), 85 + n, 100); }

    OrderShop shop;
};

TEST_F(OrderReceiving, FourOfTenThenSixMoreCompleteTheOrder) {
    // Line 1: the ordered quantity kept, 4 received now, the rest of the line kept.
    auto run = shop.run(kReceive +
                        "1007<Enter><Snap>1<Enter><Enter>4<Enter><Enter><Enter><Enter><Enter>"
                        "<Snap><F10>N<Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const auto& screen = run.screens.at(0);
    EXPECT_EQ(screen.text(1, 1, 24), "PO: 1007           03/01");
    EXPECT_EQ(screen.text(4, 1, 79),
              " 1   10    0    0 A100         ITEM A100           2.00    2.00    4.00    4.00");
    // The 4 stands in the received-now column; the column for earlier receipts is still 0 before
    // F10.
    EXPECT_EQ(run.screens.at(1).text(4, 1, 18), " 1   10    0    4 ");
    // 5 + 4 on hand and 10 - 4 on order; the 4 arrive at the same cost of 2, so the average stays.
    EXPECT_EQ(item(1).QuantityOnHand, 9.0f);
    EXPECT_EQ(item(1).QuantityOnOrder, 6.0f);
    EXPECT_EQ(item(1).AverageCost, 2.0f);
    // The markup factor is not applied: the retail price is the line's new list.
    EXPECT_EQ(item(1).RetailPrice, 4.0f);
    EXPECT_EQ(line(1).substr(0, 12), Pad(" 10", 6) + Pad(" 4", 6));
    EXPECT_EQ(line(1).substr(83, 8), "03/15/24");
    // Byte 179 of the second header: 6 of A100 and all 3 of B200 are still to come, so the order
    // stays open.
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT").substr(255 + 179, 1), "N");

    run = shop.run(kReceive +
                   "1007<Enter>1<Enter><Enter>6<Enter><Enter><Enter><Enter><Enter>"
                   "2<Enter><Enter>3<Enter><Enter><Enter><Enter><Enter><F10>N<Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(item(1).QuantityOnHand, 15.0f);
    EXPECT_EQ(item(1).QuantityOnOrder, 0.0f);
    EXPECT_EQ(item(2).QuantityOnHand, 3.0f);
    EXPECT_EQ(item(2).QuantityOnOrder, 0.0f);
    EXPECT_EQ(line(1).substr(0, 12), Pad(" 10", 6) + Pad(" 10", 6));
    const std::string header = shop.dir.read("ST-PONUM.DAT").substr(255);
    EXPECT_EQ(header.substr(175, 5), " 2  Y");
    // The totals stay as they were read.
    EXPECT_EQ(header.substr(180, 40),
              Pad(" 20", 10) + Pad(" 0", 10) + Pad(" 40", 10) + Pad(" 0", 10));
}

TEST_F(OrderReceiving, TwelveOnTenTakesTwelveOffTheQuantityOnOrder) {
    const auto run = shop.run(kReceive +
                              "1007<Enter>1<Enter><Enter>12<Enter><Enter><Enter><Enter><Enter>"
                              "<F10>N<Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(item(1).QuantityOnHand, 17.0f);
    // 10 - 12 goes below zero and is stored so, not cut off at 0.
    EXPECT_EQ(item(1).QuantityOnOrder, -2.0f);
    // B200, with nothing received, keeps its quantities.
    EXPECT_EQ(item(2).QuantityOnHand, 0.0f);
    EXPECT_EQ(item(2).QuantityOnOrder, 3.0f);
    EXPECT_EQ(item(2).AverageCost, 1.0f);
}

TEST_F(OrderReceiving, F1ReceivesWhatIsOutstanding) {
    // The first picture is taken at the question, the second after Y. Nothing was received before,
    // so the outstanding quantities are the full 10 and 3, and posting them completes the order.
    const auto run = shop.run(kReceive + "1007<Enter><F1><Snap>Y<Snap><F10>N<Esc><Esc>");
    EXPECT_EQ(run.screens.at(0).text(24, 1, 46), "Type <Y> to select all items, <ESC> to return ");
    EXPECT_EQ(run.screens.at(1).text(4, 1, 18), " 1   10    0   10 ");
    EXPECT_EQ(run.screens.at(1).text(5, 1, 18), " 2    3    0    3 ");
    EXPECT_EQ(item(1).QuantityOnHand, 15.0f);
    EXPECT_EQ(item(2).QuantityOnHand, 3.0f);
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT").substr(255 + 179, 1), "Y");
}

TEST_F(OrderReceiving, AScannedCodeAddsUpAndAnUnknownOneIsListed) {
    const auto run = shop.run(kReceive +
                              "1007<Enter><Ins>A100<Enter>2<Enter>ZZZ<Enter>1<Enter>"
                              "A100<Enter>3<Enter><Esc><Snap><Esc><Snap><Esc><Esc>");
    // The scans are kept as typed, code and quantity in turn, with the repeated A100 not merged;
    // the sum, 2 + 3 = 5, shows in the order line.
    EXPECT_EQ(shop.dir.read("DEFAULT.DAT"), "A100\r\n2\r\nZZZ\r\n1\r\nA100\r\n3\r\n");
    EXPECT_EQ(shop.dir.read("NONUMBER.DAT"), "ZZZ\r\n");
    EXPECT_EQ(run.screens.at(0).text(24, 1, 73),
              "PRESS <ENTER> FOR LISTING OF NON-MATCHING BARCODE NUMBERS, <ESC> TO SKIP ");
    EXPECT_EQ(run.screens.at(1).text(4, 1, 18), " 1   10    0    5 ");
    // Leaving without F10 posts nothing.
    EXPECT_EQ(item(1).QuantityOnHand, 5.0f);
    EXPECT_FALSE(shop.dir.exists("LPT1.PRN"));
}

TEST_F(OrderReceiving, CostsOfZeroAreFilledInAtLoadEvenWhenLeftWithEsc) {
    std::string lines = shop.dir.read("ST-PODAT.DAT");
    lines.replace(8600, 100, Line(" 3", " 0", "B200", " 1", " 0", " 2", " 0"));
    shop.dir.write("ST-PODAT.DAT", lines);
    const auto run = shop.run(kReceive + "1007<Enter><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(line(2), Line(" 3", " 0", "B200", " 1", " 1", " 2", " 2"));
    EXPECT_EQ(item(2).QuantityOnHand, 0.0f);
}

TEST_F(OrderReceiving, ATerminatedOrderIsNeverFound) {
    // Both headers carry the very text that is typed, so a search by number alone would find one.
    shop.dir.write("ST-PONUM.DAT", Header("TERM", " 1", "N") + Header("TERM", " 2", "N"));
    const auto run = shop.run(kReceive + "TERM<Enter><Snap><Enter><Esc><Esc>");
    EXPECT_EQ(run.screens.at(0).text(23, 1, 55),
              "********** NUMBER NOT FOUND - PRESS ENTER TO TRY AGAIN ");
}

TEST_F(OrderReceiving, TheReceivingReportListsWhatIsReceivedNow) {
    // Esc leaves the line after its quantity and F9 prints with no F10 before it, so the report
    // works from quantities not yet posted.
    const auto run = shop.run(kReceive + "1007<Enter>1<Enter><Enter>4<Enter><Esc><F9><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const std::string printed = shop.dir.read("LPT1.PRN");
    const std::string expected =
        "03/15/24" + std::string(21, ' ') + "INVENTORY RECEIVING INTO STOCK" +
        std::string(10, ' ') +
        "PAGE 1 \r\n"
        "PURCHASE ORDER NUMBER: 1007          \r\n"
        "VENDOR NAME:           ACME SUPPLY                   \r\n"
        " QTY   STOCK NO.    DESCRIPTION             COST     TOTAL      LIST     TOTAL\r\n"
        " RCVD                                                COST                LIST\r\n" +
        std::string(79, '=') +
        "\r\n"
        // 4 at 2.00 and at the list of 4.00; B200 received nothing and is left out.
        "     4 A100         ITEM A100                2.00      8.00      4.00     16.00\r\n"
        "\r\n"
        "TOTAL ITEMS RECEIVED                                 4\r\n"
        "TOTAL COST OF ITEMS RECEIVED            $         8.00\r\n"
        "TOTAL LIST OF ITEMS RECEIVED            $        16.00\r\n"
        "\x0C\r\n";
    EXPECT_EQ(printed, expected);
    // Printing posts nothing.
    EXPECT_EQ(item(1).QuantityOnHand, 5.0f);
}

}  // namespace
