// The cell-level screen routines: coloured writes by access mode, rectangles as word
// arrays, attribute painting and the mouse wrappers without a driver.
#include "frame/ui/console_routines.h"

#include <gtest/gtest.h>

#include "tests/support/fake_console.h"

namespace frame {
namespace {

using testing::FakeConsole;
using testing::RowText;

// The accepted modes lie in two ranges with gaps: 1 to 3 write, 0 and 4 do not, and on the
// negative side -11 still writes while -12 does not.
TEST(PrintColouredAt, WritesOnlyForKnownAccessModes) {
    struct Case {
        int access;
        bool writes;
    };
    const Case cases[] = {{1, true},   {2, true},    {3, true},    {0, false},
                          {4, false},  {-1, true},   {-3, true},   {-7, true},
                          {-11, true}, {-12, false}, {-100, false}};
    for (const Case& c : cases) {
        FakeConsole con;
        // Starting at column 79 puts A and B in the last two cells of row 5, so a write that went
        // one cell too far would show at row 6, column 1.
        PrintColouredAt(con, "AB", 0x1E, c.access, 5, 79);
        SCOPED_TRACE(c.access);
        EXPECT_EQ(con.screen().at(5, 79).ch, c.writes ? 'A' : ' ');
        // The first cell is checked by its character and the second by its attribute; 7 is what an
        // untouched cell holds.
        EXPECT_EQ(con.screen().at(5, 80).attr, c.writes ? 0x1E : 7);
        // Video memory runs on into the next row.
        EXPECT_EQ(con.screen().at(6, 1).ch, ' ');
    }
}

// Three characters from column 79 take columns 79 and 80, and the third lands in column 1 of row
// 6.
TEST(PrintColouredAt, TextPastTheEndOfARowContinuesOnTheNext) {
    FakeConsole con;
    PrintColouredAt(con, "ABC", 0x70, 3, 5, 79);
    EXPECT_EQ(RowText(con.screen(), 5, 79, 2), "AB");
    EXPECT_EQ(con.screen().at(6, 1).ch, 'C');
    // The end of the page drops the rest instead of writing past the screen.
    PrintColouredAt(con, "XYZ", 0x70, 3, 25, 79);
    // Row 25 is the last, so Z, which would need a row 26, has no cell to go to.
    EXPECT_EQ(RowText(con.screen(), 25, 79, 2), "XY");
}

TEST(PrintAtCursor, Colour255KeepsTheAttributesAndTheCursorStays) {
    FakeConsole con;
    // Row 3 gets an attribute other than the default 7 first; otherwise a kept attribute could not
    // be told from a reset one.
    FillAttributes(con, 3, 1, 3, 80, 0x4F);
    con.screen().cursorRow = 3;
    con.screen().cursorColumn = 10;
    PrintAtCursor(con, "HELLO", 255);
    EXPECT_EQ(RowText(con.screen(), 3, 10, 5), "HELLO");
    for (int c = 10; c < 15; ++c) EXPECT_EQ(con.screen().at(3, c).attr, 0x4F);
    EXPECT_EQ(con.screen().cursorRow, 3);
    EXPECT_EQ(con.screen().cursorColumn, 10);

    // The cursor did not move, so HI overwrites the first two letters of HELLO and column 12 keeps
    // its L.
    PrintAtCursorMouse(con, "HI", 0x17);
    EXPECT_EQ(con.screen().at(3, 10).attr, 0x17);
    EXPECT_EQ(con.screen().at(3, 12).ch, 'L');
}

TEST(ScreenArea, SavesWordsRowByRowAndRestoresThem) {
    FakeConsole con;
    PrintColouredAt(con, "ab", 0x12, 1, 2, 3);
    PrintColouredAt(con, "cd", 0x34, 1, 3, 3);
    std::vector<uint16_t> area;
    SaveScreenArea(con, 2, 3, 3, 4, area);
    ASSERT_EQ(area.size(), 4u);
    // A word holds the character in its low byte and the attribute in its high byte: 'a' (0x61)
    // with 0x12 is 0x1261.
    EXPECT_EQ(area[0], 'a' | (0x12 << 8));
    EXPECT_EQ(area[1], 'b' | (0x12 << 8));
    EXPECT_EQ(area[2], 'c' | (0x34 << 8));
    EXPECT_EQ(area[3], 'd' | (0x34 << 8));

    // Clearing first means that the text and colours found afterwards can come only from the saved
    // array.
    con.screen().clear(7);
    RestoreScreenAreaMouse(con, 2, 3, 3, 4, area);
    EXPECT_EQ(RowText(con.screen(), 2, 3, 2), "ab");
    EXPECT_EQ(con.screen().at(3, 4).attr, 0x34);
}

TEST(ScreenArea, ARectanglePastTheRightEdgeKeepsItsLayout) {
    FakeConsole con;
    PrintColouredAt(con, "xy", 0x20, 1, 4, 79);
    std::vector<uint16_t> area;
    SaveScreenArea(con, 4, 79, 5, 82, area);
    ASSERT_EQ(area.size(), 8u);  // 2 rows of 4 cells, those off the screen kept empty
    con.screen().clear(7);
    // Unlike coloured text, a rectangle does not run on: columns 81 and 82 must be skipped on
    // restoring, or the words of row 4 would spill into the start of row 5.
    RestoreScreenArea(con, 4, 79, 5, 82, area);
    EXPECT_EQ(RowText(con.screen(), 4, 79, 2), "xy");
    EXPECT_EQ(con.screen().at(5, 1).ch, ' ');  // nothing wrapped onto the next row
}

TEST(FillAttributes, PaintsTheRectangleOnly) {
    FakeConsole con;
    PrintColouredAt(con, "QRS", 7, 1, 10, 10);
    FillAttributes(con, 10, 11, 11, 12, 0x08);
    EXPECT_EQ(RowText(con.screen(), 10, 10, 3), "QRS");
    // The cells checked for 7 lie directly left and right of the painted columns 11 and 12, so a
    // rectangle one column too wide fails here.
    EXPECT_EQ(con.screen().at(10, 10).attr, 7);
    EXPECT_EQ(con.screen().at(10, 11).attr, 8);
    EXPECT_EQ(con.screen().at(11, 12).attr, 8);
    EXPECT_EQ(con.screen().at(11, 13).attr, 7);
}

TEST(Mouse, WithoutADriverEveryAnswerIsZeroAndTheDriverIsNotCalled) {
    FakeConsole con;
    con.hasMouse = false;
    EXPECT_EQ(ResetMouse(con), 0);
    ShowMouse(con);
    HideMouse(con);
    EXPECT_EQ(con.mouseCalls, 0);
    // The 9s make sure that the zeros are written by the routine and are not left over from the
    // caller.
    int x = 9, y = 9, b = 9;
    GetMouseState(con, x, y, b);
    EXPECT_EQ(x + y + b, 0);
    int status = 9, count = 9;
    MouseButtonPresses(con, 1, status, count, x, y);
    EXPECT_EQ(status + count + x + y, 0);
}

TEST(Mouse, WithADriverPositionsArePixels) {
    FakeConsole con;
    con.hasMouse = true;
    EXPECT_EQ(ResetMouse(con), -1);
    con.press(1, 11, 4);
    con.pollKey();
    int x = 0, y = 0, b = 0;
    GetMouseState(con, x, y, b);
    // Pixels count from 0 in cells of 8: column 11 gives (11 - 1) * 8 = 80 and row 4 gives (4 - 1)
    // * 8 = 24.
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 24);
    EXPECT_EQ(b, 1);
    int status = 0, count = 0;
    MouseButtonPresses(con, 1, status, count, x, y);
    EXPECT_EQ(count, 1);
    MouseButtonPresses(con, 1, status, count, x, y);
    EXPECT_EQ(count, 0);  // counted since the last question
}

TEST(ConsoleFacts, FixedAnswers) {
    FakeConsole con;
    con.monitor = 1;
    EXPECT_EQ(DetectMonitor(con), 1);
    // An empty text has no first character; -1 cannot be mistaken for a character code.
    EXPECT_EQ(FirstCharCode(""), -1);
    // The byte must be taken as unsigned: 0xF0 is 240, where a signed char would give -16.
    EXPECT_EQ(FirstCharCode("\xF0x"), 240);
    EXPECT_EQ(GetDosVersion(), 500);
    VideoInfo v = GetVideoInfo();
    EXPECT_EQ(v.mode, 3);
    EXPECT_EQ(v.pageSize, 4096);
    EXPECT_EQ(v.columns, 80);
    EXPECT_EQ(v.rows, 25);
    con.key("a", true);
    con.pollKey();
    // The answer is -1 for held and follows the latest poll, so it drops to 0 once a poll finds no
    // Alt key.
    EXPECT_EQ(AltKeyState(con), -1);
    con.pollKey();
    EXPECT_EQ(AltKeyState(con), 0);
}

}  // namespace
}  // namespace frame
