// The stock look-up window, headless over a store of 30 items: the browse list (a
// typed number not in the index, End, the wrap of Down, Enter in each mode, an empty
// row, Esc in mode 3) and the description search (a 19-character text, letter case,
// the last item of the index found in both modes).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tillslip/till_store.h"

namespace {

using tilltest::Pad;

class TillStockWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 1; i <= 30; ++i) {
            store.setItem(i, [&](frame::StockRecord& r) {
                r.Description1 = Pad("ITEM " + std::to_string(i), 19);
                r.Description2 = Pad("", 19);
                r.RetailPrice = 2;
                r.SalePrice = 0;
                r.Taxable = "N";
            });
            numbers.push_back(store.number(i));
        }
        std::sort(numbers.begin(), numbers.end());
    }

    int itemOf(const std::string& number) const {
        for (int i = 1; i <= 30; ++i)
            if (store.number(i) == number) return i;
        return 0;
    }

    static std::string rowNumber(const scenario::ScreenDump& s, int r) {
        return s.text(r + 2, 13, 12);
    }

    tilltest::TillStore store;
    std::vector<std::string> numbers;  // in index order
};

// Mode 2 (F4 at the quantity): a typed number that is not in the index starts the list
// at the next greater number; Enter on row 5 fills the line with that item.
TEST_F(TillStockWindow, BrowseAndPickInTheEntryState) {
    // A key just below the 10th number: the 10th is the first listed.
    std::string key = numbers[9];
    key.back() = static_cast<char>(key.back() - 1);
    auto run = store.run("<Enter><Enter><F4>" + key +
                         "<Enter><Snap><Down><Down><Down><Down><Enter><Snap><F1><Enter><Enter>"
                         "<F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& list = run.screens.at(0);
    EXPECT_EQ(list.text(1, 8, 3), "╔══");
    EXPECT_EQ(list.text(2, 9, 71),
              "    STOCK NO.    DESCRIPTION         SUB-DESCRIPTION    QTY.     PRICE ");
    for (int r = 1; r <= 18; ++r) EXPECT_EQ(rowNumber(list, r), Pad(numbers[8 + r], 12)) << r;
    EXPECT_EQ(list.text(3, 10, 3), " 1 ");
    EXPECT_EQ(list.text(3, 26, 19), Pad("ITEM " + std::to_string(itemOf(numbers[9])), 19));
    // The chosen item is stored with the invoice.
    EXPECT_EQ(store.dir.read("SALESDAT.DAT").substr(9, 12), Pad(numbers[13], 12));
}

// Mode 1 (F4 in the command state): End shows the end of the index with its empty last
// row; Down from row 18 wraps to row 1; Enter chooses nothing; Esc returns.
TEST_F(TillStockWindow, BrowseForLookingOnly) {
    auto run = store.run("<Enter><Enter><Enter>" + numbers[0] + "<Enter><F1><Enter><Enter><F4>" +
                         numbers[0] +
                         "<Enter><End><Snap><Up><Snap><Down><Snap><Enter><Snap><Esc><Snap><F7>"
                         "<Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 5u);
    const auto& end = run.screens[0];
    // N - 18 = 13: positions 14 to 30, then an empty row.
    for (int r = 1; r <= 17; ++r) EXPECT_EQ(rowNumber(end, r), Pad(numbers[12 + r], 12)) << r;
    EXPECT_EQ(end.text(20, 10, 17), "18" + std::string(15, ' '));
    // Up from row 1 wraps to row 18, Down from 18 to row 1: the swapped row.
    EXPECT_NE(run.screens[1].attr(20, 14), end.attr(20, 14));
    EXPECT_EQ(run.screens[2].attr(3, 14), end.attr(3, 14));
    EXPECT_EQ(run.screens[3].text(2, 13, 9), "STOCK NO.");  // Enter: still the window
    EXPECT_EQ(run.screens[4].text(1, 1, 3), "NO.");         // Esc: the invoice screen
    EXPECT_EQ(store.dir.read("SALESDAT.DAT").size(), 120u);
}

// Mode 3: a typed number not found opens the list where the search stopped; Enter on
// an empty row does nothing; Esc puts the typed number back with no price.
TEST_F(TillStockWindow, NotFoundNumberOpensTheList) {
    auto run = store.run(
        "<Enter><Enter><Enter>ZZZZ<Enter><Snap><End><Up><Enter><Snap><Esc><Snap>"
        "<Esc><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 3u);
    // "ZZZZ" sorts after every number: the list opens at the last position.
    EXPECT_EQ(rowNumber(run.screens[0], 1), Pad(numbers[29], 12));
    EXPECT_EQ(rowNumber(run.screens[0], 2), Pad("", 12));
    EXPECT_EQ(run.screens[1].text(2, 13, 9), "STOCK NO.");
    EXPECT_EQ(run.screens[2].text(3, 14, 12), Pad("ZZZZ", 12));
}

// The description search: ALT_F4 in the command state lists the matches; a text in
// small letters finds nothing; a 19-character text only matches a description equal to
// it. ALT_F4 at the quantity picks the last item of the index by its number.
TEST_F(TillStockWindow, DescriptionSearch) {
    const int last = itemOf(numbers[29]);
    store.setItem(last, [](frame::StockRecord& r) { r.Description1 = "RED PAINT GALLON XL"; });
    const int other = itemOf(numbers[0]);
    store.setItem(other, [](frame::StockRecord& r) {
        r.Description1 = Pad("", 19);
        r.Description2 = "RED PAINT GALLON X ";
    });
    auto run = store.run("<Enter><Enter><Enter>" + numbers[5] +
                         "<Enter><F1><Enter><Enter><Alt-F4>PAINT<Enter><Sync><Snap>paint<Enter>"
                         "<Sync><Snap>RED PAINT GALLON XL<Enter><Sync><Snap><Esc>"
                         "<Alt-F3><F7>"
                         "<Enter><Alt-F4>GALLON XL<Enter><Sync><Snap>" +
                         numbers[29] + "<Enter><Snap><F1><Enter><Enter><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 5u);
    const auto& paint = run.screens[0];
    EXPECT_EQ(paint.text(2, 2, 20), " STOCK NO.    DESCRI");
    EXPECT_EQ(paint.text(3, 2, 12), Pad(numbers[0], 12));
    EXPECT_EQ(paint.text(4, 2, 12), Pad(numbers[29], 12));
    EXPECT_EQ(paint.text(5, 2, 12), Pad("", 12));
    EXPECT_EQ(run.screens[1].text(3, 2, 12), Pad("", 12));
    EXPECT_EQ(run.screens[2].text(3, 2, 12), Pad(numbers[29], 12));
    EXPECT_EQ(run.screens[2].text(4, 2, 12), Pad("", 12));
    // Mode 5: the last item found, then chosen by its number.
    EXPECT_EQ(run.screens[3].text(3, 2, 12), Pad(numbers[29], 12));
    EXPECT_EQ(run.screens[3].text(24, 1, 46), "Enter stock number to select or <ESC> to exit ");
    const std::string lines = store.dir.read("SALESDAT.DAT");
    ASSERT_EQ(lines.size(), 2u * 120);
    EXPECT_EQ(lines.substr(120 + 9, 12), Pad(numbers[29], 12));
}

}  // namespace
