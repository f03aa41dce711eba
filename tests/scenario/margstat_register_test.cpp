// SALES REGISTER run headless over the small store (tax rate 1 at 5 %): the one-line,
// detailed, totals-only and tax-rate listings in the LPT1 file, a sale-type filter that
// passes a split invoice whole, the "@" stop, the void in every listing, and nothing
// unposted leaving the module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/margstat/cost_store.h"
#include "tests/support/scenario.h"

namespace {

const std::string kRegister = "<Down><Down><Enter>";  // SALES REPORTS item 3
const std::string kLeave = "<Esc><Esc><Esc>";
// The rule is 79 characters wide, and its exact length matters because every listing is compared
// as whole strings.
const std::string kRule(79, '=');

// Splits at each CR LF and keeps blank lines as empty strings, so an index into the result is a
// printed row counted from 0. Text after the last CR LF is dropped: the form feed that ends the
// full listings shows up only because a line end follows it.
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

// The first list is taken by value, so the shared kPageTop is copied and stays unchanged for the
// next test.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three rows, the blank one included, come before the body, so the line naming the filters is at
// index 3 in every listing.
const std::vector<std::string> kPageTop = {
    std::string(30, ' ') + " INVOICE  REGISTER ",
    "03/15/24" + std::string(61, ' ') + "Page 1",
    "",
};

// The listing is read once the program has ended. The exit status is checked with EXPECT because
// gtest's ASSERT macros return without a value and do not compile in a function that returns one;
// after a bad status the caller still compares what was printed.
std::vector<std::string> Printed(scenario::DataDir& dir, const std::string& keys) {
    auto run = scenario::Run(dir, "margstat", kRegister + keys + kLeave);
    EXPECT_EQ(run.status, 0) << run.err;
    return PrintedLines(dir.read("LPT1.PRN"));
}

// gtest builds a new fixture object for each test, so every test starts with its own directory and
// a freshly written store.
class Register : public ::testing::Test {
  protected:
    void SetUp() override { coststore::WriteStore(dir); }
    scenario::DataDir dir;
};

// 41<Enter> brings in 1000 and 1001; without it the listing starts at 1002. The void is printed
// but not counted, which leaves 4 invoices: 10.00 + 25.50 + 30.00 + 70.00 = 135.50, and with the
// rounded taxes, 6.78, the total is 142.28.
TEST_F(Register, OneLineListingOfTheWholeFile) {
    // Tax recomputed per invoice at 5 %: .50, 1.28 (25.50 x .05 = 1.275), 1.50 and 3.50.
    EXPECT_EQ(
        Printed(dir, "41<Enter>47<Enter><F9><Sync>"),
        Joined(kPageTop,
               {
                   "==ALL SALE TYPES== AND ==ALL SALES PEOPLE==",
                   kRule,
                   "INVOICE  DATE   CUSTOMER                  SALE TYPE  PERSON         AMOUNT",
                   kRule,
                   "1000   12/30/23 CASH CUSTOMER             CASH       HOUSE      $     10.00",
                   "1001   01/02/24 JOHN SMITH HARDWARE LTD   CHECK      ANNA BERGS $     25.50",
                   "1002  === VOIDED ===",
                   "1003   03/15/24 MARY JONES                SPLIT      HOUSE      $     30.00",
                   "1004   03/15/24 CASH CUSTOMER             VISA       PETE       $     70.00",
                   "",
                   "TOTAL INVOICES:                        4",
                   "TOTAL STOCK ITEMS:                 34.00",
                   "TOTAL TAXABLE:            $       135.50",
                   "TOTAL NON-TAXABLE:        $         0.00",
                   "TOTAL SALES:              $       135.50",
                   "TOTAL TAX:                $         6.78",
                   "TOTAL INVOICED:           $       142.28",
                   "\x0C",
               }));
}

// A control record naming a next record far past SALESNUM.DAT's end (a damaged SALESCAP.DAT)
// lists the invoices the file holds, the same as the true count, and no blank records after them.
TEST_F(Register, ANextRecordPastTheInvoiceFileListsOnlyItsInvoices) {
    // The reference listing comes from a second store, so files left by that run cannot affect the
    // run with the changed control record.
    scenario::DataDir plain;
    coststore::WriteStore(plain);
    const auto expected = Printed(plain, "41<Enter>47<Enter><F9><Sync>");
    std::string control = dir.read("SALESCAP.DAT");
    // Six characters replace six, so the record keeps its length and the fields after this one
    // keep their offsets.
    control.replace(6, 6, " 99999");
    dir.write("SALESCAP.DAT", control);
    EXPECT_EQ(Printed(dir, "41<Enter>47<Enter><F9><Sync>"), expected);
}

// With no setting changed the detailed form is printed, from 1002 on. The Total under an invoice
// leaves the tax out (30.00 beside a tax of 1.50), while TOTAL INVOICED adds it: 100.00 + 5.00 =
// 105.00. Stock items are quantities, 2 + 1 + 28 = 31.
TEST_F(Register, DetailedListingOfTheUnpostedSales) {
    // The prefix is 24 characters with the account left blank, which puts "Inv:" at column 25 for
    // both invoices.
    const std::string account = "ACCT# " + std::string(14, ' ') + "    ";
    EXPECT_EQ(
        Printed(dir, "<F9><Sync>"),
        Joined(
            kPageTop,
            {
                "==ALL SALE TYPES== AND ==ALL SALES PEOPLE==",
                kRule,
                "1002  === VOIDED ===",
                kRule,
                " ",
                "MARY JONES" + std::string(20, ' '),
                std::string(68, ' '),
                account + "Inv: 1003   03/15/24 Pers: HOUSE      Type: SPLIT     ",
                "CASH       $     20.00 ",
                "CHARGE     $     10.00 ",
                "    2.00 HAM100       CLAW HAMMER 16OZ   T   0%      9.00      9.00      18.00",
                "    1.00 SVC001       KEY CUTTING        T   0%     12.00     12.00      12.00",
                "Taxable: $     30.00  Non-tax: $      0.00 Tax: $      1.50  Total: $     30.00",
                kRule,
                " ",
                "CASH CUSTOMER" + std::string(17, ' '),
                std::string(68, ' '),
                account + "Inv: 1004   03/15/24 Pers: PETE       Type: VISA",
                "   28.00 BRU200       PAINT BRUSH 2IN    T   0%      2.50      2.50      70.00",
                "Taxable: $     70.00  Non-tax: $      0.00 Tax: $      3.50  Total: $     70.00",
                kRule,
                " ",
                "",
                "TOTAL INVOICES:                        2",
                "TOTAL STOCK ITEMS:                 31.00",
                "TOTAL TAXABLE:            $       100.00",
                "TOTAL NON-TAXABLE:        $         0.00",
                "TOTAL SALES:              $       100.00",
                "TOTAL TAX:                $         5.00",
                "TOTAL INVOICED:           $       105.00",
                "\x0C",
            }));
}

// This form has no column heading, so the body starts at index 5 instead of 7. Invoice 1004, paid
// by VISA alone, gets no line of its own and shows only in the count of 2.
TEST_F(Register, TotalsOnlyShowsTheSplitAmountsAndTheVoid) {
    const std::vector<std::string> lines = Printed(dir, "45<Enter><F9><Sync>");
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[5], "1002  === VOIDED ===");
    EXPECT_EQ(lines[6], "CASH       $     20.00 ");
    EXPECT_EQ(lines[7], "CHARGE     $     10.00 ");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "TOTAL INVOICES:                        2");
}

