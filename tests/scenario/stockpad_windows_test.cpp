// STOCKPAD's pop-ups on the stock form, run headless: the department box, the vendor
// window (F2), the sales-history window (F3) and the prompts of the confirmation, with
// their texts, places and colours, and what the windows leave in the files.
#include <gtest/gtest.h>

#include <string>

#include "frame/default_setup.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

// The default set's colours: normal white on blue, highlight black on cyan, and the
// normal colours swapped (blue on white) for the boxes.
constexpr int kNormal = 0x1F;
constexpr int kHighlight = 0x30;
constexpr int kSwapped = 0x71;

std::string Blanks(size_t n) { return std::string(n, ' '); }
std::string Field(const std::string& text, size_t width) {
    return text + Blanks(width - text.size());
}

// An empty inventory with the first two departments named.
void MakeEmptyStore(scenario::DataDir& dir) {
    testshop::Shop(dir).settings().emptyStock().emptyInvoices().departments({"HARDWARE", "PAINT"});
}

std::string Enters(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Enter>";
    return keys;
}

// One department-box row: three columns of number and 12-character name.
std::string DepartmentRow(int i, const std::string& first) {
    auto cell = [](int n, const std::string& name) {
        return std::string(n < 10 ? " " : "") + std::to_string(n) + " " + Field(name, 12);
    };
    return "║ " + cell(i, first) + " ║ " + cell(i + 20, "") + " ║ " + cell(i + 40, "") + " ║";
}

// One vendor-window row: slot, name (15), catalog number (12), cost (10), date (8).
std::string VendorRow(int slot, const std::string& name, const std::string& catalog,
                      const std::string& cost, const std::string& date) {
    return "║  " + std::to_string(slot) + " " + Field(name, 15) + " " + Field(catalog, 12) + " " +
           Blanks(10 - cost.size()) + cost + " " + Field(date, 8) + " ║";
}

// One history-window row: slot, month, year, quantity ("##,###").
std::string HistoryRow(int slot, const std::string& month, const std::string& year,
                       const std::string& quantity) {
    return "║ " + std::string(slot < 10 ? " " : "") + std::to_string(slot) + " " + month + " " +
           year + "    " + Blanks(6 - quantity.size()) + quantity + " ║";
}

