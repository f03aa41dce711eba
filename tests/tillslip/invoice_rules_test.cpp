// The invoice records byte for byte, the money rules of the invoice (single precision),
// the city line, the department of a line, the scanner pairs, the sale price rule, and
// the storing of an invoice as one operation that a failure leaves undone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tests/tillslip/till_store.h"
#include "tillslip/invoice_files.h"
#include "tillslip/invoice_storing.h"
#include "tillslip/invoice_totals.h"
#include "tillslip/item_lookup.h"
#include "tillslip/till_context.h"

namespace {

using namespace tillslip;
using tilltest::Pad;

TEST(InvoiceRecords, HeaderAndLineWrittenAndReadBack) {
    InvoiceHeaderRecord h;
    h.SalesPersonNumber = 3;
    h.InvoiceNumber = InvoiceNumberText(1001.0f);
    h.SaleType = "0";
    h.InvoiceDate = "03/15/24";
    h.FirstLineRecord = 41;
    h.LastLineRecord = 43;
    h.CustomerName = "CASH CUSTOMER";
    h.InvoiceTotal = 15.83f;
    h.AccountNumber = "";
    h.CustomerAddress = "1 ELM ST";
    h.CityStateZip = "SPRINGFIELD, IL 62704";
    // Reserved bytes keep what the record held.
    const std::string old = std::string(142, ' ') + std::string(38, 'R');
    const std::string bytes = PackInvoiceHeader(h, old);
    EXPECT_EQ(bytes, " 3" + Pad("1001", 6) + "0" + "03/15/24" + Pad(" 41", 6) + Pad(" 43", 6) +
                         Pad("CASH CUSTOMER", 30) + Pad(" 15.83", 10) + std::string(14, ' ') +
                         Pad("1 ELM ST", 30) + Pad("SPRINGFIELD, IL 62704", 29) +
                         std::string(38, 'R'));
    InvoiceHeaderRecord back = UnpackInvoiceHeader(bytes);
    EXPECT_EQ(back.SalesPersonNumber, 3);
    EXPECT_EQ(back.InvoiceNumber, "1001  ");
    EXPECT_EQ(back.FirstLineRecord, 41);
    EXPECT_EQ(back.LastLineRecord, 43);
    EXPECT_FLOAT_EQ(back.InvoiceTotal, 15.83f);
    // A voided header reads as sales person 0.
    EXPECT_EQ(UnpackInvoiceHeader(" 0" + bytes.substr(2)).SalesPersonNumber, 0);

    InvoiceLineRecord l;
    l.Quantity = -1.5f;
    l.StockNumber = "A0000001";
    l.Description1 = "STEEL BRUSH";
    l.Description2 = "MODEL 12";
    l.UnitPrice = 8;
    l.TaxFlag = "n";
    l.TaxRateNumber = 1;
    l.DepartmentName = "LUMBER";
    l.DiscountPercent = 0;
    l.ListPrice = 10;
    l.PriceFlag = "*";
    const std::string lineBytes = PackInvoiceLine(l, std::string(120, ' '));
    EXPECT_EQ(lineBytes, Pad("-1.5", 9) + Pad("A0000001", 12) + Pad("STEEL BRUSH", 19) +
                             Pad("MODEL 12", 19) + Pad(" 8", 10) + "n" + " 1 " + Pad("LUMBER", 12) +
                             " 0  " + Pad(" 10", 10) + "*" + std::string(20, ' '));
    InvoiceLineRecord lineBack = UnpackInvoiceLine(lineBytes);
    EXPECT_FLOAT_EQ(lineBack.amount(), -12.0f);
    EXPECT_FALSE(lineBack.taxable());
    lineBack.TaxFlag = "D";
    EXPECT_TRUE(lineBack.taxable());
}

TEST(InvoiceRecords, SplitTenderAndInvoiceNumber) {
    SplitAmounts none{};
    EXPECT_EQ(PackSplitTender(none), tilltest::UnsplitBytes());
    SplitAmounts split{};
    split[2] = 12.5f;
    split[5] = 7.5f;
    const std::string slots[8] = {" 0", " 12.5", " 0", " 0", " 7.5", " 0", " 0", " 0"};
    EXPECT_EQ(PackSplitTender(split), tilltest::SplitBytes(slots));
    EXPECT_EQ(UnpackSplitTender(PackSplitTender(split)), split);
    // 1234 as its IEEE single, little-endian: 0x449A4000.
    EXPECT_EQ(PackInvoiceNumber(1234.0f), std::string("\x00\x40\x9A\x44", 4));
    EXPECT_EQ(UnpackInvoiceNumber(std::string("\x00\x40\x9A\x44", 4)), 1234.0f);
    EXPECT_EQ(InvoiceNumberText(1001.0f), "1001");
}

struct MoneyCase {
    const char* what;
    float value, expected;
};

// Bytes 1-2 of a header hold the sales person's number as typed; every reader takes
// the number the two characters read as (0: a voided invoice).
TEST(InvoiceRecords, SalesPersonStoredAsTyped) {
    struct Case {
        SalesPersonField field;
        const char* bytes;
        int16_t number;
    };
    const Case cases[] = {
        {SalesPersonField::AsTyped("2"), "2 ", 2},
        {SalesPersonField::AsTyped(" 2"), " 2", 2},
        {SalesPersonField::AsTyped("02"), "02", 2},
        {SalesPersonField::AsTyped("12"), "12", 12},
        {SalesPersonField(3), " 3", 3},  // a number given by a program: its number text
        {SalesPersonField(), " 0", 0},   // voided
        {SalesPersonField::AsTyped(""), "  ", 0},
    };
    for (const auto& c : cases) {
        InvoiceHeaderRecord h;
        h.SalesPersonNumber = c.field;
        const std::string bytes = PackInvoiceHeader(h, "");
        EXPECT_EQ(bytes.substr(0, 2), c.bytes);
        const InvoiceHeaderRecord back = UnpackInvoiceHeader(bytes);
        EXPECT_EQ(back.SalesPersonNumber, c.number) << c.bytes;
        EXPECT_EQ(back.SalesPersonNumber.typed, c.bytes);
        // Written again as read, the bytes stay as they were.
        EXPECT_EQ(PackInvoiceHeader(back, bytes), bytes) << c.bytes;
    }
}

TEST(InvoiceMoney, RoundingBelowTheBound) {
    const MoneyCase cases[] = {
        {"cents", 15.825f, 15.83f},
        {"just below the bound", 2999.996f, 3000.0f},
        {"2999.995", 2999.995f, 3000.0f},
        {"at the bound unrounded", 3000.004f, 3000.004f},
        {"negative totals are rounded", -2.004f, -2.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundInvoiceAmount(c.value), c.expected) << c.what;
}

TEST(InvoiceMoney, TaxAndTotalsOfTheOpenInvoice) {
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    TillContext ctx(console);
    ctx.settings.TaxRates[1] = 0.0825f;
    ctx.InvoiceTaxRateNumber = 1;
    ctx.LastLine = 2;
    ctx.InvoiceLines[1].LineTotal = 10.0f;
    ctx.InvoiceLines[1].LineTaxFlag = "Y";
    ctx.InvoiceLines[2].LineTotal = 5.0f;
    ctx.InvoiceLines[2].LineTaxFlag = "n";
    SumTaxableAmounts(ctx);
    ComputeTaxAndTotalValues(ctx);
    EXPECT_EQ(ctx.TaxableAmount, 10.0f);
    EXPECT_EQ(ctx.NonTaxableAmount, 5.0f);
    EXPECT_EQ(ctx.TaxAmount, 0.83f);
    EXPECT_EQ(ctx.InvoiceTotal, 15.83f);
    // Rate 0 (an empty answer to the rate question): no tax.
    ctx.InvoiceTaxRateNumber = 0;
    ComputeTaxAndTotalValues(ctx);
    EXPECT_EQ(ctx.TaxAmount, 0.0f);
    // Tendered against the total: 0.009 decides between balance and change.
    EXPECT_TRUE(BalanceIsDue(15.82f, 15.83f));
    EXPECT_FALSE(BalanceIsDue(RoundInvoiceAmount(15.825f), 15.83f));
}

TEST(InvoiceMoney, SplitTenderNeverExceedsTheTotal) {
    SplitAmounts a{};
    EnterSplitAmount(a, 1, 60, 100);
    a[3] = SplitBalanceFor(a, 3, 100);
    EXPECT_EQ(a[3], 40.0f);
    EnterSplitAmount(a, 2, 80, 100);
    EXPECT_EQ(a[2], 0.0f);
    EXPECT_EQ(SplitSum(a), 100.0f);
}

TEST(CityLine, JoinsCityStateAndZip) {
    struct Case {
        const char *what, *city, *state, *zip, *expected;
    };
    const Case cases[] = {
        {"city of 11", "SPRINGFIELD", "IL", "62704-1234", "SPRINGFIELD, IL 62704"},
        {"city of 25 cut to 18", "ABCDEFGHIJKLMNOPQRSTUVWXY", "IL", "62704",
         "ABCDEFGHIJKLMNOPQR, IL 62704"},
        {"trailing blanks of the city", "OAK PARK     ", "IL", "60302", "OAK PARK, IL 60302"},
        {"empty state", "SPRINGFIELD", "", "62704", "SPRINGFIELD"},
        {"zip beginning with a blank", "SPRINGFIELD", "IL", " 62704", "SPRINGFIELD"},
        {"longer than 29 is cut", "ABCDEFGHIJKLMNOPQRSTU", "ILLINOIS", "62704",
         "ABCDEFGHIJKLMNOPQR, ILLINOIS "},
    };
    for (const auto& c : cases) {
        std::array<std::string, 13> f{};
        f[3] = c.city;
        f[4] = c.state;
        f[5] = c.zip;
        BuildCityLine(f);
        EXPECT_EQ(f[3], c.expected) << c.what;
    }
}

TEST(DepartmentSales, LineDepartmentFindsItsDepartment) {
    frame::DepartmentFiles d;
    d.DepartmentNames[2] = "";  // unused departments are skipped
    d.DepartmentNames[5] = " LEADING";
    d.DepartmentNames[7] = "LUMBER";
    d.DepartmentNames[9] = "LUMBER";  // the first match counts
    EXPECT_EQ(DepartmentOfLine(d, Pad("LUMBER", 12)), 7);
    EXPECT_EQ(DepartmentOfLine(d, Pad("NOSUCH", 12)), 60);
    EXPECT_EQ(DepartmentOfLine(d, std::string(12, ' ')), 60);
    EXPECT_EQ(DepartmentOfLine(d, ""), 60);
    EXPECT_EQ(DepartmentOfLine(d, std::string(12, ' ')), 60);
}

TEST(ItemLookUp, SalePriceRuleAndScannerPairs) {
    frame::StockRecord item;
    item.SalePrice = 8;
    struct Case {
        const char *start, *today;
        bool inForce;
    };
    const Case cases[] = {
        {"03/15/24", "03/15/24", true},
        {"03/16/24", "03/15/24", false},
        {"        ", "03/15/24", true},
        {"12/31/99", "01/05/00", false},  // 00 orders before 99
    };
    for (const auto& c : cases) {
        item.SaleStartDate = c.start;
        EXPECT_EQ(SalePriceInForce(item, c.today), c.inForce) << c.start << " " << c.today;
    }
    item.SalePrice = 0;
    item.SaleStartDate = "        ";
    EXPECT_FALSE(SalePriceInForce(item, "03/15/24"));

    auto pairs = ReadScannerPairs({"A1", "2", "ZZ9", "5", "LAST"});
    ASSERT_EQ(pairs.size(), 2u);  // a number without its quantity line is dropped
    EXPECT_EQ(pairs[0].first, "A1");
    EXPECT_EQ(pairs[0].second, 2.0f);
    EXPECT_EQ(pairs[1].first, "ZZ9");
}

// A context on a synthetic store, the data directory made the current one.
class StoringInvoice : public ::testing::Test {
  protected:
    StoringInvoice() {
        char buffer[PATH_MAX];
        if (::getcwd(buffer, sizeof buffer)) old_ = buffer;
        EXPECT_EQ(::chdir(store.dir.path().c_str()), 0);
        ctx.ProgramDate = "03/15/24";
        ctx.settings.TaxRates[1] = 0.0825f;
        frame::LoadStockIndex(ctx);
        frame::ReadSalesControl(ctx);
        frame::LoadDepartmentNames(ctx);
        frame::LoadDepartmentSales(ctx);
        frame::OpenStockFile(ctx);
        frame::OpenStockNumberFile(ctx);
        ClearForNextInvoice(ctx);
        ctx.InvoiceHeaderFields[1] = "2";
        ctx.InvoiceHeaderFields[3] = "1";
        ctx.InvoiceHeaderFields[4] = "03/15/24";
        ctx.InvoiceTaxRateNumber = 1;
        // One line of item 1, quantity 2.
        ctx.CurrentLine = ctx.LastLine = 1;
        ctx.InvoiceLines[1].LineQuantity = 2;
        ctx.InvoiceLines[1].LineStockNumber = store.number(1);
        ctx.search.StockNumberKey = store.number(1);
        frame::FindStockNumber(ctx);
        FillLineFromStock(ctx, false);
        SumTaxableAmounts(ctx);
        ComputeTaxAndTotalValues(ctx);
    }
    ~StoringInvoice() override {
        ctx.files.closeAll();
        if (!old_.empty()) (void)::chdir(old_.c_str());
    }

    // The data files by name with their bytes; an empty file is no data (opening
    // SALESPLT.DAT and SALESFIL.DAT creates them, as it does on DOS).
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> all;
        for (const auto& name : store.dir.files()) {
            std::string bytes = store.dir.read(name);
            if (name != "JOURNAL.DAT" && !bytes.empty()) all[name] = bytes;
        }
        return all;
    }
    // The names of the files that differ (short failure messages).
    static std::string Changed(const std::map<std::string, std::string>& a,
                               const std::map<std::string, std::string>& b) {
        std::string names;
        for (const auto& [name, bytes] : a)
            if (!b.count(name) || b.at(name) != bytes) names += name + " ";
        for (const auto& [name, bytes] : b)
            if (!a.count(name)) names += name + " ";
        return names;
    }

    tilltest::TillStore store;
    std::string old_;
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    TillContext ctx{console};
};

// A disk error at any point leaves no file changed and the open invoice as it was, so
// it can be completed again; completed then, it is stored once.
TEST_F(StoringInvoice, FailureAtAnyStepStoresNothing) {
    const auto before = snapshot();
    const float total = ctx.InvoiceTotal;
    for (StoringPoint failAt :
         {StoringPoint::SplitTenderWritten, StoringPoint::InvoiceFilesOpened,
          StoringPoint::InvoiceNumberTaken, StoringPoint::NextInvoiceNumberWritten,
          StoringPoint::SalesControlRead, StoringPoint::HeaderWritten, StoringPoint::LinesWritten,
          StoringPoint::SalesControlWritten, StoringPoint::QuantitiesSoldAdded,
          StoringPoint::DepartmentSalesSaved}) {
        ctx.storingPointHook = [failAt](StoringPoint point) {
            if (point == failAt) throw platform::RunTimeError(platform::err::DiskFull);
        };
        EXPECT_THROW(StoreInvoice(ctx), platform::RunTimeError)
            << "point " << static_cast<int>(failAt);
        EXPECT_EQ(Changed(snapshot(), before), "") << "point " << static_cast<int>(failAt);
        EXPECT_EQ(ctx.salesControl.NextInvoiceRecord, 1) << "point " << static_cast<int>(failAt);
        EXPECT_EQ(ctx.salesControl.NextLineRecord, 1) << "point " << static_cast<int>(failAt);
        EXPECT_EQ(ctx.InvoiceTotal, total);
        EXPECT_EQ(ctx.LastLine, 1);
    }
    ctx.storingPointHook = nullptr;
    StoreInvoice(ctx);
    EXPECT_EQ(ctx.salesControl.NextInvoiceRecord, 2);
    EXPECT_EQ(ctx.salesControl.NextLineRecord, 2);
    EXPECT_EQ(store.dir.read("SALESNUM.DAT").size(), 180u);
    // The sales person's number as typed.
    EXPECT_EQ(store.dir.read("SALESNUM.DAT").substr(0, 9), "2 1     1");
    EXPECT_EQ(store.dir.read("SALESFIL.DAT"), tilltest::SingleBytes(2.0f));
    EXPECT_EQ(store.item(1).UnpostedQuantitySold, 2.0f);
}

// Counters that would pass their 6-character fields refuse the invoice before
// anything is written.
TEST_F(StoringInvoice, FullCountersRefuseTheInvoice) {
    struct Case {
        int32_t nextLine, nextInvoice;
        float invoiceNumber;
        bool fits;
    };
    const Case cases[] = {
        {99998, 5, 1, true},   // the last line record 99998, the next 99999
        {99999, 5, 1, false},  // the next line record would be 100000
        {5, 99999, 1, false},  // the next header record would be 100000
        {5, 5, 999999, true},
        {5, 5, 1000000, false},  // seven digits do not fit the invoice number field
    };
    for (const auto& c : cases) {
        frame::SalesControlRecord control;
        control.NextLineRecord = c.nextLine;
        control.NextInvoiceRecord = c.nextInvoice;
        EXPECT_EQ(InvoiceFitsFields(control, 1, c.invoiceNumber), c.fits)
            << c.nextLine << " " << c.nextInvoice << " " << c.invoiceNumber;
    }
    frame::SalesControlRecord full;
    full.NextLineRecord = 99999;
    frame::WriteSalesControl(ctx.files, full);
    const auto before = snapshot();
    EXPECT_THROW(StoreInvoice(ctx), platform::RunTimeError);
    EXPECT_EQ(Changed(snapshot(), before), "");
}

}  // namespace
