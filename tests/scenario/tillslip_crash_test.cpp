// A sale rung up through the real TILLSLIP and killed at every point of its storing:
// after the next start (which replays the journal) the data files are exactly those
// before the sale or exactly those after one uninterrupted sale, never anything in
// between; and the total-sale window is never shown before the invoice is committed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/tillslip/till_store.h"

namespace {

using Files = std::map<std::string, std::string>;

// The data of a directory: every file by name, without the lock file and without
// empty files (opening SALESPLT.DAT or SALESFIL.DAT creates it empty, as DOS did:
// no data). The journal is kept: after a start it must be empty.
Files DataOf(const scenario::DataDir& dir) {
    Files files;
    for (const auto& name : dir.files()) {
        if (name == "SHELVIO.LCK") continue;
        std::string bytes = dir.read(name);
        if (!bytes.empty()) files[name] = bytes;
    }
    return files;
}

// How many files differ.
int CountDifferent(const Files& a, const Files& b) {
    int count = 0;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) ++count;
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) ++count;
    return count;
}

// The names of the files that differ, for short failure messages.
std::string Differences(const Files& a, const Files& b) {
    std::string names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) names += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names += name + " ";
    return names;
}

enum class Outcome { Before, After, Neither };

class TillCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        store.setItem(1, [](frame::StockRecord& r) {
            r.RetailPrice = 10;
            r.SalePrice = 0;
            r.Taxable = "Y";
            r.UnpostedQuantitySold = 0;
        });
        store.setItem(3, [](frame::StockRecord& r) {
            r.RetailPrice = 5;
            r.SalePrice = 0;
            r.Taxable = "N";
            r.UnpostedQuantitySold = 0;
        });
        before = DataOf(store.dir);
        // Two lines, tender 30, F7; the snap is taken when the total-sale window waits
        // for the next sales person.
        sale = "<Enter><Enter>2<Enter>" + store.number(1) + "<Enter><Enter>" + store.number(3) +
               "<Enter><F1><Enter>30<Enter><F7><Snap><Esc><Esc>";
        scenario::DataDir reference;
        copyInto(reference, before);
        auto run = start(reference, sale);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.screens.size(), 2u);
        ASSERT_TRUE(ShowsTotalSale(run.screens[0]));
        after = DataOf(reference);
        ASSERT_NE(Differences(before, after), "");
    }

    static void copyInto(scenario::DataDir& dir, const Files& files) {
        for (const auto& [name, bytes] : files) dir.write(name, bytes);
    }

    static scenario::RunResult start(scenario::DataDir& dir, const std::string& keys,
                                     std::vector<std::string> env = {}) {
        env.push_back("SHELVIO_NOW=2024-03-15T09:30:00");
        return scenario::Run(dir, "tillslip", keys, env);
    }

    static bool ShowsTotalSale(const scenario::ScreenDump& screen) {
        return screen.text(12, 21, 10) == "TOTAL SALE";
    }

    Outcome outcomeOf(const scenario::DataDir& dir) const {
        Files now = DataOf(dir);
        if (now == before) return Outcome::Before;
        if (now == after) return Outcome::After;
        return Outcome::Neither;
    }

    // The sale killed at the n-th time the crash point is reached; then a plain start
    // that replays the journal and leaves at the menu (restartCrash: that start killed
    // too, then one more start). Returns false when the point was not reached n times
    // (the sale ended normally).
    bool crashRun(const std::string& point, int n, Outcome& outcome, bool& windowShown,
                  const std::string& restartCrash = "") {
        scenario::DataDir dir;
        copyInto(dir, before);
        auto run = start(dir, sale, {"SHELVIO_CRASH_AT=" + point + ":" + std::to_string(n)});
        if (run.status == 0) return false;
        EXPECT_EQ(run.status, -9) << point << ":" << n << " " << run.err;
        windowShown = !run.screens.empty() && ShowsTotalSale(run.screens[0]);
        if (!restartCrash.empty()) {
            auto killed = start(dir, "<Esc>", {"SHELVIO_CRASH_AT=" + restartCrash});
            EXPECT_EQ(killed.status, -9) << point << ":" << n << " then " << restartCrash;
        }
        auto restart = start(dir, "<Esc>");
        EXPECT_EQ(restart.status, 0) << point << ":" << n << " " << restart.err;
        EXPECT_EQ(dir.read("JOURNAL.DAT"), "") << point << ":" << n;
        outcome = outcomeOf(dir);
        if (outcome == Outcome::Neither) {
            ADD_FAILURE() << point << ":" << n << " left files between before and after: "
                          << Differences(DataOf(dir), after);
        }
        return true;
    }

    // Every occurrence of a point in turn: the outcomes go from "before" to "after"
    // once and never back, and a shown total-sale window means the sale is kept.
    // Returns the number of occurrences.
    int crashAtEvery(const std::string& point) {
        bool seenAfter = false;
        int n = 1;
        for (;; ++n) {
            Outcome outcome = Outcome::Neither;
            bool windowShown = false;
            if (!crashRun(point, n, outcome, windowShown)) break;
            if (outcome == Outcome::After) seenAfter = true;
            if (seenAfter) {
                EXPECT_EQ(outcome, Outcome::After) << point << ":" << n << " undid a kept sale";
            }
            if (windowShown) {
                EXPECT_EQ(outcome, Outcome::After)
                    << point << ":" << n << ": the window showed a sale that was lost";
            }
            if (n > 400) {
                ADD_FAILURE() << point << " reached more than 400 times";
                break;
            }
        }
        return n - 1;
    }

    tilltest::TillStore store;
    Files before, after;
    std::string sale;
};

