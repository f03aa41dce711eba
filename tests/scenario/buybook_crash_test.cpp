// Saving an order and posting a receipt through the real BUYBOOK, killed at every point
// of their journaled operations: after the next start (which replays the journal) the
// stock, totals and order files are exactly those before or exactly those after.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "buybook/order_files.h"
#include "tests/buybook/order_shop.h"

namespace {

using Files = std::map<std::string, std::string>;
using ordertest::OrderShop;

// Every file of the directory but the lock; an empty file counts as no data.
Files DataOf(const scenario::DataDir& dir) {
    Files files;
    for (const auto& name : dir.files()) {
        if (name == "SHELVIO.LCK") continue;
        std::string bytes = dir.read(name);
        // Leaving out empty files makes one that was created but never filled equal to one that
        // does not exist, so an emptied journal does not count as a difference.
        if (!bytes.empty()) files[name] = bytes;
    }
    return files;
}

// Names the files that differ or exist on one side only, each followed by a blank. The result is
// empty exactly when both maps are equal.
std::string Differences(const Files& a, const Files& b) {
    std::string names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) names += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names += name + " ";
    return names;
}

using Start = std::function<scenario::RunResult(scenario::DataDir&, std::vector<std::string>)>;

// The files before a journaled run and after it ran unbroken, and the check that a kill at
// each moment of one crash point leaves, after the next start, exactly one or the other.
class KilledRun {
  protected:
    // Fixtures call this last in SetUp, when all their files are written. The unbroken run works
    // on a copy, so the shop's own directory keeps its first state.
    void record(const scenario::DataDir& shop, const Start& start) {
        before = DataOf(shop);
        scenario::DataDir reference;
        for (const auto& [name, bytes] : before) reference.write(name, bytes);
        const auto run = start(reference, {});
        ASSERT_EQ(run.status, 0) << run.err;
        after = DataOf(reference);
        // If the keys changed nothing, before and after would be the same and the kills would
        // prove nothing. A fatal failure during SetUp keeps gtest from running the test body.
        ASSERT_NE(Differences(before, after), "");
    }

    // notData: files written before the operation, left out of the comparison.
    void killAtEveryMoment(const std::string& point, const Start& start, const char* change,
                           const std::vector<std::string>& notData = {}) {
        Files expectedAfter = after;
        for (const auto& name : notData) expectedAfter.erase(name);
        // Set once a kill has left the finished state. Later moments must then leave it too:
        // before, after, after is accepted, while before, after, before fails at the third.
        bool seenAfter = false;
        int n = 1;
        // n picks the n-th time the run reaches the point. Each turn starts from a fresh copy of
        // the first files, so no kill builds on the one before.
        for (;; ++n) {
            scenario::DataDir dir;
            for (const auto& [name, bytes] : before) dir.write(name, bytes);
            const auto run = start(dir, {"SHELVIO_CRASH_AT=" + point + ":" + std::to_string(n)});
            // A run that ends normally was not killed, so the point is reached fewer than n times
            // and all its moments have been tried.
            if (run.status == 0) break;
            // Run reports death by a signal as the negative signal number; 9 is SIGKILL, which the
            // program cannot catch to tidy up.
            ASSERT_EQ(run.status, -9) << point << ":" << n << " " << run.err;
            // This start has no crash setting, so it can finish the recovery; Esc then leaves the
            // menu without starting any new work.
            const auto restart = scenario::Run(dir, "buybook", "<Esc>");
            ASSERT_EQ(restart.status, 0) << point << ":" << n;
            EXPECT_EQ(dir.read("JOURNAL.DAT"), "") << point << ":" << n;
            Files now = DataOf(dir);
            for (const auto& name : notData) now.erase(name);
            if (now == expectedAfter) {
                seenAfter = true;
            } else {
                EXPECT_FALSE(seenAfter) << point << ":" << n << " undid " << change;
                // A mixture of old and new files matches neither state and fails here, with the
                // names of the files that differ from the first state.
                EXPECT_EQ(now, before) << point << ":" << n << ": " << Differences(now, before);
            }
            // Stops a point that would go on killing the run at ever higher counts.
            ASSERT_LT(n, 200) << point;
        }
        // Three kills leave n at 4. Ending at 1 means that the very first run was not killed, so a
        // misspelt or unused point cannot pass unnoticed.
        EXPECT_GT(n, 1) << point << " never reached";
    }

    // Filled by record and only read afterwards; killAtEveryMoment takes its own copy of after to
    // drop names from.
    Files before, after;
};

