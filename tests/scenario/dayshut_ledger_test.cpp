// POST SALES with the general-ledger export and the customer account posting on, run
// headless over a small store: the batch appended to GLTORN.FIL and the account history
// files byte for byte; two runs in one run of the program after an "@" stop; a later
// invoice of the same customer; the file names customers give; a split-tender invoice
// spread over its sale types; settings other than 1 and a missing account table; and a
// run killed at every point, which after the next start and a second POST SALES leaves
// exactly the files of one uninterrupted run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "tests/dayshut/posting_fixture.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"
#include "tillslip/invoice_files.h"

namespace {

using postingtest::Invoice;

const std::string kPostSales = "<Down><Down><Enter>";
// Without a hard copy and without the recap. The run reads a waiting key after each
// invoice: <Sync> keeps the recap's answer for its question.
const std::string kQuietly = "N<Enter><Sync>N<Enter>";
const std::string kLeave = "<Esc><Esc>";

// Sale type t debits 110t and credits 410t; the tax goes to 2200.
std::string AccountTable(const std::string& separator) {
    std::string text;
    for (int t = 1; t <= 8; ++t)
        text += "110" + std::to_string(t) + separator + "410" + std::to_string(t) + separator;
    return text + "2200\r\n";
}

void MakeStore(scenario::DataDir& dir, const std::vector<Invoice>& invoices, int16_t ledger = 1,
               int16_t accounts = 1) {
    testshop::Shop(dir).settings([&](frame::SetupValues& v) {
        v.Lines[5] = "HARDWARE CORNER";
        v.Lines[14] = ".06";
        v.Lines[15] = ".08";
        v.ProgramSettings[9] = ledger;
        v.ProgramSettings[10] = accounts;
    });
    postingtest::WriteStore(dir.path(), invoices);
    dir.write("GLTORN.DAT", AccountTable("\r\n"));
}

// 1000 voided, 1001 a cash sale of type 1 (taxable 19.98, 3.50 not, tax 1.20), 1002 on
// account A-100/7 of type 3 (taxable 9.96 + 9.99, 1.00 + 3.50 not, tax 8% of 19.95 =
// 1.60).
std::vector<Invoice> Day() {
    return {
        {0, "2", "CASH CUSTOMER", {{1, "BRU200", 2.49f, "Y", 1, "PAINT"}}},
        {1,
         "1",
         "CASH CUSTOMER",
         {{2, "HAM100", 9.99f, "Y", 1, "HARDWARE"}, {1, "SVC001", 3.5f, "N", 1, ""}}},
        {2,
         "3",
         "ACME BUILDERS",
         {{4, "BRU200", 2.49f, "Y", 2, "PAINT"},
          {1, "HAM100", 9.99f, "Y", 2, "HARDWARE"},
          {1, "NOSUCH", 1.0f, "N", 2, "HARDWARE"},
          {1, "SVC001", 3.5f, "N", 2, ""}},
         "A-100/7",
         "12 MILL ROAD",
         "SPRINGFIELD IL 62701"},
    };
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
}

// The batch of the day's invoices 1001 and 1002 under the given reference.
std::string DayBatch(const std::string& reference) {
    return Lines({reference, "SALES POSTING", "03/15/24", " 5 ", "1101", " 24.68 ", "4101",
                  "-23.48 ", "1103", " 26.05 ", "4103", "-24.45 ", "2200", "-2.8 "});
}

// Columns 45-60 of header line 1: the balance (10) and the line count (6).
std::string Figures(const std::string& balance, const std::string& count) {
    return frame::StoreTextField(balance, 10) + frame::StoreTextField(count, 6);
}

// Header line 1: account number (14), name (30), balance and line count.
std::string Header1(const std::string& balance, const std::string& count) {
    return "A-100/7       ACME BUILDERS" + std::string(17, ' ') + Figures(balance, count);
}

const std::string kHeader2 =
    "12 MILL ROAD" + std::string(19, ' ') + "SPRINGFIELD IL 62701" + std::string(9, ' ');

// Invoice 1002's four lines: invoice, date, quantity (6), stock number (12), description
// (19), unit price (10), sale type and a blank.
std::vector<std::string> Day1002Lines() {
    return {
        "1002  03/15/24 4    BRU200      PAINT BRUSH 2IN     2.49     3 ",
        "1002  03/15/24 1    HAM100      CLAW HAMMER 16OZ    9.99     3 ",
        "1002  03/15/24 1    NOSUCH                          1        3 ",
        "1002  03/15/24 1    SVC001      KEY CUTTING         3.5      3 ",
    };
}

std::vector<std::string> AccountFiles(const scenario::DataDir& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dir.files())
        if (name.size() > 4 && name.substr(name.size() - 4) == ".ACC") names.push_back(name);
    return names;
}

