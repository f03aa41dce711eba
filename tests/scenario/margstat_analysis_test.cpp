// The sales analysis run headless over a small store, from MARGSTAT's SALES ANALYSIS and
// from DAYSHUT's PRINT SALES ANALYSIS: the result screen row by row for the range
// choices, the printed listing and summary in the LPT1 file, the void never counted, a
// split invoice spread over its sale types, and a printer failure resumed mid-listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/margstat/cost_store.h"
#include "tests/support/scenario.h"

namespace {

// The keys count menu positions from the first item, so three Downs reach item 4. Adding or moving
// an item in either menu means changing these strings, or the tests will open another entry.
const std::string kAnalysis = "<Down><Down><Down><Enter>";  // SALES REPORTS item 4
const std::string kCloseOut2 = "<Down><Enter>";             // CLOSE OUT item 2
// After the result: any key starts over, Esc at the range question leaves the entry,
// the first Esc at the menu closes the box and the second ends the program.
const std::string kLeave = "<Esc><Esc><Esc><Esc>";

// A block of consecutive screen rows. With first at 3, text[0] is row 3 and text[8] is row 11. An
// empty string is a check too: the one that ends kUnpostedTypes requires row 17 to be blank, so
// that no fourth salesperson appears below PETE.
struct Rows {
    int first;
    std::vector<std::string> text;  // the rows from `first` on, trailing blanks removed
};

// Checks just the rows listed, so a short list leaves the rest of the screen open; the December
// case below gives three sale type rows and says nothing of VISA and the others. EXPECT rather
// than ASSERT lets one run report every wrong row, each with its screen row number.
void ExpectRows(const scenario::ScreenDump& screen, const Rows& rows) {
    for (size_t i = 0; i < rows.text.size(); ++i)
        EXPECT_EQ(screen.trimmedRow(rows.first + static_cast<int>(i)), rows.text[i])
            << "row " << rows.first + static_cast<int>(i);
}

// The seven leading blanks complete a name of four letters to the 11 columns before the first
// dollar sign, so this fits CASH, VISA, AMEX and PETE as it stands. A longer name needs its own
// padding: HOUSE takes six blanks and the text from substr(7) on.
const std::string kZeroLine = "       $      0.00 $      0.00           0 $      0.00";

// The unposted invoices over 3 business days: the split invoice gives 20.00 to CASH and
// 10.00 to CHARGE and one invoice to each, the void none; 100.00 shows 33.33 a day.
const Rows kUnpostedTypes = {3,
                             {
                                 "CASH       $     20.00 $      6.67           1 $     20.00 "
                                 "FIRST INVOICE   1002",
                                 "CHECK      $      0.00 $      0.00           0 $      0.00 "
                                 "LAST  INVOICE   1004",
                                 "CHARGE     $     10.00 $      3.33           1 $     10.00 "
                                 "TOTAL DAYS         3",
                                 "VISA       $     70.00 $     23.33           1 $     70.00",
                                 "MASTERCARD $      0.00 $      0.00           0 $      0.00",
                                 "AMEX       $      0.00 $      0.00           0 $      0.00",
                                 "DISCOVER   $      0.00 $      0.00           0 $      0.00",
                                 "LAYAWAY    $      0.00 $      0.00           0 $      0.00",
                                 "TOTALS     $    100.00 $     33.33           2",
                                 "SALE PERSON     TOTAL     AVERAGE    TOTAL     AVERAGE",
                                 "                SALES     PER DAY    INVOICES  PER INVOICE",
                                 "HOUSE      $     30.00 $     10.00           1 $     30.00 "
                                 "FIRST NINE SALES",
                                 "ANNA BERGS $      0.00 $      0.00           0 $      0.00 "
                                 "PERSONS DISPLAYED",
                                 "PETE       $     70.00 $     23.33           1 $     70.00",
                                 "",
                             }};
// Expected on row 11 under the sale types and again on row 23 under the salespeople. The type rows
// show three invoices, one each for CASH, CHARGE and VISA, but the total is 2 because the split
// invoice counts once here.
const std::string kUnpostedTotals = "TOTALS     $    100.00 $     33.33           2";

// Choice 2, the printer, today as the reference date, 3 days.
const std::string kUnpostedPrinted = "<Enter>Y<Enter>3<Enter>Y<Snap>";

// Two pages: the invoice lines, then the summary. The void 1002 has no invoice line, yet it is
// still the first invoice number of the range in the summary. The page numbers stand at the end of
// elements 1 and 11, which the test of a second printing changes by index, so a line added above
// either of them means changing those indexes as well.
std::vector<std::string> UnpostedListing() {
    const std::string rule(79, '=');
    return {
        std::string(26, ' ') + "SALE FILE ANALYSIS LISTING",
        "03/15/24" + std::string(24, ' ') + "HARDWARE CORNER" + std::string(17, ' ') + "PAGE 1",
        "DATE OF BUSINESS REFERENCE 03/15/24",
        " ",
        "INVOICE  DATE     CUSTOMER           SALE TYPE    SALES PERSON        AMOUNT ",
        rule,
        " ",
        "1003   03/15/24 MARY JONES           0 SPLIT       1 HOUSE        $     30.00",
        "1004   03/15/24 CASH CUSTOMER        4 VISA        3 PETE         $     70.00",
        "\x0C",
        std::string(19, ' ') + "SALE FILE ANALYSIS LISTING",
        "03/15/24" + std::string(24, ' ') + "HARDWARE CORNER" + std::string(17, ' ') + "PAGE 2",
        " ",
        "SALES ANALYSIS REFERENCE DATE          03/15/24",
        "TOTAL DAYS ANALYZED                    3",
        "FIRST INVOICE NUMBER                   1002",
        "LAST  INVOICE NUMBER                   1004",
        " ",
        rule,
        "SALE TYPE       TOTAL     AVERAGE    TOTAL     AVERAGE",
        "                SALES     PER DAY    INVOICES  PER INVOICE",
        rule,
        " ",
        "CASH       $     20.00 $      6.67           1 $     20.00",
        "CHECK      $      0.00 $      0.00           0 $      0.00",
        "CHARGE     $     10.00 $      3.33           1 $     10.00",
        "VISA       $     70.00 $     23.33           1 $     70.00",
        "MASTERCARD $      0.00 $      0.00           0 $      0.00",
        "AMEX       $      0.00 $      0.00           0 $      0.00",
        "DISCOVER   $      0.00 $      0.00           0 $      0.00",
        "LAYAWAY    $      0.00 $      0.00           0 $      0.00",
        "TOTALS     $    100.00 $     33.33           2",
        " ",
        " ",
        "TOTAL SALES PEOPLE                      3",
        " ",
        "SALE PERSON     TOTAL     AVERAGE    TOTAL     AVERAGE",
        "                SALES     PER DAY    INVOICES  PER INVOICE",
        rule,
        " ",
        "HOUSE      $     30.00 $     10.00           1 $     30.00",
        "ANNA BERGS $      0.00 $      0.00           0 $      0.00",
        "PETE       $     70.00 $     23.33           1 $     70.00",
        "TOTALS     $    100.00 $     33.33           2",
        "\x0C",
    };
}

// Googletest builds a new fixture object for each test, so each one starts from a freshly written
// store and with no printer file left by another test.
class SalesAnalysis : public ::testing::Test {
  protected:
    void SetUp() override { coststore::WriteStore(dir); }
    scenario::DataDir dir;
};

// The Snap that ends kUnpostedPrinted is the only one in the keys, so the result is screens[0].
// The printer file is compared as a whole, which also catches additional lines or a missing form
// feed.
TEST_F(SalesAnalysis, TheUnpostedInvoicesOnScreenAndPrinted) {
    auto run = scenario::Run(dir, "margstat", kAnalysis + kUnpostedPrinted + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    // ASSERT leaves the test at once, so screens[0] below is not read from an empty vector when
    // the run stopped before its Snap.
    ASSERT_GE(run.screens.size(), 1u);
    const scenario::ScreenDump& result = run.screens[0];
    EXPECT_EQ(result.trimmedRow(1), "SALE TYPE       TOTAL     AVERAGE    TOTAL     AVERAGE");
    ExpectRows(result, kUnpostedTypes);
    EXPECT_EQ(result.trimmedRow(23), kUnpostedTotals);
    EXPECT_EQ(result.trimmedRow(24), "PROCESSING COMPLETED - PRESS <ESC> TO CLEAR SCREEN");
    EXPECT_EQ(dir.read("LPT1.PRN"), scenario::PrintedBytes(UnpostedListing()));
}

// Just the program and the keys that open the entry differ from the test above; the answers, the
// screen rows and the listing are the same constants, so a change to the analysis in one program
// alone fails here.
TEST_F(SalesAnalysis, DayshutPrintsTheSameAnalysisFromCloseOut) {
    auto run = scenario::Run(dir, "dayshut", kCloseOut2 + kUnpostedPrinted + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    ExpectRows(run.screens[0], kUnpostedTypes);
    EXPECT_EQ(run.screens[0].trimmedRow(23), kUnpostedTotals);
    EXPECT_EQ(dir.read("LPT1.PRN"), scenario::PrintedBytes(UnpostedListing()));
}

// The Enter between the two sets of answers clears the first result and brings back the range
// question. The second printing is appended to the same printer file and continues with pages 3
// and 4 instead of starting at 1 again.
TEST_F(SalesAnalysis, ASecondPrintedRunNumbersItsPagesOn) {
    auto run = scenario::Run(dir, "margstat",
                             kAnalysis + kUnpostedPrinted + "<Enter>" + kUnpostedPrinted + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> second = UnpostedListing();
    // Replaces the last character alone, which works while the page number is a single digit at
    // the end of the line.
    second[1].replace(second[1].size() - 1, 1, "3");
    second[11].replace(second[11].size() - 1, 1, "4");
    EXPECT_EQ(dir.read("LPT1.PRN"),
              scenario::PrintedBytes(UnpostedListing()) + scenario::PrintedBytes(second));
}

// One set of answers and the screen it must give. The first character of keys is the range choice,
// taken without Enter: "11001<Enter>" is choice 1 followed by invoice number 1001, and
// "312/01/23<Enter>" is choice 3 followed by a date.
struct RangeCase {
    const char* what;
    std::string keys;  // from the range question to the result
    Rows types;        // rows 3 to 11
    Rows people;       // rows 14 to 16
    std::string personTotals;
};

TEST_F(SalesAnalysis, TheResultScreenForEachRangeChoice) {
    // Rows are rounded to the cent, and the average in the totals is the sum of those rows. For
    // all invoices over 3 days, 10.00 + 8.50 + 3.33 + 23.33 gives 45.16, while 135.50 / 3 would
    // round to 45.17. In the December case "12/01/23" sorts after "01/15/24" as text, so no date
    // can lie between them.
    const std::vector<RangeCase> cases = {
        {"invoice numbers 1001 to 1003, one day: the void between them not counted",
         "11001<Enter>1003<Enter><Enter><Enter><Enter>Y<Snap>",
         {3,
          {"CASH       $     20.00 $     20.00           1 $     20.00 FIRST INVOICE   1001",
           "CHECK      $     25.50 $     25.50           1 $     25.50 LAST  INVOICE   1003",
           "CHARGE     $     10.00 $     10.00           1 $     10.00 TOTAL DAYS         1",
           "VISA" + kZeroLine, "MASTERCARD $      0.00 $      0.00           0 $      0.00",
           "AMEX" + kZeroLine, "DISCOVER   $      0.00 $      0.00           0 $      0.00",
           "LAYAWAY    $      0.00 $      0.00           0 $      0.00",
           "TOTALS     $     55.50 $     55.50           2"}},
         {14,
          {"HOUSE      $     30.00 $     30.00           1 $     30.00 FIRST NINE SALES",
           "ANNA BERGS $     25.50 $     25.50           1 $     25.50 PERSONS DISPLAYED",
           "PETE" + kZeroLine}},
         "TOTALS     $     55.50 $     55.50           2"},
        {"all invoices over 3 days, the days redone at the confirmation",
         "4<Enter><Enter>9<Enter>D3<Enter>Y<Snap>",
         {3,
          {"CASH       $     30.00 $     10.00           2 $     15.00 FIRST INVOICE   1000",
           "CHECK      $     25.50 $      8.50           1 $     25.50 LAST  INVOICE   1004",
           "CHARGE     $     10.00 $      3.33           1 $     10.00 TOTAL DAYS         3",
           "VISA       $     70.00 $     23.33           1 $     70.00",
           "MASTERCARD $      0.00 $      0.00           0 $      0.00", "AMEX" + kZeroLine,
           "DISCOVER   $      0.00 $      0.00           0 $      0.00",
           "LAYAWAY    $      0.00 $      0.00           0 $      0.00",
           "TOTALS     $    135.50 $     45.16           4"}},
         {14,
          {"HOUSE      $     40.00 $     13.33           2 $     20.00 FIRST NINE SALES",
           "ANNA BERGS $     25.50 $      8.50           1 $     25.50 PERSONS DISPLAYED",
           "PETE       $     70.00 $     23.33           1 $     70.00"}},
         "TOTALS     $    135.50 $     45.16           4"},
        {"dates 12/01/23 to 01/15/24 across the year end compare as text: nothing",
         "312/01/23<Enter>01/15/24<Enter><Enter><Enter><Enter>Y<Snap>",
         {3,
          {"CASH" + kZeroLine + " FIRST INVOICE      0",
           "CHECK      $      0.00 $      0.00           0 $      0.00 LAST  INVOICE      0",
           "CHARGE     $      0.00 $      0.00           0 $      0.00 TOTAL DAYS         1"}},
         {14, {"HOUSE" + std::string(6, ' ') + kZeroLine.substr(7) + " FIRST NINE SALES"}},
         "TOTALS     $      0.00 $      0.00           0"},
        {"dates of March: the three invoices of the day but the void",
         "303/01/24<Enter>03/31/24<Enter><Enter><Enter><Enter>Y<Snap>",
         {3,
          {"CASH       $     20.00 $     20.00           1 $     20.00 FIRST INVOICE      0",
           "CHECK      $      0.00 $      0.00           0 $      0.00 LAST  INVOICE      0",
           "CHARGE     $     10.00 $     10.00           1 $     10.00 TOTAL DAYS         1",
           "VISA       $     70.00 $     70.00           1 $     70.00"}},
         {14, {"HOUSE      $     30.00 $     30.00           1 $     30.00 FIRST NINE SALES"}},
         "TOTALS     $    100.00 $    100.00           2"},
    };
    for (const RangeCase& c : cases) {
        // Names the case in each failure, including those raised inside ExpectRows, whose own line
        // number is the same for every case.
        SCOPED_TRACE(c.what);
        // A store for each case keeps the check for a missing printer file tied to that case's
        // answers alone.
        scenario::DataDir d;
        coststore::WriteStore(d);
        auto run = scenario::Run(d, "margstat", kAnalysis + c.keys + kLeave);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        ExpectRows(run.screens[0], c.types);
        ExpectRows(run.screens[0], c.people);
        EXPECT_EQ(run.screens[0].trimmedRow(23), c.personTotals);
        // The cases answer the printer question with a bare Enter, which must mean no printing.
        EXPECT_FALSE(d.exists("LPT1.PRN"));
    }
}

// Stands outside the fixture because it writes the store with other arguments, which leave choice
// 2 with nothing to analyze.
TEST(SalesAnalysisNothingUnposted, ChoiceTwoSaysSoAndAsksTheRangeAgain) {
    scenario::DataDir dir;
    coststore::WriteStore(dir, coststore::Invoices(), 6);
    auto run = scenario::Run(dir, "margstat", kAnalysis + "2<Snap><Enter><Snap>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].trimmedRow(21), "NO UNPOSTED INVOICES");
    EXPECT_EQ(run.screens[0].trimmedRow(23), "TYPE <ENTER> TO RESTART");
    // placeholder
    EXPECT_EQ(run.screens[1].trimmedRow(23),
              "SELECT INVOICE (A) RANGE FROM LINES 1-4 ABOVE (ESCape to exit, ENTER=2)");
}

// Seven heading lines and the line of invoice 1000 come first, which makes the line of 1001 the
// ninth write.
TEST_F(SalesAnalysis, APrinterFailureResumedInDayshutStillReadsTheSplitInvoiceAfterIt) {
    // The ninth write is the listing line of invoice 1001: "1" resumes, and the split
    // invoice after it is still read from its open file.
    auto run =
        scenario::Run(dir, "dayshut", kCloseOut2 + "4Y<Enter>3<Enter>Y<Snap>1<Snap>" + kLeave,
                      {"SHELVIO_LPT1=fail:9:25"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    // The first Snap catches the printer prompt, before "1" is typed; the second catches the
    // finished result.
    EXPECT_EQ(run.screens[0].trimmedRow(24),
              "Check printer and press <1> to resume, or <2> to end session.");
    const scenario::ScreenDump& result = run.screens[1];
    // The split invoice supplies 20.00 of this CASH amount and all of the CHARGE amount below, so
    // losing its parts after the resume would leave 10.00 and 0.00. The 58 columns stop before the
    // invoice numbers shown at the right.
    EXPECT_EQ(result.text(3, 1, 58), "CASH       $     30.00 $     10.00           2 $     15.00");
    EXPECT_EQ(result.text(5, 1, 58), "CHARGE     $     10.00 $      3.33           1 $     10.00");
    // Invoice 1001, whose line failed, must count exactly once: without its 25.50 the total would
    // be 110.00, and counted twice 161.00.
    EXPECT_EQ(result.trimmedRow(11), "TOTALS     $    135.50 $     45.16           4");
}

}  // namespace
