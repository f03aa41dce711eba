// COST OF GOODS SOLD DETAIL run headless over the small store: DEPT.TMP byte for byte,
// the per-item and per-line listings of one department, every department's heading and
// the blank-department line listed once, and a department of 198 lines sorted in memory
// against one of 199 sorted by keysift through TEMP.DAT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/margstat/cost_store.h"
#include "tests/support/scenario.h"

namespace {

const std::string kDetail = "<Down><Enter>";  // SALES REPORTS item 2
const std::string kLeave = "<Esc><Esc><Esc>";

// Splits a file on CR LF and returns the rows without it. A tail with no CR LF after it is
// dropped, so a closing form feed shows up as a row only if the program ended that row too. The
// same helper reads the printer file and the keys of TEMP.DAT.
std::vector<std::string> PrintedLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Gives the six rows that open page 1: title, date and page, a blank, two rows of column captions
// and the rule. The body of a report therefore starts at index 6 of the printed lines, which the
// tests below rely on. The argument is the listing option typed on the selection screen; any value
// but 6 gives the captions of the per-line listing.
std::vector<std::string> Heading(int listing) {
    std::vector<std::string> h = {
        std::string(22, ' ') + "COST OF GOODS SOLD DETAILED REPORT",
        "03/15/24" + std::string(61, ' ') + "PAGE 1",
        "",
    };
    if (listing == 6) {
        h.push_back(
            "STOCK        DESCRIPTION        VENDOR  QTY      TOTAL   SELLING  GROSS  MARKUP");
        h.push_back(
            "NUMBER                                  SOLD     COST     PRICE   PROF.        ");
    } else {
        h.push_back(
            "INVOICE  DATE   STOCK        DESCRIPTION         QTY SOLD   TOTAL    SELLING ");
        h.push_back(
            "vendor          NUMBER                                      COST    PRICE TTL");
    }
    h.push_back(std::string(79, '='));
    return h;
}

// The first list is taken by value, so a heading fresh from Heading() can be extended and handed
// back without touching another list.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// With no option typed before F9 the defaults apply, and the work file is checked by its size
// first, because the record offsets below mean nothing if that is wrong.
TEST(CostDetail, TheWorkFileHoldsEveryLineOfTheChosenInvoices) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run = scenario::Run(dir, "margstat", kDetail + "<F9><Sync>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string work = dir.read("DEPT.TMP");
    ASSERT_EQ(work.size(), 6u * 128u);  // the count and five lines; the void's line not there
    // Records count from 1 and are 128 bytes long, so record 2, the first invoice line, starts at
    // byte 128.
    const auto record = [&work](int r) {
        return work.substr(static_cast<size_t>(r - 1) * 128, 128);
    };
    // The count includes its own record: 6 stands for this one and the five lines. It is text with
    // a leading blank, padded with 126 blanks to the full record.
    EXPECT_EQ(record(1), " 6" + std::string(126, ' '));
    // Fields: stock number 12, description 19, the item's second description 19 and
    // vendor 6 (both blank here), department 12, quantity 6, cost 10, price 10, invoice
    // number 6, date 8, then 20 unused bytes.
    const std::string blank19(19, ' '), blank6(6, ' '), unused(20, ' ');
    // The widths add up to the record: 12 + 19 + 19 + 6 + 12 + 6 + 10 + 10 + 6 + 8 + 20 = 128.
    // Numbers are text with a blank in the sign place, padded on the right. Cost and price are per
    // unit, 4.5 and 5, and not multiplied by the quantity of 2.
    EXPECT_EQ(record(2), std::string("HAM100      ") + "CLAW HAMMER 16OZ   " + blank19 + blank6 +
                             "HARDWARE    " + " 2    " + " 4.5      " + " 5        " + "1000  " +
                             "12/30/23" + unused);
    // A line without a department keeps twelve blanks here; it is only the listing that puts it
    // under department 60. Its cost is 0, so the whole price of 12 is profit.
    EXPECT_EQ(record(5), std::string("SVC001      ") + "KEY CUTTING        " + blank19 + blank6 +
                             "            " + " 1    " + " 0        " + " 12       " + "1003  " +
                             "03/15/24" + unused);
    // Five lines are few enough to sort in memory, so the file of the outside sort must not
    // appear.
    EXPECT_FALSE(dir.exists("TEMP.DAT"));
}

// Option 4 asks for a department number, here 3. Both brush sales merge into one row: 1 + 28 = 29
// pieces, cost 29 x 1.25 = 36.25, price 25.50 + 70.00 = 95.50. Gross profit is 59.25 / 95.50 =
// 62.04%. Markup is price over cost, not profit over cost: 95.50 / 36.25 = 263.448%, which prints
// as 263.4 in the row and 263.45 in the closing totals.
TEST(CostDetail, PerItemListingOfOneDepartment) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    // Department 3 (PAINT): 25.50 and 28 x 2.50 at today's average cost of 1.25.
    auto run = scenario::Run(dir, "margstat", kDetail + "4<Enter>3<Enter><F9><Sync>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        PrintedLines(dir.read("LPT1.PRN")),
        Joined(
            Heading(6),
            {
                "DEPARTMENT:  3 PAINT       ",
                "BRU200       PAINT BRUSH 2IN    "
                "       "
                "   29     36.25     95.50  62.0%   263.4",
                "                                      ______ _________ _________ ______ _______",
                "DEPARTMENT:  3               TOTALS:      29     36.25     95.50  62.0%   263.4",
                "",
                "",
                "TOTAL ITEMS LISTED                             29",
                "TOTAL COST ITEMS LISTED               $     36.25",
                "TOTAL SELLING PRICE OF ITEMS LISTED   $     95.50  MARKUP PERCENTAGE  263.45%",
                "PROFIT ON SALES                       $     59.25  GROSS PROFIT        62.04%",
                "\x0C",
            }));
}

