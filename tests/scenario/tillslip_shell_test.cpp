// TILLSLIP's forms of the frame's master menu: SYSTEM STATUS asks the password each
// time it is chosen, and a run-time error at a menu entry is shown by this program's
// form of the handler (a 25-character message field).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "frame/data/access_table.h"
#include "tests/tillslip/till_store.h"

namespace {

using tilltest::Pad;

const std::string kDenied = "ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU ";

bool ShowsStatusReport(const scenario::ScreenDump& screen) {
    return screen.row(2).find("SYSTEM STATUS REPORT") != std::string::npos;
}

// With protection on: a password of a high enough level shows the report; chosen again,
// the password is asked again, and one of too low a level is refused.
TEST(TillStatus, PasswordAtEachSystemStatus) {
    tilltest::TillStore store;
    frame::AccessTable table = frame::DefaultAccessTable();
    table.PasswordCheckSwitch = 0;
    table.Passwords[2] = "AB  ";
    table.UserLevels[2] = 9;
    table.Passwords[3] = "LOW ";
    table.UserLevels[3] = 1;
    table.FeatureLevels[11] = 5;
    frame::SaveAccessTable(store.dir.path(), table);

    auto run = store.run(
        "<Left><Left><Enter><Snap>AB<Enter><Snap><Esc>"
        "<Enter><Snap>LOW<Enter><Snap><Enter><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 5u);
    EXPECT_EQ(run.screens[0].text(23, 1, 20), "\u00bb\u00bb\u00bb> ENTER PASSWORD ");
    EXPECT_TRUE(ShowsStatusReport(run.screens[1]));
    EXPECT_EQ(run.screens[2].text(23, 1, 20), "\u00bb\u00bb\u00bb> ENTER PASSWORD ");
    EXPECT_EQ(run.screens[3].text(23, 1, static_cast<int>(kDenied.size())), kDenied);
    EXPECT_FALSE(ShowsStatusReport(run.screens[3]));
}

// With protection off the report comes without a question.
TEST(TillStatus, NoPasswordWithProtectionOff) {
    tilltest::TillStore store;
    auto run = store.run("<Left><Left><Enter><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_TRUE(ShowsStatusReport(run.screens[0]));
}

// SALESFIL.DAT cannot be opened (a folder of that name): WRITE NEW INVOICES fails with
// error 75, which the general handler shows with this program's template.
TEST(TillErrorHandler, MenuEntryErrorInThisProgramsForm) {
    tilltest::TillStore store;
    ASSERT_EQ(::mkdir(store.dir.file("SALESFIL.DAT").c_str(), 0755), 0);
    auto run = store.run("<Enter><Snap><Enter>");
    EXPECT_EQ(run.status, 1) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(
        run.screens[0].row(23),
        Pad("ERROR CODE 75 " + Pad("PATH/FILE ACCESS ERROR", 25) + " OCCURRED ON LINE  8000 ", 80));
    ::rmdir(store.dir.file("SALESFIL.DAT").c_str());
}

// The stock index missing: the load chain's error 53 in the same form.
TEST(TillErrorHandler, LoadChainErrorInThisProgramsForm) {
    tilltest::TillStore store;
    store.dir.remove("STOCKDEX.DAT");
    auto run = store.run("<Snap><Enter>");
    EXPECT_EQ(run.status, 1) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].row(23),
              Pad("ERROR CODE 53 " + Pad("FILE NOT FOUND", 25) + " OCCURRED ON LINE  8000 ", 80));
}

}  // namespace
