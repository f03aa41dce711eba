// Days at the counter, one rule each: where F1 ends the entries, a line added from the
// command state, tax rate 0, the tax option changed without recalculation, the split
// tender's limits, a price retyped in the edit state, the sales-person question, the
// scanner download, the sales-person names and the default tax option. Each sale ends
// with F7 and a look at the records it stored.
#include <gtest/gtest.h>

#include <string>

#include "tests/tillslip/till_store.h"

namespace {

using tilltest::HeaderBytes;
using tilltest::LineBytes;
using tilltest::Pad;
using tilltest::Record;

// A line without a stock number: quantity 1 (the empty quantity), the description,
// the price and the tax flag typed.
std::string TypedLine(const std::string& description, const std::string& price,
                      const std::string& flag) {
    return "<Enter><Enter>" + description + "<Enter>" + price + "<Enter>" + flag + "<Enter>";
}

// WRITE NEW INVOICES with sales person 1.
const std::string kOpen = "<Enter><Enter>";
// F1, the sale type kept, the amount tendered taken as the total.
const std::string kEndEntries = "<F1><Enter><Enter>";
// F7, Esc at the total-sale window, Esc at the menu.
const std::string kCompleteAndLeave = "<F7><Esc><Esc>";

class TillCounter : public ::testing::Test {
  protected:
    void SetUp() override {
        // Item 2: 10.00 with a sale price of 8.00 from today. Item 3: 5.00, not taxable.
        store.setItem(2, [](frame::StockRecord& r) {
            r.RetailPrice = 10;
            r.SalePrice = 8;
            r.SaleStartDate = "03/15/24";
            r.Taxable = "Y";
        });
        store.setItem(3, [](frame::StockRecord& r) {
            r.RetailPrice = 5;
            r.SalePrice = 0;
            r.Taxable = "N";
        });
    }

    std::string lines() const { return store.dir.read("SALESDAT.DAT"); }
    std::string header() const { return store.dir.read("SALESNUM.DAT"); }
    static char TaxFlagOf(const std::string& line) { return line.at(69); }