// Option 7 keeps the two hammer sales apart, in invoice order, where option 6 would merge them.
// Each costs 2 x 4.50 = 9.00 and sells for 10.00 and 18.00, so the total is 28.00 on 18.00: gross
// profit 10 / 28 = 35.71%, markup 28 / 18 = 155.56%.
TEST(CostDetail, PerLineListingOfOneDepartment) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run =
        scenario::Run(dir, "margstat", kDetail + "4<Enter>1<Enter>7<Enter><F9><Sync>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    // Every invoice line prints two rows, and in this store the lower one is 48 blanks. It still
    // has to be compared, since the listing does not trim or skip it.
    const std::string second(48, ' ');
    EXPECT_EQ(
        PrintedLines(dir.read("LPT1.PRN")),
        Joined(Heading(7),
               {
                   "DEPARTMENT:  1 HARDWARE    ",
                   "1000   12/30/23 HAM100       CLAW HAMMER 16OZ         2       9.00      10.00",
                   second,
                   "1003   03/15/24 HAM100       CLAW HAMMER 16OZ         2       9.00      18.00",
                   second,
                   "                                                 ______ __________ __________",
                   " TOTAL FOR DEPT:  1  GP 35.71%  MARKUP   155.6%       4      18.00      28.00",
                   "",
                   "",
                   "TOTAL ITEMS LISTED                              4",
                   "TOTAL COST ITEMS LISTED               $     18.00",
                   "TOTAL SELLING PRICE OF ITEMS LISTED   $     28.00  MARKUP PERCENTAGE  155.56%",
                   "PROFIT ON SALES                       $     10.00  GROSS PROFIT        35.71%",
                   "\x0C",
               }));
}

// Without a department chosen, all sixty are walked in order. A department with no sales prints
// its heading row alone, while one with sales adds its items, a rule, a totals row and a blank.
TEST(CostDetail, AllDepartmentsHeadTheirListAndTheBlankDepartmentLineIsListedOnce) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    auto run = scenario::Run(dir, "margstat", kDetail + "<F9><Sync>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = PrintedLines(dir.read("LPT1.PRN"));
    int headings = 0, service = 0;
    for (const std::string& l : lines) {
        // Searching backwards from position 0 is a test for a prefix. The totals row of a
        // department starts with the same word as its heading, so it has to be left out of the
        // count.
        if (l.rfind("DEPARTMENT: ", 0) == 0 && l.find("TOTALS") == std::string::npos) ++headings;
        if (l.rfind("SVC001", 0) == 0) ++service;
    }
    // Sixty headings and department 60's again after the page break that its line fills.
    EXPECT_EQ(headings, 61);
    // The heading of department 60 is repeated on the next page but its line is not; a count of 2
    // here would mean that the page break prints the item again.
    EXPECT_EQ(service, 1);
    const std::vector<std::string> head = Heading(6);
    // Guards the fixed indexes up to 12 below; reading past the end of the vector would be
    // undefined.
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[6], "DEPARTMENT:  1 HARDWARE    ");
    EXPECT_EQ(lines[7],
              "HAM100       CLAW HAMMER 16OZ   "
              "       "
              "    4     18.00     28.00  35.7%   155.6");
    // Index 10 is the blank that closes department 1 (heading 6, item 7, rule 8, totals 9).
    // Departments 2 and 3 then follow on adjoining rows because 2 is empty.
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "DEPARTMENT:  2             ");
    EXPECT_EQ(lines[12], "DEPARTMENT:  3 PAINT       ");
    // Finds the first row that equals the text exactly, or gives -1. Department 60 is headed
    // twice, and the first heading is the one wanted, as the service line stands under it.
    const auto at = [&lines](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == text) return static_cast<int>(i);
        return -1;
    };
    const int sixty = at("DEPARTMENT:  60             ");
    ASSERT_GT(sixty, 0);
    EXPECT_EQ(lines[static_cast<size_t>(sixty + 1)],
              "SVC001       KEY CUTTING        "
              "       "
              "    1      0.00     12.00 100.0%     0.0");
    // The form feed comes straight after the item, before the rule and totals of the department,
    // which is why the heading is needed again on the new page.
    EXPECT_EQ(lines[static_cast<size_t>(sixty + 2)], "\x0C");
    EXPECT_EQ(lines.back(), "\x0C");
    // Third row from the end: the profit row and the form feed come after it. The sums are 28.00 +
    // 95.50 + 12.00 = 135.50 and 18.00 + 36.25 = 54.25, a markup of 249.77%.
    EXPECT_EQ(lines[lines.size() - 3],
              "TOTAL SELLING PRICE OF ITEMS LISTED   $    135.50  MARKUP PERCENTAGE  249.77%");
}

