// The rules under the report printers' reports: the history headings of the start-up
// date, the quantity the suggested order proposes, prefixes, and the stock walk.
#include "listbank/report_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listbank/inventory_listings.h"
#include "listbank/report_context.h"
#include "platform/headless_console.h"

namespace {

struct Reports {
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    listbank::ReportProfile profile;
    listbank::ReportContext rc{console, profile};
};

std::string Headings(const listbank::ReportContext& rc) {
    std::string s;
    for (int k = 1; k <= 12; ++k)
        s += rc.HistoryMonthNames[k] + " " + std::to_string(rc.HistoryYears[k]) + ",";
    return s;
}

TEST(HistoryHeadings, CountBackFromTheMonthBeforeTheDate) {
    Reports r;
    r.rc.ProgramDate = "03/15/96";
    listbank::ReadReportTables(r.rc);
    EXPECT_EQ(
        Headings(r.rc),
        "FEB 96,JAN 96,DEC 95,NOV 95,OCT 95,SEP 95,AUG 95,JUL 95,JUN 95,MAY 95,APR 95,MAR 95,");
    r.rc.ProgramDate = "01/02/97";
    listbank::BuildHistoryHeadings(r.rc);
    EXPECT_EQ(
        Headings(r.rc),
        "DEC 96,NOV 96,OCT 96,SEP 96,AUG 96,JUL 96,JUN 96,MAY 96,APR 96,MAR 96,FEB 96,JAN 96,");
}

TEST(SuggestedOrder, SmallestMultipleReachingTheLine) {
    struct Case {
        float available, line, quantity, expected;
    } cases[] = {
        {3, 10, 4, 8},           // 3 + 4 = 7 short, 3 + 8 = 11
        {6, 10, 4, 4},           // exactly reaches
        {-5, 10, 4, 16},         // oversold: 15 short
        {9.5f, 10, 0.5f, 0.5f},  // one step
        {0, 12, 12, 12},        {0, 12, 5, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listbank::SuggestedOrderQuantity(c.available, c.line, c.quantity), c.expected)
            << c.available << " " << c.line << " " << c.quantity;
}

// A tiny reorder quantity against a large line ends at once with the multiple that reaches
// the line, which adding the quantity step by step would take a billion steps to find.
TEST(SuggestedOrder, TinyQuantityNeedsNoLoop) {
    const float q = listbank::SuggestedOrderQuantity(0, 99999, 0.0001f);
    EXPECT_GE(0 + q, 99999.0f);
    EXPECT_LT(q - 0.0001f, 99999.0f + 0.02f);
}

TEST(Prefixes, NeverReadPastTheField) {
    EXPECT_TRUE(listbank::BeginsWith("A001        ", "A0"));
    EXPECT_FALSE(listbank::BeginsWith("A001        ", "a0"));
    EXPECT_TRUE(listbank::BeginsWith("ACME", "ACME"));
    EXPECT_FALSE(listbank::BeginsWith("ACME", "ACME SUPPLY"));
    EXPECT_TRUE(listbank::BeginsWith("", ""));
}

TEST(StockWalk, PositionsNamingNoRecordGiveZero) {
    frame::RecordIndex index;
    index.NextRecordNumber = 6;
    index.entries = {0, 3, -2, 0, 9, 5};
    listbank::StockNumberWalk walk(index);
    std::vector<int> records;
    while (walk.Next()) records.push_back(walk.Record());
    EXPECT_EQ(records, (std::vector<int>{3, 0, 0, 0, 5}));
    walk.Restart();
    ASSERT_TRUE(walk.Next());
    EXPECT_EQ(walk.Record(), 3);
}

TEST(GrossProfit, PercentOfThePrice) {
    EXPECT_FLOAT_EQ(listbank::GrossProfitPercent(10, 7.5f), 25);
    EXPECT_FLOAT_EQ(listbank::GrossProfitPercent(4, 5), -25);
}

}  // namespace
