// The two printed order forms line by line: the full form's fixed item area of 25, 46
// and 14 + 32 rows with its continuation headers, the compact form's 40-row pages.
#include "buybook/order_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buybook/order_files.h"

namespace {

using buybook::Order;

// Builds an order whose item n has stock number A(100 + n), so a printed row tells which item it
// is: A126 is item 26. Each line totals 10; the order's total is not set here, and the tests pass
// it to the form as ten times the lines.
Order OrderOf(int lines) {
    Order order;
    order.OrderHeader[1] = "V100";
    order.OrderHeader[2] = "1007";
    order.OrderHeader[3] = "03/15/24";
    order.OrderHeader[4] = "ACME SUPPLY";
    order.OrderHeader[5] = "12 MILL ROAD";
    // Padded to 18 characters, as the city comes back from a header record; the compact form has
    // to cut these blanks.
    order.OrderHeader[6] = "SPRINGFIELD       ";
    order.OrderHeader[7] = "IL";
    order.OrderHeader[8] = "62704";
    order.LineCount = lines;
    for (int n = 1; n <= lines; ++n) {
        auto& l = order.OrderLines[n];
        l.QuantityOrdered = 4;
        l.StockNumber = "A" + std::to_string(100 + n);
        l.Description1 = "HAMMER";
        l.Description2 = "CLAW 16 OZ STEEL";
        l.UnitCost = 2.5f;
        l.LineTotal = 10;
    }
    return order;
}

buybook::ShopHeading Shop(bool onCompact) {
    buybook::ShopHeading shop;
    shop.lines = {"HARBOR HARDWARE", "1 QUAY STREET", "PORTSIDE", "555-0199"};
    shop.printOnCompactForm = onCompact;
    return shop;
}

const std::string kRule(79, '=');
// The two total lines differ by one leading blank, so the full form's label is 66 characters long
// and the compact one's 65.
const std::string kFullTotal = "   TOTAL:" + std::string(56, ' ') + "$";
const std::string kCompactTotal = "  TOTAL:" + std::string(56, ' ') + "$";

int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    // Compares whole lines, so a form feed counts only where it stands as a line of its own.
    for (const auto& l : lines) n += l == text;
    return n;
}

TEST(FullOrderForm, ThreeLinesFillTheFirstPageWithEmptyRows) {
    const auto lines = buybook::FullOrderForm(OrderOf(3), Shop(true), 30);
    // 28 lines of heading, 25 item rows, the rule, the total, the rule and a form feed.
    ASSERT_EQ(lines.size(), 57u);
    EXPECT_EQ(lines[0], "        ********* > > > > P U R C H A S E   O R D E R < < < < *********");
    EXPECT_EQ(lines[2], "VENDOR ACCOUNT NUMBER   V100__________" + std::string(5, ' ') +
                            "PURCH.ORDER NO.: 1007__________");
    EXPECT_EQ(lines[4], "VENDOR    : ACME SUPPLY___________________ DATE           : 03/15/24");
    // The right-hand column starts at offset 43: 12 for the label, 11 for the city and 20 blanks
    // here, 12 + 3 + 28 on the state line. Short values are filled with underscores, but the city
    // brings its own blanks and shows none.
    EXPECT_EQ(lines[6], "CITY      : SPRINGFIELD" + std::string(20, ' ') + "***** FROM *****");
    EXPECT_EQ(lines[7], "STATE     : IL_" + std::string(28, ' ') + "HARBOR HARDWARE");
    EXPECT_EQ(lines[8], "ZIP       : 62704____" + std::string(22, ' ') + "1 QUAY STREET");
    EXPECT_EQ(lines[10], "EXTENSION : _____" + std::string(26, ' ') + "555-0199");
    EXPECT_EQ(lines[26],
              " QTY. STOCK NO.    DESCRIPTION                                COST  TOTAL COST");
    EXPECT_EQ(lines[28],
              "    4 A101         HAMMER              CLAW 16 OZ STEEL         2.50      10.00");
    EXPECT_EQ(lines[30].substr(0, 10), "    4 A103");
    // Items 1 to 3 take rows 28 to 30; the other 22 of the 25 rows print empty, so the total keeps
    // its place on the page.
    for (int i = 31; i < 53; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[53], kRule);
    EXPECT_EQ(lines[54], kFullTotal + "        30.00");
    EXPECT_EQ(lines[56], "\x0C");
}

TEST(FullOrderForm, TwentySixLinesContinueOnPageTwo) {
    // Item 25 ends page 1 at index 52 and the form feed follows at 53. The page header takes 54 to
    // 59, so item 26 is at 60 and 45 empty rows run to 105, with the rule at 106 and the total at
    // 107.
    const auto lines = buybook::FullOrderForm(OrderOf(26), Shop(true), 260);
    // 28 + 25, a form feed, the six-line page header, 46 rows, then the four closing lines.
    ASSERT_EQ(lines.size(), 110u);
    EXPECT_EQ(lines[52].substr(0, 10), "    4 A125");
    EXPECT_EQ(lines[53], "\x0C");
    EXPECT_EQ(lines[54], std::string(15, ' ') + "********** P U R C H A S E   O R D E R *********" +
                             std::string(6, ' ') + "PAGE 2 ");
    EXPECT_EQ(lines[55], "");
    EXPECT_EQ(lines[56], "DATE: 03/15/24                              PURCH.ORDER NO.: 1007");
    EXPECT_EQ(lines[57], "VENDOR ACCOUNT NUMBER:   V100");
    EXPECT_EQ(lines[58], "VENDOR               :   ACME SUPPLY");
    EXPECT_EQ(lines[59], kRule);
    EXPECT_EQ(lines[60].substr(0, 10), "    4 A126");
    for (int i = 61; i < 106; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[107], kFullTotal + "       260.00");
    EXPECT_EQ(Count(lines, "\x0C"), 2);
}