// 34<Enter> selects CHARGE. Only 10.00 of invoice 1003 was charged, yet its full 30.00 and all 3
// items count, giving 31.50 with the tax of 1.50. The void is listed whatever the filter.
TEST_F(Register, ASaleTypeFilterPassesASplitInvoiceWithThatTypeWhole) {
    const std::vector<std::string> lines = Printed(dir, "34<Enter>41<Enter>47<Enter><F9><Sync>");
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(lines[3], "==CHARGE== AND ==ALL SALES PEOPLE==");
    EXPECT_EQ(lines[7], "1002  === VOIDED ===");
    EXPECT_EQ(lines[8],
              "1003   03/15/24 MARY JONES                SPLIT      HOUSE      $     30.00");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "TOTAL INVOICES:                        1");
    EXPECT_EQ(lines[11], "TOTAL STOCK ITEMS:                  3.00");
    EXPECT_EQ(lines[16], "TOTAL INVOICED:           $        31.50");
}

// The totals still follow the stop and cover only what was listed: invoice 1000 with its tax,
// 10.00 + 0.50 = 10.50.
TEST_F(Register, AnAtSignStopsTheListingAfterTheInvoiceBeingListed) {
    const std::vector<std::string> lines = Printed(dir, "41<Enter>47<Enter><F9>@<Sync>");
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[7],
              "1000   12/30/23 CASH CUSTOMER             CASH       HOUSE      $     10.00");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "   * TERMINATED *");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "TOTAL INVOICES:                        1");
    EXPECT_EQ(lines[18], "TOTAL INVOICED:           $        10.50");
}