// The parameter is the name of the crash point. gtest builds a new fixture for each, so the shop
// and the unbroken run are made anew every time.
class OrderSaveCrash : public ::testing::TestWithParam<std::string>, protected KilledRun {
  protected:
    void SetUp() override {
        shop.add("A100", "HAMMER", [](frame::StockRecord& r) {
            r.QuantityOnHand = 5;
            r.AverageCost = 2;
            r.RetailPrice = 4;
        });
        shop.add("B200", "NAILS", [](frame::StockRecord& r) {
            r.QuantityOnHand = 1;
            r.AverageCost = 1;
            r.RetailPrice = 2;
        });
        shop.writeStock();
        // The totals must agree with the two items: at cost 5 x 2 + 1 x 1 = 11, at retail 5 x 4 +
        // 1 x 2 = 22, and nothing on order.
        shop.dir.write("STOCKCAP.DAT", " 11  22  0 \r\n");
        shop.dir.write("ST-POCAP.DAT", " 0 \r\n");
        record(shop.dir, startOf());
    }

    // Posting option 2 (stock records and totals change) with two lines.
    scenario::RunResult start(scenario::DataDir& dir, std::vector<std::string> env) const {
        // The fixed clock makes every run write the same dates, without which files from a killed
        // run could not be compared byte for byte with those of the unbroken one.
        env.push_back("SHELVIO_NOW=2024-03-15T09:30:00");
        return scenario::Run(dir, "buybook",
                             "<Enter>2<Esc><F1>3<Enter>A100<Enter><Enter>"
                             "2<Enter>B200<Enter>1.5<Enter><F1><F10>N<Esc>",
                             env);
    }

    Start startOf() const {
        // The lambda keeps a pointer to the fixture, so it may be called only while the fixture
        // lives; record and killAtEveryMoment both use it within that time.
        return [this](scenario::DataDir& dir, std::vector<std::string> env) {
            return start(dir, std::move(env));
        };
    }

    OrderShop shop;
};

TEST_P(OrderSaveCrash, EveryPointLeavesBeforeOrAfter) {
    killAtEveryMoment(GetParam(), startOf(), "a saved order");
}

INSTANTIATE_TEST_SUITE_P(JournalPoints, OrderSaveCrash,
                         ::testing::Values("hold", "log-write", "commit", "apply", "checkpoint",
                                           "write"));

// A receipt of 4 of 10 and 3 of 3 on the order in slot 1, killed while it is posted.
class ReceiptCrash : public ::testing::TestWithParam<std::string>, protected KilledRun {
  protected:
    // The quantities on order here match the two order lines written below, 10 of A100 and 3 of
    // B200, as if the order had been posted when it was saved.
    void SetUp() override {
        shop.add("A100", "HAMMER", [](frame::StockRecord& r) {
            r.QuantityOnHand = 5;
            r.AverageCost = 2;
            r.RetailPrice = 4;
            r.QuantityOnOrder = 10;
        });
        shop.add("B200", "NAILS", [](frame::StockRecord& r) {
            r.AverageCost = 1;
            r.RetailPrice = 2;
            r.QuantityOnOrder = 3;
        });
        shop.writeStock();
        // Stock at cost 5 x 2 = 10, at retail 5 x 4 = 20, and on order 10 x 2 + 3 x 1 = 23; B200
        // has none on hand and adds only to the last.
        shop.dir.write("STOCKCAP.DAT", " 10  20  23 \r\n");
        shop.dir.write("ST-POCAP.DAT", " 1 \r\n");
        buybook::Order order;
        order.OrderHeader[1] = "V100";
        // The keys in start type this number to choose the order, so the two must stay the same.
        order.OrderHeader[2] = "1007";
        order.OrderHeader[3] = "03/01/24";
        order.LineCount = 2;
        order.OrderStatus = "N";
        shop.dir.write("ST-PONUM.DAT", buybook::PackOrderHeader(order, ""));
        buybook::OrderLine a, b;
        a.QuantityOrdered = 10;
        a.StockNumber = "A100";
        a.UnitCost = a.NewUnitCost = 2;
        a.ListPrice = a.NewListPrice = 4;
        b.QuantityOrdered = 3;
        b.StockNumber = "B200";
        b.UnitCost = b.NewUnitCost = 1;
        b.ListPrice = b.NewListPrice = 2;
        shop.dir.write("ST-PODAT.DAT",
                       buybook::PackOrderLine(a, "") + buybook::PackOrderLine(b, ""));
        record(shop.dir, startOf());
    }

    scenario::RunResult start(scenario::DataDir& dir, std::vector<std::string> env) const {
        env.push_back("SHELVIO_NOW=2024-03-15T09:30:00");
        return scenario::Run(dir, "buybook",
                             "<Down><Down><Down><Enter>1007<Enter>"
                             "1<Enter><Enter>4<Enter><Esc>2<Enter><Enter>3<Enter><Esc>"
                             "<F10>N<Esc><Esc>",
                             env);
    }

