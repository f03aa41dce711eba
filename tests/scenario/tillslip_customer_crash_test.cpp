// A new customer saved through the real TILLSLIP and killed at every write and every
// point of the journal: after the next start the customer is there in all four files
// (CUSTFILE, CUSTDATA, CUSTOTAL and CINDEX) or in none of them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/tillslip/till_store.h"

namespace {

using Files = std::map<std::string, std::string>;

// Every file of the directory but the lock and empty files (opening a record file
// creates it empty: no data).
Files DataOf(const scenario::DataDir& dir) {
    Files files;
    for (const auto& name : dir.files()) {
        if (name == "SHELVIO.LCK") continue;
        std::string bytes = dir.read(name);
        if (!bytes.empty()) files[name] = bytes;
    }
    return files;
}

std::string Differences(const Files& a, const Files& b) {
    std::string names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) names += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names += name + " ";
    return names;
}

class TillCustomerCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        store.settings([](frame::SetupValues& v) { v.ProgramSettings[1] = 1; });
        // One stored customer already, so that the new one moves an index entry.
        store.dir.write("CUSTFILE.DAT", tilltest::Pad("5000", 14) + std::string(256, ' '));
        store.dir.write("CUSTDATA.DAT", std::string(510, ' '));
        store.dir.write("CUSTOTAL.DAT", std::string(16, '\0') + std::string(34, ' '));
        store.dir.write("CINDEX.DAT", " 2  0 \r\n 1 \r\n");
        before = DataOf(store.dir);
        keys = "<Enter><Enter><Enter>" + store.number(1) +
               "<Enter><F1><Enter><Enter><F10>1000<Enter>MARY JONES<Enter><Esc><F1><Snap>"
               "<Esc><F2><Esc>";
        scenario::DataDir reference;
        copyInto(reference, before);
        auto run = start(reference, keys);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.screens.at(0).text(17, 4, 12), " FILE SAVED ");
        after = DataOf(reference);
        ASSERT_EQ(Differences(before, after), "CINDEX.DAT CUSTDATA.DAT CUSTFILE.DAT CUSTOTAL.DAT ");
        ASSERT_EQ(after.at("CINDEX.DAT"), " 3  0 \r\n 2 \r\n 1 \r\n");
    }

    static void copyInto(scenario::DataDir& dir, const Files& files) {
        for (const auto& [name, bytes] : files) dir.write(name, bytes);
    }

    static scenario::RunResult start(scenario::DataDir& dir, const std::string& keys,
                                     std::vector<std::string> env = {}) {
        env.push_back("SHELVIO_NOW=2024-03-15T09:30:00");
        return scenario::Run(dir, "tillslip", keys, env);
    }

    // Kills the save at each occurrence of the point in turn; the outcomes go from
    // "none of it" to "all of it" once and never back. Returns the occurrences.
    int crashAtEvery(const std::string& point) {
        bool kept = false;
        int n = 1;
        for (;; ++n) {
            scenario::DataDir dir;
            copyInto(dir, before);
            auto run = start(dir, keys, {"SHELVIO_CRASH_AT=" + point + ":" + std::to_string(n)});
            if (run.status == 0) break;
            EXPECT_EQ(run.status, -9) << point << ":" << n << " " << run.err;
            auto restart = start(dir, "<Esc>");
            EXPECT_EQ(restart.status, 0) << point << ":" << n << " " << restart.err;
            EXPECT_EQ(dir.read("JOURNAL.DAT"), "") << point << ":" << n;
            const Files now = DataOf(dir);
            if (now == after) {
                kept = true;
            } else if (now == before) {
                EXPECT_FALSE(kept) << point << ":" << n << " undid a saved customer";
            } else {
                ADD_FAILURE() << point << ":" << n
                              << " left part of the customer: " << Differences(now, after);
            }
            if (n > 200) {
                ADD_FAILURE() << point << " reached more than 200 times";
                break;
            }
        }
        return n - 1;
    }

    tilltest::TillStore store;
    Files before, after;
    std::string keys;
};

TEST_F(TillCustomerCrash, KilledAtEveryPointLeavesAllOrNone) {
    for (const char* point : {"hold", "log-write", "commit", "apply", "checkpoint", "write"}) {
        SCOPED_TRACE(point);
        EXPECT_GT(crashAtEvery(point), 0) << point << " never reached";
    }
}

}  // namespace
