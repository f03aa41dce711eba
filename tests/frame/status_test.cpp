// The system status report over a small store with known figures.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/system_status.h"
#include "platform/keys.h"
#include "platform/runtime_error.h"
#include "platform/virtual_clock.h"
#include "tests/support/fake_console.h"

namespace {

namespace fs = std::filesystem;
using frame::testing::FakeConsole;
using frame::testing::RowText;

// Pads with blanks up to the width, and cuts a text that is longer, so the result always has
// exactly that many characters.
std::string Field(const std::string& text, size_t width) {
    std::string s = text;
    s.resize(width, ' ');
    return s;
}

// SALESCAP.DAT record 1 from the number texts of its eleven fields.
std::string SalesControlBytes(const std::vector<std::string>& fields) {
    std::string record;
    // The first three fields are 6 bytes wide and the other eight 11, so the record is 3 * 6 + 8 *
    // 11 = 106 bytes long with no separators or line end. A number text longer than its field
    // would be cut.
    for (size_t i = 0; i < fields.size(); ++i) record += Field(fields[i], i < 3 ? 6 : 11);
    return record;
}

// Builds a small store whose figures can be worked out by hand. The tests queue keys, run the
// report to its end, and then compare the captured screens or the printer files.
class StatusReport : public ::testing::Test {
  protected:
    void SetUp() override {
        oldDir_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("shelvio_status_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left behind by an earlier run with the same process id would otherwise bring
        // old printer output into the comparison.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        platform::detail::UseVirtualClock(0);
        // The printed copies carry the date and time, so both are fixed here to make a comparison
        // byte for byte possible.
        setenv("SHELVIO_NOW", "1996-02-14T10:30:00", 1);
        // The printer ports lead to files in the scratch directory. A test can read what was
        // printed, or show that a port was never opened because its file does not exist.
        setenv("SHELVIO_LPT1", ("file:" + (dir_ / "LPT1.PRN").string()).c_str(), 1);
        setenv("SHELVIO_COM1", ("file:" + (dir_ / "COM1.OUT").string()).c_str(), 1);
        setenv("SHELVIO_COM2", ("file:" + (dir_ / "COM2.OUT").string()).c_str(), 1);
        ctx_ = std::make_unique<frame::Context>(con_);
        ctx_->colours = frame::Colours{7, 1, 1, 7};

        // The report turns 12 and 2 into 9 items: 12 - 1 - 2. A new store with 1 and 0 gives 0 in
        // the same way.
        write("STOCKDEX.DAT", " 12  2 \r\n 3 \r\n-1 \r\n 2 \r\n");
        // Cost, retail value and cost of items ordered. The markup is the share of retail that is
        // not cost: (2469 - 1234.5) / 2469 = 50%.
        write("STOCKCAP.DAT", " 1234.5  2469  98765.43 \r\n");
        // The second and third fields are one more than the counts shown: 8 gives 7 invoices and 5
        // gives 4 posted, so 3 are unposted. Then come taxable sales, tax, non-taxable sales and
        // the total with tax, first for all invoices and then for the posted ones: 300 + 21 +
        // 150.5 = 471.5 and 200 + 14 + 100.25 = 314.25.
        write("SALESCAP.DAT", SalesControlBytes({" 20", " 8", " 5", " 300", " 21", " 150.5",
                                                 " 471.5", " 200", " 14", " 100.25", " 314.25"}));
        // Four kinds of department: sales in both columns (1), a name without sales (2), sales in
        // the month only (15) and today only (60, the last place in the table). The totals are
        // 10.5 + 5 = 15.5 for today and 100 + 20 = 120 for the month.
        auto& d = ctx_->departments;
        d.DepartmentNames[1] = "HARDWARE";
        d.DepartmentSalesToday[1] = 10.5f;
        d.DepartmentSalesMonth[1] = 100;
        d.DepartmentNames[2] = "EMPTY";
        d.DepartmentNames[15] = "PAINT";
        d.DepartmentSalesMonth[15] = 20;
        d.DepartmentNames[60] = "GARDEN";
        d.DepartmentSalesToday[60] = 5;
    }
    void TearDown() override {
        // The context goes first, while the console it refers to and the directory it works in
        // still exist.
        ctx_.reset();
        fs::current_path(oldDir_);
        fs::remove_all(dir_);
        for (const char* v : {"SHELVIO_NOW", "SHELVIO_LPT1", "SHELVIO_COM1", "SHELVIO_COM2"})
            unsetenv(v);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // A file that does not exist reads as an empty string, so a missing printout fails the
    // comparison instead of stopping the test.
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string Row(const platform::TextScreen& s, int row, int column, int count) {
        return RowText(s, row, column, count);
    }
    // Collects the lines through the callback without a printer, so paging and layout can be
    // checked from figures alone. The date and time are passed in and do not depend on the
    // environment.
    std::vector<std::string> linePrinterLines(const frame::StatusFigures& f) {
        std::vector<std::string> lines;
        frame::LinePrinterCopy(f, ctx_->departments, {1996, 2, 14, 10, 30, 0},
                               [&](const std::string& l) { lines.push_back(l); });
        return lines;
    }

    FakeConsole con_{FakeConsole::PollEndsRun{}};
    // Declared after con_, which it refers to, so it is destroyed first.
    std::unique_ptr<frame::Context> ctx_;
    fs::path dir_, oldDir_;
};

TEST_F(StatusReport, SummaryScreenShowsEveryFigureInItsPlace) {
    con_.esc();
    frame::SystemStatusReport(*ctx_);
    // A screen is captured whenever the report asks for a key, so one Esc means one screen.
    ASSERT_EQ(con_.screensAtKeys.size(), 1u);
    const platform::TextScreen& s = con_.screensAtKeys[0];
    EXPECT_EQ(Row(s, 1, 24, 9), " KANTELO ");
    // Attributes are background * 16 + foreground. The fixture's colours are 7 on 1 for normal
    // text, 0x17, and 1 on 7 for highlighted text, 0x71.
    EXPECT_EQ(s.at(1, 1).attr, 0x71);
    EXPECT_EQ(Row(s, 2, 1, 80),
              std::string(29, '\xDD') + " SYSTEM STATUS REPORT " + std::string(29, '\xDE'));
    EXPECT_EQ(Row(s, 4, 1, 58), "INVENTORY                                           TOTALS");
    EXPECT_EQ(s.at(4, 1).attr, 0x71);
    const char* expected[] = {
        "TOTAL INVENTORY ITEMS                                    9",
        "TOTAL TERMINATIONS IN FILE                               2",
        "TOTAL INVENTORY COST                        $     1,234.50",
        "TOTAL RETAIL VALUE                          $     2,469.00",
        "TOTAL BALANCED MARKUP                                +50.0%",
        "TOTAL COST OF ITEMS ORDERED                 $    98,765.43",
    };
    // The expected texts are padded to 80 columns, so leftovers to the right of a figure fail the
    // test as well.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Row(s, 5 + i, 1, 80), Field(expected[i], 80)) << i;
    EXPECT_EQ(s.at(5, 1).attr, 0x17);
    EXPECT_EQ(Row(s, 11, 1, 80), std::string(80, ' '));
    EXPECT_EQ(Row(s, 12, 1, 80),
              "   SALES                         TOTALS             POSTED            UNPOSTED  ");
    const char* sales[] = {
        "TOTAL INVOICES                        7                  4                   3",
        "TOTAL TAXABLE SALES      $       300.00     $       200.00      $       100.00",
        "TOTAL NON-TAXABLE SALES  $       150.50     $       100.25      $        50.25",
        "TOTAL SALES              $       450.50     $       300.25      $       150.25",
        "TOTAL SALES TAX          $        21.00     $        14.00      $         7.00",
        "TOTAL INVOICED WITH TAX  $       471.50     $       314.25      $       157.25",
    };
    // Unposted is total less posted, line by line: 300 - 200 = 100 and 21 - 14 = 7. Total sales is
    // not stored but added up from the taxable and non-taxable sales: 300 + 150.5 = 450.5.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Row(s, 13 + i, 1, 80), Field(sales[i], 80)) << i;
    EXPECT_EQ(Row(s, 22, 1, 80), std::string(80, '\xDF'));
    EXPECT_EQ(s.at(22, 1).attr, 0x17);
    EXPECT_EQ(Row(s, 23, 1, 64),
              "PRESS <ESC> TO RETURN TO MASTER MENU, <S> FOR DEPARTMENT SALES  ");  // the blinking
                                                                                    // entry cell
}

TEST_F(StatusReport, FreshSystemShowsZeros) {
    write("STOCKDEX.DAT", " 1  0 \r\n");
    write("STOCKCAP.DAT", " 0  0  0 \r\n");
    // The leading fields start at 1, not 0, because the counts shown are one less; the amounts
    // really are 0.
    write("SALESCAP.DAT",
          SalesControlBytes({" 1", " 1", " 1", " 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0"}));
    con_.esc();
    frame::SystemStatusReport(*ctx_);
    const platform::TextScreen& s = con_.screensAtKeys[0];
    EXPECT_EQ(Row(s, 5, 1, 80),
              Field("TOTAL INVENTORY ITEMS                                    0", 80));
    EXPECT_EQ(Row(s, 7, 1, 80),
              Field("TOTAL INVENTORY COST                        $         0.00", 80));
    // Retail is 0, so the markup cannot be divided out and is shown as +0.0%. The printed copy
    // leaves the number blank in the same case.
    EXPECT_EQ(Row(s, 9, 1, 80),
              Field("TOTAL BALANCED MARKUP                                 +0.0%", 80));
    EXPECT_EQ(
        Row(s, 13, 1, 80),
        Field("TOTAL INVOICES                        0                  0                   0",
              80));
    EXPECT_EQ(
        Row(s, 16, 1, 80),
        Field("TOTAL SALES              $         0.00     $         0.00      $         0.00",
              80));
}

TEST_F(StatusReport, DepartmentPagesTurnWithinOneToThree) {
    con_.type("s");
    con_.press(platform::scan::PgUp);  // page 1 stays
    con_.press(platform::scan::PgDn);
    con_.press(platform::scan::PgDn);
    con_.press(platform::scan::PgDn);  // page 3 stays
    con_.type("x");
    con_.esc();
    frame::SystemStatusReport(*ctx_);
    // Seven keys give seven screens, and screen i is what was showing when key i + 1 was asked
    // for: 0 is the summary, 1 and 2 are page 1 before and after PgUp, 3 is page 2, and 4 to 6 are
    // page 3.
    ASSERT_EQ(con_.screensAtKeys.size(), 7u);
    const platform::TextScreen& p1 = con_.screensAtKeys[1];
    EXPECT_EQ(Row(p1, 1, 32, 16), "DEPARTMENT SALES");
    EXPECT_EQ(Row(p1, 3, 1, 80),
              "\xC9" + std::string(68, '\xCD') + "PAGE 1 " + std::string(3, '\xCD') + "\xBB");
    EXPECT_EQ(
        Row(p1, 4, 1, 80),
        "\xBA NO. DEPARTMENT      TODAY      MONTH   NO. DEPARTMENT      TODAY      MONTH  \xBA");
    EXPECT_EQ(Row(p1, 5, 1, 80), "\xCC" + std::string(78, '\xCD') + "\xB9");
    // A page holds twenty departments, ten down the left half and ten down the right, so 1 and 11
    // share a row. Page 2 then starts at 21 and page 3 at 41.
    EXPECT_EQ(
        Row(p1, 6, 1, 80),
        "\xBA  1 HARDWARE          10.50     100.00  11                    0.00       0.00 \xBA");
    // The screen shows a department without sales as zeros, while the printed copies leave it out.
    EXPECT_EQ(
        Row(p1, 7, 1, 80),
        "\xBA  2 EMPTY              0.00       0.00  12                    0.00       0.00 \xBA");
    EXPECT_EQ(
        Row(p1, 15, 1, 80),
        "\xBA 10                    0.00       0.00  20                    0.00       0.00 \xBA");
    // The totals cover all sixty departments and not just the page: 15.50 includes the 5.00 of
    // department 60, which is on page 3.
    EXPECT_EQ(
        Row(p1, 16, 1, 80),
        "\xBA   TOTALS                                                    15.50     120.00 \xBA");
    EXPECT_EQ(Row(p1, 17, 1, 80), "\xC8" + std::string(78, '\xCD') + "\xBC");
    EXPECT_EQ(Row(p1, 23, 1, 74),
              "PRESS <ESC> TO RETURN, <H> FOR HARDCOPY, <PGUP> LAST SCREEN, <PGDN> NEXT  ");
    EXPECT_EQ(Row(p1, 24, 1, 80), std::string(80, ' '));  // no receipt printer

    EXPECT_EQ(Row(con_.screensAtKeys[2], 3, 70, 6), "PAGE 1");
    EXPECT_EQ(Row(con_.screensAtKeys[3], 3, 70, 6), "PAGE 2");
    EXPECT_EQ(Row(con_.screensAtKeys[3], 6, 1, 4), "\xBA 21");
    // The third PgDn must not go past page 3, and the unknown key x must leave the page as it is.
    for (size_t i : {4u, 5u, 6u}) {
        const platform::TextScreen& p3 = con_.screensAtKeys[i];
        EXPECT_EQ(Row(p3, 3, 70, 6), "PAGE 3") << i;
        EXPECT_EQ(Row(p3, 6, 1, 80),
                  "\xBA 41                    0.00       0.00  51                    0.00       "
                  "0.00 \xBA");
        EXPECT_EQ(Row(p3, 15, 1, 80),
                  "\xBA 50                    0.00       0.00  60 GARDEN             5.00       "
                  "0.00 \xBA");
    }
}

TEST_F(StatusReport, LinePrinterCopyByteForByte) {
    con_.type("S");
    con_.type("H");
    frame::SystemStatusReport(*ctx_);
    // Labels and column positions belong to the printed copy and differ in places from the screen,
    // so the two lists cannot be shared. Department 2 is missing since it has no sales in either
    // column.
    const char* lines[] = {
        "02-14-1996                   SYSTEM STATUS REPORT                    10:30:00",
        "INVENTORY                              TOTALS                                   ",
        "TOTAL INVENTORY ITEMS                  $     9",
        "TOTAL TERMINATIONS IN FILE             $     2",
        "TOTAL INVENTORY COST            $     1,234.50",
        "TOTAL RETAIL VALUE              $     2,469.00",
        "TOTAL BALANCED MARKUP :               +50.0%",
        "TOTAL COST OF ITEMS ORDERED     $    98,765.43",
        "",
        "SALES                             TOTALS           POSTED           UNPOSTED    ",
        "TOTAL INVOICES                          7                 4                   3",
        "TOTAL TAXABLE SALES        $       300.00    $       200.00      $       100.00",
        "TOTAL NON-TAXABLE SALE     $       150.50    $       100.25      $        50.25",
        "TOTAL TOTAL SALES          $       450.50    $       300.25      $       150.25",
        "TOTAL SALES TAX            $        21.00    $        14.00      $         7.00",
        "TOTAL INVOICES WITH TAX    $       471.50    $       314.25      $       157.25",
        "",
        "                      D E P A R T M E N T   T O T A L S  ",
        "                                               TODAY     FOR MONTH",
        "   DEPARTMENT    1     HARDWARE           $     10.50   $    100.00",
        "   DEPARTMENT   15     PAINT              $      0.00   $     20.00",
        "   DEPARTMENT   60     GARDEN             $      5.00   $      0.00",
        "           TOTALS                         $     15.50   $    120.00",
        "\x0C",
    };
    std::string expected;
    // The form feed goes out like any other line, followed by CR LF.
    for (const char* l : lines) expected += std::string(l) + "\r\n";
    EXPECT_EQ(read("LPT1.PRN"), expected);
    // The printer's file number has to be free again after the copy.
    EXPECT_FALSE(ctx_->files.isOpen(3));
}

TEST_F(StatusReport, RetailZeroPrintsABlankMarkup) {
    // A cost of 500 with no retail value: the division for the markup has a zero divisor, so the
    // figure stays 0.
    frame::InventoryTotalsRecord totals{500, 0, 0};
    const frame::StatusFigures f =
        frame::ComputeStatusFigures(3, 0, totals, frame::SalesControlRecord{}, ctx_->departments);
    EXPECT_EQ(f.BalancedMarkup, 0);
    // Index 6 is the markup line, after the date line, the heading and four figures. The number's
    // place is filled with blanks and the percent sign stays.
    EXPECT_EQ(linePrinterLines(f)[6], "TOTAL BALANCED MARKUP :                    %");
}

TEST_F(StatusReport, LinePrinterStartsANewPageAfter35Departments) {
    // A sale in every department makes all sixty print. The month figures of 1 and 15 from SetUp
    // are overwritten, which gives the total of 60.
    for (int k = 1; k <= 60; ++k) ctx_->departments.DepartmentSalesMonth[k] = 1;
    const frame::StatusFigures f =
        frame::ComputeStatusFigures(1, 0, {}, frame::SalesControlRecord{}, ctx_->departments);
    EXPECT_EQ(f.DepartmentMonthTotal, 60.0f);
    const std::vector<std::string> lines = linePrinterLines(f);
    // Heading lines 1-19, departments 1-35, then the new page.
    ASSERT_EQ(lines.size(), 19u + 35 + 3 + 25 + 2);
    EXPECT_EQ(lines[19 + 34].substr(0, 18), "   DEPARTMENT   35");
    EXPECT_EQ(lines[19 + 35], "\x0C");
    EXPECT_EQ(lines[19 + 36], std::string(21, '=') + "  D E P A R T M E N T   T O T A L S  " +
                                  std::string(21, '='));
    EXPECT_EQ(lines[19 + 37], "");
    // The page change falls between 35 and 36 without skipping or repeating a department.
    EXPECT_EQ(lines[19 + 38].substr(0, 18), "   DEPARTMENT   36");
    EXPECT_EQ(lines.back(), "\x0C");
}

TEST_F(StatusReport, ReceiptCopyOnComOneWithItsExtraLineFeeds) {
    // Switches the receipt printer on; without it the R key does nothing and row 24 stays blank.
    ctx_->settings.DeviceSettings[6] = 1;
    con_.type("s");
    con_.type("r");
    frame::SystemStatusReport(*ctx_);
    // Screen 0 is the summary, so the department page with the receipt prompt is screen 1.
    EXPECT_EQ(Row(con_.screensAtKeys[1], 24, 1, 52),
              "TYPE <R> FOR HARDCOPY ON 40 COLUMN RECEIPT PRINTER  ");
    // The TODAY column carries what the screen calls unposted: 3 invoices and 100.00 taxable.
    // Entries are followed by an empty line, and the run of empty lines at the end is part of the
    // expected output.
    const char* lines[] = {
        "02-14-1996                   10:30:00",
        "          SYSTEM STATUS REPORT",
        "",
        "TOTAL INVENTORY ITEMS                 9",
        "",
        "TOTAL TERMINATIONS IN FILE            2",
        "",
        "TOTAL INVENTORY COST     $     1,234.50",
        "",
        "TOTAL RETAIL VALUE       $     2,469.00",
        "",
        "TOTAL BALANCED MARKUP           +50.0%",
        "",
        "COST OF ITEMS ORDERED    $    98,765.43",
        "",
        "",
        "SALES          MONTHLY TOTALS     TODAY",
        "INVOICES                   7          3",
        "",
        "TAXABLE SALES         300.00     100.00",
        "",
        "NON-TAXABLE SALE      150.50      50.25",
        "",
        "TOTAL SALES           450.50     150.25",
        "",
        "SALES TAX              21.00       7.00",
        "",
        "INVOICES WITH TAX     471.50     157.25",
        "",
        "",
        "   D E P A R T M E N T   T O T A L S",
        "",
        "                    TODAY     FOR MONTH",
        " 1 HARDWARE     $     10.50 $    100.00",
        "",
        "15 PAINT        $      0.00 $     20.00",
        "",
        "60 GARDEN       $      5.00 $      0.00",
        "",
        " TOTALS         $     15.50 $    120.00",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
    };
    std::string expected;
    // Lines end in LF CR here, the reverse of the line printer's CR LF, and the bytes are compared
    // in that order.
    for (const char* l : lines) expected += std::string(l) + "\n\r";
    EXPECT_EQ(read("COM1.OUT"), expected);
    EXPECT_FALSE(fs::exists(dir_ / "COM2.OUT"));
    EXPECT_EQ(con_.sleptMs, 1000);  // one pause: only three departments
}

TEST_F(StatusReport, ReceiptPausesAfterEveryEightDepartments) {
    // With department 60 from SetUp this makes 21 departments with sales, enough for two full
    // groups of eight and a remainder of five.
    for (int k = 1; k <= 20; ++k) ctx_->departments.DepartmentSalesToday[k] = 2;
    const frame::StatusFigures f =
        frame::ComputeStatusFigures(1, 0, {}, frame::SalesControlRecord{}, ctx_->departments);
    std::vector<std::string> events;
    // Lines and pauses go into the same list, so their order relative to each other can be
    // checked.
    frame::ReceiptCopy(
        f, ctx_->departments, {1996, 2, 14, 10, 30, 0},
        [&](const std::string& l) { events.push_back(l); }, [&] { events.push_back("PAUSE"); });
    std::vector<size_t> pauses;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i] == "PAUSE") pauses.push_back(i);
    // One pause comes before the first group is complete, as in the receipt of three departments,
    // and two more follow departments 8 and 16. The remaining five do not cause another.
    ASSERT_EQ(pauses.size(), 3u);
    // The entry just before a pause is the empty line that follows a department, so the department
    // itself is two back.
    EXPECT_EQ(events[pauses[1] - 2].substr(0, 2), " 8");
    EXPECT_EQ(events[pauses[2] - 2].substr(0, 2), "16");
}

TEST_F(StatusReport, ReceiptKeyWithoutAReceiptPrinterIsIgnored) {
    con_.type("s");
    con_.type("R");
    con_.esc();
    frame::SystemStatusReport(*ctx_);
    // The R was taken from the queue and then ignored; the report went on to ask for the Esc,
    // which makes three screens.
    EXPECT_TRUE(con_.events.empty());
    EXPECT_EQ(con_.screensAtKeys.size(), 3u);
    // Not even an empty file may appear, which shows that no port was opened.
    EXPECT_FALSE(fs::exists(dir_ / "COM1.OUT"));
    EXPECT_FALSE(fs::exists(dir_ / "COM2.OUT"));
    EXPECT_FALSE(fs::exists(dir_ / "LPT1.PRN"));
}

TEST_F(StatusReport, MissingSalesControlFileIsAnErrorAndNotCreated) {
    // Removing one of the three data files is enough to stop the report.
    fs::remove(dir_ / "SALESCAP.DAT");
    try {
        frame::SystemStatusReport(*ctx_);
        FAIL() << "no error";
    } catch (const platform::RunTimeError& e) {
        EXPECT_EQ(e.code(), platform::err::FileNotFound);
    }
    // Looking for the file must not create it, or the next run would find an empty one in its
    // place.
    EXPECT_FALSE(fs::exists(dir_ / "SALESCAP.DAT"));
    // The error must not leave a file number in use, since a later open with the same number would
    // then meet an open file.
    EXPECT_FALSE(ctx_->files.isOpen(3));
    EXPECT_FALSE(ctx_->files.isOpen(6));
    // The error comes before the first key is asked for, so the user never sees a half-filled
    // report.
    EXPECT_TRUE(con_.screensAtKeys.empty());
}

TEST_F(StatusReport, FailingPrinterLeavesNoFileOpen) {
    setenv("SHELVIO_LPT1", "fail:3:25", 1);
    ctx_->localTraps = 1;  // as under the module trap of the menu entry
    // The small letters work like the capitals: s opens the department page and h starts the
    // hardcopy, which fails.
    con_.type("sh");
    EXPECT_THROW(frame::SystemStatusReport(*ctx_), platform::RunTimeError);
    // The error still reaches the caller, but the printer's file number must have been closed on
    // the way out.
    EXPECT_FALSE(ctx_->files.isOpen(3));
}

}  // namespace
