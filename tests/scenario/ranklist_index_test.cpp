// RANKLIST run headless: the description index built through TEMP.DAT and rowsift on the
// first report, the listing in description order, F1 and the sort by line 2, a stale
// index; and rowsift alone, files compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ranklist/description_index.h"
#include "tests/scenario/report_shop.h"
#include "tests/support/scenario.h"

namespace {

using reportshop::kLeave;

scenario::RunResult RunRanklist(scenario::DataDir& dir, const std::string& keys) {
    return scenario::Run(dir, "ranklist", "<Enter>" + keys,
                         {reportshop::kDate, "SHELVIO_LPT1=file:LPT1.PRN"});
}

// The items of the shop in stock-number order, record numbers 1 to 5 (6 is terminated).
const std::string kTempByLine1 =
    "CLAW HAMMER         1    \r\n"
    "TAPE MEASURE        2    \r\n"
    "PAINT BRUSH         3    \r\n"
    "ROLLER              4    \r\n"
    "lower case item     5    \r\n";

TEST(RanklistIndex, FirstReportBuildsTheIndexAndListsByDescription) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto run = RunRanklist(dir, "21N" + kLeave);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("TEMP.DAT"), kTempByLine1);
    EXPECT_EQ(dir.read("DESCDEX.DAT"),
              "CLAW HAMMER         1    \r\n"
              "PAINT BRUSH         3    \r\n"
              "ROLLER              4    \r\n"
              "TAPE MEASURE        2    \r\n"
              "lower case item     5    \r\n");
    EXPECT_EQ(dir.read("DESCTOTL.DAT"), " 5 \r\n 1 \r\n");
    const auto lines = reportshop::Lines(dir.read("LPT1.PRN"));
    ASSERT_EQ(lines.size(), 7u + 10 + 8 + 1);
    const char* const order[] = {"A001", "B100", "B200", "A002", "a005"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[7 + 2 * i].substr(0, 4), order[i]);
    // The totals are those of the stock-number listing: the same items.
    EXPECT_EQ(lines[18], "TOTAL ITEMS LISTED                              5");
    EXPECT_EQ(lines[21], "TOTAL RETAIL OF ITEMS LISTED       $       119.90");
}

// F1 switches to line 2 ("Total items sorted" 0); the next report builds by it.
TEST(RanklistIndex, FunctionKeyOneSortsByTheSecondLine) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto run = RunRanklist(dir, "<F1><Snap>W<Enter>" + kLeave);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].text(16, 42, 27), "Total items sorted        0");
    EXPECT_EQ(run.screens[0].text(17, 42, 27), "Description line sorted   2");
    EXPECT_EQ(dir.read("DESCDEX.DAT"),
              "                    5    \r\n"
              "16 OZ               1    \r\n"
              "2 IN                3    \r\n"
              "25 FT               2    \r\n"
              "9 IN                4    \r\n");
    EXPECT_EQ(dir.read("DESCTOTL.DAT"), " 5 \r\n 2 \r\n");
}

// F1 twice, then Esc at the format box: nothing is built.
TEST(RanklistIndex, EscapeAtTheFormatBoxBuildsNothing) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto run = RunRanklist(dir, "<F1><F1>1<Esc>" + kLeave);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(dir.exists("TEMP.DAT"));
    EXPECT_FALSE(dir.exists("DESCDEX.DAT"));
    EXPECT_FALSE(dir.exists("DESCTOTL.DAT"));
}

// An index built before the stock file shrank names record 9: the line is skipped.
TEST(RanklistIndex, StaleIndexLinesPastTheStockAreSkipped) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    dir.write("DESCTOTL.DAT", " 3 \r\n 1 \r\n");
    dir.write("DESCDEX.DAT",
              "ROLLER              4    \r\n"
              "ZZZ GONE            9    \r\n"
              "CLAW HAMMER         1    \r\n");
    auto run = RunRanklist(dir, "W<Enter>" + kLeave);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = reportshop::Lines(dir.read("LPT1.PRN"));
    ASSERT_EQ(lines.size(), 5u + 2 + 1);
    EXPECT_EQ(lines[5].substr(0, 24), "   1 ______________ B200");
    EXPECT_EQ(lines[6].substr(0, 24), "   2 ______________ A001");
    EXPECT_FALSE(dir.exists("TEMP.DAT"));  // the index on record was used
}

