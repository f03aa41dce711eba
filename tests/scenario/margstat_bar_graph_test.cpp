// BAR GRAPH DISPLAY run headless: the refusal on a monitor without graphics, the options,
// a daily sales graph whose captions and labels are in the screen dump and whose bars
// are in the bitmap at their pixel places, a profit graph from the invoice lines, a
// value below half a unit, the all-zero message and the department list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/margstat/cost_store.h"
#include "tests/support/scenario.h"

namespace {

const std::string kGraph = "<Down><Down><Down><Down><Enter>";  // SALES REPORTS item 5
const std::string kLeave = "<Esc><Esc>";

// The graphics screen of dump n of run r (1-based) of the directory.
class Bitmap {
  public:
    Bitmap(const scenario::DataDir& dir, int run, int dump) {
        const std::string bytes =
            scenario::ReadFileBytes(dir.runFolder() + "/" + std::to_string(run) + "-screen.txt." +
                                    std::to_string(dump) + ".pbm");
        const std::string header = "P1\n640 200\n";
        if (bytes.compare(0, header.size(), header) != 0) return;
        for (size_t i = header.size(); i < bytes.size(); ++i)
            if (bytes[i] == '0' || bytes[i] == '1') bits_.push_back(bytes[i] == '1');
    }
    bool valid() const { return bits_.size() == 640u * 200u; }
    bool lit(int x, int y) const { return bits_.at(static_cast<size_t>(y) * 640 + x); }
    // Every pixel of the box lit (edges included).
    bool filled(int x1, int y1, int x2, int y2) const {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (!lit(x, y)) return false;
        return true;
    }
    bool dark(int x1, int y1, int x2, int y2) const {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (lit(x, y)) return false;
        return true;
    }

