// A program's menus from their tables: the rows each menu takes, the programs of OTHER
// FUNCTIONS beside their items, and the frame's STATUS menu.
#include "frame/program_menus.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ProgramMenus, RowsOfTheThreeMenus) {
    frame::ProgramInfo info;
    info.otherFunctions[10] = "left over";
    frame::SetProgramMenus(info, {" WORK ",
                                  {" FIRST ", " EXIT PROGRAM "},
                                  {{" CHANGE CONFIGURATION  ", "shopinit"},
                                   {" VENDOR DATABASE     * ", ""},
                                   {" DAILY CLOSING         ", "dayshut"}}});
    EXPECT_EQ(info.menuTextData[0][0], " WORK ");
    EXPECT_EQ(info.menuTextData[0][1], " OTHER FUNCTIONS ");
    EXPECT_EQ(info.menuTextData[0][2], " STATUS ");
    EXPECT_EQ(info.menuTextData[2][0], " EXIT PROGRAM ");
    EXPECT_EQ(info.menuTextData[3][0], "");
    EXPECT_EQ(info.menuTextData[3][1], " DAILY CLOSING         ");
    EXPECT_EQ(info.menuTextData[4][1], "");
    const std::array<std::string, 11> programs{"", "shopinit", "", "dayshut", "", "",
                                               "", "",         "", "",        ""};
    EXPECT_EQ(info.otherFunctions, programs);
    EXPECT_EQ(info.menuTextData[1][2], " SYSTEM STATUS ");
    EXPECT_EQ(info.menuTextData[2][2], " CHANGE DATE   ");
    EXPECT_EQ(info.menuTextData[3][2], " CALENDAR      ");
    EXPECT_EQ(info.menuTextData[4][2], "");
}

TEST(ProgramMenus, WithoutDateAndCalendarStatusHasOneItem) {
    frame::ProgramInfo info;
    info.hasDateAndCalendar = false;
    frame::SetProgramMenus(info, {" INVOICING ", {" EXIT PROGRAM "}, {}});
    EXPECT_EQ(info.menuTextData[1][2], " SYSTEM STATUS ");
    EXPECT_EQ(info.menuTextData[2][2], "");
    EXPECT_EQ(info.menuTextData[3][2], "");
}

TEST(ProgramMenus, TenItemsAreRefused) {
    frame::ProgramInfo info;
    const std::vector<std::string> ten(10, " ITEM ");
    EXPECT_THROW(frame::SetProgramMenus(info, {" WORK ", ten, {}}), std::logic_error);
}

}  // namespace
