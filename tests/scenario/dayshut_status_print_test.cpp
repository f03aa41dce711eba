// SYSTEM STATUS REPORT of DAYSHUT's CLOSE OUT menu, run headless: the question on row
// 5, Esc printing nothing, the printed report in the LPT1 file before and after a full
// posting run in the same run of the program (the figures it holds in memory), and the
// page break after 35 department lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/data/access_table.h"
#include "frame/data/shared_files.h"
#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "tests/dayshut/posting_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

// CLOSE OUT is pulled down with its first item lit when the program starts.
const std::string kStatusReport = "<Enter>";
const std::string kPostQuietly = "<Down><Down><Enter>N<Enter><Sync>N<Enter>";
const std::string kQuestion = "PRESS <ENTER> TO PRINT SYSTEM STATUS REPORT, <ESC> TO EXIT ";

// The report's lines down to the department heading, with the day's figures.
std::vector<std::string> Head(const std::string& markup, const std::vector<std::string>& sales) {
    std::vector<std::string> lines = {
        "03/15/24" + std::string(20, ' ') + " SYSTEM STATUS REPORT ",
        "INVENTORY                              TOTALS                                   ",
        "TOTAL INVENTORY ITEMS                  $     4",
        "TOTAL TERMINATIONS IN FILE             $     0",
    };
    lines.insert(lines.end(), sales.begin(), sales.begin() + 2);
    lines.push_back("TOTAL BALANCED MARKUP :" + std::string(14, ' ') + markup);
    lines.push_back("TOTAL COST OF ITEMS ORDERED     $        12.50");
    lines.push_back("");
    lines.push_back(
        "SALES                             TOTALS           POSTED           UNPOSTED    ");
    lines.insert(lines.end(), sales.begin() + 2, sales.end());
    lines.push_back("");
    lines.push_back(std::string(20, ' ') + "  D E P A R T M E N T   T O T A L S  ");
    lines.push_back(std::string(47, ' ') + "TODAY     FOR MONTH");
    return lines;
}

class DayshutStatusPrint : public ::testing::Test {
  protected:
    void SetUp() override { postingtest::MakeDay(dir); }
    scenario::RunResult Run(const std::string& keys) { return scenario::Run(dir, "dayshut", keys); }
    scenario::DataDir dir;
};

