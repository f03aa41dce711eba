// PRINT P.O. REPORTS run headless over two orders saved in the file layouts, the printed
// listings compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;

// PRINT P.O. REPORTS is the second item of the menu.
const std::string kReports = "<Down><Enter>";

// Builds the same 255-byte layout, with the count at 175, the status at 179 and the totals at 180.
// The totals text must be exactly four fields of 10, in the order cost, new cost, list, new list,
// or the next record shifts.
std::string Header(const std::string& number, const std::string& account, const std::string& vendor,
                   const std::string& lines, const std::string& status, const std::string& totals) {
    return Pad(account, 14) + Pad(number, 14) + "03/01/24" + Pad(vendor, 30) +
           std::string(30 + 18 + 2 + 10 + 14 + 5 + 30, ' ') + Pad(lines, 4) + status + totals +
           std::string(35, ' ');
}

// Cost 2, new cost 3, list 4, new list 5.
std::string Line(const std::string& ordered, const std::string& received,
                 const std::string& stock) {
    // The four prices differ, so a printed amount tells which one was used. The 17 blanks are an
    // empty receiving date of 8 and 9 more to fill 100 bytes.
    return Pad(ordered, 6) + Pad(received, 6) + Pad(stock, 12) + Pad("ITEM " + stock, 19) +
           Pad(" 2", 10) + Pad(" 3", 10) + Pad(" 4", 10) + Pad(" 5", 10) + std::string(8 + 9, ' ');
}

// The printed lines of LPT1, each without its CR LF.
std::vector<std::string> PrintedLines(const std::string& printed) {
    // Cuts at each CR LF, so two in a row give an empty string and the tests can count blank rows
    // by index.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = printed.find("\r\n"); end != std::string::npos;
         end = printed.find("\r\n", start)) {
        lines.push_back(printed.substr(start, end - start));
        start = end + 2;
    }
    // A rest without CR LF, such as a closing printer code, becomes a last line; text ending in CR
    // LF adds no empty one.
    if (start < printed.size()) lines.push_back(printed.substr(start));
    return lines;
}

// The listings run against two orders, one completed and one open, of different vendors, so a
// filter by status or account shows in which order number is printed and which is missing. The
// output is read back from LPT1.PRN.
class OrderReports : public ::testing::Test {
  protected:
    void SetUp() override {
        // No items are added, so the listings get their descriptions and prices from the order
        // lines alone.
        shop.writeStock();
        // 1007: completed, 10/4 and 5/5; 1008: open, 3/1, another vendor.
        shop.dir.write("ST-POCAP.DAT", " 2 \r\n");
        // The totals match the lines: 15 ordered at 2, 3, 4 and 5 give 30, 45, 60 and 75; 3
        // ordered give 6, 9, 12 and 15.
        shop.dir.write("ST-PONUM.DAT",
                       Header("1007", "V100", "ACME SUPPLY", " 2", "Y",
                              Pad(" 30", 10) + Pad(" 45", 10) + Pad(" 60", 10) + Pad(" 75", 10)) +
                           Header("1008", "V200", "BOLT BARN", " 1", "N",
                                  Pad(" 6", 10) + Pad(" 9", 10) + Pad(" 12", 10) + Pad(" 15", 10)));
        const std::string slot1 = Line(" 10", " 4", "A100") + Line(" 5", " 5", "B200");
        // The first order's lines are filled up with blanks to 85 records, 8500 bytes, so that the
        // line of 1008 falls on the start of slot 2.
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
    // The file totals are worked at new cost 3 and new list 5: received 4 + 5 + 1 = 10 gives 30.00
    // and 50.00, outstanding 6 + 0 + 2 = 8 gives 24.00 and 40.00.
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
    // The order of V100 is left out of the counts as well as the rows. The totals use the new
    // cost, 3 x 3.00 = 9.00, and so differ from the amount of 6.00 in the order's row.
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), expected);
}

