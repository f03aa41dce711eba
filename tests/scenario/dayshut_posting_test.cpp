// POST SALES in DAYSHUT, run headless over a small store: every changed field of the
// stock, totals, control and department files and the printed posting report byte for
// byte; the "@" stop against a full run; an invoice that cannot be posted; nothing to
// post; and a run killed at many points, which after the next start and a second
// POST SALES leaves exactly the files of one uninterrupted run.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/default_setup.h"
#include "frame/text/number_text.h"
#include "tests/dayshut/posting_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

using postingtest::kRate1;
using postingtest::kRate2;

// The menu's third CLOSE OUT item, from the menu as the program starts.
const std::string kPostSales = "<Down><Down><Enter>";
// The run reads a waiting key after each invoice ("@" stops it): <Sync> keeps the keys
// after it for the questions that follow the run. Back at the menu, the first Esc
// closes the pulled-down box, the second leaves the program.
// Post without a hard copy and without the recap, then leave.
const std::string kPostQuietly = kPostSales + "N<Enter><Sync>N<Enter><Esc><Esc>";

// The data files of a directory by name, without the run's own lock and log.
std::map<std::string, std::string> DataFiles(const scenario::DataDir& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : dir.files())
        if (name != "SHELVIO.LCK" && name != "JOURNAL.DAT") files[name] = dir.read(name);
    return files;
}

std::string StockRecordBytes(const std::string& file, int record) {
    return file.substr(static_cast<size_t>(record - 1) * 200, 200);
}

class DayshutPosting : public ::testing::Test {
  protected:
    void SetUp() override { postingtest::MakeDay(dir); }
    scenario::RunResult Run(const std::string& keys, std::vector<std::string> env = {}) {
        return scenario::Run(dir, "dayshut", keys, env);
    }
    scenario::DataDir dir;
};

