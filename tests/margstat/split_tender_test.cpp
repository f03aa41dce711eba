// The split-tender amounts as the cost program reads them from SALESPLT.DAT while it is
// open on file 6: ten characters a sale type, a blank slot and a record past the end 0.
#include <gtest/gtest.h>

#include <string>

#include "frame/store/data_store.h"
#include "margstat/cost_files.h"
#include "tests/support/scenario.h"

namespace {

TEST(SplitTenderAmounts, SlotsOfTenCharactersBlankAndPastTheEndReadZero) {
    scenario::DataDir dir;
    // Record 1: 20.00 in type 1, type 2 blank, 10.5 in type 3, the rest blank.
    dir.write("SALESPLT.DAT", std::string(" 20       ") + std::string(10, ' ') + " 10.5     " +
                                  std::string(50, ' '));
    frame::DataStore files(dir.path());
    margstat::OpenSplitTenderFile(files);
    const tillslip::SplitAmounts first = margstat::ReadSplitTenderAmounts(files, 1);
    EXPECT_EQ(first[1], 20);
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(first[3], 10.5f);
    for (int t = 4; t <= 8; ++t) EXPECT_EQ(first[t], 0);
    const tillslip::SplitAmounts past = margstat::ReadSplitTenderAmounts(files, 5);
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(past[t], 0);
    files.closeAll();
    EXPECT_EQ(dir.read("SALESPLT.DAT").size(), 80u);  // reading wrote nothing
}

}  // namespace
