// DAYSHUT's menu with protection on: a refused entry of the STATUS menu is answered with
// the same access-denied prompt as a refused CLOSE OUT entry (the answer field in the
// normal colours swapped, a full-block cursor).
#include <gtest/gtest.h>

#include <string>

#include "frame/data/access_table.h"
#include "frame/default_setup.h"
#include "tests/dayshut/posting_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

const std::string kDenied = "ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU ";

// A user at level 1 signs on; SYSTEM STATUS (feature 1) and POST SALES (feature 8)
// both need level 5.
void MakeProtectedStore(scenario::DataDir& dir) {
    testshop::Shop(dir).settings();
    postingtest::WriteStore(dir.path());
    frame::AccessTable t = frame::DefaultAccessTable();
    t.PasswordCheckSwitch = 0;
    for (int slot = 1; slot <= frame::kPasswordSlots; ++slot) t.Passwords[slot] = "    ";
    t.Passwords[1] = "CLK ";
    t.UserLevels[1] = 1;
    t.FeatureLevels[1] = 5;
    t.FeatureLevels[8] = 5;
    frame::SaveAccessTable(dir.path(), t);
}

TEST(DayshutShell, ARefusedStatusEntryShowsTheProgramsOwnAccessDeniedPrompt) {
    scenario::DataDir dir;
    MakeProtectedStore(dir);
    const std::string signOn = "CLK<Enter><Enter>";
    // Each refusal is seen in both halves of the cursor's blink.
    const std::string blink = "<Snap><Wait 600><Snap><Enter><Esc><Esc>";
    auto post = scenario::Run(dir, "dayshut", signOn + "<Down><Down><Enter>" + blink);
    auto status = scenario::Run(dir, "dayshut", signOn + "<Right><Right><Enter>" + blink);
    ASSERT_EQ(post.status, 0) << post.err;
    ASSERT_EQ(status.status, 0) << status.err;
    ASSERT_GE(post.screens.size(), 2u);
    ASSERT_GE(status.screens.size(), 2u);
    const scenario::ScreenDump& refusedPost = post.screens[1];
    const scenario::ScreenDump& refusedStatus = status.screens[1];
    EXPECT_EQ(refusedPost.text(23, 1, static_cast<int>(kDenied.size())), kDenied);
    const int answer = static_cast<int>(kDenied.size()) + 1;
    EXPECT_EQ(post.screens[0].byte(23, answer), ' ');
    EXPECT_EQ(refusedPost.byte(23, answer), 219);
    EXPECT_EQ(refusedStatus.row(23), refusedPost.row(23));
    EXPECT_EQ(refusedStatus.attrs.at(22), refusedPost.attrs.at(22));
    EXPECT_EQ(refusedStatus.cursorRow, refusedPost.cursorRow);
    EXPECT_EQ(refusedStatus.cursorColumn, refusedPost.cursorColumn);
}

}  // namespace
