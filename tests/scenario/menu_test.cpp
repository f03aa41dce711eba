// The master menu of the seven programs, run headless: title screen, menu bar, the
// pulled-down boxes, keys and mouse, what a choice or a cancel leads to.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "buybook/buybook_program.h"
#include "dayshut/dayshut_program.h"
#include "frame/data/shared_files.h"
#include "frame/default_setup.h"
#include "listbank/listbank_program.h"
#include "margstat/margstat_program.h"
#include "ranklist/ranklist_program.h"
#include "stockpad/stockpad_program.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"
#include "tillslip/tillslip_program.h"

namespace {

using scenario::ScreenDump;

// Attributes of the colour menu and the title screen.
constexpr int kBar = 0x30;
constexpr int kBox = 0x31;
constexpr int kItem = 0x30;
constexpr int kSelected = 0x1F;
constexpr int kShadow = 0x08;
constexpr int kOpenTitle = 0x0B;  // (bar colour div 16) + 8 on black
constexpr int kLogo = 0x1E;       // 14 on 1

// A store with the default settings (protection off) and empty stock files.
void MakeStore(scenario::DataDir& dir) { testshop::MakeEmptyShop(dir); }

// An open box: left column c, widest item w, n items, the highlighted item (0: none).
struct Box {
    int c, w, n, current;
};

void ExpectBox(const ScreenDump& d, const Box& b, const std::string& what) {
    SCOPED_TRACE(what);
    const int right = b.c + b.w + 3;
    EXPECT_EQ(d.byte(2, b.c), 213);
    EXPECT_EQ(d.byte(2, b.c + 1), 205);
    EXPECT_EQ(d.byte(2, right - 1), 205);
    EXPECT_EQ(d.byte(2, right), 184);
    EXPECT_EQ(d.attr(2, b.c), kBox);
    for (int r = 1; r <= b.n; ++r) {
        const int row = r + 2;
        if (d.byte(row, b.c) == 195) {  // a separator line
            EXPECT_EQ(d.byte(row, right), 180);
            continue;
        }
        EXPECT_EQ(d.byte(row, b.c), 179) << "row " << row;
        EXPECT_EQ(d.byte(row, right), 179) << "row " << row;
        EXPECT_EQ(d.attr(row, b.c), kBox) << "row " << row;
        // The blanks inside the sides belong to the frame, except on the highlight bar.
        const bool current = r == b.current;
        EXPECT_EQ(d.attr(row, b.c + 1), current ? kSelected : kBox) << "row " << row;
        EXPECT_EQ(d.attr(row, b.c + 2), current ? kSelected : kItem) << "row " << row;
        EXPECT_EQ(d.attr(row, right - 2), current ? kSelected : kItem) << "row " << row;
        EXPECT_EQ(d.attr(row, right - 1), current ? kSelected : kBox) << "row " << row;
    }
    EXPECT_EQ(d.byte(b.n + 3, b.c), 192);
    EXPECT_EQ(d.byte(b.n + 3, b.c + 1), 196);
    EXPECT_EQ(d.byte(b.n + 3, right), 217);
    // The shadow: two columns right of the box from row 3, and the row under it.
    EXPECT_EQ(d.attr(3, right + 1), kShadow);
    EXPECT_EQ(d.attr(3, right + 2), kShadow);
    EXPECT_EQ(d.attr(b.n + 4, right + 2), kShadow);
    EXPECT_EQ(d.attr(b.n + 4, b.c + 2), kShadow);
    EXPECT_EQ(d.attr(b.n + 4, right), kShadow);
    EXPECT_NE(d.attr(2, right + 1), kShadow);
    EXPECT_NE(d.attr(b.n + 5, b.c + 2), kShadow);
}

// One program's title screen and its first menu as the program shows them.
struct ProgramCase {
    const char* name;
    const char* title;       // row 21, column 20
    const char* menu1Title;  // from column 5 of the bar
    int menu1Width, menu1Items;
    bool escEnds;
};

const ProgramCase kPrograms[] = {
    {"stockpad", "      INVENTORY MAINTENANCE PROGRAM      ", " INVENTORY MAINTENANCE ", 25, 8,
     true},
    {"tillslip", "        INVOICE WRITING PROGRAM          ", " INVOICING ", 26, 3, true},
    {"margstat", "       COST OF GOODS SOLD REPORTS        ", " SALES REPORTS ", 28, 6, true},
    {"dayshut", "          DAILY CLOSING PROGRAM          ", " CLOSE OUT ", 23, 5, true},
    {"buybook", "         PURCHASE ORDER PROGRAM          ", " PURCHASE ORDERS ", 23, 5, true},
    {"listbank", "         REPORT PRINTING PROGRAM         ", " INVENTORY REPORT PRINTING ", 18, 2,
     false},
    {"ranklist", "    RANKLIST REPORT PRINTING PROGRAM     ", " INVENTORY REPORT PRINTING ", 18, 2,
     false},
};

void PrintTo(const ProgramCase& p, std::ostream* os) { *os << p.name; }

class ProgramMenu : public ::testing::TestWithParam<ProgramCase> {
  protected:
    void SetUp() override { MakeStore(dir); }
    scenario::DataDir dir;
};

// The title screen behind the menu, the bar, the first menu open on its first item,
// and Esc: the end of the program except in the two report printers.
TEST_P(ProgramMenu, TitleScreenBarAndEsc) {
    const ProgramCase& p = GetParam();
    auto run = scenario::Run(dir, p.name, "<Snap><Esc>");
    ASSERT_FALSE(run.timedOut);
    ASSERT_GE(run.screens.size(), 2u) << run.err;
    const ScreenDump& d = run.screens[0];

    EXPECT_EQ(d.text(21, 20, 41), p.title);
    for (int row = 22; row <= 24; ++row) EXPECT_NE(d.text(row, 20, 41), std::string(41, ' '));
    // The bottom row and the right side of the logo box, clear of every menu box.
    for (int column = 27; column < 27 + 26; ++column) {
        EXPECT_EQ(d.byte(17, column), 177) << column;
        EXPECT_EQ(d.attr(17, column), kLogo) << column;
    }
    for (int row = 13; row <= 16; ++row) EXPECT_EQ(d.byte(row, 52), 177) << row;

    EXPECT_EQ(d.byte(1, 2), 240);
    EXPECT_EQ(d.text(1, 5, static_cast<int>(std::string(p.menu1Title).size())), p.menu1Title);
    EXPECT_EQ(d.attr(1, 4), kOpenTitle);
    EXPECT_EQ(d.attr(1, 80), kBar);
    ExpectBox(d, Box{4, p.menu1Width, p.menu1Items, 1}, p.name);

    if (p.escEnds) {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screens.size(), 2u);
    } else {
        // Esc brings the menu back; the script then runs out while it waits.
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.last().text(21, 20, 41), p.title);
    }
}

