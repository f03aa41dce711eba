// The pull-down menu: the cells of the bar and the box, moving the highlight with
// keys, Alt and the mouse, and the screen put back on return.
#include "frame/ui/pulldown.h"

#include <gtest/gtest.h>

#include "frame/ui/screen_frame.h"
#include "platform/keys.h"
#include "tests/support/fake_console.h"

namespace frame {
namespace {

using testing::FakeConsole;
using testing::RowText;
namespace scan = platform::scan;

// Title columns: symbol 1..3, " FILES " 4..12, " OTHER FUNCTIONS " 13..31, " STATUS " 32..41.
MenuTable SampleMenus() {
    // Strings start empty anyway; "t{}" on an array of strings crashes clang 14 in C++20.
    MenuTable t;
    t[0] = {"\xF0", " FILES ", " OTHER FUNCTIONS ", " STATUS "};
    const char* files[] = {" ENTER ITEMS ", " EDIT ", "-", " EXIT PROGRAM "};
    const char* other[] = {" DAY END ", " INACTIVE ONE ", " CALENDAR ", " ABC ", "-", " SETUP "};
    for (int i = 0; i < 4; ++i) t[i + 1][1] = files[i];
    for (int i = 0; i < 6; ++i) t[i + 1][2] = other[i];
    t[1][3] = " SYSTEM STATUS ";
    return t;
}

MenuStatusTable SampleStatus() {
    MenuStatusTable s{};
    s[2][2] = 1;  // " INACTIVE ONE "
    return s;
}

struct MenuResult {
    int menu, item;
    std::string key;
};

class PullDownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Something under the menu to restore.
        for (auto& cell : con.screen().cells) cell = platform::Cell{'.', 0x07};
        PrintAt(ctx, 1, 1, "OLD ROW ONE");
        before = con.screen().cells;
    }
    MenuResult open(int menu, int item) {
        std::string key;
        PullDownMenu(ctx, texts, status, menu, item, key, 0, config);
        return {menu, item, key};
    }
    const platform::TextScreen& shot(size_t i = 0) {
        EXPECT_GT(con.snapshots.size(), i);
        return con.snapshots.at(i);
    }

    FakeConsole con;
    Context ctx{con};
    MenuTable texts = SampleMenus();
    MenuStatusTable status = SampleStatus();
    MenuConfig config;  // colour defaults: bar 48, box 49, items 48, inactive 52, selected 31
    decltype(con.screen().cells) before{};
};

TEST_F(PullDownTest, BarBoxShadowAndHighlight) {
    con.snap().key("\x1b");
    MenuResult r = open(1, 1);
    const platform::TextScreen& s = shot();

    EXPECT_EQ(RowText(s, 1, 1, 42), " \xF0  " + std::string(" FILES ") + "  " +
                                        " OTHER FUNCTIONS " + "  " + " STATUS " + "  ");
    EXPECT_EQ(s.at(1, 50).attr, 48);
    for (int c = 4; c <= 12; ++c) EXPECT_EQ(s.at(1, c).attr, 0x0B) << c;  // 48 div 16 + 8 on 0
    EXPECT_EQ(s.at(1, 13).attr, 48);

    // Box at column 4, items 14 wide: frame columns 4..21, rows 2..7.
    EXPECT_EQ(RowText(s, 2, 4, 18), "\xD5" + std::string(16, '\xCD') + "\xB8");
    EXPECT_EQ(RowText(s, 3, 4, 18), "\xB3  ENTER ITEMS   \xB3");
    EXPECT_EQ(RowText(s, 5, 4, 18), "\xC3" + std::string(16, '\xC4') + "\xB4");
    EXPECT_EQ(RowText(s, 6, 4, 18), "\xB3  EXIT PROGRAM  \xB3");
    EXPECT_EQ(RowText(s, 7, 4, 18), "\xC0" + std::string(16, '\xC4') + "\xD9");
    EXPECT_EQ(s.at(2, 4).attr, 49);
    EXPECT_EQ(s.at(4, 4).attr, 49);
    EXPECT_EQ(s.at(4, 6).attr, 48);  // item text

    // The current item between the frame sides.
    for (int c = 5; c <= 20; ++c) EXPECT_EQ(s.at(3, c).attr, 31) << c;
    EXPECT_EQ(s.at(3, 4).attr, 49);
    EXPECT_EQ(s.at(3, 21).attr, 49);

    // Shadow: columns 22-23 from row 3, and row 8 from column 6, characters kept.
    for (int row = 3; row <= 8; ++row) {
        EXPECT_EQ(s.at(row, 22).attr, 8) << row;
        EXPECT_EQ(s.at(row, 23).attr, 8) << row;
    }
    EXPECT_EQ(s.at(2, 22).attr, 7);
    for (int c = 6; c <= 21; ++c) EXPECT_EQ(s.at(8, c).attr, 8) << c;
    EXPECT_EQ(s.at(8, 5).attr, 7);
    EXPECT_EQ(s.at(8, 10).ch, '.');
    EXPECT_EQ(s.at(9, 10).attr, 7);

    EXPECT_EQ(r.key, "\x1b");
    EXPECT_EQ(r.menu, 1);
    EXPECT_EQ(r.item, 1);
    EXPECT_EQ(con.screen().cells, before);  // row 1 and the area under the box restored
}