// A sort that fails (here DESCDEX.DAT cannot be replaced) is not recorded as a build:
// the message and its error line, and no DESCTOTL.DAT.
TEST(RanklistIndex, FailedSortIsNotRecorded) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    std::filesystem::create_directory(dir.file("DESCDEX.DAT"));
    auto run = RunRanklist(dir, "W<Snap><Enter><Snap><Enter>" + kLeave);
    ASSERT_GE(run.screens.size(), 2u) << run.err;
    EXPECT_EQ(run.screens[0].trimmedRow(21), "DESCRIPTION INDEX NOT BUILT");
    EXPECT_EQ(run.screens[0].text(23, 1, 13), "ERROR CODE 05");
    // No index to walk: the report says so instead of doing nothing.
    EXPECT_EQ(run.screens[1].trimmedRow(23), "DESCRIPTION INDEX NOT AVAILABLE");
    EXPECT_EQ(dir.read("TEMP.DAT"), kTempByLine1);
    EXPECT_FALSE(dir.exists("DESCTOTL.DAT"));
    EXPECT_EQ(run.status, 0);
}

TEST(RanklistIndex, LinesOfTheWorkFile) {
    EXPECT_EQ(ranklist::DescriptionIndexLine("ROLLER             ", 7),
              "ROLLER              7    ");
    EXPECT_EQ(ranklist::DescriptionIndexLine("ROLLER             ", 12345),
              "ROLLER              12345");
}

// A line of TEMP.DAT: the description in columns 1-19, then the record number.
std::string WorkLine(const std::string& description, const std::string& number) {
    std::string line = description;
    line.resize(19, ' ');
    return line + number + "    ";
}

// rowsift alone: ties keep their TEMP.DAT order, bytes above 127 sort after ASCII, a last
// line without its line end gets one; TEMP.DAT missing leaves DESCDEX.DAT as it was.
TEST(Rowsift, SortsByTheDescriptionColumnsStably) {
    scenario::DataDir dir;
    dir.write("TEMP.DAT", WorkLine("\x9a"
                                   "BER",
                                   " 1") +
                              "\r\n" + WorkLine("SAME", " 2") + "\r\n" + WorkLine("ABC", " 3") +
                              "\r\n" + WorkLine("SAME", " 4") + "\r\n" + WorkLine("SAME", " 0"));
    auto run = scenario::Run(dir, "rowsift", "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("DESCDEX.DAT"), WorkLine("ABC", " 3") + "\r\n" + WorkLine("SAME", " 2") +
                                           "\r\n" + WorkLine("SAME", " 4") + "\r\n" +
                                           WorkLine("SAME", " 0") + "\r\n" +
                                           WorkLine("\x9a"
                                                    "BER",
                                                    " 1") +
                                           "\r\n");
    dir.remove("TEMP.DAT");
    auto missing = scenario::Run(dir, "rowsift", "");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("TEMP.DAT"), std::string::npos);
    EXPECT_EQ(dir.read("DESCDEX.DAT").substr(0, 3), "ABC");
}

}  // namespace

