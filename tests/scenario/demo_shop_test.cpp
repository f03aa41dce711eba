// The demo shop of the run command (scripts/demo_shop.sh), made in a temporary
// directory: the default settings and a small store that STOCKPAD opens at its menu and
// TILLSLIP sells from at once; an existing data directory is left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/default_setup.h"
#include "tests/support/scenario.h"

namespace {

const std::string kScript = std::string(SHELVIO_SOURCE) + "/scripts/demo_shop.sh";

// Runs the demo set-up for the directory `target`, with the programs of this build.
scenario::RunResult MakeDemo(scenario::DataDir& dir, const std::string& target) {
    return scenario::Run(dir, "/bin/bash", "", {}, 60000, {kScript, target, SHELVIO_BIN});
}

// Every file of the directory with its bytes.
std::map<std::string, std::string> Contents(const scenario::DataDir& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : dir.files()) files[name] = dir.read(name);
    return files;
}

// The names in the folder that holds the data directory.
std::vector<std::string> Beside(const scenario::DataDir& dir) {
    std::vector<std::string> names;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(dir.path()).parent_path()))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DemoShop, HoldsTheDefaultSettingsAndASmallStoreWithoutInvoices) {
    scenario::DataDir dir;
    const auto beside = Beside(dir);
    auto made = MakeDemo(dir, dir.path());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "demo shop made in " + dir.path() + "\n");
    EXPECT_EQ(Beside(dir), beside);  // no work folder left beside it

    EXPECT_EQ(dir.read("DATA.SET"), frame::DefaultDataSet());
    EXPECT_EQ(dir.read("PW3.DAT"), std::string("\xF0\x1E", 2));  // protection off
    // 48 items: 12-byte stock numbers, 200-byte stock records, six 45-byte vendor slots
    // and twelve 6-character history months each.
    EXPECT_EQ(dir.read("STOCKNUM.DAT").size(), 48u * 12);
    EXPECT_EQ(dir.read("STOCKDAT.DAT").size(), 48u * 200);
    EXPECT_EQ(dir.read("STOCKVND.DAT").size(), 48u * 270);
    EXPECT_EQ(dir.read("SHISTORY.DAT").size(), 48u * 72);
    const std::string departments = dir.read("SALEDEPT.DAT");
    EXPECT_EQ(departments.substr(0, 23), "HARDWARE\r\nPAINT\r\nGARDEN");
    EXPECT_NE(departments.find("\r\nTOYS\r\n"), std::string::npos);
    for (const char* name : {"SALESNUM.DAT", "SALESDAT.DAT", "SALESFIL.DAT", "SALESPLT.DAT"})
        EXPECT_FALSE(dir.exists(name)) << name;
}

TEST(DemoShop, StockpadOpensAtItsMenuAndTillslipSells) {
    scenario::DataDir dir;
    auto made = MakeDemo(dir, dir.path());
    ASSERT_EQ(made.status, 0) << made.err;

    auto stockpad = scenario::Run(dir, "stockpad", "<Snap><Esc>");
    ASSERT_EQ(stockpad.status, 0) << stockpad.err;
    ASSERT_FALSE(stockpad.screens.empty());
    EXPECT_EQ(stockpad.screens[0].text(3, 7, 19), "ENTER STOCK NUMBERS");
    EXPECT_FALSE(stockpad.screens[0].contains("FILES DO NOT EXIST"));

    // One of the first item, the price as it comes, cash tendered to the cent, stored
    // without printing.
    const std::string number = dir.read("STOCKNUM.DAT").substr(0, 12);
    const std::string stockBefore = dir.read("STOCKDAT.DAT");
    auto sale = scenario::Run(dir, "tillslip",
                              "<Enter><Enter><Enter>" + number +
                                  "<Enter><F1><Enter><Enter><F7>"
                                  "<Esc><Esc>");
    ASSERT_EQ(sale.status, 0) << sale.err;
    const std::string header = dir.read("SALESNUM.DAT");
    ASSERT_EQ(header.size(), 180u);
    EXPECT_EQ(header.substr(2, 6), "1     ");          // invoice 1
    EXPECT_EQ(header.substr(17, 12), " 1     1    ");  // lines 1 to 1
    const std::string line = dir.read("SALESDAT.DAT");
    ASSERT_EQ(line.size(), 120u);
    EXPECT_EQ(line.substr(0, 21), " 1       " + number);
    EXPECT_EQ(dir.read("SALESFIL.DAT"), std::string("\0\0\0\x40", 4));  // next invoice 2
    // Only the first item's unposted quantity sold (bytes 166-171) moved, to 1.
    std::string stockAfter = stockBefore;
    stockAfter.replace(165, 6, " 1    ");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), stockAfter);
}

// A directory that exists and holds anything is the shop's own: not one byte changes,
// nothing is added.
TEST(DemoShop, AnExistingDataDirectoryIsLeftAsItIs) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NOTES.TXT", "not a shop yet\n"},
        {"DATA.SET", "MINE\r\n"},
        {"STOCKDAT.DAT", std::string(200, 'X')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        scenario::DataDir dir;
        dir.write(name, bytes);
        const auto before = Contents(dir);
        auto made = MakeDemo(dir, dir.path());
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.out, "");
        EXPECT_EQ(Contents(dir), before);
    }
}

}  // namespace
