// Handing over from one program to another through OTHER FUNCTIONS: the new program
// starts from scratch in the same data directory and goes on with the same key script.
#include <gtest/gtest.h>

#include <string>

#include "frame/default_setup.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

// A store with the default settings (protection off) and empty stock files.
void MakeStore(scenario::DataDir& dir) { testshop::MakeEmptyShop(dir); }

// OTHER FUNCTIONS item n from the first menu of a freshly started program.
std::string OtherFunction(int item) {
    std::string keys = "<Right>";
    for (int i = 1; i < item; ++i) keys += "<Down>";
    return keys + "<Enter>";
}

std::string TitleOf(const scenario::ScreenDump& d) { return d.text(21, 20, 41); }

const char* const kStockpad = "      INVENTORY MAINTENANCE PROGRAM      ";
const char* const kMargstat = "       COST OF GOODS SOLD REPORTS        ";
const char* const kListbank = "         REPORT PRINTING PROGRAM         ";
const char* const kDayshut = "          DAILY CLOSING PROGRAM          ";

class Handover : public ::testing::Test {
  protected:
    void SetUp() override { MakeStore(dir); }
    scenario::DataDir dir;
};

// DAYSHUT: OTHER FUNCTIONS item 2 starts MARGSTAT, item 4 starts STOCKPAD.
TEST_F(Handover, DayshutStartsMargstatAndStockpad) {
    struct Case {
        int item;
        const char* title;
    } cases[] = {{2, kMargstat}, {4, kStockpad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto run = scenario::Run(dir, "dayshut", "<Snap>" + OtherFunction(c.item) + "<Snap><Esc>");
        ASSERT_GE(run.screens.size(), 2u) << run.err;
        EXPECT_EQ(TitleOf(run.screens[0]), kDayshut);
        EXPECT_EQ(TitleOf(run.screens[1]), c.title);
        EXPECT_EQ(run.status, 0);
    }
}

// One script walks STOCKPAD -> MARGSTAT -> LISTBANK -> STOCKPAD and ends there; each
// program shows its own title screen on the way and takes the directory lock over.
TEST_F(Handover, ThroughThreeProgramsAndBack) {
    const std::string keys = "<Snap>" + OtherFunction(2) +  // STOCKPAD: COST OF GOODS SOLD
                             "<Snap>" + OtherFunction(4) +  // MARGSTAT: REPORT PRINTING
                             "<Snap>" + OtherFunction(4) +  // LISTBANK: INVENTORY MAINTENANCE
                             "<Snap><Esc>";
    auto run = scenario::Run(dir, "stockpad", keys);
    ASSERT_EQ(run.screens.size(), 5u) << run.err;
    EXPECT_EQ(TitleOf(run.screens[0]), kStockpad);
    EXPECT_EQ(TitleOf(run.screens[1]), kMargstat);
    EXPECT_EQ(TitleOf(run.screens[2]), kListbank);
    EXPECT_EQ(TitleOf(run.screens[3]), kStockpad);
    for (const auto& d : run.screens)
        EXPECT_FALSE(d.contains("ANOTHER PROGRAM IS RUNNING")) << d.number;
    // Each program starts from scratch: the menu opens on the first menu again.
    EXPECT_EQ(run.screens[3].byte(2, 4), 213);
    EXPECT_EQ(run.status, 0);
    // Nothing is left locked or half-written behind the last program.
    auto again = scenario::Run(dir, "stockpad", "<Esc>");
    EXPECT_EQ(again.status, 0) << again.err;
}

// TILLSLIP's DAILY CLOSE OUT, an item of its own menu, hands over to DAYSHUT.
TEST_F(Handover, TillslipDailyCloseOutStartsDayshut) {
    auto run = scenario::Run(dir, "tillslip", "<Down><Enter><Snap><Esc>");
    ASSERT_GE(run.screens.size(), 1u) << run.err;
    EXPECT_EQ(TitleOf(run.screens[0]), kDayshut);
    EXPECT_EQ(run.status, 0);
}

}  // namespace