namespace {

std::vector<std::string> PrintedBy(const std::string& program, scenario::DataDir& dir,
                                   const std::string& keys) {
    auto run = scenario::Run(dir, program, "<Enter>" + keys,
                             {reportshop::kDate, "SHELVIO_LPT1=file:LPT1.PRN"});
    EXPECT_EQ(run.status, 0) << program << " " << run.err;
    auto lines = reportshop::Lines(dir.read("LPT1.PRN"));
    dir.remove("LPT1.PRN");
    return lines;
}

std::vector<std::string> StockNumbersOf(const std::vector<std::string>& lines) {
    std::vector<std::string> numbers;
    for (const std::string& l : lines)
        if (l.size() > 12 && l[0] != ' ' && l.compare(0, 5, "TOTAL") != 0 &&
            l.compare(0, 8, "Listing ") != 0 && l.compare(0, 5, "STOCK") != 0 &&
            l.compare(0, 5, "PRICE") != 0 && l.compare(0, 4, "AVER") != 0 && l[0] != '=')
            numbers.push_back(l.substr(0, 4));
    return numbers;
}

// RANKLIST's items in stock need a reorder quantity too, and come in description order.
TEST(RanklistReports, InStockListingAgainstListbanks) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    EXPECT_EQ(StockNumbersOf(PrintedBy("listbank", dir, "71N" + kLeave)),
              (std::vector<std::string>{"A001", "A002", "B200", "a005"}));
    EXPECT_EQ(StockNumbersOf(PrintedBy("ranklist", dir, "71N" + kLeave)),
              (std::vector<std::string>{"A001", "B200", "A002"}));
}

// 23 items a page: the page breaks when the count reaches 52.
TEST(RanklistReports, TwentyThreeItemsAPage) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    reportshop::WriteManyItems(dir.path(), 25);
    const auto lines = PrintedBy("ranklist", dir, "21N" + kLeave);
    ASSERT_EQ(lines.size(), 7u + 46 + 1 + 7 + 4 + 8 + 1);
    EXPECT_EQ(lines[7].substr(0, 25), "N001         ITEM 1      ");
    EXPECT_EQ(lines[9].substr(0, 25), "N010         ITEM 10     ");
    EXPECT_EQ(lines[53], "\f");
    EXPECT_EQ(lines[55], "                                 SHELVIO STORE                  PAGE 2 ");
}

// The work sheet: the date at column 1, the short column head, 47 item lines a page.
TEST(RanklistReports, WorkSheetOfAHundredItems) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    reportshop::WriteManyItems(dir.path(), 100);
    const auto lines = PrintedBy("ranklist", dir, "W<Enter>" + kLeave);
    ASSERT_EQ(lines.size(), 2u * (5 + 47 + 1) + 5 + 6 + 1);
    EXPECT_EQ(lines[0], "03/15/96");
    EXPECT_EQ(lines[3], "                    STOCK NO.    DESCRIPTION");
    EXPECT_EQ(lines[51].substr(0, 5), "  47 ");
    EXPECT_EQ(lines[52], "\f");
    EXPECT_EQ(lines[58].substr(0, 5), "  48 ");
}

// After one catalog the report menu comes back, not the catalog settings.
TEST(RanklistReports, CatalogReturnsToTheReportMenu) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    auto run = scenario::Run(dir, "ranklist", "<Enter>C<F9><Sync><Snap>" + kLeave,
                             {reportshop::kDate, "SHELVIO_LPT1=file:LPT1.PRN"});
    ASSERT_GE(run.screens.size(), 1u) << run.err;
    EXPECT_EQ(run.screens[0].text(3, 24, 34), "RANKLIST INVENTORY REPORT PRINTING");
    EXPECT_EQ(reportshop::Lines(dir.read("LPT1.PRN")).size(), 6u + 5 + 1);
}

// The history's first figure is the item's total (this month and the twelve slots), with
// the grand total on the totals line; a blank line under the title line.
TEST(RanklistReports, HistoryWithItemTotals) {
    scenario::DataDir dir;
    reportshop::WriteShop(dir.path());
    const auto lines = PrintedBy("ranklist", dir, "H<F9><Sync><Esc>" + kLeave);
    ASSERT_EQ(lines.size(), 1u + 5 + 5 + 2 + 2);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3].substr(0, 45), "STOCK NO.    DESCRIPTION        TOTAL  THIS  ");
    EXPECT_EQ(lines[6].substr(0, 44), "A001         CLAW HAMMER             5     5");
    EXPECT_EQ(lines[12].substr(0, 44), "  TOTAL LINES:    5                11     11");
    EXPECT_EQ(lines[12].size(), 37u + 13 * 7);
}

}  // namespace