TEST_F(OrderReports, AFilterThatMatchesNoAccountListsNothing) {
    // The account is compared padded and exactly: lower case finds no "V100".
    const auto run = shop.run(kReports + "1v100<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const std::string printed = shop.dir.read("LPT1.PRN");
    EXPECT_EQ(printed.find("1007"), std::string::npos);
    // The totals are printed even when no order was taken, with a count of 0.
    EXPECT_NE(printed.find("TOTAL ORDERS LISTED                          0\r\n"),
              std::string::npos);
}

TEST_F(OrderReports, TheSelectedOrderPrintsItsFormAndAnUnknownNumberNothing) {
    // The unknown number has to go first: once 1007 is printed LPT1.PRN exists, and the check that
    // nothing was printed could not hold.
    const auto unknown = shop.run(kReports + "21009<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(unknown.status, 0);
    EXPECT_FALSE(shop.dir.exists("LPT1.PRN"));
    const auto run = shop.run(kReports + "21007<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const std::string printed = shop.dir.read("LPT1.PRN");
    // Line totals at the ordering cost: 10 x 2.00 and 5 x 2.00.
    EXPECT_NE(printed.find("\r\n   10 A100         ITEM A100"), std::string::npos);
    // At the new cost of 3 the lines would come to 30.00 and 15.00, so it is the 20.00 that shows
    // the ordering cost was used.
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
    // The received 9 give 27.00 at cost and 45.00 at list, the outstanding 6 give 18.00 and 30.00.
    // The Last Cost column holds the line's new cost, not its ordering cost of 2. With 1008
    // filtered out, the file totals equal those of 1007.
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), expected);
}

TEST_F(OrderReports, TheOpenListingIn132ColumnsIsFramedByCondensedPrint) {
    // F1 switches to 132 columns; the completed 1007 is not an open order.
    const auto run = shop.run(kReports + "<F1><Snap>4<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(20, 50, 27), "132 column printer selected");
    const std::string printed = shop.dir.read("LPT1.PRN");
    EXPECT_EQ(printed.substr(0, 1), "\x0F");
    // Normal print once at the end of the file totals and once at the end of the listing.
    EXPECT_EQ(printed.substr(printed.size() - 5), "\x0C\r\n\x12\x12");
    EXPECT_EQ(printed.find("1007"), std::string::npos);
    // 1 of 3 received at new cost 3.00 and new list 5.00; no date received.
    const std::string line = std::string("    3") + "    " + "    1" + "   " + "A100        " +
                             " " + "ITEM A100          " + " " + "        " + " " +
                             "         3.00" + " " + "         6.00" + " " + "         5.00" + " " +
                             "         5.00" + " " + "        10.00";
    // The CR LF on both sides makes the match cover the whole row. The 2 units outstanding give 2
    // x 3.00 = 6.00 and 2 x 5.00 = 10.00.
    EXPECT_NE(printed.find("\r\n" + line + "\r\n"), std::string::npos);
}

// Listing 2 prints a saved order in the form the settings choose, its header fields as
// stored: the state of two characters stays two, with no "_" after it.
class SelectedOrderForm : public OrderReports {
  protected:
    void SetUp() override {
        // Must run first: it writes the line file, whose slot 1 supplies this order's two lines.
        // The count and header files it wrote are then replaced below by those of a single order.
        OrderReports::SetUp();
        // The address fields take the place of the blanks in Header at the same widths. The totals
        // are 40 blanks, so the form's 30.00 must come from adding up the lines.
        const std::string header = Pad("V100", 14) + Pad("1007", 14) + "03/01/24" +
                                   Pad("ACME SUPPLY", 30) + Pad("12 MILL ROAD", 30) +
                                   Pad("SPRINGFIELD", 18) + "IL" + Pad("62704", 10) +
                                   Pad("555-0100", 14) + Pad("12", 5) + Pad("PAT", 30) +
                                   Pad(" 2", 4) + "Y" + std::string(40, ' ') + std::string(35, ' ');
        shop.dir.write("ST-POCAP.DAT", " 1 \r\n");
        shop.dir.write("ST-PONUM.DAT", header);
    }
    // Saves the settings with the chosen form, 0 full or 1 compact, before the program starts,
    // then prints order 1007 and hands back its rows.
    std::vector<std::string> PrintStyle(int style) {
        testshop::Shop(shop.dir).settings(
            [&](frame::SetupValues& v) { v.ProgramSettings[5] = static_cast<int16_t>(style); });
        const auto run = shop.run(kReports + "21007<Enter><Sync><Esc><Esc>");
        // EXPECT is needed here, as gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_EQ(run.status, 0);
        return PrintedLines(shop.dir.read("LPT1.PRN"));
    }
};

TEST_F(SelectedOrderForm, TheFullFormWithTheFieldsAsStored) {
    const auto lines = PrintStyle(0);
    ASSERT_EQ(lines.size(), 57u);
    const std::vector<std::string> head = {
        std::string(8, ' ') + "********* > > > > P U R C H A S E   O R D E R < < < < *********",
        "",
        "VENDOR ACCOUNT NUMBER   V100" + std::string(15, ' ') + "PURCH.ORDER NO.: 1007" +
            std::string(10, ' '),
        "",
        "VENDOR    : ACME SUPPLY" + std::string(20, ' ') + "DATE           : 03/01/24",
        "ADDRESS   : 12 MILL ROAD" + std::string(18, ' '),
        "CITY      : SPRINGFIELD" + std::string(20, ' ') + "***** FROM *****",
        "STATE     : IL" + std::string(29, ' ') + "SHELVIO STORE",
        "ZIP       : 62704" + std::string(26, ' ') + "100 MAIN STREET",
        "PHONE     : 555-0100" + std::string(23, ' ') + "ANYTOWN, ST 00000",
        "EXTENSION : 12" + std::string(29, ' ') + "(000) 000-0000",
        "ORDER BY  : PAT" + std::string(27, ' '),
    };
    // In the vendor rows the right-hand column starts at offset 43: a label of 12, then the value
    // and blanks to 31, as 11 + 20 for SPRINGFIELD or 2 + 29 for IL.
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i;
    // The item rows: no second description, each line at its ordering cost 2.00.
    EXPECT_EQ(lines[28], "   10 A100         ITEM A100" + std::string(10, ' ') +
                             std::string(21, ' ') + "     2.00      20.00");
    EXPECT_EQ(lines[29], "    5 B200         ITEM B200" + std::string(10, ' ') +
                             std::string(21, ' ') + "     2.00      10.00");
    EXPECT_EQ(lines[54], "   TOTAL:" + std::string(56, ' ') + "$        30.00");
    EXPECT_EQ(lines[56], "\x0C");
}

TEST_F(SelectedOrderForm, TheCompactFormWhenTheSettingsChooseIt) {
    const auto lines = PrintStyle(1);
    // 27 heading lines, the 2 items and 38 empty rows to 40, the total, the form feed.
    ASSERT_EQ(lines.size(), 69u);
    const std::vector<std::string> head = {
        std::string(63, ' ') + "1007" + std::string(12, ' '),
        "",
        std::string(63, ' ') + "V100" + std::string(12, ' '),
        "",
        std::string(55, ' ') + "DATE: 03/01/24",
        std::string(55, ' ') + "PAGE  1 ",
        std::string(7, ' ') + "SHELVIO STORE",
        std::string(7, ' ') + "100 MAIN STREET",
        std::string(7, ' ') + "ANYTOWN, ST 00000",
        std::string(7, ' ') + "(000) 000-0000",
        "",
        "",
        "",
        "",
        std::string(7, ' ') + "ACME SUPPLY" + std::string(19, ' '),
        std::string(7, ' ') + "12 MILL ROAD" + std::string(18, ' '),
        std::string(7, ' ') + "SPRINGFIELD, IL 62704     ",
    };
    // The last of these rows joins city, state and zip: the city loses its padding before the
    // comma, while the zip keeps its 10 characters, 5 of them blank.
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i;
    for (size_t i = 17; i < 27; ++i) EXPECT_EQ(lines[i], "") << "line " << i;
    EXPECT_EQ(lines[27], "   10     A100         ITEM A100" + std::string(10, ' ') +
                             std::string(13, ' ') + "     2.00         20.00");
    EXPECT_EQ(lines[28], "    5     B200         ITEM B200" + std::string(10, ' ') +
                             std::string(13, ' ') + "     2.00         10.00");
    // Index 66 is the last of the 40 item rows, 27 + 39, and the total follows directly.
    EXPECT_EQ(lines[66], "");
    EXPECT_EQ(lines[67], "  TOTAL:" + std::string(56, ' ') + "$        30.00");
    EXPECT_EQ(lines[68], "\x0C");
}

// Listings 1 and 6 print in 80 columns in either mode; in 132-column mode their file
// totals still end by setting the printer back to normal print.
TEST_F(OrderReports, TheTwoLineListingIn132ColumnModeIsNotCondensed) {
    const auto run = shop.run(kReports + "<F1>1<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const std::string printed = shop.dir.read("LPT1.PRN");
    EXPECT_EQ(printed.substr(0, 22), std::string(22, ' '));
    EXPECT_EQ(printed.find('\x0F'), std::string::npos);
    // One code for normal print here, against two at the end of the condensed listing 4.
    EXPECT_EQ(printed.substr(printed.size() - 4), "\x0C\r\n\x12");
}

// Many orders of one line each, 3 ordered and 1 received.
class ManyOrders : public ::testing::Test {
  protected:
    // Writes as many orders as asked, numbered from 1001, so that a test can make the printed rows
    // end just before or past a page limit.
    void write(int orders) {
        std::string headers, lines;
        for (int i = 1; i <= orders; ++i) {
            // The new cost and new list totals are 0 although the lines carry 3 and 5; the 0.00
            // that listing 1 prints shows that its order rows use the header.
            headers += Header(std::to_string(1000 + i), "V100", "ACME SUPPLY", " 1", "N",
                              Pad(" 6", 10) + Pad(" 0", 10) + Pad(" 12", 10) + Pad(" 0", 10));
            // Fills the previous slot with blanks before this order's line is added: up to 8500
            // for order 2, 17000 for order 3. For order 1 it does nothing, and the last slot ends
            // after its one line.
            lines.resize(static_cast<size_t>(i - 1) * 85 * 100, ' ');
            lines += Line(" 3", " 1", "A100");
        }
        shop.dir.write("ST-POCAP.DAT", " " + std::to_string(orders) + " \r\n");
        shop.dir.write("ST-PONUM.DAT", headers);
        shop.dir.write("ST-PODAT.DAT", lines);
    }
    OrderShop shop;
};

// Listing 1: a heading of 5 lines and 3 a order; the 17th order's empty line brings the
// count to 56, past 55: the form feed and the heading of page 2 come before its two lines.
TEST_F(ManyOrders, TheTwoLineListingBreaksThePageAt55Lines) {
    write(17);
    const auto run = shop.run(kReports + "1<Enter><Sync><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    const auto lines = PrintedLines(shop.dir.read("LPT1.PRN"));
    // Page 1 has 5 heading rows, 16 orders of 3 and the 17th's blank row, 54 in all; the form
    // feed, 5 heading rows, 2 order rows, a blank and 8 rows of totals bring it to 71.
    ASSERT_EQ(lines.size(), 5u + 16 * 3 + 1 + 1 + 5 + 2 + 1 + 8u);
    EXPECT_EQ(lines[51],
              "  16       1016           V100           03/01/24           6.00       0.00");
    EXPECT_EQ(lines[53], "");
    EXPECT_EQ(lines[54], "\x0C");
    EXPECT_EQ(lines[55], std::string(22, ' ') + "PURCHASE ORDER LISTING OF ENTIRE FILE" +
                             std::string(10, ' ') + "PAGE 2 ");
    EXPECT_EQ(lines[59], std::string(79, '='));
    EXPECT_EQ(lines[60],
              "  17       1017           V100           03/01/24           6.00       0.00");
    // 8 lines on page 2: no form feed before the totals.
    EXPECT_EQ(lines[63], "TOTAL ORDERS LISTED                         17");
    EXPECT_EQ(lines[64], "TOTAL ITEMS ORDERED:    51     RECEIVED:    17     NOT RECEIVED:    34");
    EXPECT_EQ(lines[70], "\x0C");
}

// Listing 6: a heading of 3 lines and 1 an order. The 52nd order brings the count to 55:
// a new page follows it. Up to 53 lines the totals stay on the page; at 54 a form feed
// comes first.
TEST_F(ManyOrders, TheReceivedListingBreaksThePageAt55AndTheTotalsAt53) {
    // Three neighbouring counts cover both limits: 3 + 50 = 53 rows and the totals follow; 3 + 51
    // = 54 and a form feed comes first; 3 + 52 = 55 and a new page starts, where the totals need
    // no further feed.
    struct Case {
        int orders;
        bool newPage;
        bool feedBeforeTotals;
    } cases[] = {{50, false, false}, {51, false, true}, {52, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orders);
        write(c.orders);
        // Removed so that a case can only read its own printing, not that of the case before.
        shop.dir.remove("LPT1.PRN");
        const auto run = shop.run(kReports + "6<Enter><Sync><Esc><Esc>");
        EXPECT_EQ(run.status, 0);
        const auto lines = PrintedLines(shop.dir.read("LPT1.PRN"));
        // Index of the last order on page 1: with 50 orders 3 + 50 - 1 = 52.
        const size_t last = 3 + static_cast<size_t>(c.orders) - 1;
        ASSERT_GT(lines.size(), last + 1);
        EXPECT_EQ(lines[last].substr(0, 4), std::to_string(1000 + c.orders));
        size_t next = last + 1;
        if (c.newPage) {
            EXPECT_EQ(lines[next], "\x0C");
            EXPECT_EQ(lines[next + 1],
                      std::string(12, ' ') +
                          "<< PRINT LISTING OF ORDERS WITH SOME ITEMS RECEIVED >>" +
                          std::string(3, ' ') + "PAGE 2 ");
            // Steps over the form feed and the 3 heading rows of page 2 to the blank row before
            // the totals.
            next += 4;
        }
        EXPECT_EQ(lines[next], "");
        if (c.feedBeforeTotals) {
            EXPECT_EQ(lines[++next], "\x0C");
        }
        EXPECT_EQ(lines[next + 1].substr(0, 19), "TOTAL ORDERS LISTED");
        // The totals take 8 rows with the closing form feed, and nothing may follow: with 50
        // orders 53 + 1 + 8 = 62.
        EXPECT_EQ(lines.size(), next + 1 + 8);
    }
}

}  // namespace