TEST_F(DayshutPosting, AFullRunChangesExactlyTheFieldsThePostingMoves) {
    const auto before = DataFiles(dir);
    const frame::SalesControlRecord control = frame::UnpackSalesControl(before.at("SALESCAP.DAT"));
    auto run = Run(kPostSales + "Y<Enter><Sync><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto after = DataFiles(dir);

    // The stock records: on hand lowered (not for the non-stock service), the unposted
    // quantity moved into the year and month; every other byte as it was.
    struct Moved {
        int record;
        float onHand, yearToDate, monthToDate;
    };
    std::string stock = before.at("STOCKDAT.DAT");
    for (const Moved& m : {Moved{1, 7, 23, 5}, Moved{2, 21, 54, 9}, Moved{3, 0, 2, 2}}) {
        const std::string old = StockRecordBytes(stock, m.record);
        frame::StockRecord r = frame::UnpackStockRecord(old);
        r.QuantityOnHand = m.onHand;
        r.UnpostedQuantitySold = 0;
        r.YearToDateQuantitySold = m.yearToDate;
        r.MonthToDateQuantitySold = m.monthToDate;
        stock.replace(static_cast<size_t>(m.record - 1) * 200, 200, frame::PackStockRecord(r, old));
    }
    EXPECT_EQ(after.at("STOCKDAT.DAT"), stock);

    // The inventory totals less the posted cost and retail; on order unchanged: cost
    // 10 x 4.50 + 25 x 1.25 + 5 x 1 - (9.00 + 9.50), retail 10 x 9.99 + 25 x 2.49 + 5 x 2
    // - (19.98 + 19.95), in doubles of the singles.
    EXPECT_EQ(after.at("STOCKCAP.DAT"), " 62.75  132.2199976444244  12.5 \r\n");

    // The control record: first unposted = next invoice record, the posted totals
    // copied from the all-invoice totals; counters and all-invoice totals unchanged.
    frame::SalesControlRecord c = control;
    c.FirstUnpostedInvoice = control.NextInvoiceRecord;
    c.PostedTaxableSales = control.TaxableSalesTotal;
    c.PostedSalesTax = control.SalesTaxTotal;
    c.PostedNonTaxableSales = control.NonTaxableSalesTotal;
    c.PostedInvoicedWithTax = control.InvoicedWithTaxTotal;
    EXPECT_EQ(after.at("SALESCAP.DAT"), frame::PackSalesControl(c));

    // Every day total 0, the month totals kept: department 1 500 + 19.98 + 9.99 + 1.00,
    // department 3 250 + 9.96, department 60 3.50 + 3.50.
    std::string sums;
    for (int k = 1; k <= 60; ++k) {
        const char* month = k == 1 ? " 530.97" : k == 3 ? " 259.96" : k == 60 ? " 7" : " 0";
        sums += std::string(" 0 ") + month + " \r\n";
    }
    EXPECT_EQ(after.at("SALESSUM.DAT"), sums);

    // The report, its recap without a question, and the closing form feed.
    std::vector<std::string> printed = postingtest::FullRunReport();
    for (const std::string& l : postingtest::FullRunRecap()) printed.push_back(l);
    printed.push_back("\x0C");
    EXPECT_EQ(after.at("LPT1.PRN"), scenario::PrintedBytes(printed));

    // Nothing else changed: the invoices, the index, the names.
    for (const auto& [name, bytes] : before) {
        if (name == "STOCKDAT.DAT" || name == "STOCKCAP.DAT" || name == "SALESCAP.DAT" ||
            name == "SALESSUM.DAT")
            continue;
        EXPECT_EQ(after.at(name), bytes) << name;
    }
    EXPECT_TRUE(dir.read("JOURNAL.DAT").empty());
}

TEST_F(DayshutPosting, AStopAtTheFirstInvoiceThenASecondRunEndsAsOneFullRun) {
    scenario::DataDir full;
    postingtest::MakeDay(full);
    ASSERT_EQ(scenario::Run(full, "dayshut", kPostQuietly).status, 0);

    // "@" is read after the first invoice: the report ends there, with the recap of
    // the one invoice posted.
    auto stopped = Run(kPostSales + "Y<Enter><Snap>@<Sync><Esc><Esc>");
    ASSERT_EQ(stopped.status, 0) << stopped.err;
    // The box while the run goes, seen when it looks for the stop key after the first
    // invoice: three tickets remain (records 2 to 4 of a file whose next record is 5).
    ASSERT_GE(stopped.screens.size(), 1u);
    const scenario::ScreenDump& box = stopped.screens[0];
    EXPECT_EQ(box.byte(16, 5), 201);
    EXPECT_EQ(box.byte(16, 75), 187);
    EXPECT_EQ(box.byte(18, 5), 186);
    EXPECT_EQ(box.byte(21, 5), 200);
    EXPECT_EQ(box.text(17, 26, 29), "POSTING INVOICES TO INVENTORY");
    EXPECT_EQ(box.text(19, 29, 22), "TICKETS REMAINING    3");  // the count at column 46
    EXPECT_EQ(box.text(21, 10, 35), "PRESS <@> KEY TO TERMINATE POSTING ");
    const std::string printed = dir.read("LPT1.PRN");
    std::vector<std::string> head = postingtest::FullRunReport();
    head.resize(15);
    head.push_back(" ");
    head.push_back("   * PROCESSING TERMINATED *");
    head.push_back(" ");
    head.push_back("TOTAL ITEMS SOLD :                         3.00");
    head.push_back("TOTAL INVOICES POSTED :                    1");
    head.push_back("TOTAL INVOICES IN FILE :                   4");
    EXPECT_EQ(printed.substr(0, scenario::PrintedBytes(head).size()), scenario::PrintedBytes(head));
    const frame::SalesControlRecord c = frame::UnpackSalesControl(dir.read("SALESCAP.DAT"));
    EXPECT_EQ(c.FirstUnpostedInvoice, 3);
    frame::DepartmentFiles d;
    frame::DataStore files(dir.path());
    frame::LoadDepartmentSales(files, d);
    EXPECT_EQ(d.DepartmentSalesToday[3], 4 * 2.49f);
    EXPECT_EQ(d.DepartmentSalesToday[60], 3.5f);
    EXPECT_EQ(d.DepartmentSalesToday[2], 0);

    ASSERT_EQ(Run(kPostQuietly).status, 0);
    dir.remove("LPT1.PRN");
    auto expected = DataFiles(full);
    auto got = DataFiles(dir);
    for (const auto& [name, bytes] : expected) EXPECT_EQ(got[name], bytes) << name;
    EXPECT_EQ(got.size(), expected.size());
}

TEST_F(DayshutPosting, AnInvoiceThatCannotBePostedIsNamedAndLeftUnposted) {
    {
        frame::DataStore files(dir.path());
        tillslip::OpenInvoiceFiles(files);
        auto l = tillslip::ReadInvoiceLine(files, 8);
        l.TaxRateNumber = 7;
        tillslip::WriteInvoiceLine(files, 8, l);
        tillslip::CloseInvoiceFiles(files);
    }
    auto run = Run(kPostSales + "N<Enter><Sync>N<Enter><Snap><Enter><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 2u);
    const auto& shown = run.screens[0];
    EXPECT_EQ(shown.trimmedRow(21),
              std::string(9, ' ') + "POSTING STOPPED - INVOICE 1002 NOT POSTED");
    EXPECT_EQ(shown.text(23, 1, 38), "ERROR CODE 09 SUBSCRIPT OUT OF RANGE  ");
    EXPECT_EQ(shown.text(24, 1, 32), "PRESS <ENTER> TO RETURN TO MENU ");
    const frame::SalesControlRecord c = frame::UnpackSalesControl(dir.read("SALESCAP.DAT"));
    EXPECT_EQ(c.FirstUnpostedInvoice, 4);
    EXPECT_EQ(
        frame::UnpackStockRecord(StockRecordBytes(dir.read("STOCKDAT.DAT"), 2)).QuantityOnHand, 25);
}

TEST_F(DayshutPosting, NothingToPostWhenTheFirstUnpostedIsAtOrPastTheNextRecord) {
    for (int32_t past : {0, 3}) {
        SCOPED_TRACE(past);
        postingtest::MakeDay(dir);
        frame::SalesControlRecord c = frame::UnpackSalesControl(dir.read("SALESCAP.DAT"));
        c.FirstUnpostedInvoice = c.NextInvoiceRecord + past;
        dir.write("SALESCAP.DAT", frame::PackSalesControl(c));
        const auto before = DataFiles(dir);
        auto run = Run(kPostSales + "<Snap><Esc><Esc><Esc>");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        EXPECT_EQ(run.screens[0].text(21, 10, 28), "NO UNPOSTED INVOICES IN FILE");
        EXPECT_EQ(run.screens[0].text(23, 1, 35), "PRESS <ESC> KEY TO RETURN TO MENU. ");
        EXPECT_EQ(DataFiles(dir), before);
    }
}

// Found by fuzzing the posting run: a control record whose next invoice record lies far
// past the end of SALESNUM.DAT (up to "1E+09" in its six columns) made the run walk
// every blank record up to it, a voided line each in the report. The run ends at the file's last
// invoice and posts exactly what a run over the true next record posts; the pointer takes the next
// record the control record names.
TEST_F(DayshutPosting, ANextRecordPastTheInvoiceFileEndsTheRunAtItsLastInvoice) {
    scenario::DataDir plain;
    postingtest::MakeDay(plain);
    ASSERT_EQ(scenario::Run(plain, "dayshut", kPostSales + "Y<Enter><Sync><Esc><Esc>").status, 0);

    std::string control = dir.read("SALESCAP.DAT");
    control.replace(6, 6, " 99999");
    dir.write("SALESCAP.DAT", control);
    const auto run = Run(kPostSales + "Y<Enter><Sync><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"STOCKDAT.DAT", "STOCKCAP.DAT", "SALESSUM.DAT"})
        EXPECT_EQ(dir.read(name), plain.read(name)) << name;
    // The report's voided lines are the file's own, none for the records past its end.
    const auto voided = [](const std::string& report) {
        size_t count = 0;
        for (size_t at = report.find("VOIDED"); at != std::string::npos;
             at = report.find("VOIDED", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(voided(dir.read("LPT1.PRN")), voided(plain.read("LPT1.PRN")));
    EXPECT_EQ(frame::UnpackSalesControl(dir.read("SALESCAP.DAT")).FirstUnpostedInvoice, 99999);
}

TEST_F(DayshutPosting, EscAtTheHardCopyQuestionWritesNothing) {
    const auto before = DataFiles(dir);
    auto run = Run(kPostSales + "<Snap>X<Enter><Snap><Esc><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    const std::string question = "PRINT A HARD COPY OF THE POSTING REPORT (Y/N)? (ENTER='Y') ";
    // Another answer asks again.
    EXPECT_EQ(run.screens[0].text(23, 1, static_cast<int>(question.size())), question);
    EXPECT_EQ(run.screens[1].text(23, 1, static_cast<int>(question.size())), question);
    EXPECT_EQ(DataFiles(dir), before);
}

// The printed report comes after the commit: a printer that fails, and a program that
// ends while it asks about the printer, leave the run posted whole.
TEST_F(DayshutPosting, APrinterFailureAfterTheRunLeavesItPosted) {
    scenario::DataDir clean;
    postingtest::MakeDay(clean);
    ASSERT_EQ(scenario::Run(clean, "dayshut", kPostQuietly).status, 0);

    auto run = Run(kPostSales + "Y<Enter><Sync><Snap>", {"SHELVIO_LPT1=fail:3:27"});
    EXPECT_EQ(run.status, 3);  // the script ends at the printer question
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].text(23, 1, 27), "ERROR CODE 27 OUT OF PAPER ");
    EXPECT_EQ(run.screens[0].text(24, 1, 26), "Check printer and press <1");
    const auto expected = DataFiles(clean);
    const auto got = DataFiles(dir);
    for (const auto& [name, bytes] : expected) EXPECT_EQ(got.at(name), bytes) << name;
}

// A run killed after any of its writes, at the commit, while its data files are
// written or synced: the next start and POST SALES leave the files of one clean run.
TEST_F(DayshutPosting, ARunKilledAnywhereEndsAsOneRunAfterTheNextStart) {
    scenario::DataDir clean;
    postingtest::MakeDay(clean);
    ASSERT_EQ(scenario::Run(clean, "dayshut", kPostQuietly).status, 0);
    const auto expected = DataFiles(clean);

    int crashes = 0;
    for (const char* point : {"hold", "log-write", "commit", "apply", "write", "checkpoint"}) {
        for (int n = 1; n <= 40; ++n) {
            SCOPED_TRACE(std::string(point) + ":" + std::to_string(n));
            postingtest::MakeDay(dir);
            dir.remove("JOURNAL.DAT");
            auto killed = Run(kPostQuietly,
                              {"SHELVIO_CRASH_AT=" + std::string(point) + ":" + std::to_string(n)});
            if (killed.status == 0) break;  // the point is not reached that often
            ASSERT_EQ(killed.status, -9) << killed.err;
            ++crashes;
            // The next start completes or drops the run; POST SALES then posts what is left.
            ASSERT_EQ(Run("<Esc>").status, 0);
            const bool posted =
                frame::UnpackSalesControl(dir.read("SALESCAP.DAT")).FirstUnpostedInvoice == 5;
            const bool committed =
                std::string(point) != "hold" && std::string(point) != "log-write";
            if (std::string(point) != "write") {
                EXPECT_EQ(posted, committed);
            }
            auto second = Run(posted ? kPostSales + "<Esc><Esc><Esc>" : kPostQuietly);
            ASSERT_EQ(second.status, 0) << second.err;
            const auto got = DataFiles(dir);
            for (const auto& [name, bytes] : expected) EXPECT_EQ(got.at(name), bytes) << name;
            EXPECT_EQ(got.size(), expected.size());
            EXPECT_TRUE(dir.read("JOURNAL.DAT").empty());
        }
    }
    // Six held writes, the log entry, the commit, six applied effects, the writes and syncs.
    EXPECT_GE(crashes, 20);
}

}  // namespace

namespace {

// The disk fills while the committed run is written into its data files (Disk full at
// each of its four effects in turn: the changed stock records, neighbours written as one
// run, then SALESSUM.DAT, STOCKCAP.DAT and SALESCAP.DAT). Failing once, the store finishes the
// files at once from its log; failing again, the screen says the posting is stored and the files
// are completed later. Either way one run's effects, never two, and never "not posted".
TEST_F(DayshutPosting, ADiskFillingAfterTheCommitStillPostsTheRunOnce) {
    scenario::DataDir clean;
    postingtest::MakeDay(clean);
    ASSERT_EQ(scenario::Run(clean, "dayshut", kPostQuietly).status, 0);
    const auto expected = DataFiles(clean);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("apply:" + std::to_string(n));
        postingtest::MakeDay(dir);
        dir.remove("JOURNAL.DAT");
        auto once = Run(kPostQuietly, {"SHELVIO_FAULT_AT=apply:" + std::to_string(n)});
        ASSERT_EQ(once.status, 0) << once.err;
        EXPECT_EQ(DataFiles(dir), expected);

        postingtest::MakeDay(dir);
        dir.remove("JOURNAL.DAT");
        auto twice = Run(kPostSales + "N<Enter><Sync>N<Enter><Snap><Enter><Esc><Esc>",
                         {"SHELVIO_FAULT_AT=apply:" + std::to_string(n) + ":2"});
        ASSERT_EQ(twice.status, 0) << twice.err;
        ASSERT_GE(twice.screens.size(), 1u);
        EXPECT_EQ(twice.screens[0].text(21, 4, 74),
                  "THE POSTING IS STORED - THE FILES WILL BE COMPLETED WHEN THE DISK HAS ROOM");
        // The next start completes what is left; a second POST SALES finds nothing to post.
        ASSERT_EQ(Run("<Esc>").status, 0);
        ASSERT_EQ(Run(kPostSales + "<Esc><Esc><Esc>").status, 0);
        EXPECT_EQ(DataFiles(dir), expected);
        EXPECT_TRUE(dir.read("JOURNAL.DAT").empty());
    }
}

}  // namespace