TEST_F(PullDownTest, InactiveItemsAndTheMovedHighlight) {
    con.extended(scan::Down).snap().key("\r");
    MenuResult r = open(2, 1);
    const platform::TextScreen& s = shot();
    // Menu 2: box at column 13, items 14 wide; the inactive item in its own colour.
    EXPECT_EQ(s.at(4, 15).attr, 52);
    for (int c = 14; c <= 29; ++c) {
        EXPECT_EQ(s.at(3, c).attr, 48) << c;  // the previous item back in ItemColour
        EXPECT_EQ(s.at(5, c).attr, 31) << c;  // Down skipped the inactive item
    }
    EXPECT_EQ(r.key, "\r");
    EXPECT_EQ(r.item, 3);
}

TEST_F(PullDownTest, RightFromTheLastMenuOpensTheSymbolWithoutABox) {
    con.extended(scan::Right).snap().key("\r");
    MenuResult r = open(3, 1);
    const platform::TextScreen& s = shot();
    EXPECT_EQ(RowText(s, 2, 1, 80), std::string(80, '.'));  // no box
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(s.at(1, c).attr, 0x0B) << c;
    for (int c = 32; c <= 41; ++c) EXPECT_EQ(s.at(1, c).attr, 48) << c;
    EXPECT_EQ(r.menu, 0);
    EXPECT_EQ(r.item, 0);
    EXPECT_EQ(r.key, "\r");
    EXPECT_EQ(con.screen().cells, before);
}