// The data files of a directory by name, without the run's own lock and log.
std::map<std::string, std::string> DataFiles(const scenario::DataDir& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : dir.files())
        if (name != "SHELVIO.LCK" && name != "JOURNAL.DAT") files[name] = dir.read(name);
    return files;
}

// One more invoice after those in the files, as storing it at the counter writes it
// (the stock records' unposted quantities aside).
void AddInvoice(scenario::DataDir& dir, const tillslip::InvoiceHeaderRecord& header,
                const std::vector<tillslip::InvoiceLineRecord>& lines, float total) {
    frame::DataStore files(dir.path());
    frame::SalesControlRecord c = frame::ReadSalesControl(files);
    tillslip::OpenInvoiceFiles(files);
    tillslip::InvoiceHeaderRecord h = header;
    h.FirstLineRecord = static_cast<float>(c.NextLineRecord);
    h.LastLineRecord =
        static_cast<float>(c.NextLineRecord + static_cast<int32_t>(lines.size()) - 1);
    h.InvoiceTotal = total;
    tillslip::WriteInvoiceHeader(files, c.NextInvoiceRecord, h);
    for (const auto& l : lines) tillslip::WriteInvoiceLine(files, c.NextLineRecord++, l);
    ++c.NextInvoiceRecord;
    tillslip::CloseInvoiceFiles(files);
    frame::WriteSalesControl(files, c);
}

tillslip::InvoiceLineRecord HammerLine(float quantity, int16_t rate) {
    tillslip::InvoiceLineRecord l;
    l.Quantity = quantity;
    l.StockNumber = frame::PadKey("HAM100", 12);
    l.Description1 = frame::StoreTextField("CLAW HAMMER 16OZ", 19);
    l.UnitPrice = 9.99f;
    l.TaxFlag = "Y";
    l.TaxRateNumber = rate;
    l.DepartmentName = frame::StoreTextField("HARDWARE", 12);
    return l;
}

tillslip::InvoiceHeaderRecord CustomerHeader(const std::string& number, const std::string& account,
                                             const std::string& name) {
    tillslip::InvoiceHeaderRecord h;
    h.SalesPersonNumber = 1;
    h.InvoiceNumber = number;
    h.SaleType = "1";
    h.InvoiceDate = "03/15/24";
    h.AccountNumber = frame::StoreTextField(account, 14);
    h.CustomerName = frame::StoreTextField(name, 30);
    return h;
}

class DayshutLedger : public ::testing::Test {
  protected:
    scenario::RunResult Run(const std::string& keys, std::vector<std::string> env = {}) {
        return scenario::Run(dir, "dayshut", keys, env);
    }
    scenario::DataDir dir;
};