TEST_F(DayshutStatusPrint, EscAtTheQuestionPrintsNothing) {
    auto run = Run(kStatusReport + "<Snap><Esc><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(5, 1, static_cast<int>(kQuestion.size())), kQuestion);
    // Back at the menu with CLOSE OUT pulled down.
    EXPECT_TRUE(run.screens[1].contains("SYSTEM STATUS REPORT"));
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// Any key but Esc prints; a user below the level of feature 5 gets the program's
// access-denied prompt and nothing is printed.
TEST_F(DayshutStatusPrint, AnyOtherKeyPrintsAndFeatureFiveGuardsIt) {
    auto run = Run(kStatusReport + "X<Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("LPT1.PRN").substr(0, 8), "03/15/24");

    dir.remove("LPT1.PRN");
    frame::AccessTable t = frame::DefaultAccessTable();
    t.PasswordCheckSwitch = 0;
    for (int slot = 1; slot <= frame::kPasswordSlots; ++slot) t.Passwords[slot] = "    ";
    t.Passwords[1] = "CLK ";
    t.UserLevels[1] = 1;
    t.FeatureLevels[5] = 5;
    frame::SaveAccessTable(dir.path(), t);
    auto refused = Run("CLK<Enter><Enter>" + kStatusReport + "<Snap><Enter><Esc><Esc>");
    ASSERT_EQ(refused.status, 0) << refused.err;
    ASSERT_GE(refused.screens.size(), 1u);
    EXPECT_EQ(refused.screens[0].text(23, 1, 61),
              "ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU ");
    EXPECT_FALSE(refused.screens[0].contains(kQuestion));
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// Printed, then POST SALES, then printed again without leaving the program: the second
// copy shows the run's effects (nothing unposted, the day totals 0, the inventory
// values less the posted cost and retail), which the program keeps in memory.
TEST_F(DayshutStatusPrint, TheReportBeforeAndAfterAFullPostingRun) {
    auto run = Run(kStatusReport + "<Enter>" + kPostQuietly + "<Up><Up><Enter><Enter><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;

    // Before: cost 10 x 4.50 + 25 x 1.25 + 5 x 1, retail 10 x 9.99 + 25 x 2.49 + 5 x 2,
    // markup (172.15 - 81.25) x 100 / 172.15 = 52.80; three invoices unposted (the void
    // counts): taxable 19.98 + 19.95, non-taxable 3.50 + 4.50, tax 1.20 + 1.60, totals
    // 24.68 + 26.05, beside yesterday's posted 10.00, 0.60 and 10.60.
    std::vector<std::string> before =
        Head(" +52.8%",
             {"TOTAL INVENTORY COST            $        81.25",
              "TOTAL RETAIL VALUE              $       172.15",
              "TOTAL INVOICES                    $     4           $     1             $     3",
              "TOTAL TAXABLE SALES        $        49.93    $        10.00      $        39.93",
              "TOTAL NON-TAXABLE SALE     $         8.00    $         0.00      $         8.00",
              "TOTAL TOTAL SALES          $        57.93    $        10.00      $        47.93",
              "TOTAL SALES TAX            $         3.40    $         0.60      $         2.80",
              "TOTAL INVOICES WITH TAX    $        61.33    $        10.60      $        50.73"});
    for (const char* line : {
             "   DEPARTMENT    1     HARDWARE           $     30.97   $    530.97",
             "   DEPARTMENT    3     PAINT              $      9.96   $    259.96",
             "   DEPARTMENT   60                        $      7.00   $      7.00",
             "           TOTALS                         $     47.93   $    797.93",
             "\x0C",
         })
        before.push_back(line);

    // After: cost 81.25 - 18.50, retail 172.15 - 39.93, markup 69.47 x 100 / 132.22 =
    // 52.54; everything posted; the day totals 0, the month totals kept.
    std::vector<std::string> after =
        Head(" +52.5%",
             {"TOTAL INVENTORY COST            $        62.75",
              "TOTAL RETAIL VALUE              $       132.22",
              "TOTAL INVOICES                    $     4           $     4             $     0",
              "TOTAL TAXABLE SALES        $        49.93    $        49.93      $         0.00",
              "TOTAL NON-TAXABLE SALE     $         8.00    $         8.00      $         0.00",
              "TOTAL TOTAL SALES          $        57.93    $        57.93      $         0.00",
              "TOTAL SALES TAX            $         3.40    $         3.40      $         0.00",
              "TOTAL INVOICES WITH TAX    $        61.33    $        61.33      $         0.00"});
    for (const char* line : {
             "   DEPARTMENT    1     HARDWARE           $      0.00   $    530.97",
             "   DEPARTMENT    3     PAINT              $      0.00   $    259.96",
             "   DEPARTMENT   60                        $      0.00   $      7.00",
             "           TOTALS                         $      0.00   $    797.93",
             "\x0C",
         })
        after.push_back(line);

    EXPECT_EQ(dir.read("LPT1.PRN"), scenario::PrintedBytes(before) + scenario::PrintedBytes(after));
}

// 36 departments with sales and one without: 35 lines, a form feed, the ruled heading
// and a line of one blank, then the 36th line and the totals. The department without
// sales is neither printed nor counted.
TEST_F(DayshutStatusPrint, ThirtySixDepartmentsBreakThePageAfterThirtyFive) {
    {
        frame::DataStore files(dir.path());
        frame::DepartmentFiles d;
        for (int k = 1; k <= 37; ++k) {
            if (k == 5) continue;
            d.DepartmentNames[k] = "DEPT " + std::to_string(k);
            d.DepartmentSalesToday[k] = static_cast<float>(k);
            d.DepartmentSalesMonth[k] = static_cast<float>(10 * k);
        }
        frame::SaveDepartmentNames(files, d);
        frame::SaveDepartmentSales(files, d);
    }
    auto run = Run(kStatusReport + "<Enter><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string printed = dir.read("LPT1.PRN");

    auto department = [](int k) {
        char line[80];
        std::snprintf(line, sizeof line, "   DEPARTMENT   %2d     %-12s       $%10s   $%10s", k,
                      ("DEPT " + std::to_string(k)).c_str(), (std::to_string(k) + ".00").c_str(),
                      (std::to_string(10 * k) + ".00").c_str());
        return std::string(line);
    };
    std::vector<std::string> tail;
    for (int k = 1; k <= 36; ++k)
        if (k != 5) tail.push_back(department(k));
    tail.push_back("\x0C");
    tail.push_back(std::string(21, '=') + "  D E P A R T M E N T   T O T A L S  " +
                   std::string(21, '='));
    tail.push_back(" ");
    tail.push_back(department(37));
    // Today 1 + ... + 37 - 5 = 698, month ten times that.
    tail.push_back("           TOTALS                         $    698.00   $  6,980.00");
    tail.push_back("\x0C");
    const std::string expected = scenario::PrintedBytes(tail);
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(printed.substr(printed.size() - expected.size()), expected);
    EXPECT_EQ(department(12),
              "   DEPARTMENT   12     DEPT 12            $     12.00   $    120.00");
}

}  // namespace