TEST_F(PullDownTest, AWideMenuOpensFurtherLeft) {
    struct Case {
        int width;
        int boxColumn;
        bool rightShadow;
    };
    // Menu 3 starts at column 32: 32 + w reaching 77 moves the box to 77 - w.
    const Case cases[] = {{43, 32, true}, {44, 32, false}, {45, 32, false}, {50, 27, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        con.snapshots.clear();
        texts[1][3] = " " + std::string(c.width - 2, 'W') + " ";
        con.snap().key("\x1b");
        open(3, 1);
        const platform::TextScreen& s = shot();
        const int right = c.boxColumn + c.width + 3;
        EXPECT_EQ(s.at(2, c.boxColumn).ch, 0xD5);
        EXPECT_EQ(s.at(2, right).ch, 0xB8);
        EXPECT_LE(right, 80);
        EXPECT_EQ(s.at(3, right).ch, 0xB3);
        if (c.boxColumn > 1) {
            EXPECT_EQ(s.at(2, c.boxColumn - 1).ch, '.');
        }
        if (right + 2 <= 80) {
            EXPECT_EQ(s.at(3, right + 2).attr, c.rightShadow ? 8 : 7);
        }
        EXPECT_EQ(s.at(5, c.boxColumn + 2).attr, 8);  // the shadow row under the box
        for (int col = 32; col <= 41; ++col) EXPECT_EQ(s.at(1, col).attr, 0x0B) << col;
        EXPECT_EQ(con.screen().cells, before);
    }
}

TEST_F(PullDownTest, AnUnusableStartingItemBecomesTheFirstActiveOne) {
    struct Case {
        int menu, item, highlighted;
    };
    const Case cases[] = {{1, 3, 1},  // a separator
                          {2, 2, 1},  // an inactive item
                          {1, 0, 1},  // none given
                          {1, 9, 1},  // past the last item
                          {1, 4, 4},  // a usable one stays
                          {2, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.item));
        con.snapshots.clear();
        con.snap().key("\r");
        MenuResult r = open(c.menu, c.item);
        EXPECT_EQ(r.item, c.highlighted);
        const int boxColumn = c.menu == 1 ? 4 : 13;
        EXPECT_EQ(shot().at(c.highlighted + 2, boxColumn + 1).attr, 31);
    }
}

TEST_F(PullDownTest, KeysMoveTheHighlight) {
    const platform::Key up = platform::ExtendedKey(scan::Up),
                        down = platform::ExtendedKey(scan::Down),
                        home = platform::ExtendedKey(scan::Home),
                        end = platform::ExtendedKey(scan::End),
                        left = platform::ExtendedKey(scan::Left),
                        right = platform::ExtendedKey(scan::Right),
                        f1 = platform::ExtendedKey(scan::F1);
    struct Case {
        const char* what;
        std::vector<platform::Key> keys;
        int menu, item;
    };
    // Menu 2 items: 1 DAY END, 2 (inactive), 3 CALENDAR, 4 ABC, 5 "-", 6 SETUP.
    const Case cases[] = {
        {"down skips the inactive item", {down}, 2, 3},
        {"down skips the separator", {down, down, down}, 2, 6},
        {"down wraps to the top", {down, down, down, down}, 2, 1},
        {"up wraps to the bottom", {up}, 2, 6},
        {"end and home", {end}, 2, 6},
        {"home after end", {end, home}, 2, 1},
        {"a blank steps to the next active item", {" "}, 2, 3},
        {"a letter matching no first character stays", {"a"}, 2, 1},
        {"the separator character is no key", {"-"}, 2, 1},
        {"other two-byte keys are ignored", {f1}, 2, 1},
        {"left opens the previous menu", {left}, 1, 1},
        {"right opens the next menu", {right}, 3, 1},
        {"left from menu 0 opens menu 3", {left, left, left}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& k : c.keys) con.key(k);
        con.key("\r");
        MenuResult r = open(2, 1);
        EXPECT_EQ(r.menu, c.menu);
        EXPECT_EQ(r.item, c.item);
        EXPECT_EQ(r.key, "\r");
        EXPECT_EQ(con.screen().cells, before);
    }
}

