// The journaled-operation guard and the close-on-exit guard: what reaches the disk and
// which file numbers stay open when a routine returns or an error unwinds it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/store/data_store.h"
#include "tests/store/store_fixture.h"

namespace {

struct Guards : ::testing::Test {
    scenario::DataDir dir;
    frame::DataStore store{dir.path()};
};

TEST_F(Guards, CommittedOperationReachesTheFile) {
    auto& f = store.openRandom(1, "STOCKNUM.DAT", 4);
    {
        frame::Operation operation(store);
        f.write(2, "AB");
        EXPECT_EQ(dir.read("STOCKNUM.DAT"), "");
        operation.commit();
    }
    EXPECT_FALSE(store.inOperation());
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), "    AB  ");
}

TEST_F(Guards, OperationLeftByAnErrorIsAbortedAndTheNextOneCanBegin) {
    auto& f = store.openRandom(1, "STOCKNUM.DAT", 4);
    f.write(1, "OLD");
    try {
        frame::Operation operation(store);
        f.write(1, "NEW");
        throw std::runtime_error("failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(store.inOperation());
    EXPECT_EQ(f.read(1), "OLD ");
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), "OLD ");
    frame::Operation next(store);  // a second begin would raise 5 had the first stayed open
    EXPECT_TRUE(store.inOperation());
}

TEST_F(Guards, CloseOnExitClosesOnReturnAndOnError) {
    {
        store.openRandom(3, "SALESPLT.DAT", 8);
        frame::CloseOnExit guard{store, 3};
    }
    EXPECT_FALSE(store.isOpen(3));
    try {
        store.openRandom(3, "SALESPLT.DAT", 8);
        frame::CloseOnExit guard{store, 3};
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(store.isOpen(3));
    // A file the routine found open stays open.
    store.openRandom(3, "SALESPLT.DAT", 8);
    { frame::CloseOnExit guard{store, 3, false}; }
    EXPECT_TRUE(store.isOpen(3));
}

}  // namespace
