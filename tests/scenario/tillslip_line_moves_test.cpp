// Leaving a line at the counter: a quantity retyped on a line that is then left with
// End, F7 or the arrows of the edit state counts in the line total, the tender and the
// stored sums; an empty stock-number entry after a found item finishes the line; a
// line added from the command state shows the tender against the new total; a fresh
// invoice starts from zero sums; the split window's key help is in its own colours.
#include <gtest/gtest.h>

#include <string>

#include "frame/data/shared_files.h"
#include "tests/tillslip/till_store.h"

namespace {

using tilltest::Pad;

constexpr int kHighlight = 0x30;  // default scheme: 0 on 3

// WRITE NEW INVOICES with sales person 1.
const std::string kOpen = "<Enter><Enter>";
// A line without a stock number: the empty quantity (1), description, price, flag.
std::string TypedLine(const std::string& description, const std::string& price,
                      const std::string& flag) {
    return "<Enter><Enter>" + description + "<Enter>" + price + "<Enter>" + flag + "<Enter>";
}
// Line 1 typed with quantity 2 at 10.00, taxable; the cursor then on line 2.
const std::string kTwoAtTen = "2<Enter><Enter>A<Enter>10<Enter>Y<Enter>";

class TillLineMoves : public ::testing::Test {
  protected:
    void SetUp() override {
        store.setItem(1, [](frame::StockRecord& r) {
            r.RetailPrice = 10;
            r.SalePrice = 0;
            r.Taxable = "Y";
            r.QuantityOnHand = 0;
            r.UnpostedQuantitySold = 0;
        });
    }
    tilltest::TillStore store;
};

// Up to line 1, quantity 5, then End (entry state) or Down (edit state): the line
// left is 50.00, taxable 50.00, tax .0825 x 50 = 4.13, total 54.13.
TEST_F(TillLineMoves, RetypedQuantityCountsWhenTheLineIsLeft) {
    struct Case {
        const char* name;
        std::string keys;
        int sumsScreen;        // the screen with the sums and tender afterwards
        const char* tendered;  // its amount tendered
    } cases[] = {
        {"End in the entry state",
         kOpen + kTwoAtTen + "<Up>5<Enter><End><Snap><F1><Enter><Enter><Snap>", 1, "$     54.13"},
        {"Down in the edit state",
         kOpen + kTwoAtTen + TypedLine("B", "0", "Y") +
             "<F1><Enter><Enter>1<Enter>5<Enter><Down><Snap>"
             "<Esc><Snap>",
         1, "$     54.13"},
        // Nothing scanned: the line under the cursor leaves the invoice, line 1 stays.
        {"scanner download", kOpen + kTwoAtTen + "<Up>5<Enter><Ctrl-PgDn><Esc><Snap>", 0,
         "$      0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = store.run(c.keys + "<F2><Esc>");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_GE(run.screens.size(), 2u);
        EXPECT_EQ(run.screens[0].text(3, 5, 8), "    5.00");
        EXPECT_EQ(run.screens[0].text(3, 69, 9), "    50.00");
        const auto& after = run.screens[c.sumsScreen];
        EXPECT_EQ(after.text(21, 12, 11), "$     50.00");
        EXPECT_EQ(after.text(21, 49, 11), "$      4.13");
        EXPECT_EQ(after.text(21, 67, 11), "$     54.13");
        EXPECT_EQ(after.text(20, 17, 21), std::string("TENDERED: ") + c.tendered);
    }
}

// F7 right after the retyped quantity: the sale is tendered at the new total, no
// balance is due.
TEST_F(TillLineMoves, F7AfterRetypedQuantityTendersTheNewTotal) {
    auto run = store.run(kOpen + kTwoAtTen + "<Up>5<Enter><F7><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& window = run.screens.at(0);
    EXPECT_EQ(window.text(12, 21, 38), "TOTAL SALE                 $     54.13");
    EXPECT_EQ(window.text(13, 21, 38), "CASH TENDERED              $     54.13");
    EXPECT_EQ(window.text(14, 21, 38), "CHANGE DUE                 $      0.00");
}

// Line 1 from the stock file, Up, quantity 3, an empty stock number: the last look-up
// found its item and the line has a price, so the line is finished and the cursor
// goes to line 2's quantity.
TEST_F(TillLineMoves, EmptyStockNumberAfterAFoundItemFinishesTheLine) {
    const std::string one = store.number(1);
    auto run = store.run(kOpen + "<Enter>" + one + "<Enter><Up>3<Enter><Enter><Snap><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& screen = run.screens.at(0);
    EXPECT_EQ(screen.text(3, 5, 8), "    3.00");
    EXPECT_EQ(screen.text(3, 33, 19), Pad(store.item(1).Description1, 19));
    EXPECT_EQ(screen.text(3, 69, 9), "    30.00");
    EXPECT_EQ(screen.text(4, 1, 12), "  2  .......");
    EXPECT_EQ(screen.text(21, 67, 11), "$     32.48");
}

// 10.00 tendered for a 10.00 invoice, then line 2 of 5.00 added from the command
// state: no tender questions, but row 20 shows the balance of 5.00 now due.
TEST_F(TillLineMoves, AddedLineShowsTheBalanceAgainstTheNewTotal) {
    auto run = store.run(kOpen + TypedLine("A", "10", "N") + "<F1><Enter><Enter>2<Enter>" +
                         TypedLine("B", "5", "N") + "<F1><Snap><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(20, 17, 60),
              "TENDERED: $     10.00    BALANCE $      5.00     CASH       ");
}

// After a sale of 10.00 taxable the next invoice shows zero sums, and completing it at
// once (F7 on its empty first line) adds nothing to the day's sales totals.
TEST_F(TillLineMoves, NextInvoiceStartsFromZeroSums) {
    auto run =
        store.run(kOpen + TypedLine("A", "10", "Y") + "<F7><Enter><Snap><F7><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(21, 1, 80),
              "  TAXABLE  $      0.00 NON-TAX $      0.00 TAX  $      0.00 TOTAL $      0.00   ");
    EXPECT_EQ(run.screens[1].text(12, 21, 38), "TOTAL SALE                 $      0.00");
    const frame::SalesControlRecord control =
        frame::UnpackSalesControl(store.dir.read("SALESCAP.DAT"));
    EXPECT_NEAR(control.TaxableSalesTotal, 10.0, 1e-4);
    EXPECT_NEAR(control.SalesTaxTotal, 0.83, 1e-4);
    EXPECT_NEAR(control.InvoicedWithTaxTotal, 10.83, 1e-4);
}

// The split-tender window keeps the highlight colours for its key help on row 23.
TEST_F(TillLineMoves, SplitWindowKeyHelpInTheHighlightColours) {
    auto run =
        store.run(kOpen + TypedLine("A", "10", "N") + "<F1><F1><Snap><Esc>2<Enter><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& window = run.screens.at(0);
    EXPECT_EQ(window.trimmedRow(23),
              "<UP-ARROW>, <DN-ARROW>, ENTER AMOUNT, <B> TO BALANCE, <ESC> TO EXIT");
    EXPECT_EQ(window.attr(23, 1), kHighlight);
    EXPECT_EQ(window.attr(24, 1), kHighlight);
}

}  // namespace