// Killed before each write of a data file, a temporary file or the log: the writes
// before the commit leave the files as they were, those after it keep the whole sale.
TEST_F(TillCrash, KilledAtEveryWrite) {
    const int writes = crashAtEvery("write");
    // The log entry and at least one write per file the sale changes.
    EXPECT_GE(writes, CountDifferent(before, after) + 1);
}

// Killed at the held writes, while the log entry is written, right after the commit,
// before each effect of the committed entry and in the checkpoint.
TEST_F(TillCrash, KilledAtTheJournalPoints) {
    struct Case {
        const char* point;
        bool anyBefore;  // the point lies before the commit
    };
    const Case cases[] = {{"hold", true},
                          {"log-write", true},
                          {"commit", false},
                          {"apply", false},
                          {"checkpoint", false}};
    for (const auto& c : cases) {
        bool windowShown = false;
        Outcome first = Outcome::Neither;
        ASSERT_TRUE(crashRun(c.point, 1, first, windowShown)) << c.point << " never reached";
        EXPECT_EQ(first, c.anyBefore ? Outcome::Before : Outcome::After) << c.point;
        // Before the commit and at each effect of the entry the window is not yet shown.
        if (std::string(c.point) != "checkpoint") {
            EXPECT_FALSE(windowShown) << c.point;
        }
        const int count = crashAtEvery(c.point);
        EXPECT_GE(count, 1) << c.point;
    }
}

// Killed after the commit, and the start that replays the journal killed in turn at
// each replayed effect: one more start still completes the sale exactly once.
TEST_F(TillCrash, ReplayKilledAtEachEffect) {
    for (int k = 1;; ++k) {
        bool windowShown = false;
        Outcome outcome = Outcome::Neither;
        scenario::DataDir probe;
        copyInto(probe, before);
        start(probe, sale, {"SHELVIO_CRASH_AT=commit:1"});
        auto replay = start(probe, "<Esc>", {"SHELVIO_CRASH_AT=replay:" + std::to_string(k)});
        if (replay.status == 0) {
            EXPECT_GT(k, 1) << "the replay reached no effect";
            EXPECT_EQ(outcomeOf(probe), Outcome::After);
            break;
        }
        ASSERT_TRUE(crashRun("commit", 1, outcome, windowShown, "replay:" + std::to_string(k)));
        EXPECT_EQ(outcome, Outcome::After) << "replay:" << k;
        EXPECT_FALSE(windowShown);
        ASSERT_LT(k, 100);
    }
}

