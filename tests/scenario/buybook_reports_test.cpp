// PRINT P.O. REPORTS run headless over two orders saved in the file layouts, the printed
// listings compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;

// PRINT P.O. REPORTS is the second item of the menu.
const std::string kReports = "<Down><Enter>";

std::string Header(const std::string& number, const std::string& account, const std::string& vendor,
                   const std::string& lines, const std::string& status, const std::string& totals) {
    return Pad(account, 14) + Pad(number, 14) + "03/01/24" + Pad(vendor, 30) +
           std::string(30 + 18 + 2 + 10 + 14 + 5 + 30, ' ') + Pad(lines, 4) + status + totals +
           std::string(35, ' ');
}

// Cost 2, new cost 3, list 4, new list 5.
std::string Line(const std::string& ordered, const std::string& received,
                 const std::string& stock) {
    return Pad(ordered, 6) + Pad(received, 6) + Pad(stock, 12) + Pad("ITEM " + stock, 19) +
           Pad(" 2", 10) + Pad(" 3", 10) + Pad(" 4", 10) + Pad(" 5", 10) + std::string(8 + 9, ' ');
}

class OrderReports : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.writeStock();
        // 1007: completed, 10/4 and 5/5; 1008: open, 3/1, another vendor.
        shop.dir.write("ST-POCAP.DAT", " 2 \r\n");
        shop.dir.write("ST-PONUM.DAT",
                       Header("1007", "V100", "ACME SUPPLY", " 2", "Y",
                              Pad(" 30", 10) + Pad(" 45", 10) + Pad(" 60", 10) + Pad(" 75", 10)) +
                           Header("1008", "V200", "BOLT BARN", " 1", "N",
                                  Pad(" 6", 10) + Pad(" 9", 10) + Pad(" 12", 10) + Pad(" 15", 10)));
        const std::string slot1 = Line(" 10", " 4", "A100") + Line(" 5", " 5", "B200");
        shop.dir.write("ST-PODAT.DAT", slot1 + std::string(85 * 100 - slot1.size(), ' ') +
                                           Line(" 3", " 1", "A100"));
    }
    OrderShop shop;
};

TEST_F(OrderReports, TheTwoLineListingShowsEveryOrderAndTheFileTotals) {
    const auto run = shop.run(kReports + "1<Enter><Sync><Snap><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(3, 28, 25), " PURCHASE ORDER PRINTING ");
    EXPECT_EQ(run.screens.at(0).text(23, 1, 10), "SELECTION ");
    const std::string expected =
        std::string(22, ' ') + "PURCHASE ORDER LISTING OF ENTIRE FILE" + std::string(10, ' ') +
        "PAGE 1 \r\n"
        "\r\n"
        "(1st LINE)\xCD\xAF PURC ORDER   VENDOR NO.    DATE WRITTEN     COST     NEW COST\r\n"
        "(2nd LINE)\xCD\xAF VENDOR NAME                COMPLETED(Y/N)   LIST     NEW LIST\r\n" +
        std::string(79, '=') +
        "\r\n"
        "\r\n"
        "   1       1007           V100           03/01/24          30.00      45.00\r\n"
        "           ACME SUPPLY                       Y             60.00      75.00\r\n"
        "\r\n"
        "   2       1008           V200           03/01/24           6.00       9.00\r\n"
        "           BOLT BARN                         N             12.00      15.00\r\n"
        "\r\n"
        "TOTAL ORDERS LISTED                          2\r\n"
        "TOTAL ITEMS ORDERED:    18     RECEIVED:    10     NOT RECEIVED:     8\r\n"
        "\r\n"
        "ITEMS RECEIVED:      COST: $        30.00    LIST:  $        50.00\r\n"
        "ITEMS NOT RECEIVED:  COST: $        24.00    LIST:  $        40.00\r\n"
        "                            _____________            _____________\r\n"
        "TOTAL ITEMS:         COST: $        54.00    LIST:  $        90.00\r\n"
        "\x0C\r\n";
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), expected);
}

TEST_F(OrderReports, TheReceivedListingTakesOneVendorsPartlyReceivedOrder) {
    // The open order 1008 has 1 of 3 received; its amount is the whole order at the
    // ordering cost, 3 x 2.00.
    const auto run = shop.run(kReports + "6V200<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const std::string expected =
        std::string(12, ' ') + "<< PRINT LISTING OF ORDERS WITH SOME ITEMS RECEIVED >>" +
        std::string(3, ' ') +
        "PAGE 1 \r\n"
        "P.O. NUMBER    DATE     VENDOR NUMBER  VENDOR NAME                      AMOUNT\r\n" +
        std::string(79, '=') +
        "\r\n"
        "1008           03/01/24 V200           BOLT BARN                           6.00\r\n"
        "\r\n"
        "TOTAL ORDERS LISTED                          1\r\n"
        "TOTAL ITEMS ORDERED:     3     RECEIVED:     1     NOT RECEIVED:     2\r\n"
        "\r\n"
        "ITEMS RECEIVED:      COST: $         3.00    LIST:  $         5.00\r\n"
        "ITEMS NOT RECEIVED:  COST: $         6.00    LIST:  $        10.00\r\n"
        "                            _____________            _____________\r\n"
        "TOTAL ITEMS:         COST: $         9.00    LIST:  $        15.00\r\n"
        "\x0C\r\n";
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), expected);
}

