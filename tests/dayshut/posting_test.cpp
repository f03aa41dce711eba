// The posting run: what it does to the stock records, the department day totals, the
// inventory totals and the sales-control record; the "@" stop; an invoice that cannot
// be posted; the printed report and recap.
#include "dayshut/posting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/working_files.h"
#include "platform/headless_console.h"
#include "posting_fixture.h"
#include "tests/data/data_fixture.h"

namespace {

using dayshut::PostingEnd;
using dayshut::PostingOutcome;
using postingtest::Invoices;
using postingtest::kRate1;
using postingtest::kRate2;

class PostingTest : public ::testing::Test {
  public:
    void SetUp() override { Open(); }

    // (Re)starts the program's state on the files as they are.
    void Open() {
        ctx_.reset();
        ctx_ = std::make_unique<dayshut::ClosingContext>(console_);
        ctx().settings.TaxRates[1] = kRate1;
        ctx().settings.TaxRates[2] = kRate2;
        ctx().ProgramDate = "03/15/24";
        ctx().ShopName = "HARDWARE CORNER";
        ctx().ShopNameColumn = 33;
        frame::LoadCommonWorkingFiles(ctx());
        tillslip::OpenInvoiceFiles(ctx().files);
    }

    PostingOutcome Post(bool hardCopy = false, std::function<bool()> stop = {}) {
        frame::ReadSalesControl(ctx());
        dayshut::PostingProgress progress;
        progress.stopRequested = std::move(stop);
        return dayshut::RunPosting(ctx(), ctx().salesControl, hardCopy, progress);
    }

    frame::StockRecord Stock(int32_t record) {
        return frame::UnpackStockRecord(ctx().files.random(2).read(record));
    }
    frame::SalesControlRecord Control() { return frame::ReadSalesControl(ctx().files); }
    frame::DepartmentFiles Departments() {
        frame::DepartmentFiles d;
        frame::LoadDepartmentSales(ctx().files, d);
        return d;
    }
    // Rewrites header record r of the invoice file.
    void ChangeHeader(int32_t r,
                      const std::function<void(tillslip::InvoiceHeaderRecord&)>& change) {
        auto h = tillslip::ReadInvoiceHeader(ctx().files, r);
        change(h);
        tillslip::WriteInvoiceHeader(ctx().files, r, h);
    }

    dayshut::ClosingContext& ctx() { return *ctx_; }