  private:
    std::vector<bool> bits_;
};

TEST(BarGraph, AMonitorWithoutGraphicsIsRefused) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run = scenario::Run(dir, "margstat", kGraph + "<Wait 600><Snap><Enter><Esc>",
                             {"SHELVIO_MONITOR=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    const scenario::ScreenDump& box = run.screens[0];
    EXPECT_EQ(box.byte(5, 1), 201);
    EXPECT_EQ(box.byte(5, 80), 187);
    EXPECT_EQ(box.byte(8, 1), 200);
    EXPECT_EQ(box.text(6, 2, 78),
              "           This monitor is not capable to displaying the bar graph            ");
    EXPECT_EQ(box.text(7, 2, 53), "           Press <ENTER> to return to the main menu  ");
    EXPECT_EQ(box.text(7, 56, 24), std::string(24, ' '));
    EXPECT_EQ(box.byte(6, 1), 186);
    EXPECT_EQ(box.byte(7, 80), 186);
    EXPECT_EQ(box.text(7, 55, 1), "_");  // the one-key field
}

// Today's sales: HARDWARE (1) 300.00, PAINT (3) 150.00 and department 60 -20.00. The
// largest magnitude 300 keeps the unit 1; the range 300 - -20 = 320 puts the baseline
// 9 pixels above the bottom of the plot at y 162.
TEST(BarGraph, DailySalesCaptionsLabelsAndBars) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run = scenario::Run(dir, "margstat", kGraph + "<Snap>1<Snap><Enter>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);

    const scenario::ScreenDump& options = run.screens[0];
    EXPECT_EQ(options.text(6, 2, 78),
              "                           BAR GRAPH DISPLAY OPTIONS                          ");
    EXPECT_EQ(options.trimmedRow(8),
              "\u2551          <1>  Daily sales by department" + std::string(38, ' ') + "\u2551");
    EXPECT_EQ(options.byte(10, 1), 199);
    EXPECT_EQ(options.byte(10, 2), 196);
    EXPECT_EQ(options.byte(10, 80), 182);
    EXPECT_EQ(options.text(14, 12, 38), "Press <ESC> to return to the main menu");
    EXPECT_EQ(options.byte(15, 1), 200);

    const scenario::ScreenDump& graph = run.screens[1];
    EXPECT_EQ(graph.trimmedRow(1), "Type <D> for departments");
    EXPECT_EQ(graph.text(2, 34, 21), "SALES GRAPH FOR TODAY");
    EXPECT_EQ(graph.text(3, 1, 4), " 300");
    EXPECT_EQ(graph.text(22, 2, 4), " -20");
    EXPECT_EQ(graph.text(21, 5, 1), "0");  // the baseline's text row
    EXPECT_EQ(graph.text(25, 38, 11), "DEPARTMENTS");
    std::string vertical;
    for (int row = 11; row <= 15; ++row) vertical += graph.text(row, 1, 1);
    EXPECT_EQ(vertical, "SALES");
    // Labels: 1 at column 7, 8 one column further left (15), 10 and 60 over two rows.
    EXPECT_EQ(graph.text(23, 7, 1), "1");
    EXPECT_EQ(graph.text(23, 15, 1), "8");
    EXPECT_EQ(graph.text(23, 17, 1) + graph.text(24, 17, 1), "10");
    EXPECT_EQ(graph.text(23, 80, 1) + graph.text(24, 80, 1), "60");

    const Bitmap bits(dir, 1, 2);
    ASSERT_TRUE(bits.valid());
    EXPECT_TRUE(bits.filled(48, 24, 48, 171));  // the vertical axis
    EXPECT_TRUE(bits.filled(45, 24, 48, 24));   // the ticks
    EXPECT_TRUE(bits.filled(45, 171, 48, 171));
    EXPECT_TRUE(bits.filled(45, 162, 624, 162));  // the baseline
    // Bar 1: 300 x 147 / 320 = 137.8 rounds to 138 pixels up from 162, x 49 to 57.
    EXPECT_TRUE(bits.filled(49, 24, 57, 162));
    EXPECT_TRUE(bits.dark(49, 0, 57, 23));
    EXPECT_TRUE(bits.dark(58, 24, 68, 161));  // bar 2 is 0: nothing above the line
    // Bar 3: 150 x 147 / 320 = 68.9, 69 pixels, from x 69.
    EXPECT_TRUE(bits.filled(69, 93, 77, 162));
    EXPECT_TRUE(bits.dark(69, 24, 77, 92));
    // Bar 60 at x 639 hangs 9 pixels down to the bottom of the plot.
    EXPECT_TRUE(bits.filled(639, 162, 639, 171));
    EXPECT_TRUE(bits.dark(639, 172, 639, 199));
}

// Profit of all invoices: HARDWARE 2 x 5.00 - 2 x 4.50 and 2 x 9.00 - 2 x 4.50 (10.00),
// PAINT 25.50 - 1.25 and 70.00 - 35.00 (59.25), the service of a blank department
// 12.00 in full under 60; the void not counted.
TEST(BarGraph, MonthlyProfitFromTheInvoiceLines) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run = scenario::Run(dir, "margstat", kGraph + "4<Snap><Enter>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].text(2, 30, 28), "SALES PROFIT GRAPH FOR MONTH");
    EXPECT_EQ(run.screens[0].text(3, 1, 6), " 59.25");
    const Bitmap bits(dir, 1, 1);
    ASSERT_TRUE(bits.valid());
    // Range 59 units: 10 x 147 / 59 = 24.9, 59.25 x 147 / 59 = 147.6, 12 x 147 / 59 = 29.9.
    EXPECT_TRUE(bits.filled(49, 146, 57, 171));
    EXPECT_TRUE(bits.dark(49, 145, 57, 145));
    EXPECT_TRUE(bits.filled(69, 23, 77, 171));
    EXPECT_TRUE(bits.dark(69, 22, 77, 22));
    EXPECT_TRUE(bits.filled(639, 141, 639, 171));
    EXPECT_TRUE(bits.dark(639, 140, 639, 140));
}

TEST(BarGraph, AProfitBelowHalfAUnitIsDrawnOnARangeOfOneUnit) {
    scenario::DataDir dir;
    // One hammer sold at 4.75 against its average cost of 4.50.
    coststore::WriteStore(
        dir, {{1, "2000", "1", "03/15/24", "CASH", 4.75f, {{1, "HAM100", 4.75f, "HARDWARE"}}, {}}},
        1);
    auto run = scenario::Run(dir, "margstat", kGraph + "3<Snap><Enter>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].text(3, 1, 4), " .25");
    const Bitmap bits(dir, 1, 1);
    ASSERT_TRUE(bits.valid());
    // .25 x 147 / 1 = 36.75: 37 pixels.
    EXPECT_TRUE(bits.filled(49, 134, 57, 171));
    EXPECT_TRUE(bits.dark(49, 133, 57, 133));
}

TEST(BarGraph, NoValuesSaysSoAndTheOptionsComeBack) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    std::string sums;
    for (int d = 1; d <= 60; ++d) sums += " 0  0 \r\n";
    dir.write("SALESSUM.DAT", sums);
    auto run = scenario::Run(dir, "margstat", kGraph + "1<Snap><Enter><Snap>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].trimmedRow(23), "NO VALUES TO BE DISPLAYED");
    EXPECT_EQ(run.screens[0].trimmedRow(24), "TYPE <ENTER> TO RESTART");
    EXPECT_EQ(run.screens[1].text(6, 29, 25), "BAR GRAPH DISPLAY OPTIONS");
}

TEST(BarGraph, NothingUnpostedRefusesTheDailyGraphs) {
    scenario::DataDir dir;
    coststore::WriteStore(dir, coststore::Invoices(), 6);
    auto run = scenario::Run(dir, "margstat", kGraph + "3<Snap><Enter>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].trimmedRow(23), "NO UNPOSTED INVOICES");
}

TEST(BarGraph, TheDepartmentListAndBackToTheGraph) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run =
        scenario::Run(dir, "margstat", kGraph + "2d<Snap><Enter><Snap><Enter><Snap>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 3u);
    const scenario::ScreenDump& list = run.screens[0];
    EXPECT_EQ(list.byte(1, 20), 201);
    EXPECT_EQ(list.byte(1, 70), 187);
    EXPECT_EQ(list.text(2, 21, 49), "  1 HARDWARE     21              41              ");
    EXPECT_EQ(list.text(4, 21, 49), "  3 PAINT        23              43              ");
    EXPECT_EQ(list.text(21, 21, 49), " 20              40              60              ");
    EXPECT_EQ(list.byte(22, 20), 200);
    EXPECT_EQ(list.text(23, 20, 14), "Press <ENTER> ");
    EXPECT_EQ(run.screens[1].text(2, 34, 21), "SALES GRAPH FOR MONTH");
    // Enter at the graph: back to the menu, in text mode.
    EXPECT_EQ(run.screens[2].byte(1, 1), ' ');
    EXPECT_FALSE(run.screens[2].contains("Type <D> for departments"));
}

}  // namespace