    tilltest::TillStore store;
};

// Three lines, Up twice to line 2, F1: line 2 and those below it leave the invoice.
TEST_F(TillCounter, F1EndsTheEntriesAtTheLineUnderTheCursor) {
    auto run = store.run(kOpen + TypedLine("A", "1", "N") + TypedLine("B", "2", "N") +
                         TypedLine("C", "3", "N") + "<Up><Up>" + kEndEntries + kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    HeaderBytes h;
    h.invoice = "1";
    h.first = " 1";
    h.last = " 1";
    h.total = " 1";
    EXPECT_EQ(header(), h.bytes());
    EXPECT_EQ(lines(), (LineBytes{" 1", "", "A", "", " 1", "N", " 1", "", " 0", " 1", ""}).bytes());
}

// In the command state of a 3-line invoice 5 is ignored and 4 adds line 4 through the
// entry state; F1 there goes straight back to the command state (no sale-type question).
TEST_F(TillCounter, LineAddedFromTheCommandState) {
    auto run = store.run(kOpen + TypedLine("A", "1", "N") + TypedLine("B", "2", "N") +
                         TypedLine("C", "3", "N") + kEndEntries + "5<Enter><Snap>4<Enter><Snap>" +
                         TypedLine("D", "4", "N") + "<F1><Snap>" + kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 3u);
    const std::string commandHelp =
        "ALT_F1 <HELP>, F2, F3, F4, F5, F6, F7, F8, F9, F10, CTL_F3, CTL_F4";
    EXPECT_EQ(run.screens[0].trimmedRow(23), commandHelp);
    EXPECT_EQ(run.screens[0].text(6, 1, 13), "  4 ........ ");
    // Line 4 in the entry state: its quantity field on row 6.
    EXPECT_EQ(run.screens[1].text(6, 1, 6), "  4  .");
    EXPECT_EQ(run.screens[2].trimmedRow(23), commandHelp);
    HeaderBytes h;
    h.invoice = "1";
    h.first = " 1";
    h.last = " 4";
    h.total = " 10";
    EXPECT_EQ(header(), h.bytes());
    EXPECT_EQ(Record(lines(), 4, 120),
              (LineBytes{" 1", "", "D", "", " 4", "N", " 1", "", " 0", " 4", ""}).bytes());
    EXPECT_EQ(lines().size(), 4u * 120);
}

// F6 answered empty selects rate 0: no tax, the status bar shows ".00000", and the
// lines carry rate number 0.
TEST_F(TillCounter, EmptyTaxRateAnswerSelectsRateZero) {
    auto run = store.run(kOpen + TypedLine("A", "10", "Y") + kEndEntries + "<F6><Enter><Snap>" +
                         kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& screen = run.screens.at(0);
    EXPECT_EQ(screen.text(22, 1, 15), "TAX RATE .00000");
    EXPECT_EQ(screen.text(21, 49, 11), "$      0.00");
    EXPECT_EQ(screen.text(21, 67, 11), "$     10.00");
    HeaderBytes h;
    h.invoice = "1";
    h.first = " 1";
    h.last = " 1";
    h.total = " 10";
    EXPECT_EQ(header(), h.bytes());
    EXPECT_EQ(lines(),
              (LineBytes{" 1", "", "A", "", " 10", "Y", " 0", "", " 0", " 10", ""}).bytes());
}

// ALT_F6 "T", then "N" to the recalculation: the non-taxable item of line 1 keeps "N",
// the same item on the next line is taxable. Taxable 5, tax .41, total 10.41.
TEST_F(TillCounter, TaxOptionWithoutRecalculation) {
    const std::string three = store.number(3);
    auto run =
        store.run(kOpen + "<Enter>" + three + "<Enter><Alt-F6>T<Enter>N<Enter><Snap><Enter>" +
                  three + "<Enter>" + kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(22, 65, 14), "TAX OPTION: Y ");
    const std::string stored = lines();
    EXPECT_EQ(TaxFlagOf(Record(stored, 1, 120)), 'N');
    EXPECT_EQ(TaxFlagOf(Record(stored, 2, 120)), 'Y');
    EXPECT_EQ(header().substr(59, 10), Pad(" 10.41", 10));
}

// A total of 100: 60 under type 1, "B" on type 3 gives 40, then 80 under type 2 is cut
// to 0, as the amounts may not pass the total. Stored as a split ("0").
TEST_F(TillCounter, SplitTenderNeverPassesTheTotal) {
    store.settings([](frame::SetupValues& v) { v.ProgramSettings[16] = 2; });
    auto run = store.run(kOpen + TypedLine("A", "100", "") +
                         "<F1><F1>60<Enter><Down>B<Enter><Up><Up>80<Enter><Snap><Esc><Snap>" +
                         kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    const auto& window = run.screens[0];
    EXPECT_EQ(window.text(11, 41, 26), " 1  CASH       $     60.00");
    EXPECT_EQ(window.text(12, 41, 26), " 2  CHECK      $      0.00");
    EXPECT_EQ(window.text(13, 41, 26), " 3  CHARGE     $     40.00");
    // Leaving the window passes the cash question: tendered 100, the split named.
    EXPECT_EQ(run.screens[1].text(20, 17, 60),
              "TENDERED: $    100.00    CHANGE: $      0.00     SPLIT      ");
    EXPECT_EQ(header().substr(8, 1), "0");
    const std::string split[8] = {" 60", " 0", " 40", " 0", " 0", " 0", " 0", " 0"};
    EXPECT_EQ(store.dir.read("SALESPLT.DAT"), tilltest::SplitBytes(split));
}

// The split window left with every amount 0 changes nothing: the sale-type question
// comes again, and type 2 is stored.
TEST_F(TillCounter, EmptySplitAsksForTheSaleTypeAgain) {
    auto run = store.run(kOpen + TypedLine("A", "10", "N") + "<F1><F1><Esc><Snap>2<Enter><Enter>" +
                         kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(24, 1, 10), "TYPES <5> ");
    EXPECT_EQ(header().substr(8, 1), "2");
    EXPECT_EQ(store.dir.read("SALESPLT.DAT"), tilltest::UnsplitBytes());
}

// A price typed in the edit state clears the sale-price flag and the discount and
// becomes the list price; typed in the entry state it sets the list price of a line
// that had none.
TEST_F(TillCounter, PriceTypedInTheEditAndTheEntryState) {
    const std::string two = store.number(2);
    auto run =
        store.run(kOpen + "<Enter>" + two + "<Enter>" + TypedLine("T", "7", "N") + kEndEntries +
                  "1<Enter><Enter><Enter><Enter>9<Enter><Enter>" + kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    const frame::StockRecord item = store.item(2);
    EXPECT_EQ(Record(lines(), 1, 120),
              (LineBytes{" 1", two, item.Description1, item.Description2, " 9", "Y", " 1",
                         item.DepartmentName, " 0", " 9", " "})
                  .bytes());
    EXPECT_EQ(Record(lines(), 2, 120),
              (LineBytes{" 1", "", "T", "", " 7", "N", " 1", "", " 0", " 7", ""}).bytes());
}

// ALT_F5 answered with a function key is no answer: the question comes again; the
// number typed then is stored as typed.
TEST_F(TillCounter, ChangeSalesPersonAsksAgainAfterAFunctionKey) {
    auto run = store.run(kOpen + TypedLine("A", "1", "N") + kEndEntries +
                         "<Alt-F5><F3><Snap>3<Enter><Snap>" + kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].trimmedRow(23).substr(0, 40),
              "PLEASE ENTER YOUR SALES PERSON'S NUMBER,");
    EXPECT_EQ(run.screens[1].text(22, 19, 26), " SALES PERSON SALES 3     ");
    EXPECT_EQ(header().substr(0, 2), "3 ");
}

// The scanner's lines A1, 2, ZZ9, 5 where ZZ9 is not on file: one line, the item with
// quantity 2, and the command state. Esc at once keeps the lines entered so far.
TEST_F(TillCounter, ScannerDownload) {
    const std::string three = store.number(3);
    auto run = store.run(kOpen + "<Ctrl-PgDn>" + three +
                         "<Enter>2<Enter>ZZ9<Enter>5<Enter><Esc><Snap>" + "<F7><Enter>" +
                         TypedLine("A", "1", "N") + "<Ctrl-PgDn><Esc><Snap>" + kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    const auto& downloaded = run.screens[0];
    EXPECT_EQ(downloaded.text(3, 1, 26), "  1     2.00 " + Pad(three, 12) + " ");
    EXPECT_EQ(downloaded.text(4, 1, 13), "  2 ........ ");
    EXPECT_EQ(downloaded.trimmedRow(23),
              "ALT_F1 <HELP>, F2, F3, F4, F5, F6, F7, F8, F9, F10, CTL_F3, CTL_F4");
    EXPECT_EQ(store.dir.read("DEFAULT.DAT"), "");  // the second download truncated it
    const auto& kept = run.screens[1];
    EXPECT_EQ(kept.text(3, 1, 20), "  1     1.00        ");
    EXPECT_EQ(kept.text(4, 1, 13), "  2 ........ ");
    const std::string headers = header();
    ASSERT_EQ(headers.size(), 360u);
    EXPECT_EQ(headers.substr(17, 12), Pad(" 1", 6) + Pad(" 1", 6));
    EXPECT_EQ(headers.substr(180 + 17, 12), Pad(" 2", 6) + Pad(" 2", 6));
    EXPECT_EQ(Record(lines(), 1, 120).substr(0, 21), Pad(" 2", 9) + Pad(three, 12));
}

// A sales-person name of 14 characters shows as its first 10; DefaultTaxOption 0
// starts the invoice with option "D".
TEST_F(TillCounter, SalesPersonNameCutAndDefaultTaxOptionZero) {
    store.settings([](frame::SetupValues& v) {
        v.Lines[18] = "ABCDEFGHIJKLMN";
        v.ProgramSettings[16] = 0;
    });
    auto run = store.run(kOpen + "<Snap><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& screen = run.screens.at(0);
    EXPECT_EQ(screen.text(22, 19, 26), " SALES PERSON ABCDEFGHIJ  ");
    EXPECT_EQ(screen.text(22, 65, 14), "TAX OPTION: D ");
}

// 10.00 taxable and 5.00 not at .0825: total 15.83. Tendered 15.82 leaves a balance
// of 0.01; 15.825 (CTL_F4) is rounded to 15.83 first and gives change 0.00.
TEST_F(TillCounter, TenderedAgainstTheTotal) {
    auto run =
        store.run(kOpen + TypedLine("A", "10", "Y") + TypedLine("B", "5", "n") +
                  "<F1><Enter>15.82<Enter><Snap><Ctrl-F4>15.825<Enter><Snap>" + kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(21, 67, 11), "$     15.83");
    EXPECT_EQ(run.screens[0].text(20, 17, 60),
              "TENDERED: $     15.82    BALANCE $      0.01     CASH       ");
    EXPECT_EQ(run.screens[1].text(20, 17, 60),
              "TENDERED: $     15.83    CHANGE: $      0.00     CASH       ");
    EXPECT_EQ(header().substr(59, 10), Pad(" 15.83", 10));
}

// ALT_F2: an answer other than Y asks again; Enter clears the invoice and a new one
// starts on line 1; only the line typed after it is stored (with the empty new line
// under the cursor at F7).
TEST_F(TillCounter, ClearInvoiceStartsAgain) {
    auto run = store.run(kOpen + TypedLine("A", "1", "N") + kEndEntries +
                         "<Alt-F2>X<Enter><Snap><Enter><Snap>" + TypedLine("B", "2", "N") +
                         kCompleteAndLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].trimmedRow(23), "This will clear all entries and restart the invoice");
    EXPECT_EQ(run.screens[1].text(3, 1, 13), "  1  ....... ");
    EXPECT_EQ(run.screens[1].text(21, 67, 11), "$      0.00");
    EXPECT_EQ(lines(),
              (LineBytes{" 1", "", "B", "", " 2", "N", " 1", "", " 0", " 2", ""}).bytes() +
                  (LineBytes{" 0", "", "", "", " 0", "", " 1", "", " 0", " 0", ""}).bytes());
}

}  // namespace