    Start startOf() const {
        return [this](scenario::DataDir& dir, std::vector<std::string> env) {
            return start(dir, std::move(env));
        };
    }

    OrderShop shop;
};

TEST_P(ReceiptCrash, EveryPointLeavesBeforeOrAfter) {
    killAtEveryMoment(GetParam(), startOf(), "a posted receipt");
}

INSTANTIATE_TEST_SUITE_P(JournalPoints, ReceiptCrash,
                         ::testing::Values("hold", "log-write", "commit", "apply", "checkpoint",
                                           "write"));

// Terminating, purging and erasing, each killed at every point: two saved orders (one
// open with a line partly received, one completed) over the two items.
struct MaintenanceCase {
    // Becomes the first part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Typed after the two Downs and the Enter in start that open the maintenance menu; they must
    // also lead back out, or the unbroken run would not end with status 0.
    const char* keys;
};

class MaintenanceCrash : public ::testing::TestWithParam<std::tuple<MaintenanceCase, std::string>>,
                         protected KilledRun {
  protected:
    void SetUp() override {
        shop.add("A100", "HAMMER", [](frame::StockRecord& r) {
            r.QuantityOnHand = 5;
            r.AverageCost = 2;
            r.QuantityOnOrder = 6;
        });
        shop.add("B200", "NAILS", [](frame::StockRecord& r) { r.AverageCost = 1; });
        shop.writeStock();
        // Stock at cost is 5 x 2 = 10 and retail is 0, as no retail price is set. The 12 on order
        // is the open rest of A100's line, (10 - 4) x 2; B200's lines are fully received and add
        // nothing.
        shop.dir.write("STOCKCAP.DAT", " 10  0  12 \r\n");
        shop.dir.write("ST-POCAP.DAT", " 2 \r\n");
        buybook::Order open, done;
        open.OrderHeader[2] = "1007";
        open.LineCount = 2;
        open.OrderStatus = "N";
        done.OrderHeader[2] = "1008";
        done.LineCount = 1;
        done.OrderStatus = "Y";
        shop.dir.write("ST-PONUM.DAT",
                       buybook::PackOrderHeader(open, "") + buybook::PackOrderHeader(done, ""));
        buybook::OrderLine a, b;
        a.QuantityOrdered = 10;
        a.QuantityReceived = 4;
        a.StockNumber = "A100";
        a.UnitCost = 2;
        b.QuantityOrdered = 5;
        b.QuantityReceived = 5;
        b.StockNumber = "B200";
        b.UnitCost = 1;
        shop.dir.write("ST-PODAT.DAT",
                       buybook::PackOrderLine(a, "") + buybook::PackOrderLine(b, "") +
                           std::string(83 * 100, ' ') + buybook::PackOrderLine(b, ""));
        record(shop.dir, startOf());
    }

    scenario::RunResult start(scenario::DataDir& dir, std::vector<std::string> env) const {
        env.push_back("SHELVIO_NOW=2024-03-15T09:30:00");
        return scenario::Run(
            dir, "buybook", std::string("<Down><Down><Enter>") + std::get<0>(GetParam()).keys, env);
    }

    Start startOf() const {
        return [this](scenario::DataDir& dir, std::vector<std::string> env) {
            return start(dir, std::move(env));
        };
    }

    OrderShop shop;
};

TEST_P(MaintenanceCrash, EveryPointLeavesBeforeOrAfter) {
    // The purge's copies are written before its operation; they are not order data.
    killAtEveryMoment(std::get<1>(GetParam()), startOf(), "a finished change", {"TEMP1", "TEMP2"});
}

// Three cases by six points make 18 tests, each with its own unbroken run.
INSTANTIATE_TEST_SUITE_P(
    JournalPoints, MaintenanceCrash,
    ::testing::Combine(
        ::testing::Values(MaintenanceCase{"Terminate", "11007<Enter><Sync>Y<Enter><Esc><Esc>"},
                          MaintenanceCase{"Purge", "2Y<Enter><Esc><Esc>"},
                          MaintenanceCase{"Erase", "3YQZV<Enter><Enter><Esc>"}),
        ::testing::Values("hold", "log-write", "commit", "apply", "checkpoint", "write")),
    [](const auto& info) {
        // gtest does not allow a hyphen in a test name, so "log-write" under Purge becomes
        // "Purge_log_write".
        std::string point = std::get<1>(info.param);
        for (char& c : point)
            if (c == '-') c = '_';
        return std::string(std::get<0>(info.param).name) + "_" + point;
    });

}  // namespace