TEST_F(DayshutLedger, APostingRunWritesTheBatchAndTheCustomersAccountFile) {
    MakeStore(dir, Day());
    auto run = Run(kPostSales + kQuietly + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("GLTORN.FIL"), DayBatch("SJ 151"));
    // The cash sale has no file; the void posts nothing. The balance is the sales
    // without tax, 19.95 + 4.50, over the invoice's four lines.
    EXPECT_EQ(AccountFiles(dir), std::vector<std::string>{"A1007.ACC"});
    std::vector<std::string> acc = {Header1(" 24.45", " 4"), kHeader2};
    for (const std::string& l : Day1002Lines()) acc.push_back(l);
    EXPECT_EQ(dir.read("A1007.ACC"), Lines(acc));
    EXPECT_TRUE(dir.read("JOURNAL.DAT").empty());

    // A later invoice of the same account, posted by a new start of the program: the
    // file grows by its line and its header takes 19.98 and one line more; the batch
    // counter starts again at 1.
    AddInvoice(dir, CustomerHeader("1003", "A-100/7", "ACME BUILDERS"), {HammerLine(2, 1)}, 21.18f);
    auto later = Run(kPostSales + kQuietly + kLeave);
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(dir.read("GLTORN.FIL"),
              DayBatch("SJ 151") + Lines({"SJ 151", "SALES POSTING", "03/15/24", " 3 ", "1101",
                                          " 21.18 ", "4101", "-19.98 ", "2200", "-1.2 "}));
    acc[0] = Header1(" 44.43", " 5");
    acc.push_back("1003  03/15/24 2    HAM100      CLAW HAMMER 16OZ    9.99     1 ");
    EXPECT_EQ(dir.read("A1007.ACC"), Lines(acc));
}

// "@" after the first invoice (the void): a batch of the tax account alone. POST SALES
// again in the same run of the program posts the rest as the second batch of the day.
TEST_F(DayshutLedger, ASecondRunAfterAStopAppendsTheDaysSecondBatch) {
    MakeStore(dir, Day());
    auto run = Run(kPostSales + "N<Enter>@<Sync>N<Enter>" + "<Enter>" + kQuietly + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        dir.read("GLTORN.FIL"),
        Lines({"SJ 151", "SALES POSTING", "03/15/24", " 1 ", "2200", " 0 "}) + DayBatch("SJ 152"));
    std::vector<std::string> acc = {Header1(" 24.45", " 4"), kHeader2};
    for (const std::string& l : Day1002Lines()) acc.push_back(l);
    EXPECT_EQ(dir.read("A1007.ACC"), Lines(acc));
}