TEST_F(OrderReports, AFilterThatMatchesNoAccountListsNothing) {
    // The account is compared padded and exactly: lower case finds no "V100".
    const auto run = shop.run(kReports + "1v100<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const std::string printed = shop.dir.read("LPT1.PRN");
    EXPECT_EQ(printed.find("1007"), std::string::npos);
    EXPECT_NE(printed.find("TOTAL ORDERS LISTED                          0\r\n"),
              std::string::npos);
}

TEST_F(OrderReports, TheSelectedOrderPrintsItsFormAndAnUnknownNumberNothing) {
    const auto unknown = shop.run(kReports + "21009<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(unknown.status, 0);
    EXPECT_FALSE(shop.dir.exists("LPT1.PRN"));
    const auto run = shop.run(kReports + "21007<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const std::string printed = shop.dir.read("LPT1.PRN");
    // Line totals at the ordering cost: 10 x 2.00 and 5 x 2.00.
    EXPECT_NE(printed.find("\r\n   10 A100         ITEM A100"), std::string::npos);
    EXPECT_NE(printed.find("20.00"), std::string::npos);
    EXPECT_NE(printed.find("30.00"), std::string::npos);
}

TEST_F(OrderReports, TheCompletedListingIn80ColumnsShowsTheLinesAndTheOrderTotals) {
    const auto run = shop.run(kReports + "3<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    // 1007 at new cost 3.00 and new list 5.00: 4 + 5 received, 6 outstanding.
    const std::string expected =
        std::string(17, ' ') + " PURCHASE ORDER LISTING OF COMPLETED ORDERS " +
        std::string(8, ' ') +
        "PAGE 1 \r\n"
        "VENDOR NUMBER SEARCH:        \r\n"
        "\r\n"
        "Order  Rcvd  NotRcvd  Stock No.    Description         Last Cost     List\r\n" +
        std::string(79, '=') +
        "\r\n"
        "PO: 1007           DATE: 03/01/24  COMPLETED: Y \r\n"
        "VENDOR: V100           VENDOR NAME: ACME SUPPLY                 \r\n"
        "   10     4      6    A100         ITEM A100                 3.00       5.00\r\n"
        "    5     5      0    B200         ITEM B200                 3.00       5.00\r\n"
        "_____ _____  _____ \r\n"
        "   15     9      6       COST RCVD:          27.00 LIST RCVD:          45.00\r\n"
        "                         COST NOT RCVD:      18.00 LIST NOT RCVD:      30.00\r\n"
        "\r\n"
        "TOTAL ORDERS LISTED                          1\r\n"
        "TOTAL ITEMS ORDERED:    15     RECEIVED:     9     NOT RECEIVED:     6\r\n"
        "\r\n"
        "ITEMS RECEIVED:      COST: $        27.00    LIST:  $        45.00\r\n"
        "ITEMS NOT RECEIVED:  COST: $        18.00    LIST:  $        30.00\r\n"
        "                            _____________            _____________\r\n"
        "TOTAL ITEMS:         COST: $        45.00    LIST:  $        75.00\r\n"
        "\x0C\r\n";
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), expected);
}

TEST_F(OrderReports, TheOpenListingIn132ColumnsIsFramedByCondensedPrint) {
    // F1 switches to 132 columns; the completed 1007 is not an open order.
    const auto run = shop.run(kReports + "<F1><Snap>4<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(20, 50, 27), "132 column printer selected");
    const std::string printed = shop.dir.read("LPT1.PRN");
    EXPECT_EQ(printed.substr(0, 1), "\x0F");
    EXPECT_EQ(printed.substr(printed.size() - 4), "\x0C\r\n\x12");
    EXPECT_EQ(printed.find("1007"), std::string::npos);
    // 1 of 3 received at new cost 3.00 and new list 5.00; no date received.
    const std::string line = std::string("    3") + "    " + "    1" + "   " + "A100        " +
                             " " + "ITEM A100          " + " " + "        " + " " +
                             "         3.00" + " " + "         6.00" + " " + "         5.00" + " " +
                             "         5.00" + " " + "        10.00";
    EXPECT_NE(printed.find("\r\n" + line + "\r\n"), std::string::npos);
}

}  // namespace