TEST(StockpadWindows, BoxesPromptsAndWhatTheyStore) {
    scenario::DataDir dir;
    MakeEmptyStore(dir);
    std::string k = "<Enter>W-1<Enter>" + Enters(12);  // lines 1 .. C
    k += "<Snap>2<Enter>";                             // 1: the department box; PAINT
    k += Enters(3) + "<Snap>";                         // E, F, G; 2: the confirmation
    k += "<F2><Snap>";                                 // 3: the vendor window
    k += "3ACME<Enter>AC-1<Enter>12.5<Enter><Snap>";   // 4: slot 3 filled and dated
    k += "<Esc><F2><Snap><Esc>";                       // 5: ordered, cheapest first
    k += "<F3><Snap>";                                 // 6: the history window
    k += "4<Enter>5<Enter><Snap>" + Enters(8);         // 7: walking down from line 5
    k += "<Esc>N<Snap><Esc>";                          // 8: the line to correct
    k += "<F1><Snap><Esc>";                            // 9: the last cost
    k += "Y<Esc><Esc>";
    auto run = scenario::Run(dir, "stockpad", k, {"SHELVIO_NOW=1996-03-15"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 10u);

    // The department box in the normal colours swapped from row 1, column 24; the
    // number is asked on row 23 in 12 characters.
    const scenario::ScreenDump& box = run.screens[0];
    EXPECT_EQ(box.text(1, 24, 55), "╔═════════════════╦═══DEPARTMENTS═══╦═════════════════╗");
    EXPECT_EQ(box.text(2, 24, 55), DepartmentRow(1, "HARDWARE"));
    EXPECT_EQ(box.text(3, 24, 55), DepartmentRow(2, "PAINT"));
    EXPECT_EQ(box.text(21, 24, 55), DepartmentRow(20, ""));
    EXPECT_EQ(box.text(22, 24, 55), "╚═════════════════╩═════════════════╩═════════════════╝");
    EXPECT_EQ(box.attr(1, 24), kSwapped);
    EXPECT_EQ(box.attr(21, 78), kSwapped);
    EXPECT_EQ(box.text(23, 2, 12), "..........." + Blanks(1));
    EXPECT_EQ(box.attr(23, 2), kNormal);

    // The confirmation on rows 23 and 24; the department chosen by number is shown
    // by its name on line D.
    const scenario::ScreenDump& confirm = run.screens[1];
    EXPECT_EQ(confirm.text(16, 31, 12), "PAINT       ");
    EXPECT_EQ(
        confirm.text(23, 1, 80),
        Field("TYPE <F1> TO EDIT LAST COST, <F2> TO EDIT VENDOR LIST, <F3> TO EDIT HISTORY", 80));
    EXPECT_EQ(confirm.text(24, 1, 51), "TYPE <Y> IF ENTRIES ARE CORRECT, <N> TO EDIT LINES ");

    // The vendor window from row 11, column 25, in the normal colours swapped; the
    // line number is asked on row 23 in the normal colours.
    const scenario::ScreenDump& vendors = run.screens[2];
    EXPECT_EQ(vendors.text(11, 25, 55), "╔════════════════════════VENDORS══════════════════════╗");
    EXPECT_EQ(vendors.text(12, 25, 55), "║ No. Vendor         Catalog          Cost   Last     ║");
    EXPECT_EQ(vendors.text(13, 25, 55), "║     Name           Number                  Update   ║");
    EXPECT_EQ(vendors.text(14, 25, 55), "╟─────────────────────────────────────────────────────╢");
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(vendors.text(14 + slot, 25, 55), VendorRow(slot, "", "", "0.00", "")) << slot;
    EXPECT_EQ(vendors.text(21, 25, 55), "╚═════════════════════════════════════════════════════╝");
    EXPECT_EQ(vendors.attr(11, 25), kSwapped);
    EXPECT_EQ(vendors.attr(20, 79), kSwapped);
    EXPECT_EQ(vendors.text(23, 1, 43), "ENTER LINE NUMBER TO CHANGE, <ESC> TO EXIT ");
    EXPECT_EQ(vendors.attr(23, 1), kNormal);
    // The row under the window is cleared.
    EXPECT_EQ(vendors.trimmedRow(24), "");

    // The slot's three entries replace its fields and the slot gets today's date.
    EXPECT_EQ(run.screens[3].text(17, 25, 55), VendorRow(3, "ACME", "AC-1", "12.50", "03/15/96"));
    EXPECT_EQ(run.screens[3].attr(17, 30), kSwapped);
    // Leaving the window orders the slots: the only priced one comes first.
    EXPECT_EQ(run.screens[4].text(15, 25, 55), VendorRow(1, "ACME", "AC-1", "12.50", "03/15/96"));
    EXPECT_EQ(run.screens[4].text(17, 25, 55), VendorRow(3, "", "", "0.00", ""));

    // The history window from row 5, column 57, in the highlight colours: the current
    // month, then the twelve closed months counted back from February 96.
    const scenario::ScreenDump& history = run.screens[5];
    EXPECT_EQ(history.text(5, 57, 24), "╔══════════════════════╗");
    EXPECT_EQ(history.text(6, 57, 23), "║    CURRENT        0 ║");
    const char* months[] = {"FEB", "JAN", "DEC", "NOV", "OCT", "SEP",
                            "AUG", "JUL", "JUN", "MAY", "APR", "MAR"};
    for (int slot = 1; slot <= 12; ++slot)
        EXPECT_EQ(history.text(6 + slot, 57, 23),
                  HistoryRow(slot, months[slot - 1], slot <= 2 ? "96" : "95", "0"))
            << slot;
    EXPECT_EQ(history.text(19, 57, 24), "╚══════════════════════╝");
    EXPECT_EQ(history.attr(5, 57), kHighlight);
    EXPECT_EQ(history.text(23, 1, 40), "ENTER SALES HISTORY LINE TO EDIT (1-12) ");
    EXPECT_EQ(history.text(24, 1, 26), "PRESS <ESC> TO EXIT WINDOW");
    // Typing 5 on line 4 shows it there; the entry moves on to line 5 (column 72).
    EXPECT_EQ(run.screens[6].text(10, 57, 23), HistoryRow(4, "NOV", "95", "5"));
    EXPECT_EQ(run.screens[6].text(11, 73, 5), ".....");

    EXPECT_EQ(run.screens[7].text(23, 1, 22), "LINE NO. TO CORRECT ? ");
    EXPECT_EQ(run.screens[8].text(23, 1, 61),
              "ENTER LAST COST, (PRESS <ENTER> OR <ESC> TO LEAVE UNCHANGED) ");
    EXPECT_EQ(run.screens[8].text(23, 63, 9), ".........");

    // Saved with the item at record 1: the ordered vendor slots and the history typed.
    EXPECT_EQ(dir.read("STOCKVND.DAT"),
              Field("ACME", 15) + Field("AC-1", 12) + Field("12.5", 10) + "03/15/96" + Blanks(225));
    EXPECT_EQ(dir.read("SHISTORY.DAT"), Blanks(18) + Field("5", 6) + Blanks(48));
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(136, 12), Field("PAINT", 12));
}

}  // namespace