// One invoice of one hammer (9.99 + 0.60 tax) per customer; the account table on one
// line with commas.
TEST_F(DayshutLedger, TheFileNamesCustomersGive) {
    MakeStore(dir, {});
    dir.write("GLTORN.DAT", AccountTable(","));
    struct Customer {
        const char* account;
        const char* name;
    };
    const Customer customers[] = {
        {"", "O'BRIEN, PAT"},        // OBRIENPA.ACC
        {"", "cash customer"},       // CASHCUST.ACC: the letters upper-cased
        {"----", "DASH COMPANY"},    // nothing left of the account number: no file
        {"../../X", "ESCAPER"},      // X.ACC, in the data directory
        {"LONGACCOUNT1", "FIRST"},   // LONGACCO.ACC ...
        {"LONGACCOUNT2", "SECOND"},  // ... shared with the one before
        {"", "CASH CUSTOMER"},       // no file
    };
    int number = 1000;
    for (const Customer& c : customers)
        AddInvoice(dir, CustomerHeader(std::to_string(number++), c.account, c.name),
                   {HammerLine(1, 1)}, 10.59f);
    auto run = Run(kPostSales + "N<Enter><Sync><Snap>N<Enter>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(AccountFiles(dir),
              (std::vector<std::string>{"CASHCUST.ACC", "LONGACCO.ACC", "OBRIENPA.ACC", "X.ACC"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../X.ACC"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../../X.ACC"));
    auto line = [](const char* invoice) {
        return std::string(invoice) + "  03/15/24 1    HAM100      CLAW HAMMER 16OZ    9.99     1 ";
    };
    EXPECT_EQ(dir.read("LONGACCO.ACC"),
              Lines({"LONGACCOUNT1  FIRST" + std::string(25, ' ') + Figures(" 19.98", " 2"),
                     std::string(60, ' '), line("1004"), line("1005")}));
    EXPECT_EQ(dir.read("OBRIENPA.ACC"), Lines({std::string(14, ' ') + "O'BRIEN, PAT" +
                                                   std::string(18, ' ') + Figures(" 9.99", " 1"),
                                               std::string(60, ' '), line("1000")}));
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_TRUE(
        run.screens[0].contains("NO ACCOUNT FILE FOR INVOICE 1002: ACCOUNT ---- MAKES NO "
                                "FILE NAME"))
        << run.screenText;
    // Seven invoices of 10.59 of type 1, the account table read from its one line.
    EXPECT_EQ(dir.read("GLTORN.FIL"), Lines({"SJ 151", "SALES POSTING", "03/15/24", " 3 ", "1101",
                                             " 74.13 ", "4101", "-69.93 ", "2200", "-4.2 "}));
}

// A split invoice of 24.68 (23.48 without tax) paid 10.00 as type 1 and 14.68 as type 4:
// type 1 credited 10 x 23.48 / 24.68 = 9.51, type 4 the rest, 13.97. A split invoice
// without amounts (3.50, no tax) goes to type 1. Debits 13.50 + 14.68 = 28.18 = credits
// 13.01 + 13.97 + 1.20.
TEST_F(DayshutLedger, ASplitTenderInvoiceIsSpreadOverItsSaleTypes) {
    MakeStore(dir, {{1,
                     "0",
                     "CASH CUSTOMER",
                     {{2, "HAM100", 9.99f, "Y", 1, "HARDWARE"}, {1, "SVC001", 3.5f, "N", 1, ""}}},
                    {1, "0", "CASH CUSTOMER", {{1, "SVC001", 3.5f, "N", 1, ""}}}});
    {
        frame::DataStore files(dir.path());
        tillslip::SplitAmounts split{};
        split[1] = 10;
        split[4] = 14.68f;
        tillslip::WriteSplitTender(files, 2, split);
    }
    auto run = Run(kPostSales + kQuietly + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("GLTORN.FIL"),
              Lines({"SJ 151", "SALES POSTING", "03/15/24", " 5 ", "1101", " 13.5 ", "4101",
                     "-13.01 ", "1104", " 14.68 ", "4104", "-13.97 ", "2200", "-1.2 "}));
}

// Only 1 turns either setting on: another value writes no batch and no account file and
// says so when POST SALES starts. A missing account table still gives the batch, with
// empty accounts, and a warning.
TEST_F(DayshutLedger, SettingsOtherThanOneAreOffAndAMissingTableIsNamed) {
    MakeStore(dir, Day(), 2, 3);
    auto off = Run(kPostSales + "<Snap>" + kQuietly + kLeave);
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_FALSE(dir.exists("GLTORN.FIL"));
    EXPECT_TRUE(AccountFiles(dir).empty());
    ASSERT_GE(off.screens.size(), 1u);
    EXPECT_EQ(off.screens[0].trimmedRow(2),
              "GENERAL LEDGER EXPORT IS SET TO 2 - ONLY 1 TURNS IT ON: NO LEDGER BATCH");
    EXPECT_EQ(off.screens[0].trimmedRow(3),
              "CUSTOMER ACCOUNT POSTING IS SET TO 3 - ONLY 1 TURNS IT ON: NO ACCOUNT LINES");

    for (const char* table : {"", "1101\r\n4101,1102\r\n"}) {
        SCOPED_TRACE(table);
        MakeStore(dir, Day(), 1, 0);
        dir.remove("GLTORN.FIL");
        if (*table == 0)
            dir.remove("GLTORN.DAT");
        else
            dir.write("GLTORN.DAT", table);
        auto missing = Run(kPostSales + "<Snap>" + kQuietly + kLeave);
        ASSERT_EQ(missing.status, 0) << missing.err;
        ASSERT_GE(missing.screens.size(), 1u);
        const bool short_ = *table != 0;
        EXPECT_EQ(missing.screens[0].trimmedRow(2),
                  short_ ? "GLTORN.DAT IS SHORT: 3 OF ITS 17 LEDGER ACCOUNTS READ"
                         : "GLTORN.DAT IS MISSING: 0 OF ITS 17 LEDGER ACCOUNTS READ");
        EXPECT_EQ(
            dir.read("GLTORN.FIL"),
            Lines({"SJ 151", "SALES POSTING", "03/15/24", " 5 ", short_ ? "1101" : "", " 24.68 ",
                   short_ ? "4101" : "", "-23.48 ", "", " 26.05 ", "", "-24.45 ", "", "-2.8 "}));
        EXPECT_TRUE(AccountFiles(dir).empty());
    }
}

// With a hard copy no question follows the run, so the notes wait for a key.
TEST_F(DayshutLedger, WithAHardCopyTheNotesStayUntilAKey) {
    MakeStore(dir, Day(), 2, 1);
    auto run = Run(kPostSales + "Y<Enter><Sync><Snap><Enter>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].trimmedRow(2),
              "GENERAL LEDGER EXPORT IS SET TO 2 - ONLY 1 TURNS IT ON: NO LEDGER BATCH");
    EXPECT_EQ(run.screens[0].trimmedRow(24), "PRESS <ENTER> TO RETURN TO MENU");
    EXPECT_TRUE(dir.exists("A1007.ACC"));
    EXPECT_FALSE(dir.exists("GLTORN.FIL"));
}

// A write of the run that fails (the disk full at each held write in turn: the account
// file, the stock records, SALESSUM.DAT, the batch, STOCKCAP.DAT, SALESCAP.DAT) drops the
// whole run: the handler names the error and ends the program, and no file has changed.
TEST_F(DayshutLedger, AFailingWriteDropsTheWholeRun) {
    int failed = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        MakeStore(dir, Day());
        dir.remove("GLTORN.FIL");
        dir.remove("A1007.ACC");
        dir.remove("JOURNAL.DAT");
        const auto before = DataFiles(dir);
        auto run = Run(kPostSales + "N<Enter><Sync><Snap>N<Enter>" + kLeave,
                       {"SHELVIO_FAULT_AT=hold:" + std::to_string(n)});
        if (run.status == 0) break;  // every held write passed
        ++failed;
        EXPECT_EQ(run.status, 1) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        EXPECT_TRUE(run.screens[0].contains("ERROR CODE 61")) << run.screenText;
        EXPECT_EQ(DataFiles(dir), before);
    }
    EXPECT_GE(failed, 6);
}