TEST(FullOrderForm, EightyFiveLinesTakeThreePagesAnd32RowsMore) {
    // Pages 1 and 2 hold 25 + 46 = 71 items, which leaves 72 to 85 for page 3. These 14 stand at
    // 113 to 126, the 32 empty rows reach 158, and the four closing lines make 163.
    const auto lines = buybook::FullOrderForm(OrderOf(85), Shop(true), 850);
    ASSERT_EQ(lines.size(), 163u);
    EXPECT_EQ(lines[106], "\x0C");
    EXPECT_NE(lines[107].find("PAGE 3 "), std::string::npos);
    EXPECT_EQ(lines[113].substr(0, 10), "    4 A172");
    EXPECT_EQ(lines[126].substr(0, 10), "    4 A185");
    for (int i = 127; i < 159; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[160], kFullTotal + "       850.00");
}

TEST(FullOrderForm, AZipLongerThanItsPrintWidthIsPrintedWhole) {
    Order order = OrderOf(1);
    order.OrderHeader[8] = "62704-1234";
    const auto lines = buybook::FullOrderForm(order, Shop(true), 10);
    // Ten characters in a width of nine: nothing is cut, and the gap shrinks from 22 to 21 blanks
    // so that the street stays at offset 43.
    EXPECT_EQ(lines[8], "ZIP       : 62704-1234" + std::string(21, ' ') + "1 QUAY STREET");
}

TEST(CompactOrderForm, PagesOf40RowsAfterAFirstPageOf39) {
    struct Case {
        int lines;
        size_t printed;
        int formFeeds;
    } cases[] = {{3, 69, 1}, {39, 68, 1}, {40, 97, 2}};
    // Items start at index 27. With 39 of them the last is at 65, and the total and the form feed
    // make 68. Item 40 adds a form feed at 66 and a second heading of 27 lines, so it stands at 94
    // and the form ends at 97 lines.
    for (const auto& c : cases) {
        Order order = OrderOf(c.lines);
        const auto lines = buybook::CompactOrderForm(order, Shop(true), c.lines * 10.0);
        ASSERT_EQ(lines.size(), c.printed) << c.lines;
        EXPECT_EQ(Count(lines, "\x0C"), c.formFeeds) << c.lines;
        // The last line is the form feed and the total stands before it; 65 characters compare the
        // label without the amount.
        EXPECT_EQ(lines[lines.size() - 2].substr(0, 65), kCompactTotal) << c.lines;
    }
}

TEST(CompactOrderForm, PageHeaderAndRows) {
    Order order = OrderOf(40);
    const auto lines = buybook::CompactOrderForm(order, Shop(true), 400);
    EXPECT_EQ(lines[0], std::string(63, ' ') + "1007            ");
    EXPECT_EQ(lines[2], std::string(63, ' ') + "V100            ");
    EXPECT_EQ(lines[4], std::string(55, ' ') + "DATE: 03/15/24");
    EXPECT_EQ(lines[5], std::string(55, ' ') + "PAGE  1 ");
    EXPECT_EQ(lines[6], "       HARBOR HARDWARE");
    EXPECT_EQ(lines[9], "       555-0199");
    EXPECT_EQ(lines[14], "       ACME SUPPLY");
    // The city cut at its last letter, then the state and the zip.
    EXPECT_EQ(lines[16], "       SPRINGFIELD, IL 62704");
    // The cut is made in the caller's order, which is why it is held in a variable here.
    EXPECT_EQ(order.OrderHeader[6], "SPRINGFIELD");
    // The second description is cut to 12 characters on this form; the full form prints all 16.
    EXPECT_EQ(lines[27],
              "    4     A101         HAMMER              CLAW 16 OZ S     2.50         10.00");
    // Item 40 starts page 2 behind its header.
    EXPECT_EQ(lines[66], "\x0C");
    // Page 2 starts at 67 behind the form feed, so its page number is at 67 + 5 and its first item
    // at 67 + 27 = 94.
    EXPECT_EQ(lines[72], std::string(55, ' ') + "PAGE  2 ");
    EXPECT_EQ(lines[94].substr(0, 14), "    4     A140");
}

TEST(CompactOrderForm, WithoutTheShopHeadingTheFourRowsAreEmpty) {
    Order order = OrderOf(1);
    const auto lines = buybook::CompactOrderForm(order, Shop(false), 10);
    // Indices 6 to 9 are the rows that carry the shop's four lines when the flag is set.
    for (int i = 6; i < 10; ++i) EXPECT_EQ(lines[i], "") << i;
}

}  // namespace