// Killed before each effect of the committed entry, the files as the kill left them
// (before any replay) show the effects made in the order of the storing: split tender,
// invoice number, header, the two lines, sales control, the two stock records,
// department sales.
TEST_F(TillCrash, EntryAppliesInTheOrderOfTheStoring) {
    const std::vector<std::string> order = {"SALESPLT.DAT", "SALESFIL.DAT", "SALESNUM.DAT",
                                            "SALESDAT.DAT", "SALESDAT.DAT", "SALESCAP.DAT",
                                            "STOCKDAT.DAT", "STOCKDAT.DAT", "SALESSUM.DAT"};
    for (size_t k = 1; k <= order.size(); ++k) {
        scenario::DataDir dir;
        copyInto(dir, before);
        auto run = start(dir, sale, {"SHELVIO_CRASH_AT=apply:" + std::to_string(k)});
        ASSERT_EQ(run.status, -9) << "apply:" << k;
        Files now = DataOf(dir);
        now.erase("JOURNAL.DAT");
        for (const auto& [name, bytes] : after) {
            if (name == "JOURNAL.DAT") continue;
            size_t effects = 0, made = 0;
            for (size_t j = 0; j < order.size(); ++j) {
                if (order[j] != name) continue;
                ++effects;
                if (j + 1 < k) ++made;
            }
            const std::string had = before.count(name) ? before.at(name) : std::string();
            const std::string has = now.count(name) ? now.at(name) : std::string();
            if (made == 0) {
                EXPECT_EQ(has, had) << name << " changed before its turn, apply:" << k;
            } else if (made == effects) {
                EXPECT_EQ(has, bytes) << name << " not complete, apply:" << k;
            } else {
                EXPECT_NE(has, had) << name << " untouched, apply:" << k;
            }
        }
    }
}

}  // namespace

namespace {

// The disk fills while the committed sale is written into its data files: Disk full at
// each of its nine effects in turn. Failing once, the files are finished at once from
// the log and the sale ends as usual. Failing again, the screen says the sale is stored
// and the files will be completed; the invoice is not left open to be stored twice, and
// after the next start the files are those of exactly one sale.
TEST_F(TillCrash, DiskFillingAfterTheCommitStoresTheSaleOnce) {
    const std::string keys = sale.substr(0, sale.find("<F7>") + 4);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("apply:" + std::to_string(k));
        scenario::DataDir once;
        copyInto(once, before);
        auto run = start(once, sale, {"SHELVIO_FAULT_AT=apply:" + std::to_string(k)});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        EXPECT_TRUE(ShowsTotalSale(run.screens[0]));
        EXPECT_EQ(outcomeOf(once), Outcome::After) << Differences(DataOf(once), after);

        scenario::DataDir twice;
        copyInto(twice, before);
        auto full = start(twice, keys + "<Snap><Enter><Snap><Esc><Esc>",
                          {"SHELVIO_FAULT_AT=apply:" + std::to_string(k) + ":2"});
        ASSERT_EQ(full.status, 0) << full.err;
        ASSERT_GE(full.screens.size(), 2u);
        EXPECT_EQ(full.screens[0].text(23, 1, 71),
                  "THE SALE IS STORED - THE FILES WILL BE COMPLETED WHEN THE DISK HAS ROOM");
        EXPECT_TRUE(ShowsTotalSale(full.screens[1]));
        ASSERT_EQ(start(twice, "<Esc>").status, 0);
        EXPECT_EQ(outcomeOf(twice), Outcome::After) << Differences(DataOf(twice), after);
    }
}

}  // namespace
