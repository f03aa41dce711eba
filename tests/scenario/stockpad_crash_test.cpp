// A run of entering items and a run of editing items through the real STOCKPAD,
// killed at many moments: after the next start (which replays the journal) the index
// lists every record on file exactly once, its counts match its entries, and the
// totals match the live items' records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/stockpad_shop.h"

namespace {

using stockshop::Item;

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

struct Consistency {
    bool ok = true;
    std::string why;
    void fail(const std::string& reason) {
        ok = false;
        why += reason + "; ";
    }
};

// The rules a store must keep whatever moment a run was stopped at.
Consistency Check(const scenario::DataDir& dir) {
    Consistency c;
    std::istringstream index(dir.read("STOCKDEX.DAT"));
    long next = 0, terminated = 0;
    index >> next >> terminated;
    std::vector<long> entries;
    for (long e; index >> e;) entries.push_back(e);
    const std::string records = dir.read("STOCKDAT.DAT");
    const std::string numbers = dir.read("STOCKNUM.DAT");
    if (static_cast<long>(entries.size()) != next - 1) c.fail("entry count");
    if (static_cast<long>(records.size()) != 200 * (next - 1)) c.fail("stock records");
    if (static_cast<long>(numbers.size()) != 12 * (next - 1)) c.fail("stock numbers");
    std::set<long> seen;
    long negative = 0;
    double cost = 0, retail = 0, onOrder = 0;
    for (long e : entries) {
        const long r = std::labs(e);
        if (r < 1 || r >= next || !seen.insert(r).second) c.fail("record used twice or lost");
        if (e < 0) {
            ++negative;
            continue;
        }
        if (r < 1 || 200 * r > static_cast<long>(records.size())) continue;
        const std::string rec = records.substr(200 * (r - 1), 200);
        const double q = Number(rec.substr(38, 9));
        cost += q * Number(rec.substr(57, 10));
        retail += q * Number(rec.substr(67, 10));
        onOrder += Number(rec.substr(107, 6)) * Number(rec.substr(47, 10));
    }
    if (negative != terminated) c.fail("termination count");
    std::istringstream totals(dir.read("STOCKCAP.DAT"));
    double t1 = 0, t2 = 0, t3 = 0;
    totals >> t1 >> t2 >> t3;
    if (std::fabs(t1 - cost) > 0.005 || std::fabs(t2 - retail) > 0.005 ||
        std::fabs(t3 - onOrder) > 0.005)
        c.fail("totals " + std::to_string(t1) + " " + std::to_string(t2) + " " +
               std::to_string(t3) + " against " + std::to_string(cost) + " " +
               std::to_string(retail) + " " + std::to_string(onOrder));
    if (!dir.read("JOURNAL.DAT").empty()) c.fail("journal left");
    return c;
}

// One item typed through the whole form: 5 on hand at 2, 3 on order.
std::string NewItem(const std::string& number) {
    std::string k = number + "<Enter>" + number + " DESC<Enter><Enter>5<Enter>2<Enter>";
    k += "<Enter><Enter><Enter><Enter><Enter>3<Enter>";  // 5 .. A
    k += "<Enter><Enter><Enter><Enter><Enter><Enter>Y";  // B .. G, saved
    return k;
}

void MakeThreeItems(scenario::DataDir& dir) {
    Item a{"BOLT-7", "3/8 BOLT", ""};
    a.onHand = " 100";
    a.averageCost = a.lastCost = " .2";
    a.retail = " .5";
    Item b{"CUP-3", "COFFEE CUP", ""};
    b.onHand = " 10";
    b.averageCost = b.lastCost = " 1.25";
    b.retail = " 2.5";
    Item c{"HAM-100", "HAMMER", ""};
    c.onHand = " 4";
    c.averageCost = c.lastCost = " 7.5";
    c.retail = " 12.5";
    stockshop::MakeStore(dir, {a, b, c}, " 4  0 \r\n 1 \r\n 2 \r\n 3 \r\n", " 62.5  125  0 \r\n");
}

// Entering three items, then editing: a line edit, a deletion, an item entered again
// under the deleted number's neighbour, an adjustment and two changes of number.
std::string WorkScript() {
    std::string k = "<Enter>" + NewItem("AAA-1") + NewItem("CAT-9") + NewItem("ZED-4") + "<Esc>";
    k += "<Down><Enter>CUP-3<Enter>E312<Enter><Esc><Del>Y";
    k += "SBOLT-7<Enter>A+5<Enter>E0CUP-2<Enter>";
    k += "SHAM-100<Enter>E0ZZZ-9<Enter><Esc>";
    k += "<Up><Enter>" + NewItem("BEE-5") + "<Esc><Esc>";
    return k;
}

TEST(StockpadCrash, UninterruptedRunKeepsTheRules) {
    scenario::DataDir dir;
    MakeThreeItems(dir);
    auto run = scenario::Run(dir, "stockpad", WorkScript(), {"SHELVIO_NOW=2024-03-15"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Consistency c = Check(dir);
    EXPECT_TRUE(c.ok) << c.why;
    // Records 1..7: three at the start, three entered, ZZZ-9 appended; CUP-2 took
    // BOLT-7's record and BEE-5 the deleted CUP-3's, so HAM-100's old record is the one
    // terminated entry left.
    EXPECT_EQ(dir.read("STOCKDEX.DAT"),
              " 8  1 \r\n 4 \r\n 2 \r\n 5 \r\n 1 \r\n-3 \r\n 6 \r\n 7 \r\n");
}

TEST(StockpadCrash, KilledAtManyMomentsKeepsTheRules) {
    // The run makes ten operations, each of a few held writes and file effects.
    struct Moments {
        const char* point;
        int last, step;
    };
    for (const Moments m :
         {Moments{"hold", 60, 4}, Moments{"log-write", 10, 1}, Moments{"commit", 10, 1},
          Moments{"apply", 40, 3}, Moments{"write", 80, 5}}) {
        const char* point = m.point;
        int killed = 0;
        for (int n = 1; n <= m.last; n += m.step) {
            scenario::DataDir dir;
            MakeThreeItems(dir);
            const std::string at =
                std::string("SHELVIO_CRASH_AT=") + point + ":" + std::to_string(n);
            if (scenario::Run(dir, "stockpad", WorkScript(), {"SHELVIO_NOW=2024-03-15", at})
                    .status == -9)
                ++killed;
            auto restart = scenario::Run(dir, "stockpad", "<Esc>", {"SHELVIO_NOW=2024-03-15"});
            ASSERT_EQ(restart.status, 0) << at << " " << restart.err;
            const Consistency c = Check(dir);
            EXPECT_TRUE(c.ok) << at << ": " << c.why;
        }
        EXPECT_GE(killed, 5) << point;
    }
}

using Files = std::map<std::string, std::string>;

// The data of a directory: every file by name without the lock, the printer file and
// empty files (opening a record file creates it empty).
Files DataOf(const scenario::DataDir& dir) {
    Files files;
    for (const auto& name : dir.files()) {
        if (name == "SHELVIO.LCK" || name == "LPT1.PRN") continue;
        std::string bytes = dir.read(name);
        if (!bytes.empty()) files[name] = bytes;
    }
    return files;
}

// A receipt and CREATE NEW INVENTORY killed at many moments: after the next start the
// files are exactly those before or exactly those after the uninterrupted run.
TEST(StockpadCrash, ReceivingAndNewInventoryAllOrNothing) {
    const std::string receiving =
        "<Down><Down><Enter><Enter><Enter>CUP-3<Enter>10<Enter>1.75<Enter><Enter><Esc><Esc>";
    const std::string erase = "<Down><Down><Down><Down><Down><Enter>YQZV<Enter><Esc><Esc>";
    for (const std::string& script : {receiving, erase}) {
        scenario::DataDir reference;
        MakeThreeItems(reference);
        reference.write("STOCKVND.DAT", std::string(3 * 270, 'V'));
        scenario::Run(reference, "stockpad", "<Esc>", {"SHELVIO_NOW=2024-03-15"});
        const Files before = DataOf(reference);
        ASSERT_EQ(scenario::Run(reference, "stockpad", script, {"SHELVIO_NOW=2024-03-15"}).status,
                  0);
        const Files after = DataOf(reference);
        ASSERT_NE(before, after);
        int killed = 0, sawBefore = 0, sawAfter = 0;
        for (const char* point : {"hold", "log-write", "commit", "apply", "write"}) {
            for (int n = 1; n <= 12; ++n) {
                scenario::DataDir dir;
                MakeThreeItems(dir);
                dir.write("STOCKVND.DAT", std::string(3 * 270, 'V'));
                scenario::Run(dir, "stockpad", "<Esc>", {"SHELVIO_NOW=2024-03-15"});
                const std::string at =
                    std::string("SHELVIO_CRASH_AT=") + point + ":" + std::to_string(n);
                if (scenario::Run(dir, "stockpad", script, {"SHELVIO_NOW=2024-03-15", at}).status ==
                    -9)
                    ++killed;
                ASSERT_EQ(
                    scenario::Run(dir, "stockpad", "<Esc>", {"SHELVIO_NOW=2024-03-15"}).status, 0)
                    << at;
                const Files now = DataOf(dir);
                if (now == before) ++sawBefore;
                if (now == after) ++sawAfter;
                EXPECT_TRUE(now == before || now == after) << at;
            }
        }
        EXPECT_GT(killed, 5);
        EXPECT_GT(sawBefore, 0);
        EXPECT_GT(sawAfter, 0);
    }
}

}  // namespace
