// The synthetic day of invoices: the same arguments give the same bytes, and the files
// hang together the way storing at the counter leaves them, so that posting the day
// takes every unposted quantity and every day total back to 0.
#include <gtest/gtest.h>

#include <string>

#include "dayshut/posting.h"
#include "frame/data/stock_files.h"
#include "frame/text/number_text.h"
#include "frame/working_files.h"
#include "platform/headless_console.h"
#include "tests/data/data_fixture.h"
#include "tools/synthetic/synthetic_invoices.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

constexpr int kItems = 50;

void MakeDay(const std::string& dir, int invoices, int lines) {
    synthetic::WriteSyntheticStore(dir, kItems, 7);
    synthetic::SyntheticDay day;
    day.invoices = invoices;
    day.linesPerInvoice = lines;
    day.seed = 7;
    synthetic::WriteSyntheticInvoices(dir, day);
}

TEST(SyntheticDayTest, TheSameArgumentsGiveTheSameFiles) {
    scenario::DataDir a, b;
    MakeDay(a.path(), 30, 3);
    MakeDay(b.path(), 30, 3);
    ASSERT_EQ(a.files(), b.files());
    for (const std::string& name : a.files()) EXPECT_EQ(a.read(name), b.read(name)) << name;
    const frame::SalesControlRecord c = frame::UnpackSalesControl(a.read("SALESCAP.DAT"));
    EXPECT_EQ(c.NextInvoiceRecord, 31);
    EXPECT_EQ(c.NextLineRecord, 91);
    EXPECT_EQ(c.FirstUnpostedInvoice, 1);
    EXPECT_EQ(a.read("SALESNUM.DAT").size(), 30u * 180);
    EXPECT_EQ(a.read("SALESDAT.DAT").size(), 90u * 120);
}

TEST(SyntheticDayTest, PostingTheDayTakesOutWhatStoringPutIn) {
    scenario::DataDir dir;
    MakeDay(dir.path(), 40, 4);
    datatest::InDataDir here(dir.path());
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    dayshut::ClosingContext ctx(console);
    ctx.settings.TaxRates[1] = 0.06f;
    frame::LoadCommonWorkingFiles(ctx);
    tillslip::OpenInvoiceFiles(ctx.files);
    frame::ReadSalesControl(ctx);
    const dayshut::PostingOutcome run = dayshut::RunPosting(ctx, ctx.salesControl, false, {});
    EXPECT_EQ(run.end, dayshut::PostingEnd::Complete);
    EXPECT_EQ(run.totals.InvoicesPosted, 40);
    for (int32_t r = 1; r <= kItems; ++r)
        EXPECT_EQ(frame::UnpackStockRecord(ctx.files.random(2).read(r)).UnpostedQuantitySold, 0)
            << r;
    // The tax recomputed by the posting is the tax the counter stored.
    const frame::SalesControlRecord c = frame::ReadSalesControl(ctx.files);
    EXPECT_EQ(frame::ReadNumber(frame::StoreNumberField(run.totals.TaxPosted, 11)),
              c.SalesTaxTotal);
}

}  // namespace