// EXIT PROGRAM, the last item of the first menu, ends every program normally.
TEST_P(ProgramMenu, ExitProgramItemEnds) {
    const ProgramCase& p = GetParam();
    auto run = scenario::Run(dir, p.name, "<End><Enter>");
    EXPECT_EQ(run.status, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(SevenPrograms, ProgramMenu, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

class StockpadMenu : public ::testing::Test {
  protected:
    void SetUp() override { MakeStore(dir); }
    scenario::RunResult run(const std::string& keys) {
        return scenario::Run(dir, "stockpad", keys);
    }
    scenario::DataDir dir;
};

// Right walks the menus 1, 2, 3 and then the symbol, which opens no box.
TEST_F(StockpadMenu, RightOpensEachColumnThenTheSymbol) {
    auto r = run("<Snap><Right><Snap><Right><Snap><Right><Snap><Esc>");
    ASSERT_GE(r.screens.size(), 4u) << r.err;
    EXPECT_EQ(r.status, 0);

    ExpectBox(r.screens[0], Box{4, 25, 8, 1}, "menu 1");
    EXPECT_EQ(r.screens[0].text(3, 6, 25), " ENTER STOCK NUMBERS     ");
    EXPECT_EQ(r.screens[0].text(10, 6, 25), " EXIT PROGRAM            ");

    const ScreenDump& m2 = r.screens[1];
    ExpectBox(m2, Box{29, 23, 9, 1}, "menu 2");
    EXPECT_EQ(m2.text(1, 30, 17), " OTHER FUNCTIONS ");
    EXPECT_EQ(m2.attr(1, 29), kOpenTitle);
    EXPECT_EQ(m2.attr(1, 47), kOpenTitle);
    EXPECT_EQ(m2.attr(1, 5), kBar);  // the title of menu 1 back in the bar colour
    EXPECT_EQ(m2.text(8, 31, 23), " INVOICE EDITING     * ");
    // Menu 1's box is gone: the title screen shows again under it.
    EXPECT_EQ(m2.byte(2, 4), ' ');

    const ScreenDump& m3 = r.screens[2];
    ExpectBox(m3, Box{48, 15, 3, 1}, "menu 3");
    EXPECT_EQ(m3.text(3, 50, 15), " SYSTEM STATUS ");
    EXPECT_EQ(m3.text(5, 50, 15), " CALENDAR      ");

    const ScreenDump& m0 = r.screens[3];
    EXPECT_EQ(m0.attr(1, 2), kOpenTitle);
    EXPECT_EQ(m0.attr(1, 48), kBar);
    for (int column = 1; column <= 80; ++column) EXPECT_NE(m0.byte(2, column), 205) << column;
    EXPECT_EQ(m0.byte(2, 48), ' ');
    EXPECT_EQ(m0.text(21, 20, 41), "      INVENTORY MAINTENANCE PROGRAM      ");
}

// A click on a title opens that menu on its first item and chooses nothing: the
// following Esc ends the program (a choice of item 1 would have started SHOPINIT).
TEST_F(StockpadMenu, ClickOnTitleOpensWithoutChoosing) {
    auto r = run("<Click L 35,1><Snap><Esc>");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    ExpectBox(r.screens[0], Box{29, 23, 9, 1}, "clicked menu 2");
    EXPECT_EQ(r.status, 0);
}

// Pressing on a title and dragging down into its box chooses the item where the button
// is let go: INVOICE EDITING, a "*" item, comes back to the menu open on it.
TEST_F(StockpadMenu, DragFromTitleToItemChoosesIt) {
    auto r = run("<Press L 35,1><Move 35,5><Snap><Move 35,8><Release L 35,8><Snap><Esc>");
    ASSERT_GE(r.screens.size(), 2u) << r.err;
    ExpectBox(r.screens[0], Box{29, 23, 9, 3}, "dragging over item 3");
    EXPECT_EQ(r.screens[0].attr(1, 5), kBar);
    ExpectBox(r.screens[1], Box{29, 23, 9, 6}, "the menu again after item 6");
    EXPECT_EQ(r.screens[1].text(21, 20, 41), "      INVENTORY MAINTENANCE PROGRAM      ");
    EXPECT_EQ(r.status, 0);
}

// The right button cancels like Esc, wherever it is pressed.
TEST_F(StockpadMenu, RightButtonCancels) {
    auto r = run("<Down><Click R 60,20>");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.screens.size(), 1u);
}

// After an entry returns the menu opens again on the menu and item chosen.
TEST_F(StockpadMenu, MenuReopensOnTheLastChoice) {
    auto r = run(
        "<Down><Down><Enter><Esc><Snap><Right><Down><Down><Down><Down><Down><Enter><Snap><Esc>");
    ASSERT_GE(r.screens.size(), 2u) << r.err;
    // INSTANT STOCK RECEIVING, item 3 of menu 1, left by Esc at its first question.
    ExpectBox(r.screens[0], Box{4, 25, 8, 3}, "after menu 1 item 3");
    // INVOICE EDITING, a "*" item of OTHER FUNCTIONS: back to the menu on item 6.
    ExpectBox(r.screens[1], Box{29, 23, 9, 6}, "after menu 2 item 6");
    EXPECT_EQ(r.screens[1].text(21, 20, 41), "      INVENTORY MAINTENANCE PROGRAM      ");
    EXPECT_EQ(r.status, 0);
}

// Enter on the symbol does nothing but show the menu again, on the symbol.
TEST_F(StockpadMenu, SymbolChosenRedrawsTheMenu) {
    auto r = run("<Left><Enter><Snap><Esc>");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_EQ(r.screens[0].attr(1, 2), kOpenTitle);
    EXPECT_EQ(r.screens[0].byte(2, 4), ' ');
    EXPECT_EQ(r.status, 0);
}

// TILLSLIP's STATUS menu holds SYSTEM STATUS only.
TEST(TillslipMenu, StatusMenuHasOneItem) {
    scenario::DataDir dir;
    MakeStore(dir);
    auto r = scenario::Run(dir, "tillslip", "<Left><Left><Snap><Esc>");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    // Bar: symbol, " INVOICING " from column 5, " OTHER FUNCTIONS " from 18, " STATUS " from 37.
    ExpectBox(r.screens[0], Box{36, 15, 1, 1}, "tillslip status");
    EXPECT_EQ(r.screens[0].text(3, 38, 15), " SYSTEM STATUS ");
    EXPECT_EQ(r.screens[0].byte(6, 36), ' ');
    EXPECT_EQ(r.status, 0);
}

// In the report printers Esc cancels the menu without running the highlighted item:
// neither the hand-over under the highlight nor the end of the program.
TEST(ReportPrinterMenu, EscNeverRunsTheHighlightedItem) {
    for (const char* name : {"listbank", "ranklist"}) {
        SCOPED_TRACE(name);
        scenario::DataDir dir;
        MakeStore(dir);
        // Menu 2 item 4 (INVENTORY MAINTENANCE) highlighted, then Esc; EXIT PROGRAM
        // highlighted, then Esc; at last EXIT PROGRAM chosen.
        auto r = scenario::Run(
            dir, name, "<Right><Down><Down><Down><Esc><Snap><Left><Down><Esc><Snap><Enter>");
        ASSERT_GE(r.screens.size(), 2u) << r.err;
        EXPECT_EQ(r.screens[0].text(21, 20, 41),
                  kPrograms[std::string(name) == "listbank" ? 5 : 6].title);
        ExpectBox(r.screens[0], Box{33, 23, 9, 4}, "menu 2 again after Esc");
        ExpectBox(r.screens[1], Box{4, 18, 2, 2}, "menu 1 again after Esc");
        EXPECT_EQ(r.status, 0);
    }
}

// STOCKPAD in a directory with only the settings: "Y" to the first-run question
// creates the empty inventory, and the next start adds the two department files.
TEST(StockpadFirstRun, CreatesTheInventoryFiles) {
    scenario::DataDir dir;
    testshop::Shop(dir).settings();
    auto first = scenario::Run(dir, "stockpad", "<Snap>Y<Snap><Esc>");
    ASSERT_GE(first.screens.size(), 2u) << first.err;
    EXPECT_TRUE(first.screens[0].contains(
        "FILES DO NOT EXIST.  ARE YOU CREATING INVENTORY FOR THE FIRST TIME"));
    EXPECT_EQ(first.screens[1].text(21, 20, 41), "      INVENTORY MAINTENANCE PROGRAM      ");
    EXPECT_EQ(first.status, 0);

    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 0  0  0 \r\n");
    const frame::SalesControlRecord control = frame::UnpackSalesControl(dir.read("SALESCAP.DAT"));
    EXPECT_EQ(control.NextLineRecord, 1);
    EXPECT_EQ(control.NextInvoiceRecord, 1);
    EXPECT_EQ(control.FirstUnpostedInvoice, 1);
    EXPECT_EQ(control.TaxableSalesTotal, 0);
    EXPECT_EQ(control.PostedInvoicedWithTax, 0);
    for (const char* name : {"SALESDAT.DAT", "SALESNUM.DAT", "STOCKDAT.DAT", "STOCKNUM.DAT"}) {
        EXPECT_TRUE(dir.exists(name)) << name;
        EXPECT_EQ(dir.read(name), "") << name;
    }
    EXPECT_FALSE(dir.exists("SALEDEPT.DAT"));
    EXPECT_FALSE(dir.exists("SALESSUM.DAT"));

    auto second = scenario::Run(dir, "stockpad", "<Esc>");
    EXPECT_EQ(second.status, 0) << second.err;
    std::string names;
    for (int i = 0; i < 60; ++i) names += "\r\n";
    EXPECT_EQ(dir.read("SALEDEPT.DAT"), names);
    std::string sales;
    for (int i = 0; i < 60; ++i) sales += " 0  0 \r\n";
    EXPECT_EQ(dir.read("SALESSUM.DAT"), sales);
}

// Any other answer to the first-run question is the ordinary fatal end of error 53.
TEST(StockpadFirstRun, OtherAnswerEndsWithTheError) {
    scenario::DataDir dir;
    testshop::Shop(dir).settings();
    auto run = scenario::Run(dir, "stockpad", "N<Snap><Enter>");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_FALSE(dir.exists("STOCKDEX.DAT"));
    EXPECT_FALSE(dir.exists("STOCKDAT.DAT"));
}

// The program tables: what the menus show agrees with what the choices do.
struct TableCase {
    const char* name;
    frame::ProgramInfo (*info)();
};

const TableCase kTables[] = {
    {"stockpad", stockpad::MakeProgramInfo}, {"tillslip", tillslip::MakeProgramInfo},
    {"margstat", margstat::MakeProgramInfo}, {"dayshut", dayshut::MakeProgramInfo},
    {"buybook", buybook::MakeProgramInfo},   {"listbank", listbank::MakeProgramInfo},
    {"ranklist", ranklist::MakeProgramInfo},
};

// Each OTHER FUNCTIONS text names the program its item starts; "*" items start none;
// no program offers itself; the titles fill their 41 columns and the feature lines 36.
TEST(ProgramTables, OtherFunctionsMatchTheirTexts) {
    const std::map<std::string, std::string> programOf = {
        {" CHANGE CONFIGURATION", "shopinit"}, {" COST OF GOODS SOLD", "margstat"},
        {" PURCHASE ORDERS", "buybook"},       {" INVENTORY MAINTENANCE", "stockpad"},
        {" REPORT PRINTING", "listbank"},      {" INVOICE WRITING", "tillslip"},
        {" DAILY CLOSING", "dayshut"},         {" SORT LIST REPORTS", "ranklist"},
    };
    for (const TableCase& t : kTables) {
        SCOPED_TRACE(t.name);
        const frame::ProgramInfo info = t.info();
        EXPECT_EQ(info.name, t.name);
        EXPECT_EQ(info.menuTitle.size(), 41u);
        EXPECT_EQ(info.menuTextData[0][1], " OTHER FUNCTIONS ");
        EXPECT_EQ(info.menuTextData[0][2], " STATUS ");
        for (int item = 1; item <= 10; ++item) {
            const std::string text = item <= 9 ? info.menuTextData[item][1] : "";
            const std::string& target = info.otherFunctions[item];
            EXPECT_NE(target, info.name) << item;
            if (text.empty() || text.find('*') != std::string::npos) {
                EXPECT_EQ(target, "") << item;
                continue;
            }
            std::string label = text;
            while (!label.empty() && label.back() == ' ') label.pop_back();
            ASSERT_TRUE(programOf.count(label)) << "item " << item << " '" << text << "'";
            EXPECT_EQ(target, programOf.at(label)) << item;
        }
        for (const auto& [feature, line] : info.screeningList) {
            EXPECT_EQ(line.size(), 36u) << feature;
            EXPECT_TRUE(feature >= 1 && feature <= 40) << feature;
        }
        // The last item of menu 1 is EXIT PROGRAM.
        int last = 1;
        while (last < 9 && !info.menuTextData[last + 1][0].empty()) ++last;
        EXPECT_EQ(info.menuTextData[last][0].rfind(" EXIT PROGRAM ", 0), 0u) << last;
    }
}

}  // namespace
