// The screen frame, the text cursor and colour, the whole-screen save and the 17-line
// page arithmetic of the list screens.
#include "frame/ui/screen_frame.h"

#include <gtest/gtest.h>

#include "frame/context.h"
#include "tests/support/fake_console.h"

namespace frame {
namespace {

using testing::FakeConsole;
using testing::RowText;

// Draws through ctx and reads characters, attributes and the cursor back from the fake console's
// screen. The fixture's palette makes the normal colours 15 on 1 (0x1F) and the highlight 0 on 3
// (0x30), which the attribute checks rely on. The paging tests need no console: they pass a
// ListPaging from call to call, and the page it holds and the page last drawn decide the answers.
struct ScreenFrameTest : ::testing::Test {
    FakeConsole con;
    Context ctx{con};
    void SetUp() override {
        ctx.colours = Colours{15, 1, 0, 3};
        NormalColours(ctx);
    }
    const platform::TextScreen& screen() const { return con.screen(); }
};

TEST_F(ScreenFrameTest, FrameHasTitleBarAndRule) {
    DrawScreenFrame(ctx);
    // 23 blanks, nine title characters and 48 blanks fill all 80 columns.
    EXPECT_EQ(RowText(screen(), 1), std::string(23, ' ') + " KANTELO " + std::string(48, ' '));
    for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(screen().at(1, c).attr, 0x30) << c;  // 0 on 3
        EXPECT_EQ(screen().at(22, c).ch, 223) << c;
        EXPECT_EQ(screen().at(22, c).attr, 0x03) << c;  // swapped: 3 on 0
        EXPECT_EQ(screen().at(10, c).attr, 0x1F) << c;  // cleared in 15 on 1
    }
    EXPECT_EQ(CurrentAttribute(ctx), 0x1F);
}

TEST_F(ScreenFrameTest, RowClearingLeavesTheCursorAtColumnOne) {
    struct Case {
        void (*clear)(Context&);
        int row;
        int blanks;
    };
    // The last number is how many columns are blanked: row 20 keeps columns 61 to 80, the other
    // rows only column 80.
    const Case cases[] = {
        {ClearRow20, 20, 60}, {ClearRow21, 21, 79}, {ClearRow23, 23, 79}, {ClearRow24, 24, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        con.screen().clear(7);
        for (int col = 1; col <= 80; ++col) con.screen().at(c.row, col).ch = '#';
        // The cursor is parked elsewhere, so its final position can only come from the clearing
        // call.
        Locate(ctx, 3, 3);
        c.clear(ctx);
        EXPECT_EQ(RowText(screen(), c.row),
                  std::string(c.blanks, ' ') + std::string(80 - c.blanks, '#'));
        EXPECT_EQ(screen().at(c.row, 1).attr, 0x1F);
        EXPECT_EQ(screen().cursorRow, c.row);
        EXPECT_EQ(screen().cursorColumn, 1);
    }
}

TEST_F(ScreenFrameTest, ExitHintLeavesTheCursorBehindIt) {
    ShowExitToMenuHint(ctx);
    // The 34 characters and six blanks make 40 columns, which puts the cursor in column 41.
    EXPECT_EQ(RowText(screen(), 21, 1, 40), "PRESS <ESC> TO EXIT TO MASTER MENU      ");
    EXPECT_EQ(screen().cursorRow, 21);
    EXPECT_EQ(screen().cursorColumn, 41);
}

TEST_F(ScreenFrameTest, PrintRunsOnToTheNextRowAndStopsAtTheLastCell) {
    PrintAt(ctx, 3, 79, "abc");
    EXPECT_EQ(RowText(screen(), 3, 79, 2), "ab");
    EXPECT_EQ(screen().at(4, 1).ch, 'c');
    EXPECT_EQ(screen().cursorRow, 4);
    EXPECT_EQ(screen().cursorColumn, 2);
    // Two cells are left from here to the end of the screen, so the z is dropped.
    PrintAt(ctx, 25, 79, "xyz");
    EXPECT_EQ(RowText(screen(), 25, 79, 2), "xy");
    EXPECT_EQ(screen().at(1, 1).ch, ' ');  // no scrolling, no wrap to the top
}

TEST_F(ScreenFrameTest, LocateKeepsTheCursorOnTheScreen) {
    Locate(ctx, 0, 90);
    EXPECT_EQ(screen().cursorRow, 1);
    EXPECT_EQ(screen().cursorColumn, 80);
}

TEST_F(ScreenFrameTest, ColourAttributes) {
    struct Case {
        int fg, bg, attr;
    };
    // The background is cut to its low three bits and multiplied by 16, and a foreground of 16 or
    // more sets the top bit: 30 on 1 is 14 + 16 + 128 = 0x9E, and 4 on 9 is 4 + 16 = 0x14.
    const Case cases[] = {{7, 0, 0x07},  {15, 1, 0x1F}, {0, 7, 0x70},
                          {16, 7, 0xF0}, {30, 1, 0x9E}, {4, 9, 0x14}};
    for (const Case& c : cases) {
        SetColour(ctx, c.fg, c.bg);
        EXPECT_EQ(CurrentAttribute(ctx), c.attr) << c.fg << "," << c.bg;
    }
    HighlightColours(ctx);
    EXPECT_EQ(CurrentAttribute(ctx), 0x30);
    SwappedColours(ctx);
    EXPECT_EQ(CurrentAttribute(ctx), 0x71);  // 1 on 15: the background taken as 7
}

TEST_F(ScreenFrameTest, WholeScreenSaveAndRestore) {
    PrintAt(ctx, 12, 40, "KEEP ME");
    const auto before = screen().cells;
    SaveWholeScreen(ctx);
    // The 80 x 25 cells make 2000; the buffer holds one element more.
    EXPECT_EQ(ctx.ScreenSaveBuffer.size(), 2001u);
    ClearScreen(ctx);
    PrintAt(ctx, 12, 40, "POP-UP");
    RestoreWholeScreen(ctx);
    EXPECT_EQ(screen().cells, before);
    EXPECT_TRUE(ctx.ScreenSaveBuffer.empty());
    RestoreWholeScreen(ctx);  // nothing saved: the screen stays
    EXPECT_EQ(screen().cells, before);
}

TEST(ListPagingTest, PageArithmetic) {
    struct Case {
        int line, page, lineInPage;
    };
    const Case cases[] = {{1, 1, 1},   {17, 1, 17}, {18, 2, 1},
                          {34, 2, 17}, {35, 3, 1},  {170, 10, 17}};
    for (const Case& c : cases) {
        ListPaging p;
        ComputePageOfLine(p, c.line);
        EXPECT_EQ(p.ListPage, c.page) << c.line;
        EXPECT_EQ(ComputeLineInPage(p, c.line), c.lineInPage) << c.line;
    }
}

TEST(ListPagingTest, NextAndPreviousPage) {
    ListPaging p{2, 2};
    EXPECT_FALSE(ShowNextListPage(p, 34));
    EXPECT_EQ(p.ListPage, 2);
    EXPECT_TRUE(ShowNextListPage(p, 35));
    EXPECT_EQ(p.ListPage, 3);
    EXPECT_FALSE(RedrawPageIfChanged(p));  // page 3 was just drawn
    EXPECT_TRUE(ShowPreviousListPage(p));
    EXPECT_TRUE(ShowPreviousListPage(p));
    EXPECT_FALSE(ShowPreviousListPage(p));
    EXPECT_EQ(p.ListPage, 1);

    ComputePageOfLine(p, 40);
    EXPECT_TRUE(RedrawPageIfChanged(p));
    EXPECT_FALSE(RedrawPageIfChanged(p));
}

}  // namespace
}  // namespace frame
