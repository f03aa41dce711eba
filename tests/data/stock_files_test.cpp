// The stock record layout, the stock files of a program and the stock computations.
#include "frame/data/stock_files.h"

#include <gtest/gtest.h>

#include "frame/text/number_text.h"
#include "platform/runtime_error.h"
#include "tests/data/data_fixture.h"

namespace {

using frame::StockRecord;

// Checks the packing of a stock record into 200 bytes, the stock files that hold such records, and
// the price and inventory computations. SampleItem supplies one filled record and SampleBytes the
// same record as hand-built text, so packing and unpacking are each held against an independent
// form. Pad cuts or fills a text to a field's width and is used for both sides. The layout and
// price tests work on values alone. The StockFiles tests go through a context: the record number
// is set first, then a record is read and unpacked, or filled and written.
std::string Pad(const std::string& text, size_t width) {
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

// Texts are padded to their full field widths because unpacking returns them that way, and
// ExpectSameItem compares strings exactly. The numbers include a zero, a negative and a fraction
// below one, so that the different text forms of a number are covered.
StockRecord SampleItem() {
    StockRecord r;
    r.Description1 = Pad("CLAW HAMMER", 19);
    r.Description2 = Pad("16 OZ STEEL", 19);
    r.QuantityOnHand = 12;
    r.LastCost = 7.25f;
    r.AverageCost = 7.1f;
    r.RetailPrice = 12.99f;
    r.SalePrice = 0;
    r.SaleStartDate = "03/01/24";
    r.ReorderLine = 4;
    r.ReorderQuantity = 24;
    r.QuantityOnOrder = -3;
    r.LastOrderDate = "02/15/24";
    r.VendorName = Pad("ACME SUPPLY", 15);
    r.DepartmentName = Pad("HARDWARE", 12);
    r.NonStockPrice = 0.5f;
    r.Taxable = "Y";
    r.MarkupFactor = 1.75f;
    r.UnpostedQuantitySold = 2;
    r.YearToDateQuantitySold = 3.5f;
    r.MonthToDateQuantitySold = 1.25f;
    return r;
}

// The sample item's 200 bytes, field by field at their widths.
std::string SampleBytes(const std::string& reserved) {
    // A number that is not negative starts with a blank, while a minus sign takes that place: 12
    // is stored as " 12" and -3 as "-3". A fraction has no leading zero, so 0.5 is " .5". The
    // widths before the reserved part add up to 183, and 17 reserved bytes complete the 200.
    return Pad("CLAW HAMMER", 19) + Pad("16 OZ STEEL", 19) + Pad(" 12", 9) + Pad(" 7.25", 10) +
           Pad(" 7.1", 10) + Pad(" 12.99", 10) + Pad(" 0", 10) + "03/01/24" + Pad(" 4", 6) +
           Pad(" 24", 6) + Pad("-3", 6) + "02/15/24" + Pad("ACME SUPPLY", 15) +
           Pad("HARDWARE", 12) + Pad(" .5", 10) + "Y" + Pad(" 1.75", 6) + Pad(" 2", 6) +
           Pad(" 3.5", 6) + Pad(" 1.25", 6) + reserved;
}

// Floats are compared without tolerance, so the stored text must read back to the same single,
// even for 7.1, which has no exact binary form. EXPECT rather than ASSERT lets one run report all
// differing fields.
void ExpectSameItem(const StockRecord& a, const StockRecord& b) {
    EXPECT_EQ(a.Description1, b.Description1);
    EXPECT_EQ(a.Description2, b.Description2);
    EXPECT_EQ(a.QuantityOnHand, b.QuantityOnHand);
    EXPECT_EQ(a.LastCost, b.LastCost);
    EXPECT_EQ(a.AverageCost, b.AverageCost);
    EXPECT_EQ(a.RetailPrice, b.RetailPrice);
    EXPECT_EQ(a.SalePrice, b.SalePrice);
    EXPECT_EQ(a.SaleStartDate, b.SaleStartDate);
    EXPECT_EQ(a.ReorderLine, b.ReorderLine);
    EXPECT_EQ(a.ReorderQuantity, b.ReorderQuantity);
    EXPECT_EQ(a.QuantityOnOrder, b.QuantityOnOrder);
    EXPECT_EQ(a.LastOrderDate, b.LastOrderDate);
    EXPECT_EQ(a.VendorName, b.VendorName);
    EXPECT_EQ(a.DepartmentName, b.DepartmentName);
    EXPECT_EQ(a.NonStockPrice, b.NonStockPrice);
    EXPECT_EQ(a.Taxable, b.Taxable);
    EXPECT_EQ(a.MarkupFactor, b.MarkupFactor);
    EXPECT_EQ(a.UnpostedQuantitySold, b.UnpostedQuantitySold);
    EXPECT_EQ(a.YearToDateQuantitySold, b.YearToDateQuantitySold);
    EXPECT_EQ(a.MonthToDateQuantitySold, b.MonthToDateQuantitySold);
}

TEST(StockRecordLayout, EveryFieldAtItsOffsetAndWidthAndBack) {
    const std::string reserved = "RESERVED-17-BYTES";
    ASSERT_EQ(reserved.size(), 17u);
    // The old record is filled with x over its 183 field bytes. A byte that packing failed to
    // overwrite would show up as an x in the comparison.
    std::string old(183, 'x');
    old += reserved;
    std::string packed = frame::PackStockRecord(SampleItem(), old);
    EXPECT_EQ(packed, SampleBytes(reserved));
    ExpectSameItem(frame::UnpackStockRecord(packed), SampleItem());
}

TEST(StockRecordLayout, NewRecordHasBlankReservedBytes) {
    std::string packed = frame::PackStockRecord(SampleItem(), "");
    EXPECT_EQ(packed, SampleBytes(std::string(17, ' ')));
}

TEST(StockRecordLayout, LongTextsAreCutAndShortOnesPadded) {
    StockRecord r;
    // The field holds 19 characters, so T to Y are dropped. If they were written anyway, they
    // would run into Description2, which starts at offset 19.
    r.Description1 = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
    r.VendorName = "V";
    std::string packed = frame::PackStockRecord(r, "");
    StockRecord back = frame::UnpackStockRecord(packed);
    EXPECT_EQ(back.Description1, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(back.Description2, std::string(19, ' '));  // next field untouched
    EXPECT_EQ(back.VendorName, Pad("V", 15));
}

TEST(StockRecordLayout, BlankAndShortBuffersReadAsZeroAndBlanks) {
    StockRecord blank = frame::UnpackStockRecord(std::string(200, ' '));
    EXPECT_EQ(blank.QuantityOnHand, 0);
    EXPECT_EQ(blank.MonthToDateQuantitySold, 0);
    EXPECT_EQ(blank.Taxable, " ");
    // This buffer has 18 characters, one short of the first field. The missing byte reads as a
    // blank, and fields wholly past the end read as blanks too, without an error.
    StockRecord shortOne = frame::UnpackStockRecord("ONLY A DESCRIPTION");
    EXPECT_EQ(shortOne.Description1, Pad("ONLY A DESCRIPTION", 19));
    EXPECT_EQ(shortOne.DepartmentName, std::string(12, ' '));
}

// BUYBOOK reads the year-to-date quantity rounded to an integer (halves to even)
// and the month-to-date quantity as a double.
TEST(StockRecordLayout, BuybookQuantities) {
    // 2.5 and -1.5 tell the rounding rule apart from rounding halves up, which would give 3 and -1
    // instead of 2 and -2.
    struct Case {
        float stored;
        float single;
        int16_t buybook;
    } cases[] = {{3.5f, 3.5f, 4}, {2.5f, 2.5f, 2}, {-1.5f, -1.5f, -2}, {7, 7, 7}};
    for (const Case& c : cases) {
        StockRecord r;
        r.YearToDateQuantitySold = c.stored;
        r.MonthToDateQuantitySold = 0.25f;
        std::string packed = frame::PackStockRecord(r, "");
        // The ordinary unpacking keeps the fraction of the same six bytes. Only the BUYBOOK reader
        // rounds, so both views of one stored field must hold at once.
        EXPECT_EQ(frame::UnpackStockRecord(packed).YearToDateQuantitySold, c.single);
        EXPECT_EQ(frame::ReadBuybookYearToDateSold(packed), c.buybook) << c.stored;
        EXPECT_EQ(frame::RoundBuybookYearToDateSold(c.stored), c.buybook) << c.stored;
        EXPECT_EQ(frame::ReadBuybookMonthToDateSold(packed), 0.25);
    }
    std::string packed = frame::PackStockRecord(SampleItem(), "");
    frame::StoreBuybookQuantitiesSold(packed, 40, 12.5);
    // Offset 171 is where the two quantities start: 159 bytes up to and including Taxable, then 6
    // for the markup factor and 6 for the unposted quantity. Each of the two is 6 wide, hence 12
    // bytes.
    EXPECT_EQ(packed.substr(171, 12), Pad(" 40", 6) + Pad(" 12.5", 6));
    // The store changes a packed record in place, so the fields in front of the two quantities
    // must keep their bytes.
    EXPECT_EQ(packed.substr(0, 171), SampleBytes("").substr(0, 171));
}

// The product decides whether rounding applies, not the cost: 10.333 x 1.5 is 15.4995 and becomes
// 15.50, while 2500 x 1.33333 passes 3200 and keeps its third decimal.
TEST(RetailPrice, RoundedToCentsBelow3200Only) {
    struct Case {
        float cost, factor, price;
    } cases[] = {
        {10.333f, 1.5f, 15.5f},
        {2500.0f, 1.33333f, 2500.0f * 1.33333f},  // 3333.325, all decimals kept
        {3.0f, 1.3333f, 4.0f},                    // 3.9999 rounds up to cents
        {2133.34f, 1.5f, 2133.34f * 1.5f},        // 3200.01: not rounded
        {0, 2.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame::ComputeRetailPrice(c.cost, c.factor), c.price)
            << c.cost << " x " << c.factor;
    // The table's expected value for this case is itself a product of singles, so this check ties
    // it to a plain number. Rounding to cents would move the result by about 0.005, well outside
    // the tolerance of 0.001.
    EXPECT_NEAR(frame::ComputeRetailPrice(2500.0f, 1.33333f), 3333.325f, 0.001f);
}

// GoogleTest builds a new fixture for each test, so no files or totals carry over. The reference
// ctx is bound to a member of data, which is why data must be declared before it.
class StockFiles : public ::testing::Test {
  protected:
    datatest::DataContext data;
    frame::Context& ctx = data.ctx;
};

TEST_F(StockFiles, RecordsWrittenAndReadByRecordNumber) {
    frame::OpenStockFile(ctx);
    frame::OpenStockNumberFile(ctx);
    ctx.stockState.StockRecordNumber = 2;  // past the end: record 1 becomes blanks
    ctx.stockState.stock = SampleItem();
    ctx.stockState.StockNumber = "HAM-16";
    frame::WriteStockRecord(ctx);
    frame::WriteStockNumber(ctx);
    // The files are closed before their bytes are read straight from the directory, so the
    // comparison sees what the writes left on disk.
    ctx.files.closeAll();

    EXPECT_EQ(data.dir.read("STOCKDAT.DAT"),
              std::string(200, ' ') + SampleBytes(std::string(17, ' ')));
    EXPECT_EQ(data.dir.read("STOCKNUM.DAT"), std::string(12, ' ') + Pad("HAM-16", 12));

    frame::OpenStockFile(ctx);
    frame::OpenStockNumberFile(ctx);
    // The state is cleared so that the values compared below can only come from the files. This
    // also clears the record number, which has to be set again before reading.
    ctx.stockState = frame::StockState{};
    ctx.stockState.StockRecordNumber = 2;
    // Reading and decoding are separate steps: the read fetches the record's bytes, and the unpack
    // turns them into fields. The order cannot be swapped.
    frame::ReadStockRecord(ctx);
    frame::UnpackStockRecord(ctx);
    frame::ReadStockNumber(ctx);
    frame::UnpackStockNumber(ctx);
    ExpectSameItem(ctx.stockState.stock, SampleItem());
    EXPECT_EQ(ctx.stockState.StockNumber, Pad("HAM-16", 12));
}

TEST_F(StockFiles, RewriteKeepsReservedBytesOfTheRecord) {
    std::string onDisk = SampleBytes("KEEP THESE BYTES!");
    data.dir.write("STOCKDAT.DAT", onDisk);
    frame::OpenStockFile(ctx);
    ctx.stockState.StockRecordNumber = 1;
    // The record is read before it is rewritten because the 17 reserved bytes have no field in
    // StockRecord. They survive only by being carried over from the bytes read.
    frame::ReadStockRecord(ctx);
    frame::UnpackStockRecord(ctx);
    ctx.stockState.stock.QuantityOnHand = 13;
    frame::WriteStockRecord(ctx);
    ctx.files.closeAll();
    std::string expected = onDisk;
    // QuantityOnHand lies at offset 38, after two descriptions of 19 bytes, and is 9 wide. It is
    // the only part of the 200 bytes that may differ.
    expected.replace(38, 9, Pad(" 13", 9));
    EXPECT_EQ(data.dir.read("STOCKDAT.DAT"), expected);
}

TEST_F(StockFiles, LongStockNumberIsCutToTwelve) {
    frame::OpenStockNumberFile(ctx);
    ctx.stockState.StockRecordNumber = 1;
    ctx.stockState.StockNumber = "ABCDEFGHIJKLMNOP";
    frame::WriteStockNumber(ctx);
    ctx.files.closeAll();
    EXPECT_EQ(data.dir.read("STOCKNUM.DAT"), "ABCDEFGHIJKL");
}

TEST_F(StockFiles, InventoryTotalsFollowAChangeOfOneItem) {
    // The starting totals are arbitrary, since both functions only apply one item's share. On-hand
    // value uses the average cost and the retail price, on-order value the last cost.
    ctx.totals = {1000.0, 2000.0, 300.0};
    frame::StockRecord& s = ctx.stockState.stock;
    s.QuantityOnHand = 10;
    s.AverageCost = 2;
    s.RetailPrice = 3.5f;
    s.QuantityOnOrder = 4;
    s.LastCost = 1.75f;
    s.UnpostedQuantitySold = 6;  // not part of the stored quantity
    // The item's share must be taken out while the record still holds its old values. Here that is
    // 10 x 2 = 20, 10 x 3.5 = 35 and 4 x 1.75 = 7.
    frame::RemoveItemFromInventoryTotals(ctx);
    EXPECT_DOUBLE_EQ(ctx.totals.TotalInventoryCost, 980.0);
    EXPECT_DOUBLE_EQ(ctx.totals.TotalRetailValue, 1965.0);
    EXPECT_DOUBLE_EQ(ctx.totals.TotalCostOnOrder, 293.0);
    s.QuantityOnHand = 12;
    // With 12 on hand the shares are 24, 42 and again 7. The order quantity did not change, so
    // that total returns to its starting 300.
    frame::AddItemToInventoryTotals(ctx);
    EXPECT_DOUBLE_EQ(ctx.totals.TotalInventoryCost, 1004.0);
    EXPECT_DOUBLE_EQ(ctx.totals.TotalRetailValue, 2007.0);
    EXPECT_DOUBLE_EQ(ctx.totals.TotalCostOnOrder, 300.0);
}

// The product of two singles is formed in double before it is summed.
TEST_F(StockFiles, InventoryProductsKeepFullPrecision) {
    // Starting from zero totals, the sum is the product itself, so it can be compared exactly.
    // 16777216 is 2 to the 24th, above which a single can no longer hold each whole number.
    ctx.totals = {};
    ctx.stockState.stock.QuantityOnHand = 16777217.0f;  // rounds to 16777216 as a single
    ctx.stockState.stock.AverageCost = 3.3f;
    frame::AddItemToInventoryTotals(ctx);
    EXPECT_EQ(ctx.totals.TotalInventoryCost,
              static_cast<double>(16777216.0f) * static_cast<double>(3.3f));
}

}  // namespace
