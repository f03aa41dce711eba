// mkstore's day of invoices posted by DAYSHUT: every invoice posted once, every
// unposted quantity and day total back to 0; bad option values are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/store/data_store.h"
#include "tests/support/scenario.h"

namespace {

// mkstore in the data directory, as the scenario runs start a program.
int Mkstore(scenario::DataDir& dir, const std::vector<std::string>& args) {
    // No keys are typed and no environment settings are added; only the exit status is kept, which
    // the tests compare with 0 or 2.
    return scenario::Run(dir, "mkstore", "", {}, 120000, args).status;
}

TEST(DayshutSyntheticDay, ADayWrittenByMkstoreIsPostedWhole) {
    scenario::DataDir dir;
    ASSERT_EQ(Mkstore(dir, {".", "300", "--invoices", "60", "--lines", "4", "--seed", "3"}), 0);
    const auto before = frame::UnpackSalesControl(dir.read("SALESCAP.DAT"));
    // Both counters name the next free record, counted from 1: 60 invoices end at record 60, and
    // 60 x 4 = 240 lines put the next line at 241.
    EXPECT_EQ(before.NextInvoiceRecord, 61);
    EXPECT_EQ(before.NextLineRecord, 241);

    auto run = scenario::Run(dir, "dayshut", "<Down><Down><Enter>N<Enter><Sync>N<Enter><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto after = frame::UnpackSalesControl(dir.read("SALESCAP.DAT"));
    // Equal to NextInvoiceRecord before the run, so no invoice is left waiting to be posted.
    EXPECT_EQ(after.FirstUnpostedInvoice, 61);
    const std::string stock = dir.read("STOCKDAT.DAT");
    // Stock records are 200 bytes each with no header, so the record of index r starts at byte r *
    // 200.
    for (size_t r = 0; r < 300; ++r)
        EXPECT_EQ(frame::UnpackStockRecord(stock.substr(r * 200, 200)).UnpostedQuantitySold, 0)
            << r;
    frame::DepartmentFiles d;
    frame::DataStore files(dir.path());
    frame::LoadDepartmentSales(files, d);
    for (int k = 1; k <= 60; ++k) EXPECT_EQ(d.DepartmentSalesToday[k], 0) << k;
}

TEST(DayshutSyntheticDay, MkstoreRefusesADayItCannotWrite) {
    scenario::DataDir dir;
    struct Case {
        std::vector<std::string> args;
    };
    // In order: no lines, 171 lines, an empty stock, lines without invoices, 600000 x 2 =
    // 1,200,000 lines in all, and an option lacking its value.
    for (const Case& c :
         {Case{{"10", "--invoices", "5", "--lines", "0"}},
          Case{{"10", "--invoices", "5", "--lines", "171"}}, Case{{"0", "--invoices", "5"}},
          Case{{"10", "--lines", "5"}}, Case{{"10", "--invoices", "600000", "--lines", "2"}},
          Case{{"10", "--invoices"}}}) {
        std::vector<std::string> args{"."};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Mkstore(dir, args), 2) << c.args.size();
    }
}

}  // namespace
