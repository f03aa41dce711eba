// A program's menus from their tables: the rows each menu takes, the programs of OTHER
// FUNCTIONS beside their items, and the frame's STATUS menu.
#include "frame/program_menus.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ProgramMenus, RowsOfTheThreeMenus) {
    frame::ProgramInfo info;
    // An entry from an earlier set of menus, beyond the new items. The comparison of the whole
    // array below fails if it survives.
    info.otherFunctions[10] = "left over";
    frame::SetProgramMenus(info, {" WORK ",
                                  {" FIRST ", " EXIT PROGRAM "},
                                  {{" CHANGE CONFIGURATION  ", "shopinit"},
                                   {" VENDOR DATABASE     * ", ""},
                                   {" DAILY CLOSING         ", "dayshut"}}});
    EXPECT_EQ(info.menuTextData[0][0], " WORK ");
    EXPECT_EQ(info.menuTextData[0][1], " OTHER FUNCTIONS ");
    EXPECT_EQ(info.menuTextData[0][2], " STATUS ");
    // The first index is the row, with the titles in row 0, and the second is the menu. The second
    // item of the first menu is therefore [2][0], and the rows below it are empty.
    EXPECT_EQ(info.menuTextData[2][0], " EXIT PROGRAM ");
    EXPECT_EQ(info.menuTextData[3][0], "");
    EXPECT_EQ(info.menuTextData[3][1], " DAILY CLOSING         ");
    EXPECT_EQ(info.menuTextData[4][1], "");
    // A program sits at the row number of its item: DAILY CLOSING is in row 3, so "dayshut" is
    // entry 3. Entry 0 belongs to the title row, and an item without a program keeps "".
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
    // Has to be set before the menus are built, since SetProgramMenus reads it to decide on the
    // two extra STATUS items.
    info.hasDateAndCalendar = false;
    frame::SetProgramMenus(info, {" INVOICING ", {" EXIT PROGRAM "}, {}});
    EXPECT_EQ(info.menuTextData[1][2], " SYSTEM STATUS ");
    EXPECT_EQ(info.menuTextData[2][2], "");
    EXPECT_EQ(info.menuTextData[3][2], "");
}

TEST(ProgramMenus, TenItemsAreRefused) {
    frame::ProgramInfo info;
    const std::vector<std::string> ten(10, " ITEM ");
    // A list too long for the menu throws instead of being cut short.
    EXPECT_THROW(frame::SetProgramMenus(info, {" WORK ", ten, {}}), std::logic_error);
}

TEST(ProgramMenus, OtherFunctionItemsByProgram) {
    // The number is the position of the asterisk, counted from 0, in an item 23 characters wide.
    // With 19, " INVOICE EDITING" takes 16 characters, three blanks follow and then the mark.
    // Items that have a program are left unmarked, and the result keeps the order of the request.
    const std::vector<frame::OtherFunction> items = frame::OtherFunctionItems(
        {"shopinit", "invoice editing", "ranklist", "vendor database"}, 19);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, " CHANGE CONFIGURATION  ");
    EXPECT_EQ(items[0].program, "shopinit");
    EXPECT_EQ(items[1].text, " INVOICE EDITING   *   ");
    EXPECT_EQ(items[1].program, "");
    EXPECT_EQ(items[2].text, " SORT LIST REPORTS     ");
    EXPECT_EQ(items[2].program, "ranklist");
    EXPECT_EQ(items[3].text, " VENDOR DATABASE   *   ");
    EXPECT_EQ(frame::OtherFunctionItems({"vendor database"}, 22)[0].text,
              " VENDOR DATABASE      *");
}

TEST(ProgramMenus, AnUnknownProgramOrAMarkOutsideTheItemIsRefused) {
    // Position 21 would be a valid one, so only the unknown name can cause this throw.
    EXPECT_THROW(frame::OtherFunctionItems({"nosuch"}, 21), std::logic_error);
    // In an item of 23 characters the last position is 22, so 23 lies outside it. Position 10 lies
    // inside but would fall on the "D" of EDITING.
    EXPECT_THROW(frame::OtherFunctionItems({"invoice editing"}, 23), std::logic_error);
    EXPECT_THROW(frame::OtherFunctionItems({"invoice editing"}, 10), std::logic_error);
}

}  // namespace
