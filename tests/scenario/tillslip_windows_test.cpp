// The discount window and the help window over the invoice screen, headless: each
// discount case stored with F7 and its lines checked in SALESDAT.DAT byte for byte;
// the help box's rows and colours, and the invoice screen as it was after Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tillslip/till_store.h"

namespace {

using tilltest::LineBytes;
using tilltest::Pad;
using tilltest::Record;

class TillWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        // Item 1: 19.99 regular; item 2: 10.00 regular; item 3: 10.00 on sale at 8.00;
        // item 4: 20.00 regular. All taxable, no department.
        const float prices[] = {19.99f, 10, 10, 20};
        for (int i = 1; i <= 4; ++i) {
            store.setItem(i, [&](frame::StockRecord& r) {
                r.Description1 = Pad("ITEM " + std::to_string(i), 19);
                r.Description2 = Pad("", 19);
                r.RetailPrice = prices[i - 1];
                r.SalePrice = i == 3 ? 8.0f : 0.0f;
                r.SaleStartDate = "03/01/24";
                r.Taxable = "Y";
                r.DepartmentName = std::string(12, ' ');
                r.UnpostedQuantitySold = 0;
            });
        }
    }

    // Lines of the given items, then the tender questions: the command state.
    std::string toCommand(const std::vector<int>& items) const {
        std::string keys = "<Enter><Enter>";
        for (int i : items) keys += "<Enter>" + store.number(i) + "<Enter>";
        return keys + "<F1><Enter><Enter>";
    }

    std::string line(int item, const std::string& price, const std::string& percent,
                     const std::string& list, const std::string& flag) const {
        return LineBytes{" 1",
                         store.number(item),
                         "ITEM " + std::to_string(item),
                         "",
                         price,
                         "Y",
                         " 1",
                         "",
                         percent,
                         list,
                         flag}
            .bytes();
    }

    tilltest::TillStore store;
};

// 19.99 at 15 % is 16.99 "L"; a second line discount is taken from the list price:
// 10.00 at 10 % then 20 % is 8.00, not 7.20.
TEST_F(TillWindows, LineDiscounts) {
    auto run = store.run(toCommand({1, 2}) +
                         "<F3><F1>1<Enter>15<Enter>"
                         "<F3><F1>2<Enter>10<Enter><F3><F1>2<Enter>20<Enter><Snap><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(store.dir.read("SALESDAT.DAT"),
              line(1, " 16.99", " 15", " 19.99", "L") + line(2, " 8", " 20", " 10", "L"));
    EXPECT_EQ(run.screens.at(0).text(20, 10, 4), "  0%");
}

// The invoice discount touches only the regular line; ALT_F3 gives it its list price
// back and leaves the sale-priced and the line-discounted lines as they are; a line
// restore of the "A" line beeps and asks again; ALT_F3 without a discount changes
// nothing.
TEST_F(TillWindows, InvoiceDiscountAndItsRemoval) {
    const std::string lineDiscount = "<F3><F1>3<Enter>50<Enter>";
    auto run = store.run(toCommand({2, 3, 4}) + lineDiscount +
                         "<F3><F3>10<Enter><Snap>"
                         "<F3><F2>1<Enter><Snap><Esc><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(20, 10, 4), " 10%");
    EXPECT_EQ(run.screens.at(1).text(23, 1, 40), "ENTER LINE NUMBER TO RESTORE (1 TO  3)  ");
    EXPECT_EQ(store.dir.read("SALESDAT.DAT"), line(2, " 9", " 10", " 10", "A") +
                                                  line(3, " 8", " 0", " 10", "*") +
                                                  line(4, " 10", " 50", " 20", "L"));

    run = store.run(toCommand({2, 3, 4}) + lineDiscount + "<F3><F3>10<Enter><Alt-F3><Snap><F7>" +
                    "<Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(20, 10, 4), "  0%");
    const std::string second = store.dir.read("SALESDAT.DAT").substr(3 * 120);
    EXPECT_EQ(second, line(2, " 10", " 0", " 10", " ") + line(3, " 8", " 0", " 10", "*") +
                          line(4, " 10", " 50", " 20", "L"));

    run = store.run(toCommand({2}) + "<Alt-F3><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(store.dir.read("SALESDAT.DAT").substr(6 * 120), line(2, " 10", " 0", " 10", " "));
}

// Wrong answers beep and ask again: line 0, an empty answer, a line above the last, a
// sale-priced line, a percent of 0. Esc leaves with nothing done.
TEST_F(TillWindows, RefusedAnswersAskAgain) {
    auto run = store.run(toCommand({3, 2}) +
                         "<F3><F1>0<Enter><Enter>3<Enter>1<Enter><Snap>2<Enter>0<Enter><Snap>"
                         "<Esc><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(23, 1, 41), "ENTER LINE NUMBER TO DISCOUNT (1 TO  2)  ");
    EXPECT_EQ(run.screens.at(1).text(24, 1, 23), "ENTER PERCENT DISCOUNT ");
    EXPECT_EQ(store.dir.read("SALESDAT.DAT"),
              line(3, " 8", " 0", " 10", "*") + line(2, " 10", " 0", " 10", " "));
}

// ALT_F1 in the command state and in the entry state: the box in black on brown, the
// typed text thrown away, and the screen exactly as before once Enter is pressed.
TEST_F(TillWindows, HelpWindow) {
    auto run = store.run(toCommand({2}) + "<Snap><Alt-F1>xyz<Snap><Enter><Snap><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 3u);
    const auto& before = run.screens[0];
    const auto& help = run.screens[1];
    const auto& after = run.screens[2];
    EXPECT_EQ(help.text(1, 3, 3), "╔══");
    EXPECT_EQ(help.text(2, 3, 46), "║                  HELP WINDOW ON CONTROL KEYS");
    EXPECT_EQ(help.text(3, 3, 34), "╠═══════════════════════════════╦═");
    EXPECT_EQ(help.text(5, 35, 1), "╫");
    EXPECT_EQ(help.text(6, 3, 67), "║" + Pad(" F1   done with entries", 31) + "║" +
                                       Pad(" ALT-F1   this help window", 33) + "║");
    EXPECT_EQ(help.text(14, 3, 67),
              "║" + Pad(" F7   complete sale without printing invoice", 65) + "║");
    EXPECT_EQ(help.text(22, 3, 3), "╚══");
    EXPECT_EQ(help.text(23, 1, 27), "PRESS <ENTER> TO RESUME xyz");
    EXPECT_EQ(help.trimmedRow(24), "");
    EXPECT_EQ(help.attr(2, 10), 0x60);
    EXPECT_EQ(help.attr(1, 2), before.attr(1, 2));
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(after.row(r), before.row(r)) << r;
        EXPECT_EQ(after.attrs.at(r - 1), before.attrs.at(r - 1)) << r;
    }

    run = store.run("<Enter><Enter><Snap><Alt-F1>typed<Enter><Snap><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(run.screens.at(1).row(r), run.screens.at(0).row(r)) << r;
}

}  // namespace
