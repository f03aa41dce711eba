// A markup run and a month close over a store of 3,000 items, killed at many moments:
// after the next start the files are exactly those before the run or exactly those
// after an uninterrupted one; a factor is never applied to half the store.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frame/default_setup.h"
#include "tests/support/scenario.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

using Files = std::map<std::string, std::string>;

const std::string kNow = "SHELVIO_NOW=2024-03-15T09:30:00";

Files DataOf(const scenario::DataDir& dir) {
    Files files;
    for (const auto& name : dir.files()) {
        if (name == "SHELVIO.LCK" || name == "LPT1.PRN") continue;
        std::string bytes = dir.read(name);
        if (!bytes.empty()) files[name] = bytes;
    }
    return files;
}

void MakeStore(scenario::DataDir& dir) {
    frame::WriteDefaultSetup(dir.path(), true);
    synthetic::WriteSyntheticStore(dir.path(), 3000, 11);
    // A first start writes what a start writes, so that only the run differs.
    scenario::Run(dir, "stockpad", "<Esc>", {kNow});
}

struct Moment {
    const char* point;
    int n;
};

void KillAtMoments(const std::string& script) {
    scenario::DataDir reference;
    MakeStore(reference);
    const Files before = DataOf(reference);
    ASSERT_EQ(scenario::Run(reference, "stockpad", script, {kNow}).status, 0);
    const Files after = DataOf(reference);
    ASSERT_NE(before, after);
    int killed = 0, sawBefore = 0, sawAfter = 0;
    const Moment moments[] = {
        {"hold", 1},      {"hold", 1500},  {"hold", 2999},    {"hold", 3001},
        {"log-write", 1}, {"commit", 1},   {"apply", 1},      {"apply", 2},
        {"apply", 50},    {"apply", 1500}, {"apply", 2990},   {"write", 1},
        {"write", 3},     {"write", 10},   {"checkpoint", 1}, {"checkpoint", 3}};
    for (const Moment& m : moments) {
        scenario::DataDir dir;
        MakeStore(dir);
        const std::string at =
            std::string("SHELVIO_CRASH_AT=") + m.point + ":" + std::to_string(m.n);
        if (scenario::Run(dir, "stockpad", script, {kNow, at}).status == -9) ++killed;
        ASSERT_EQ(scenario::Run(dir, "stockpad", "<Esc>", {kNow}).status, 0) << at;
        const Files now = DataOf(dir);
        if (now == before) ++sawBefore;
        if (now == after) ++sawAfter;
        EXPECT_TRUE(now == before || now == after) << at;
    }
    EXPECT_GE(killed, 8);
    EXPECT_GT(sawBefore, 0);
    EXPECT_GT(sawAfter, 0);
}

TEST(StockpadBulkCrash, MarkupRun) {
    // Kinds 1 and 3 at 1.1, hard copy off.
    KillAtMoments(
        "<Down><Down><Down><Down><Enter>10<Enter>1.1<Enter>12<Enter>1.1<Enter><F10><F1><Sync>"
        "<Esc><Esc>");
}

TEST(StockpadBulkCrash, MonthClose) {
    KillAtMoments("<Down><Down><Down><Down><Down><Down><Enter>2OK<Enter><Esc><Esc>");
}

}  // namespace