    scenario::DataDir dir_;
    struct Written {
        explicit Written(const std::string& d) { postingtest::WriteStore(d); }
    } written_{dir_.path()};
    datatest::InDataDir inDir_{dir_.path()};
    platform::HeadlessConsole console_{platform::HeadlessOptions{}};
    std::unique_ptr<dayshut::ClosingContext> ctx_;
};

// A total as it reads back from its 11-character field of SALESCAP.DAT.
double Stored(double total) { return frame::ReadNumber(frame::StoreNumberField(total, 11)); }

// The sums of the two live invoices of the fixture (records 2 and 4), as the run forms them.
struct DaySums {
    float taxable1 = 2 * 9.99f, nonTaxable1 = 3.5f;
    float taxable3 = 4 * 2.49f + 9.99f, nonTaxable3 = 1.0f + 3.5f;
    float cost1 = 2 * 4.5f + 0.0f, cost3 = 4 * 1.25f + 4.5f + 0.0f;
    float retail1 = 2 * 9.99f + 0.0f, retail3 = 4 * 2.49f + 9.99f + 0.0f;
    float tax1 = frame::FloorValue(kRate1 * taxable1 * 100.0f + 0.5f) / 100.0f;
    // Taxed at the rate of its last line (rate 2) though no line is at rate 1.
    float tax3 = frame::FloorValue(kRate2 * taxable3 * 100.0f + 0.5f) / 100.0f;
};

TEST_F(PostingTest, AFullRunPostsEveryInvoiceIntoStockTotalsAndControl) {
    const frame::SalesControlRecord before = Control();
    const frame::InventoryTotalsRecord totalsBefore = frame::LoadInventoryTotals(ctx().files);
    const PostingOutcome run = Post();
    EXPECT_EQ(run.end, PostingEnd::Complete);

    struct Expected {
        int32_t record;
        float onHand, unposted, yearToDate, monthToDate;
    };
    for (const Expected& e : {Expected{1, 7, 0, 23, 5}, Expected{2, 21, 0, 54, 9},
                              Expected{3, 0, 0, 2, 2},  // non-stock: on hand kept
                              Expected{4, 5, 0, 1, 1}}) {
        SCOPED_TRACE(e.record);
        const frame::StockRecord s = Stock(e.record);
        EXPECT_EQ(s.QuantityOnHand, e.onHand);
        EXPECT_EQ(s.UnpostedQuantitySold, e.unposted);
        EXPECT_EQ(s.YearToDateQuantitySold, e.yearToDate);
        EXPECT_EQ(s.MonthToDateQuantitySold, e.monthToDate);
    }

    const frame::SalesControlRecord after = Control();
    EXPECT_EQ(after.FirstUnpostedInvoice, before.NextInvoiceRecord);
    EXPECT_EQ(after.NextInvoiceRecord, before.NextInvoiceRecord);
    EXPECT_EQ(after.NextLineRecord, before.NextLineRecord);
    EXPECT_EQ(after.PostedTaxableSales, before.TaxableSalesTotal);
    EXPECT_EQ(after.PostedNonTaxableSales, before.NonTaxableSalesTotal);
    EXPECT_EQ(after.PostedSalesTax, before.SalesTaxTotal);
    EXPECT_EQ(after.PostedInvoicedWithTax, before.InvoicedWithTaxTotal);

    const frame::DepartmentFiles d = Departments();
    for (int k = 1; k <= 60; ++k) EXPECT_EQ(d.DepartmentSalesToday[k], 0) << k;
    EXPECT_EQ(d.DepartmentSalesMonth[1], 500 + (2 * 9.99f + 9.99f + 1.0f));

    const DaySums s;
    EXPECT_EQ(
        std::string(dir_.read("STOCKCAP.DAT")),
        frame::NumberText(totalsBefore.TotalInventoryCost - double{s.cost1} - double{s.cost3}) +
            " " +
            frame::NumberText(totalsBefore.TotalRetailValue - double{s.retail1} -
                              double{s.retail3}) +
            " " + frame::NumberText(12.5) + " \r\n");

    EXPECT_EQ(run.totals.InvoicesPosted, 2);
    EXPECT_EQ(run.totals.ItemsSold, 10);
    EXPECT_EQ(run.totals.TaxPosted, double{s.tax1} + double{s.tax3});
    EXPECT_EQ(run.totals.TaxableSalesPosted, double{s.taxable1} + double{s.taxable3});
    EXPECT_EQ(run.totals.CostPosted, double{s.cost1} + double{s.cost3});
}

TEST_F(PostingTest, AStopAfterTheFirstInvoiceKeepsTheRestForTheNextRun) {
    const frame::SalesControlRecord before = Control();
    const PostingOutcome run = Post(false, [] { return true; });
    EXPECT_EQ(run.end, PostingEnd::Stopped);
    const DaySums s;

    const frame::SalesControlRecord after = Control();
    EXPECT_EQ(after.FirstUnpostedInvoice, 3);
    EXPECT_EQ(after.PostedTaxableSales, Stored(before.PostedTaxableSales + double{s.taxable1}));
    EXPECT_EQ(after.PostedNonTaxableSales,
              Stored(before.PostedNonTaxableSales + double{s.nonTaxable1}));
    EXPECT_EQ(after.PostedSalesTax, Stored(before.PostedSalesTax + double{s.tax1}));
    EXPECT_EQ(after.PostedInvoicedWithTax, Stored(before.PostedInvoicedWithTax +
                                                  double{postingtest::StoredTotal(Invoices()[0])}));
    EXPECT_EQ(Stock(1).QuantityOnHand, 8);
    EXPECT_EQ(Stock(1).UnpostedQuantitySold, 1);
    EXPECT_EQ(Stock(2).QuantityOnHand, 25);

    // The day totals keep what the unposted invoice put in; the blank-department line
    // comes out of department 60, where the counter filed it, not out of the unused
    // department 2.
    const frame::DepartmentFiles d = Departments();
    EXPECT_EQ(d.DepartmentSalesToday[1], (2 * 9.99f + 9.99f + 1.0f) - 2 * 9.99f);
    EXPECT_EQ(d.DepartmentSalesToday[2], 0);
    EXPECT_EQ(d.DepartmentSalesToday[3], 4 * 2.49f);
    EXPECT_EQ(d.DepartmentSalesToday[60], (3.5f + 3.5f) - 3.5f);

    // The next run goes on with the voided invoice and the last one.
    Open();
    EXPECT_EQ(Post().end, PostingEnd::Complete);
    EXPECT_EQ(Control().FirstUnpostedInvoice, 5);
    EXPECT_EQ(Stock(1).QuantityOnHand, 7);
    EXPECT_EQ(Stock(2).QuantityOnHand, 21);
    EXPECT_EQ(Stock(3).YearToDateQuantitySold, 2);
}

TEST_F(PostingTest, AStopAfterTheLastInvoiceAddsTheRunsSumsAndKeepsTheDayTotals) {
    const frame::SalesControlRecord before = Control();
    int polls = 0;
    const PostingOutcome run = Post(false, [&] { return ++polls == 3; });
    EXPECT_EQ(run.end, PostingEnd::Stopped);
    const DaySums s;
    const frame::SalesControlRecord after = Control();
    EXPECT_EQ(after.FirstUnpostedInvoice, before.NextInvoiceRecord);
    EXPECT_EQ(after.PostedSalesTax,
              Stored(before.PostedSalesTax + double{s.tax1} + double{s.tax3}));
    // Not cleared: each holds what its lines left (0 up to the single-precision rests).
    const frame::DepartmentFiles d = Departments();
    EXPECT_EQ(d.DepartmentSalesToday[60], ((3.5f + 3.5f) - 3.5f) - 3.5f);
    // The unknown stock number's line takes nothing out of its department.
    EXPECT_EQ(d.DepartmentSalesToday[1], ((2 * 9.99f + 9.99f + 1.0f) - 2 * 9.99f) - 9.99f);
}

// An invoice that would fail part-way is not posted at all: the run ends before it.
TEST_F(PostingTest, AnInvoiceThatCannotBePostedStopsTheRunBeforeIt) {
    struct Case {
        const char* what;
        std::function<void(PostingTest&)> spoil;
        int error;
    };
    const std::vector<Case> cases = {
        {"tax rate 7 on the last line",
         [](PostingTest& t) {
             auto l = tillslip::ReadInvoiceLine(t.ctx().files, 8);
             l.TaxRateNumber = 7;
             tillslip::WriteInvoiceLine(t.ctx().files, 8, l);
         },
         9},
        {"sale type 9",
         [](PostingTest& t) { t.ChangeHeader(4, [](auto& h) { h.SaleType = "9"; }); }, 9},
        {"sale type X",
         [](PostingTest& t) { t.ChangeHeader(4, [](auto& h) { h.SaleType = "X"; }); }, 9},
        {"sales person 31",
         [](PostingTest& t) {
             // The two-character field holds the digits without the number's blank.
             auto& file = t.ctx().files.random(tillslip::kInvoiceHeaderFile);
             std::string bytes = file.read(4);
             bytes.replace(0, 2, "31");
             file.write(4, bytes);
         },
         9},
        {"last line past the file",
         [](PostingTest& t) { t.ChangeHeader(4, [](auto& h) { h.LastLineRecord = 9; }); }, 63},
        {"first line 0",
         [](PostingTest& t) { t.ChangeHeader(4, [](auto& h) { h.FirstLineRecord = 0; }); }, 63},
        {"an amount beyond a single on the second line",
         [](PostingTest& t) {
             auto l = tillslip::ReadInvoiceLine(t.ctx().files, 6);
             l.Quantity = 3e38f;
             tillslip::WriteInvoiceLine(t.ctx().files, 6, l);
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx_.reset();
        postingtest::WriteStore(dir_.path());
        Open();
        c.spoil(*this);
        const PostingOutcome run = Post(true);
        EXPECT_EQ(run.end, PostingEnd::Failed);
        EXPECT_EQ(run.failedRecord, 4);
        EXPECT_EQ(run.failedInvoiceNumber, "1002");
        EXPECT_EQ(run.errorCode, c.error);
        EXPECT_EQ(Control().FirstUnpostedInvoice, 4);
        EXPECT_EQ(run.totals.InvoicesPosted, 1);
        // Invoice 1 posted, nothing of invoice 3.
        EXPECT_EQ(Stock(1).QuantityOnHand, 8);
        EXPECT_EQ(Stock(2).QuantityOnHand, 25);
        EXPECT_EQ(Stock(2).UnpostedQuantitySold, 4);
        EXPECT_EQ(Departments().DepartmentSalesToday[3], 4 * 2.49f);
        ASSERT_GE(run.report.size(), 2u);
        EXPECT_EQ(run.report.back(),
                  "   * PROCESSING STOPPED BY AN ERROR - INVOICE 1002 NOT POSTED *");
    }
}

TEST_F(PostingTest, WithTheLedgerExportOnTheRunGathersTheSumsPerSaleType) {
    ctx().settings.ProgramSettings[9] = 1;
    Post();
    const DaySums s;
    const auto& l = ctx().ledgerSums;
    EXPECT_EQ(l.DebitSum[1], postingtest::StoredTotal(Invoices()[0]));
    EXPECT_EQ(l.DebitSum[3], postingtest::StoredTotal(Invoices()[2]));
    EXPECT_EQ(l.DebitSum[2], 0);  // the voided invoice
    EXPECT_EQ(l.CreditSum[1], -(s.taxable1 + s.nonTaxable1));
    EXPECT_EQ(l.CreditSum[3], -(s.taxable3 + s.nonTaxable3));
    // The ledger sums are doubles: the singles of each invoice added without loss.
    EXPECT_EQ(l.TaxSum, -static_cast<double>(s.tax1) - static_cast<double>(s.tax3));
}

// Each line reads the quantities of its stock record as the line before stored them:
// a fraction cut to fit its field of 6 is cut before the next line adds to it.
TEST_F(PostingTest, TwoLinesOfOneItemEachReadTheQuantitiesAsStored) {
    ctx_.reset();
    const postingtest::Line sixteenth = {0.0625f, "HAM100", 9.99f, "Y", 1, "HARDWARE"};
    postingtest::WriteStore(dir_.path(), {{1, "1", "CASH CUSTOMER", {sixteenth, sixteenth}}});
    Open();
    ASSERT_EQ(Post().end, PostingEnd::Complete);
    // On hand 10 (9 wide), unposted 3, year 20, month 2 (6 wide each), as stored after
    // the first line: 9.9375, 2.937 (of 2.9375), 20.06, 2.062; after the second:
    const std::string record = ctx().files.random(2).read(1);
    EXPECT_EQ(record.substr(38, 9), " 9.875   ");
    EXPECT_EQ(record.substr(165, 6), " 2.874");  // not 2.875
    EXPECT_EQ(record.substr(171, 6), " 20.12");
    EXPECT_EQ(record.substr(177, 6), " 2.124");  // not 2.125
}

// The run changes four fields of a stock record; its other bytes stay as they were.
TEST_F(PostingTest, TheFieldsTheRunDoesNotChangeKeepTheirBytes) {
    auto& file = ctx().files.random(2);
    std::string bytes = file.read(1);
    bytes.replace(47, 10, "4.50      ");  // last cost, not as the programs write it
    bytes.replace(183, 17, "ABCDEFGHIJKLMNOPQ");
    file.write(1, bytes);
    ASSERT_EQ(Post().end, PostingEnd::Complete);
    const std::string after = file.read(1);
    EXPECT_EQ(after.substr(0, 38), bytes.substr(0, 38));
    EXPECT_EQ(after.substr(47, 118), bytes.substr(47, 118));
    EXPECT_EQ(after.substr(183), "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(after.substr(38, 9), " 7       ");
}

// A number no single can hold in a stock record stops the invoice whose line touches
// it; in a record of the same block that no line touches it stops nothing, and the
// record stays as it is.
TEST_F(PostingTest, AStockNumberNoSingleHoldsStopsOnlyTheInvoiceThatTouchesIt) {
    auto file = [&]() -> frame::RandomFile& { return ctx().files.random(2); };
    auto spoil = [&](int32_t record, size_t at, const char* field) {
        std::string bytes = file().read(record);
        bytes.replace(at, std::string_view(field).size(), field);
        file().write(record, bytes);
        return bytes;
    };
    const std::string unsold = spoil(4, 38, "9E+99    ");
    const PostingOutcome whole = Post();
    EXPECT_EQ(whole.end, PostingEnd::Complete);
    EXPECT_EQ(whole.totals.InvoicesPosted, 2);
    EXPECT_EQ(file().read(4), unsold);
    EXPECT_EQ(Stock(2).QuantityOnHand, 21);

    ctx_.reset();
    postingtest::WriteStore(dir_.path());
    Open();
    // The average cost of BRU200, the first item invoice 1002 sells.
    const std::string brush = spoil(2, 57, "9E+99     ");
    const PostingOutcome run = Post();
    EXPECT_EQ(run.end, PostingEnd::Failed);
    EXPECT_EQ(run.failedInvoiceNumber, "1002");
    EXPECT_EQ(run.errorCode, 6);
    EXPECT_EQ(run.totals.InvoicesPosted, 1);
    EXPECT_EQ(Stock(1).QuantityOnHand, 8);
    EXPECT_EQ(file().read(2), brush);
}

TEST(FiledDepartmentTest, FindsTheDepartmentTheCounterFiledTheLineUnder) {
    frame::DepartmentFiles d;
    d.DepartmentNames[1] = "HARDWARE";
    d.DepartmentNames[2] = "";
    d.DepartmentNames[3] = " ";
    d.DepartmentNames[4] = "PAINT";
    d.DepartmentNames[5] = "PAINT";
    struct Case {
        const char* line;
        int department;
    };
    for (const Case& c :
         {Case{"HARDWARE    ", 1}, Case{"PAINT       ", 4}, Case{"            ", 60}, Case{"", 60},
          Case{" PAINT      ", 60}, Case{"GARDEN      ", 60}, Case{"paint       ", 60}}) {
        EXPECT_EQ(dayshut::FiledDepartment(d, c.line), c.department) << '"' << c.line << '"';
    }
}

TEST_F(PostingTest, TheHardCopyListsEachInvoiceItsLinesAndTotals) {
    const PostingOutcome run = Post(true);
    // The void invoice's line, and the cost line left off for the unknown stock number.
    EXPECT_EQ(run.report, postingtest::FullRunReport());
    EXPECT_EQ(ctx().ReportLineCount, 5 + 8 + 1 + 11);
    EXPECT_EQ(ctx().ReportPageNumber, 1);
}

TEST_F(PostingTest, ARunPastSixtyLinesStartsANewPageAfterTheInvoice) {
    std::vector<postingtest::Invoice> day = {{1, "1", "CASH CUSTOMER", {}}, Invoices()[0]};
    for (int i = 0; i < 30; ++i) day[0].lines.push_back({1, "ZZZ999", 2, "Y", 1, "HARDWARE"});
    ctx_.reset();
    postingtest::WriteStore(dir_.path(), day);
    Open();
    const PostingOutcome run = Post(true);
    // Header 7 lines, invoice line, 30 items with their cost lines, 3 total lines.
    const size_t pageEnd = 7 + 1 + 60 + 3;
    ASSERT_GT(run.report.size(), pageEnd + 2);
    EXPECT_EQ(run.report[pageEnd], "\x0C");
    EXPECT_EQ(run.report[pageEnd + 2],
              "                                HARDWARE CORNER              PAGE 2");
    EXPECT_EQ(ctx().ReportPageNumber, 2);
}

TEST_F(PostingTest, TheRecapShowsTheRunsTotalsAndLeavesOffPercentagesOfZero) {
    dayshut::PostingTotals t;
    t.ItemsSold = 10;
    t.InvoicesPosted = 2;
    t.InvoicedWithTaxPosted = 50.73;
    t.TaxPosted = 2.8;
    t.RetailPosted = 39.93;
    t.CostPosted = 18.5;
    ctx().ReportLineCount = 20;
    EXPECT_EQ(dayshut::RecapLines(ctx(), t, 5), postingtest::FullRunRecap());
    EXPECT_EQ(ctx().ReportLineCount, 21);

    // Nothing at retail and no sales: amounts without percentages; a recap on a full
    // page starts a new one.
    dayshut::PostingTotals z;
    z.CostPosted = 4;
    ctx().ReportLineCount = 50;
    ctx().ReportPageNumber = 1;
    const auto lines = dayshut::RecapLines(ctx(), z, 1);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "\x0C");
    EXPECT_EQ(lines[2], "                         INVOICE SALES POSTING REPORT         2");
    EXPECT_EQ(lines[3], " ");
    EXPECT_EQ(lines[11], "TOTAL COST POSTED :           $         4.00");
    EXPECT_EQ(lines[12], "G.P. ON RETAIL(RETAIL-COST):  $        -4.00");
    EXPECT_EQ(lines[13], "G.P. ON SALES (SALES -COST):  $        -4.00");
    EXPECT_EQ(ctx().ReportLineCount, 2);
}

}  // namespace