TEST_F(PullDownTest, AltWithALetterChoosesWhenAltIsReleased) {
    texts[1][1] = "ALPHA";
    texts[2][1] = "BRAVO";
    texts[4][1] = "CHARLIE";
    texts[1][2] = "1 ONE";
    texts[3][2] = "2 TWO";
    struct Case {
        const char* what;
        int menu;
        std::vector<std::pair<platform::Key, bool>> keys;  // key, Alt held
        int item;
        std::string key;
    };
    const Case cases[] = {
        {"Alt+C then release",
         1,
         {{platform::ExtendedKey(platform::scan::AltLetter('C')), true}},
         4,
         "\r"},
        {"two Alt letters, then release",
         1,
         {{platform::ExtendedKey(platform::scan::AltLetter('C')), true},
          {platform::ExtendedKey(platform::scan::AltLetter('B')), true}},
         2,
         "\r"},
        {"Alt+2 on the digit row",
         2,
         {{platform::ExtendedKey(platform::scan::AltDigit1 + 1), true}},
         3,
         "\r"},
        {"an Alt letter that matches nothing chooses nothing",
         1,
         {{platform::ExtendedKey(platform::scan::AltLetter('Z')), true}, {"\x1b", false}},
         1,
         "\x1b"},
        {"a plain letter in small case only moves", 1, {{"c", false}, {"\x1b", false}}, 4, "\x1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        con.events.clear();
        for (const auto& [k, alt] : c.keys) con.key(k, alt);
        MenuResult r = open(c.menu, 1);
        EXPECT_EQ(r.item, c.item);
        EXPECT_EQ(r.key, c.key);
    }
}

class PullDownMouseTest : public PullDownTest {
  protected:
    void SetUp() override {
        PullDownTest::SetUp();
        con.hasMouse = true;
        config.MousePresent = 1;
    }
};

TEST_F(PullDownMouseTest, RightButtonCancels) {
    con.press(2, 8, 4).idle().release(2, 8, 4);
    MenuResult r = open(1, 2);
    EXPECT_EQ(r.key, "\x1b");
    EXPECT_EQ(r.item, 2);
    EXPECT_EQ(con.screen().cells, before);
}

TEST_F(PullDownMouseTest, ClickOnATitleOpensItWithoutChoosing) {
    con.click(1, 20, 1).idle().snap().key("\x1b");
    MenuResult r = open(1, 1);
    const platform::TextScreen& s = shot();
    EXPECT_EQ(s.at(2, 13).ch, 0xD5);  // menu 2's box
    EXPECT_EQ(s.at(3, 14).attr, 31);  // its first active item highlighted
    EXPECT_EQ(s.at(2, 4).ch, '.');    // menu 1's box gone
    for (int c = 4; c <= 12; ++c) EXPECT_EQ(s.at(1, c).attr, 48) << c;
    EXPECT_EQ(r.key, "\x1b");
    EXPECT_EQ(r.menu, 2);
    EXPECT_EQ(r.item, 1);
    EXPECT_EQ(con.screen().cells, before);
}

TEST_F(PullDownMouseTest, PressAndReleaseOverTheSameTitleAsTwoLooks) {
    con.press(1, 33, 1).idle().release(1, 34, 1).idle().snap().key("\x1b");
    MenuResult r = open(1, 1);
    EXPECT_EQ(shot().at(3, 33).attr, 31);
    EXPECT_EQ(r.menu, 3);
    EXPECT_EQ(r.item, 1);
}

TEST_F(PullDownMouseTest, ReleaseDecides) {
    struct Case {
        const char* what;
        int pressColumn, pressRow, releaseColumn, releaseRow;
        int menu, item;
        std::string key;
    };
    // Menu 1's box: columns 4..21, items on rows 3..6 (row 5 the separator).
    const Case cases[] = {
        {"release on the pressed item chooses it", 10, 6, 10, 6, 1, 4, "\r"},
        {"drag to another item chooses that one", 10, 3, 15, 4, 1, 2, "\r"},
        {"release outside the box cancels with no item", 10, 3, 60, 20, 1, 0, "\x1b"},
        {"release on the separator chooses nothing", 10, 5, 10, 5, 1, 1, "\x1b"},
        {"a click on the symbol chooses menu 0 at once", 2, 1, 2, 1, 0, 0, "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        con.events.clear();
        con.press(1, c.pressColumn, c.pressRow).idle();
        con.move(c.releaseColumn, c.releaseRow).idle();
        con.release(1, c.releaseColumn, c.releaseRow).idle();
        MenuResult r = open(1, 1);
        EXPECT_EQ(r.key, c.key);
        EXPECT_EQ(r.menu, c.menu);
        EXPECT_EQ(r.item, c.item);
        EXPECT_EQ(con.screen().cells, before);
    }
}

// A click that chooses leaves the key typed right after it for the next reader, and a
// move is shown before the key after it is read.
TEST_F(PullDownMouseTest, KeysAfterTheMouseAreNotSwallowed) {
    con.press(1, 10, 3).move(10, 4).snap().release(1, 10, 4).key("z");
    MenuResult r = open(1, 1);
    EXPECT_EQ(r.key, "\r");
    EXPECT_EQ(r.item, 2);
    EXPECT_EQ(shot().at(4, 5).attr, 31);  // the dragged-to item lit when the snap was taken
    ASSERT_EQ(con.events.size(), 1u);
    EXPECT_EQ(con.events.front().key, "z");
}

// Holding the button down and dragging along the bar opens each title passed over with
// no item current; dragging on into the box makes the item under the pointer current,
// and releasing there chooses it. Dragging off the box again leaves no item current.
TEST_F(PullDownMouseTest, DragAlongTheBarAndIntoABox) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> path;  // pointer positions while the button is down
        int menu, item;
        std::string key;
    };
    // Menu 2's box: columns 13..30, items on rows 3..8 (4 " ABC ", 5 the separator).
    const Case cases[] = {
        {"from menu 1 over menu 2 down to its fourth item", {{6, 1}, {20, 1}, {20, 6}}, 2, 4, "\r"},
        {"over menu 3 and back to menu 2, then its first item",
         {{20, 1}, {35, 1}, {20, 1}, {15, 3}},
         2,
         1,
         "\r"},
        {"an item, then off the box to the right", {{20, 1}, {20, 6}, {60, 6}}, 2, 0, "\x1b"},
        {"an item of menu 1, then up onto the bar over menu 2", {{20, 6}, {20, 1}}, 2, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        con.events.clear();
        con.snapshots.clear();
        con.press(1, c.path[0].first, c.path[0].second).idle();
        for (size_t i = 1; i < c.path.size(); ++i)
            con.move(c.path[i].first, c.path[i].second).idle();
        con.snap().release(1, c.path.back().first, c.path.back().second).idle();
        if (c.key.empty()) con.key("\x1b");  // a release on the bar chooses nothing
        MenuResult r = open(1, 1);
        const platform::TextScreen& s = shot();
        // Only the title last passed over is lit, and its box is the one shown.
        EXPECT_EQ(s.at(1, 13).attr, 0x0B);
        EXPECT_EQ(s.at(1, 4).attr, 48);
        EXPECT_EQ(s.at(1, 32).attr, 48);
        EXPECT_EQ(s.at(2, 13).ch, 0xD5);
        EXPECT_EQ(s.at(2, 4).ch, '.');
        EXPECT_EQ(r.menu, c.menu);
        EXPECT_EQ(r.item, c.item);
        EXPECT_EQ(r.key, c.key.empty() ? "\x1b" : c.key);
        EXPECT_EQ(con.screen().cells, before);
    }
}

// The open title's colour follows the bar colour: its background div 16, plus 8, on black.
TEST_F(PullDownTest, OpenTitleColourFollowsTheBarColour) {
    struct Case {
        int bar, title;
    };
    const Case cases[] = {{0x70, 0x0F}, {0x17, 0x09}, {0x4E, 0x0C}, {0x07, 0x08}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        config.BarColour = c.bar;
        con.snapshots.clear();
        con.snap().key("\x1b");
        open(1, 1);
        const platform::TextScreen& s = shot();
        for (int col = 4; col <= 12; ++col) EXPECT_EQ(s.at(1, col).attr, c.title) << col;
        EXPECT_EQ(s.at(1, 3).attr, c.bar);
        EXPECT_EQ(s.at(1, 13).attr, c.bar);
        EXPECT_EQ(s.at(1, 80).attr, c.bar);
    }
}

}  // namespace
}  // namespace frame