// An existing file that is no account history, and a link, get no lines and are named;
// a balance that no longer fits keeps its header, and the lines go on.
TEST_F(DayshutLedger, AFileThatIsNoAccountHistoryOrALinkIsLeftAlone) {
    MakeStore(dir, Day());
    dir.write("A1007.ACC", "NOTES ABOUT ACME\r\n");
    AddInvoice(dir, CustomerHeader("1003", "LINKED", "LINK CO"), {HammerLine(1, 1)}, 10.59f);
    dir.write("TARGET.TXT", "KEEP\r\n");
    std::filesystem::create_symlink("TARGET.TXT", dir.file("LINKED.ACC"));
    // A balance of 999999999 that 9.99 more would carry past its ten characters.
    const std::string big = "BIG" + std::string(41, ' ') + Figures(" 999999999", " 1");
    dir.write("BIG.ACC", Lines({big, std::string(60, ' ')}));
    AddInvoice(dir, CustomerHeader("1004", "BIG", "BIG CO"), {HammerLine(1, 1)}, 10.59f);
    auto run = Run(kPostSales + "N<Enter><Sync><Snap>N<Enter>" + kLeave);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("A1007.ACC"), "NOTES ABOUT ACME\r\n");
    EXPECT_EQ(dir.read("TARGET.TXT"), "KEEP\r\n");
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_TRUE(run.screens[0].contains(
        "NO ACCOUNT LINES FOR INVOICE 1002: A1007.ACC IS NOT AN ACCOUNT HISTORY FILE"))
        << run.screenText;
    EXPECT_TRUE(run.screens[0].contains(
        "NO ACCOUNT LINES FOR INVOICE 1003: LINKED.ACC IS A LINK OR CANNOT BE WRITTEN"))
        << run.screenText;
    // The batch is written all the same.
    EXPECT_TRUE(run.screens[0].contains(
        "BIG.ACC: THE BALANCE NO LONGER FITS - ITS HEADER IS KEPT AS IT WAS"))
        << run.screenText;
    EXPECT_EQ(dir.read("BIG.ACC"),
              Lines({big, std::string(60, ' '),
                     "1004  03/15/24 1    HAM100      CLAW HAMMER 16OZ    9.99     1 "}));
    EXPECT_EQ(dir.read("GLTORN.FIL").substr(0, 8), "SJ 151\r\n");
}

