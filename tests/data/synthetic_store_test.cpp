// The synthetic store of the test and benchmark tools.
#include "tools/synthetic/synthetic_store.h"

#include <gtest/gtest.h>

#include <set>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"
#include "tests/data/data_fixture.h"

namespace {

// Checks that the synthetic store is repeatable and that the frame's own routines can read it. One
// group compares the raw bytes of these files between stores written with equal and different
// seeds. The SyntheticStoreContents fixture writes one store and opens it through a context, then
// walks the index and the items to compare them with the search results and the saved totals. An
// empty store is checked by its bytes alone.
const char* const kStoreFiles[] = {"STOCKNUM.DAT", "STOCKDAT.DAT", "STOCKDEX.DAT", "STOCKCAP.DAT",
                                   "SALESCAP.DAT", "SALEDEPT.DAT", "SALESSUM.DAT"};

TEST(SyntheticStore, SameArgumentsSameBytesOtherSeedOtherBytes) {
    scenario::DataDir a, b, c;
    synthetic::WriteSyntheticStore(a.path(), 300, 42);
    synthetic::WriteSyntheticStore(b.path(), 300, 42);
    synthetic::WriteSyntheticStore(c.path(), 300, 43);
    for (const char* name : kStoreFiles) {
        // Without this check two empty reads would count as equal, and a file that was not
        // produced could go unnoticed.
        EXPECT_FALSE(a.read(name).empty()) << name;
        EXPECT_EQ(a.read(name), b.read(name)) << name;
    }
    // Another seed is required to change the stock numbers and the stock records. Nothing is asked
    // of the other files, whose contents need not depend on it.
    EXPECT_NE(a.read("STOCKNUM.DAT"), c.read("STOCKNUM.DAT"));
    EXPECT_NE(a.read("STOCKDAT.DAT"), c.read("STOCKDAT.DAT"));
}

TEST(SyntheticStore, StockNumbersAreUniqueAndFitTheField) {
    std::set<std::string> seen;
    for (int record = 1; record <= 20000; ++record) {
        std::string key = synthetic::SyntheticStockNumber(record, 7);
        // A longer number would be cut to the 12 bytes of its field when stored, and two numbers
        // that differ only after that point would become one key.
        EXPECT_LE(key.size(), 12u);
        EXPECT_TRUE(seen.insert(key).second) << key;
    }
}

class SyntheticStoreContents : public ::testing::Test {
  protected:
    static constexpr int kItems = 700;
    datatest::DataContext data;
    frame::Context& ctx = data.ctx;
    void SetUp() override {
        // The store must be on disk before the index is loaded and the files are opened. The index
        // stays in memory while the two files remain open for the test.
        synthetic::WriteSyntheticStore(data.dir.path(), kItems, 2024);
        frame::LoadStockIndex(ctx);
        frame::OpenStockFile(ctx);
        frame::OpenStockNumberFile(ctx);
    }
};

TEST_F(SyntheticStoreContents, IndexIsSortedAndEveryItemIsFound) {
    ASSERT_EQ(ctx.stockIndex.NextRecordNumber, kItems + 1);
    EXPECT_EQ(ctx.stockIndex.TerminationCount, 0);
    EXPECT_EQ(ctx.files.random(1).recordCount(), kItems);
    EXPECT_EQ(ctx.files.random(2).recordCount(), kItems);
    std::string previous;
    std::set<int32_t> records;
    for (int32_t p = 1; p <= kItems; ++p) {
        int32_t record = ctx.stockIndex.at(p);
        ASSERT_GE(record, 1);
        ASSERT_LE(record, kItems);
        records.insert(record);
        ctx.stockState.StockRecordNumber = record;
        frame::ReadStockNumber(ctx);
        frame::UnpackStockNumber(ctx);
        std::string key = ctx.stockState.StockNumber;
        if (p > 1) {
            // The comparison is strict, so it proves both the order and that no two neighbours
            // share a key. Position 1 has no predecessor and is left out.
            EXPECT_LT(frame::CompareKeys(previous, key, 12), 0) << p;
        }
        previous = key;

        // The key just read from the file is searched for again, which must lead back to the same
        // position p and the same record.
        ctx.search.StockNumberKey = key;
        frame::FindStockNumber(ctx);
        EXPECT_NE(ctx.search.StockFoundFlag, 0) << key;
        EXPECT_EQ(ctx.search.IndexPosition, p);
        EXPECT_EQ(ctx.stockState.StockRecordNumber, record);
    }
    // There are 700 entries, each between 1 and 700. If all are distinct, each record is listed
    // exactly once.
    EXPECT_EQ(records.size(), static_cast<size_t>(kItems));
}

TEST_F(SyntheticStoreContents, TotalsMatchTheItemsAndSalesControlIsFresh) {
    frame::InventoryTotalsRecord sum;
    for (int32_t record = 1; record <= kItems; ++record) {
        ctx.stockState.StockRecordNumber = record;
        frame::ReadStockRecord(ctx);
        frame::UnpackStockRecord(ctx);
        const frame::StockRecord& s = ctx.stockState.stock;
        EXPECT_TRUE(s.Taxable == "Y" || s.Taxable == "N");
        EXPECT_EQ(s.RetailPrice, frame::ComputeRetailPrice(s.AverageCost, s.MarkupFactor));
        // The function adds to the totals in the context, so the running sum is moved in before
        // the call and out again after it. Keeping it in a separate variable saves it from the
        // load below, which fills the same totals.
        ctx.totals = sum;
        frame::AddItemToInventoryTotals(ctx);
        sum = ctx.totals;
    }
    frame::LoadInventoryTotals(ctx);
    // The tolerance grows with the total: for a sum of 1,000,000 it is 0.000000001. It leaves room
    // only for differences in the last digits of a double.
    EXPECT_NEAR(ctx.totals.TotalInventoryCost, sum.TotalInventoryCost,
                sum.TotalInventoryCost * 1e-15);
    EXPECT_NEAR(ctx.totals.TotalRetailValue, sum.TotalRetailValue, sum.TotalRetailValue * 1e-15);
    EXPECT_NEAR(ctx.totals.TotalCostOnOrder, sum.TotalCostOnOrder, sum.TotalCostOnOrder * 1e-15);
    // A sum of zero would let the comparison above pass without testing anything.
    EXPECT_GT(sum.TotalCostOnOrder, 0);

    frame::ReadSalesControl(ctx);
    // Comparing the packed forms covers the whole packed record at once, including fields that are
    // not named here.
    EXPECT_EQ(frame::PackSalesControl(ctx.salesControl),
              frame::PackSalesControl(frame::SalesControlRecord{}));
    EXPECT_EQ(ctx.salesControl.NextInvoiceRecord, 1);

    // The result counts the department slots and not the names in use, since slot 60 is empty. The
    // slots are numbered from 1.
    EXPECT_EQ(frame::LoadDepartmentNames(ctx), 60);
    EXPECT_EQ(ctx.departments.DepartmentNames[1], "HARDWARE");
    EXPECT_EQ(ctx.departments.DepartmentNames[60], "");
    frame::LoadDepartmentSales(ctx);
    for (int d = 1; d <= 60; ++d) EXPECT_EQ(ctx.departments.DepartmentSalesToday[d], 0);
}

TEST(SyntheticStore, EmptyStoreHasAnEmptyIndex) {
    scenario::DataDir dir;
    // A store without items still gets an index and totals: the next record number is 1, no record
    // is terminated, and all three totals are zero.
    synthetic::WriteSyntheticStore(dir.path(), 0, 1);
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 0  0  0 \r\n");
}

}  // namespace
