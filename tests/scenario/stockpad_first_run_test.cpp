// STOCKPAD's first run: without STOCKDEX.DAT it offers to create the inventory when
// the stock and invoice files are absent or empty, and refuses, touching nothing, when
// they hold data.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/default_setup.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

const std::string kQuestion = "FILES DO NOT EXIST.  ARE YOU CREATING INVENTORY FOR THE FIRST TIME ";
const char* const kTitle = "      INVENTORY MAINTENANCE PROGRAM      ";

std::string Field(const std::string& text, size_t width) {
    return text + std::string(width - text.size(), ' ');
}

// Every file of the directory with its bytes, but the lock of the running program.
std::map<std::string, std::string> Contents(const scenario::DataDir& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : dir.files())
        if (name != "SHELVIO.LCK") files[name] = dir.read(name);
    return files;
}

TEST(StockpadFirstRun, EmptyDirectoryGetsTheDataFiles) {
    scenario::DataDir dir;
    testshop::Shop(dir).settings();
    auto first = scenario::Run(dir, "stockpad", "<Snap>Y<Snap><Esc>");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.screens.size(), 3u);
    EXPECT_EQ(first.screens[0].text(10, 1, 67), kQuestion);
    EXPECT_EQ(first.screens[1].text(21, 20, 41), kTitle);

    // The index holds only its counter line (next record 1, no terminations), the
    // totals three zeros, the sales control record counters 1, 1, 1 and zero totals.
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 0  0  0 \r\n");
    std::string control = Field(" 1", 6) + Field(" 1", 6) + Field(" 1", 6);
    for (int i = 0; i < 8; ++i) control += Field(" 0", 11);
    ASSERT_EQ(control.size(), 106u);
    EXPECT_EQ(dir.read("SALESCAP.DAT"), control);
    for (const char* name : {"SALESDAT.DAT", "SALESNUM.DAT", "STOCKDAT.DAT", "STOCKNUM.DAT"}) {
        EXPECT_TRUE(dir.exists(name)) << name;
        EXPECT_EQ(dir.read(name), "") << name;
    }
    // The department files come at the next start; the vendor and history files when
    // first used.
    for (const char* name : {"SALEDEPT.DAT", "SALESSUM.DAT", "STOCKVND.DAT", "SHISTORY.DAT"})
        EXPECT_FALSE(dir.exists(name)) << name;

    // The second start asks nothing and goes to the menu.
    auto second = scenario::Run(dir, "stockpad", "<Snap><Esc>");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_GE(second.screens.size(), 1u);
    EXPECT_EQ(second.screens[0].text(21, 20, 41), kTitle);
    EXPECT_FALSE(second.screens[0].contains("FILES DO NOT EXIST"));
    std::string names, sales;
    for (int i = 0; i < 60; ++i) {
        names += "\r\n";
        sales += " 0  0 \r\n";
    }
    EXPECT_EQ(dir.read("SALEDEPT.DAT"), names);
    EXPECT_EQ(dir.read("SALESSUM.DAT"), sales);
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n");
    EXPECT_EQ(dir.read("SALESCAP.DAT"), control);
}

// Empty stock and invoice files beside a missing index are a first run too.
TEST(StockpadFirstRun, EmptyFilesStillOfferTheCreation) {
    scenario::DataDir dir;
    testshop::Shop(dir).settings();
    for (const char* name : {"SALESDAT.DAT", "SALESNUM.DAT", "STOCKDAT.DAT", "STOCKNUM.DAT"})
        dir.write(name, "");
    auto run = scenario::Run(dir, "stockpad", "<Snap>y<Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(10, 1, 67), kQuestion);
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n");
}

// Any answer but Y leaves the missing file to the general handler: the message of
// error 53, the fatal end, and no data file created.
TEST(StockpadFirstRun, OtherAnswerEndsWithFileNotFound) {
    for (const char* answer : {"N", "<Enter>", "1"}) {
        SCOPED_TRACE(answer);
        scenario::DataDir dir;
        testshop::Shop(dir).settings();
        const auto before = Contents(dir);
        auto run = scenario::Run(dir, "stockpad", std::string(answer) + "<Snap><Enter>");
        EXPECT_EQ(run.status, 1) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        EXPECT_EQ(run.screens[0].text(10, 1, 67), kQuestion);
        EXPECT_EQ(run.screens[0].text(23, 1, 14), "ERROR CODE 53 ");
        EXPECT_EQ(run.screens[0].text(24, 1, 22), "Fatal error - no resum");
        EXPECT_EQ(Contents(dir), before);
    }
}

// A missing index beside stock or invoice records that hold data is no first run:
// the program says so and ends without touching any file.
TEST(StockpadFirstRun, MissingIndexBesideDataEndsTouchingNothing) {
    struct Case {
        const char* name;
        size_t bytes;
    } cases[] = {
        {"STOCKDAT.DAT", 200}, {"STOCKNUM.DAT", 12}, {"SALESNUM.DAT", 180}, {"SALESDAT.DAT", 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::DataDir dir;
        testshop::Shop(dir).settings();
        dir.write(c.name, std::string(c.bytes, 'X'));
        dir.write("STOCKCAP.DAT", " 5  7  0 \r\n");
        const auto before = Contents(dir);
        auto run = scenario::Run(dir, "stockpad", "<Snap><Enter>");
        EXPECT_EQ(run.status, 1) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        EXPECT_FALSE(run.screens[0].contains("FILES DO NOT EXIST"));
        EXPECT_TRUE(run.screens[0].contains("STOCKDEX.DAT IS MISSING"));
        EXPECT_EQ(Contents(dir), before);
    }
}

}  // namespace
