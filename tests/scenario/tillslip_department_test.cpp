// The department stock window on Ins, headless over a store of 30 items: the pages of
// a department through PgDn and PgUp, names compared letter for letter, the blank
// department, Esc and Enter on an empty row choosing nothing, and a chosen item stored
// with the invoice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tillslip/till_store.h"

namespace {

using tilltest::Pad;

class TillDepartments : public ::testing::Test {
  protected:
    void SetUp() override {
        // PAINT, TOOLS (no items), an empty name, then nothing.
        std::string names = "PAINT\r\nTOOLS\r\n\r\n";
        for (int d = 4; d <= 60; ++d) names += "\r\n";
        store.dir.write("SALEDEPT.DAT", names);
        for (int i = 1; i <= 30; ++i) {
            std::string department = "PAINT";
            if (i == 5) department = "paint";  // small letters: not PAINT
            if (i >= 29) department = "";
            store.setItem(i, [&](frame::StockRecord& r) {
                r.Description1 = Pad("ITEM " + std::to_string(i), 19);
                r.DepartmentName = Pad(department, 12);
                r.RetailPrice = 1;
                r.SalePrice = 0;
            });
            if (department == "PAINT") paint.push_back(store.number(i));
        }
        // The window lists in stock-number order.
        std::sort(paint.begin(), paint.end());
    }

    // The stock pane's row r as it shows the stock number.
    static std::string stockRow(const scenario::ScreenDump& s, int r) {
        return s.text(7 + r, 46, 12);
    }

    tilltest::TillStore store;
    std::vector<std::string> paint;
};

TEST_F(TillDepartments, PagesOfADepartment) {
    ASSERT_EQ(paint.size(), 27u);
    auto run = store.run(
        "<Enter><Enter><Ins><Snap><Enter><Snap><PgDn><Snap><PgDn><Snap><PgDn>"
        "<Snap><PgUp><Sync><Snap><Esc><Esc><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 6u);
    const auto& open = run.screens[0];
    EXPECT_EQ(open.text(7, 3, 17), "╔═ DEPARTMENTS ═╗");
    EXPECT_EQ(open.text(8, 5, 13), " PAINT       ");
    EXPECT_EQ(open.text(9, 6, 12), "TOOLS       ");
    EXPECT_EQ(open.text(20, 3, 17), "╚═══════════════╝");
    EXPECT_EQ(open.trimmedRow(23),
              " <PGUP> last page  <PGDN> next page  <UP-ARROW> move up  <DN-ARROW> move down");
    // The first page: items 1 to 12 of PAINT.
    const auto& first = run.screens[1];
    EXPECT_EQ(first.text(7, 43, 37), "╔══════════ STOCK NUMBERS ══════════╗");
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(stockRow(first, r), Pad(paint[r - 1], 12)) << r;
    EXPECT_EQ(first.text(8, 59, 5), "ITEM ");
    // PgDn: 13 to 24; PgDn: 25 to 27 and nine empty rows; PgDn there changes nothing.
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(stockRow(run.screens[2], r), Pad(paint[11 + r], 12));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(stockRow(run.screens[3], r), Pad(paint[23 + r], 12));
    for (int r = 4; r <= 12; ++r) EXPECT_EQ(stockRow(run.screens[3], r), Pad("", 12)) << r;
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(stockRow(run.screens[4], r), stockRow(run.screens[3], r));
    // PgUp from a last page of three counts 24 back: the list starts with the fourth.
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(stockRow(run.screens[5], r), Pad(paint[2 + r], 12));
    // The item in small letters is never listed.
    for (const auto& s : run.screens)
        for (int r = 1; r <= 12; ++r) EXPECT_NE(stockRow(s, r), Pad(store.number(5), 12));
}

// PgUp from the full second page shows 1 to 12; Down four times and Enter takes row 5
// into the line, which is stored with the invoice.
TEST_F(TillDepartments, ChosenItemIsStored) {
    auto run = store.run(
        "<Enter><Enter><Ins><Enter><PgDn><PgUp><Sync><Snap><Down><Down><Down><Down>"
        "<Enter><Snap><F1><Enter><Enter><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(stockRow(run.screens.at(0), r), Pad(paint[r - 1], 12));
    // The invoice screen is back with the line filled and the next line open.
    EXPECT_EQ(run.screens.at(1).text(3, 14, 12), Pad(paint[4], 12));
    EXPECT_EQ(store.dir.read("SALESDAT.DAT").substr(9, 12), Pad(paint[4], 12));
}

// Esc at once chooses nothing and the screen comes back; a department without items
// and Enter on an empty row choose nothing; the empty name lists the items with a blank
// department.
TEST_F(TillDepartments, NothingChosen) {
    auto run = store.run(
        "<Enter><Enter><Snap><Ins><Esc><Snap>"
        "<Ins><Down><Enter><Enter><Snap><Esc><Down><Down><Enter><Snap><End><Enter>"
        "<Esc><Esc><Snap><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 5u);
    // The screen as before but for the field being read on row 3.
    for (int r = 1; r <= 25; ++r)
        if (r != 3) {
            EXPECT_EQ(run.screens[1].row(r), run.screens[0].row(r)) << r;
        }
    // TOOLS: an empty pane; Enter on its empty row 1 keeps the window.
    EXPECT_EQ(stockRow(run.screens[2], 1), Pad("", 12));
    EXPECT_EQ(run.screens[2].text(7, 3, 17), "╔═ DEPARTMENTS ═╗");
    // The empty name: items 29 and 30.
    std::vector<std::string> blank = {store.number(29), store.number(30)};
    std::sort(blank.begin(), blank.end());
    EXPECT_EQ(stockRow(run.screens[3], 1), Pad(blank[0], 12));
    EXPECT_EQ(stockRow(run.screens[3], 2), Pad(blank[1], 12));
    EXPECT_EQ(stockRow(run.screens[3], 3), Pad("", 12));
    // End on the short page selects the empty row 12; Enter there chooses nothing, and
    // after Esc twice the line is still empty.
    EXPECT_EQ(run.screens[4].text(3, 15, 11), std::string(11, '.'));
    EXPECT_FALSE(store.dir.exists("SALESDAT.DAT") && !store.dir.read("SALESDAT.DAT").empty());
}

}  // namespace