// The keys hold no F9, unlike those of the other listings. The tax total is the sum of the rounded
// invoice taxes: 0.50 + 1.28 + 1.50 + 3.50 = 6.78.
TEST_F(Register, TaxRateListing) {
    // Rates 2 to 4 are zero in this store, so each invoice row ends in the same three pairs.
    const std::string zeros = "      0.00    0.00      0.00    0.00      0.00    0.00";
    EXPECT_EQ(
        Printed(dir, "41<Enter>49<Enter><Sync>"),
        Joined(
            kPageTop,
            {
                "INVOICE RATE 1 TTL---TAX  RATE 2 TTL---TAX  RATE 3 TTL---TAX  RATE 4 TTL----TAX",
                "                  .05000            .00000            .00000             .00000",
                kRule,
                "1000        10.00    0.50" + zeros,
                "1001        25.50    1.28" + zeros,
                "1002  === VOIDED ===",
                "1003        30.00    1.50" + zeros,
                "1004        70.00    3.50" + zeros,
                "",
                "TOTAL TAXES ON SALES",
                "RATE 1: TAXABLE SALES    $       135.50   TOTAL TAX   $      6.78",
                "RATE 2: TAXABLE SALES    $         0.00   TOTAL TAX   $      0.00",
                "RATE 3: TAXABLE SALES    $         0.00   TOTAL TAX   $      0.00",
                "RATE 4: TAXABLE SALES    $         0.00   TOTAL TAX   $      0.00",
                "                         ______________               ___________",
                "TOTAL                    $       135.50               $      6.78",
                "\x0C",
            }));
}

TEST(RegisterOutsideTheTables, APersonOrSaleTypeOutsideItsTablePrintsABlankName) {
    scenario::DataDir dir;
    coststore::WriteStore(
        dir, {{45, "5000", "9", "03/15/24", "CASH", 4, {{1, "HAM100", 4, "HARDWARE"}}, {}}}, 1);
    const std::vector<std::string> lines = Printed(dir, "47<Enter><F9><Sync>");
    ASSERT_GE(lines.size(), 9u);
    // Both names print as blanks of full width, so the amount keeps its column: CASH and 44 blanks
    // make 48 characters, as many as customer, sale type and person take in the other one-line
    // rows.
    EXPECT_EQ(lines[7],
              "5000   03/15/24 CASH" + std::string(21, ' ') + std::string(23, ' ') + "$      4.00");
    EXPECT_EQ(lines[9], "TOTAL INVOICES:                        1");
}

TEST(RegisterNothingUnposted, LeavesTheModule) {
    scenario::DataDir dir;
    // The store holds five invoices, 1000 to 1004, so 6 lies just past the last and leaves none
    // unposted.
    coststore::WriteStore(dir, coststore::Invoices(), 6);
    // The script calls Run directly because the screens are needed and there is no listing to
    // read. Enter already returns to the menu, so two Escs are enough here instead of kLeave's
    // three.
    auto run = scenario::Run(dir, "margstat", kRegister + "<F9><Snap><Enter><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(23, 1, 23), "TYPE <RETURN> FOR MENU ");
    EXPECT_TRUE(run.screens[1].contains("SALES REPORTS"));
    // The missing file shows that not even a page heading was printed.
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

}  // namespace
