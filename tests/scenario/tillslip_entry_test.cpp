// The invoice entry screen run headless: opening an invoice, the rows and columns of
// the screen in text and attributes, typing, editing and deleting lines, paging past
// line 17, and the password at WRITE NEW INVOICES.
#include <gtest/gtest.h>

#include <string>

#include "frame/data/access_table.h"
#include "frame/default_setup.h"
#include "tests/tillslip/till_store.h"

namespace {

using tilltest::Pad;

// The default colour scheme 15/01/00/03: normal 15 on 1, highlight 0 on 3.
constexpr int kNormal = 0x1F;
constexpr int kHighlight = 0x30;
constexpr int kSwapped = 0x71;  // 1 on 15 (the background's blink bit is not a colour)
constexpr int kRule = 0x03;     // highlight colours swapped

class TillEntry : public ::testing::Test {
  protected:
    void SetUp() override {
        store.setItem(1, [](frame::StockRecord& r) {
            r.RetailPrice = 10;
            r.SalePrice = 0;
            r.Taxable = "Y";
            r.QuantityOnHand = 7;
            r.UnpostedQuantitySold = 2;
        });
        store.setItem(3, [](frame::StockRecord& r) {
            r.RetailPrice = 5;
            r.SalePrice = 0;
            r.Taxable = "N";
        });
    }
    tilltest::TillStore store;
};

TEST_F(TillEntry, OpeningTypingEditingAndDeletingLines) {
    const std::string one = store.number(1), three = store.number(3);
    auto run = store.run("<Enter><Snap><Enter>2<Enter>" + one + "<Enter><Enter>" + three +
                         "<Enter><Snap><F1><Enter><Enter><Snap>2<Enter>5<Enter><Esc><Snap>"
                         "1<Enter>/<Enter><Snap><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 6u);

    // The sales-person question with the list of sales people.
    const auto& ask = run.screens[0];
    EXPECT_EQ(ask.text(4, 15, 29), "\u2551 ENTER SALES PERSON NUMBER \u2551");
    EXPECT_EQ(ask.text(5, 47, 28), "        SALES PEOPLE        ");
    EXPECT_EQ(ask.attr(5, 47), kSwapped);
    EXPECT_EQ(ask.text(6, 47, 13), " 1 HOUSE     ");
    EXPECT_EQ(ask.text(7, 47, 13), " 2 SALES 2   ");
    EXPECT_EQ(ask.text(6, 62, 13), "16           ");
    EXPECT_EQ(ask.trimmedRow(23), "ENTER SALES PERSON NUMBER  .");

    // Entry state on line 3 after two lines.
    const auto& entry = run.screens[1];
    EXPECT_EQ(entry.row(1),
              "NO.     QTY. STOCK NO.  IN_STK  DESCRIPTION         UNIT PRICE   TAX   TOTALS   ");
    EXPECT_EQ(entry.attr(1, 1), kHighlight);
    EXPECT_EQ(entry.attr(2, 80), kHighlight);
    EXPECT_EQ(entry.byte(2, 40), 205);
    const frame::StockRecord item1 = store.item(1);
    EXPECT_EQ(entry.text(3, 1, 80), "  1     2.00 " + Pad(one, 12) + "     5 " +
                                        item1.Description1 + "     10.00    Y      20.00  0");
    EXPECT_EQ(entry.text(4, 53, 28), "     5.00    N       5.00  0");
    EXPECT_EQ(entry.attr(3, 5), kNormal);
    // The quantity field of line 3, dotted, in the normal colours swapped.
    EXPECT_EQ(entry.text(5, 1, 12), "  3  .......");
    EXPECT_EQ(entry.attr(5, 6), kSwapped);
    EXPECT_EQ(entry.text(6, 1, 80),
              "  4 ........ ............                                           .........   ");
    EXPECT_EQ(entry.text(20, 1, 9), "DISCOUNT:");
    EXPECT_EQ(entry.text(21, 1, 80),
              "  TAXABLE  $     20.00 NON-TAX $      5.00 TAX  $      1.65 TOTAL $     26.65   ");
    EXPECT_EQ(entry.text(22, 1, 15), "TAX RATE .08250");
    EXPECT_EQ(entry.attr(22, 1), kSwapped);
    EXPECT_EQ(entry.byte(22, 16), 223);
    EXPECT_EQ(entry.attr(22, 16), kRule);
    EXPECT_EQ(entry.text(22, 19, 43), " SALES PERSON HOUSE         INVOICE: 1     ");
    EXPECT_EQ(entry.text(22, 65, 14), "TAX OPTION: D ");
    EXPECT_EQ(entry.trimmedRow(23),
              "ALT_F1 <HELP>, <ESC>, <END>, F1, F2, F4, F5, F7, F8, F9, ALT_F4");
    EXPECT_EQ(entry.trimmedRow(24), "CTRL_PGDN M3000 scanner");

    // F1 left line 3 out; the command state.
    const auto& command = run.screens[2];
    EXPECT_EQ(command.text(5, 5, 8), "........");
    EXPECT_EQ(command.trimmedRow(23),
              "ALT_F1 <HELP>, F2, F3, F4, F5, F6, F7, F8, F9, F10, CTL_F3, CTL_F4");
    EXPECT_EQ(command.text(24, 1, 64),
              "<PGUP><PGDN><HOME><END>, ALT_F2, ALT_F3, ALT_F4, ALT_F5, ALT_F6 ");
    EXPECT_EQ(command.text(24, 65, 3), " ..");

    // Line 2's quantity edited to 5: 25.00 non-taxable, total 20 + 25 + 1.65.
    const auto& edited = run.screens[3];
    EXPECT_EQ(edited.text(4, 5, 8), "    5.00");
    EXPECT_EQ(edited.text(4, 69, 9), "    25.00");
    EXPECT_EQ(edited.text(21, 67, 11), "$     46.65");
    EXPECT_EQ(edited.text(20, 17, 21), "TENDERED: $     46.65");

    // Line 1 deleted: line 2 moves up, one line left.
    const auto& deleted = run.screens[4];
    EXPECT_EQ(deleted.text(3, 5, 8), "    5.00");
    EXPECT_EQ(deleted.text(3, 14, 12), Pad(three, 12));
    EXPECT_EQ(deleted.text(4, 5, 8), "........");
    EXPECT_EQ(deleted.text(21, 67, 11), "$     25.00");
    // Nothing reached a file: F2 dropped the invoice.
    EXPECT_FALSE(store.dir.exists("SALESNUM.DAT") && !store.dir.read("SALESNUM.DAT").empty());
}

// Line 18 turns the page: the new line is drawn on row 3; PgUp and PgDn page back and
// forth in the command state.
TEST_F(TillEntry, PagingToLine18AndBack) {
    std::string keys = "<Enter><Enter>";
    for (int n = 1; n <= 17; ++n)
        keys += "<Enter><Enter>L" + std::to_string(n) + "<Enter>1<Enter><Enter>";
    keys += "<Snap><F1><Enter><Enter><Snap><PgUp><Snap><PgDn><Snap><F2><Esc>";
    auto run = store.run(keys);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 5u);
    const auto& page2 = run.screens[0];
    EXPECT_EQ(page2.text(3, 1, 4), " 18 ");
    EXPECT_EQ(page2.text(3, 5, 8), " .......");
    EXPECT_EQ(page2.text(4, 1, 13), " 19 ........ ");
    EXPECT_EQ(page2.text(21, 67, 11), "$     18.40");  // 17.00 and 1.40 tax
    const auto& command = run.screens[1];
    EXPECT_EQ(command.text(3, 1, 13), " 18 ........ ");
    const auto& page1 = run.screens[2];
    EXPECT_EQ(page1.text(3, 1, 40), "  1     1.00                  0 L1      ");
    EXPECT_EQ(page1.text(19, 1, 13), " 17     1.00 ");
    EXPECT_EQ(run.screens[3].text(3, 1, 4), " 18 ");
}

// With protection on, WRITE NEW INVOICES asks for the password each time: the right
// one (also a two-character one) opens the sales-person question; a wrong one and Esc
// give the access-denied message.
TEST_F(TillEntry, PasswordAtWriteNewInvoices) {
    frame::AccessTable table = frame::DefaultAccessTable();
    table.PasswordCheckSwitch = 0;
    table.Passwords[2] = "AB  ";
    table.UserLevels[2] = 9;
    table.Passwords[3] = "LOW ";
    table.UserLevels[3] = 1;
    table.FeatureLevels[12] = 5;
    frame::SaveAccessTable(store.dir.path(), table);

    auto run = store.run(
        "<Enter><Snap>BOSS<Enter><Snap><Esc><Enter>XXXX<Enter><Snap><Enter>"
        "<Enter><Esc><Snap><Enter><Enter>AB<Enter><Snap><Esc>"
        "<Enter>LOW<Enter><Snap><Enter><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 7u);
    const auto& prompt = run.screens[0];
    EXPECT_EQ(prompt.text(23, 1, 20), "\u00bb\u00bb\u00bb> ENTER PASSWORD ");
    EXPECT_EQ(prompt.attr(23, 1), kSwapped);
    EXPECT_EQ(run.screens[1].trimmedRow(23), "ENTER SALES PERSON NUMBER  .");
    const std::string denied = "ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU ";
    EXPECT_EQ(run.screens[2].text(23, 1, static_cast<int>(denied.size())), denied);
    EXPECT_EQ(run.screens[3].text(23, 1, static_cast<int>(denied.size())), denied);
    EXPECT_EQ(run.screens[4].trimmedRow(23), "ENTER SALES PERSON NUMBER  .");
    EXPECT_EQ(run.screens[5].text(23, 1, static_cast<int>(denied.size())), denied);
}

}  // namespace