// Killed at every hold, journal point and applied effect; the next start completes or
// drops the run, and POST SALES posts what is left: GLTORN.FIL and every account file
// (a new one and one that grows) exactly as after one uninterrupted run.
TEST_F(DayshutLedger, ARunKilledAnywhereLeavesTheBatchAndAccountFilesOfOneRun) {
    std::vector<Invoice> day = Day();
    day[1].customer = "O'BRIEN, PAT";
    const std::string existing =
        Lines({Header1(" 100", " 3"), kHeader2, "OLD LINE 1", "OLD LINE 2", "OLD LINE 3"});
    scenario::DataDir clean;
    MakeStore(clean, day);
    clean.write("A1007.ACC", existing);
    ASSERT_EQ(scenario::Run(clean, "dayshut", kPostSales + kQuietly + kLeave).status, 0);
    const auto expected = DataFiles(clean);
    ASSERT_EQ(expected.count("OBRIENPA.ACC"), 1u);
    ASSERT_EQ(expected.at("A1007.ACC").substr(0, 62), Header1(" 124.45", " 7") + "\r\n");

    int crashes = 0, replayKills = 0;
    for (const char* point : {"hold", "log-write", "commit", "apply", "write", "checkpoint"}) {
        bool everyTime = false;
        for (int n = 1; n <= 60; ++n) {
            SCOPED_TRACE(std::string(point) + ":" + std::to_string(n));
            MakeStore(dir, day);
            dir.write("A1007.ACC", existing);
            dir.remove("JOURNAL.DAT");
            dir.remove("GLTORN.FIL");
            dir.remove("OBRIENPA.ACC");
            auto killed = Run(kPostSales + kQuietly + kLeave,
                              {"SHELVIO_CRASH_AT=" + std::string(point) + ":" + std::to_string(n)});
            if (killed.status == 0) {  // the point is not reached that often
                everyTime = true;
                break;
            }
            ASSERT_EQ(killed.status, -9) << killed.err;
            ++crashes;
            // The next start completes or drops the run, and is itself killed while it
            // replays the log the first time round.
            if (std::string(point) == "commit" && n == 1) {
                for (int r = 1; r <= 60; ++r) {
                    auto replay = Run("<Esc>", {"SHELVIO_CRASH_AT=replay:" + std::to_string(r)});
                    if (replay.status == 0) break;
                    ASSERT_EQ(replay.status, -9) << replay.err;
                    ++crashes;
                    ++replayKills;
                }
            }
            ASSERT_EQ(Run("<Esc>").status, 0);
            const bool posted =
                frame::UnpackSalesControl(dir.read("SALESCAP.DAT")).FirstUnpostedInvoice == 5;
            auto second = Run(kPostSales + (posted ? std::string("<Esc>") : kQuietly) + kLeave);
            ASSERT_EQ(second.status, 0) << second.err;
            const auto got = DataFiles(dir);
            for (const auto& [name, bytes] : expected) EXPECT_EQ(got.at(name), bytes) << name;
            EXPECT_EQ(got.size(), expected.size());
        }
        EXPECT_TRUE(everyTime) << point << " reached more often than the test kills";
    }
    EXPECT_GE(crashes, 20);
    EXPECT_GE(replayKills, 5);  // one for each effect of the run's entry
}

}  // namespace