// One invoice of `lines` lines in HARDWARE, alternately a hammer and a brush, from a hammer.
std::vector<coststore::Invoice> OneDepartmentOf(int lines) {
    coststore::Invoice inv{1, "3000", "1", "03/15/24", "CASH", 0, {}, {}};
    // Odd lines are hammers, so 198 lines give 99 of each item and 199 give 100 hammers and 99
    // brushes. Alternating them leaves the input unsorted, so a listing in order proves that a
    // sort ran.
    for (int i = 1; i <= lines; ++i)
        inv.lines.push_back(i % 2 == 1 ? coststore::Line{1, "HAM100", 9, "HARDWARE"}
                                       : coststore::Line{1, "BRU200", 2.5f, "HARDWARE"});
    return {inv};
}

// Runs both sides of the limit and expects the same listing from either sort, apart from the one
// extra hammer: 99 x 4.50 = 445.50 against 100 x 4.50 = 450.00.
TEST(CostDetail, AboveOneHundredNinetyEightLinesTheOutsideSortTakesTheKeys) {
    struct Case {
        int lines;
        bool outside;
        const char* hammers;
    };
    const Case cases[] = {
        {198, false,
         "HAM100       CLAW HAMMER 16OZ   "
         "       "
         "   99    445.50    891.00  50.0%   200.0"},
        {199, true,
         "HAM100       CLAW HAMMER 16OZ   "
         "       "
         "  100    450.00    900.00  50.0%   200.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A new directory for each case, so that a TEMP.DAT from one cannot be taken for the work
        // of another.
        scenario::DataDir dir;
        coststore::WriteStore(dir, OneDepartmentOf(c.lines), 1);
        auto run = scenario::Run(dir, "margstat", kDetail + "4<Enter>1<Enter><F9><Sync>" + kLeave);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = PrintedLines(dir.read("LPT1.PRN"));
        ASSERT_GT(lines.size(), 8u);
        EXPECT_EQ(lines[6], "DEPARTMENT:  1 HARDWARE    ");
        EXPECT_EQ(lines[7],
                  "BRU200       PAINT BRUSH 2IN    "
                  "       "
                  "   99    123.75    247.50  50.0%   200.0");
        EXPECT_EQ(lines[8], c.hammers);
        // The listings cannot tell which sort was used; the presence of the key file can.
        EXPECT_EQ(dir.exists("TEMP.DAT"), c.outside);
    }
    // The 199 keys as keysift left them: stock number, then the record number's text in
    // byte order (" 101" before " 3", " 98" last).
    scenario::DataDir dir;
    coststore::WriteStore(dir, OneDepartmentOf(199), 1);
    ASSERT_EQ(
        scenario::Run(dir, "margstat", kDetail + "4<Enter>1<Enter><F9><Sync>" + kLeave).status, 0);
    const std::vector<std::string> keys = PrintedLines(dir.read("TEMP.DAT"));
    ASSERT_EQ(keys.size(), 199u);
    // Record 1 is the count, so line n is record n + 1: the brushes have the odd records 3 to 199
    // and the hammers the even ones 2 to 200. Among the brushes 101 is the lowest as text and 99
    // the highest.
    EXPECT_EQ(keys[0], "BRU200       101 ");
    EXPECT_EQ(keys[1], "BRU200       103 ");
    EXPECT_EQ(keys[98], "BRU200       99  ");
    EXPECT_EQ(keys[99], "HAM100       10  ");
    // A blank sorts before a digit, so 10 comes before 100. The 99 brushes fill indexes 0 to 98,
    // and the hammers start at 99.
    EXPECT_EQ(keys[100], "HAM100       100 ");
    EXPECT_EQ(keys[198], "HAM100       98  ");
}

}  // namespace

namespace {

TEST(CostDetail, ASlashDuringTheWorkFilePassStopsTheReport) {
    scenario::DataDir dir;
    coststore::WriteStore(dir);
    // "/" is read after the first line copied: only a form feed reaches the printer and
    // the selection screen comes back with its choices.
    auto run =
        scenario::Run(dir, "margstat", "<Down><Enter>7<Enter><F9>/<Sync><Snap><Esc><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    // The whole file is compared, so a heading or item row printed before the stop would fail
    // here.
    EXPECT_EQ(dir.read("LPT1.PRN"), "\x0C\r\n");
    EXPECT_EQ(run.screens[0].text(14, 57, 8), "SELECTED");  // option 7 kept
    EXPECT_EQ(run.screens[0].text(12, 57, 8), "        ");
}

}  // namespace
