// The index routines on the open stock files: inserting a number with its records and
// changing an item's number, which carries its vendor and history records along.
#include "stockpad/index_routines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "platform/headless_console.h"
#include "tests/data/data_fixture.h"

namespace {

class IndexRoutines : public ::testing::Test {
  protected:
    scenario::DataDir dir;
    datatest::InDataDir here{dir.path()};
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    stockpad::StockpadContext ctx{console};

    // Items A, B, C at records 1..3, each with a vendor and a history slot of its own.
    void SetUp() override {
        dir.write("STOCKNUM.DAT", "A           B           C           ");
        frame::OpenStockFile(ctx);
        frame::OpenStockNumberFile(ctx);
        for (int32_t r = 1; r <= 3; ++r) {
            ctx.stockState.StockRecordNumber = r;
            ctx.stockState.stock = frame::StockRecord{};
            ctx.stockState.stock.Description1 = "ITEM " + std::to_string(r);
            frame::WriteStockRecord(ctx);
            stockpad::StockVendorRecord v;
            v.VendorName[1] = "VENDOR " + std::to_string(r);
            stockpad::SaveStockVendors(ctx.files, r, v);
            stockpad::SalesHistoryRecord h;
            h.MonthQuantitySold[1] = " " + std::to_string(10 * r);
            stockpad::SaveSalesHistory(ctx.files, r, h);
        }
        ctx.stockIndex.NextRecordNumber = 4;
        ctx.stockIndex.entries = {0, 1, 2, 3};
    }
    std::string Number(int32_t record) {
        return ctx.files.random(frame::kStockNumberFile).read(record);
    }
    std::string Vendor(int32_t record) {
        return stockpad::LoadStockVendors(ctx.files, record).VendorName[1];
    }
    std::string History(int32_t record) {
        return stockpad::LoadSalesHistory(ctx.files, record).MonthQuantitySold[1];
    }
    // The item of a record with the form's stock variables, as the editor holds them.
    void Load(int32_t record) {
        ctx.stockState.StockRecordNumber = record;
        frame::ReadStockRecord(ctx);
        frame::UnpackStockRecord(ctx);
    }
};

TEST_F(IndexRoutines, InsertWritesTheNumberAndTheRecord) {
    ctx.search.StockNumberKey = "AB";
    ctx.stockState.stock.Description1 = "NEW";
    ASSERT_TRUE(stockpad::InsertStockNumber(ctx));
    ctx.stockIndex.NextRecordNumber += 1;
    EXPECT_EQ(ctx.stockState.StockRecordNumber, 4);
    EXPECT_EQ(ctx.stockIndex.entries, (std::vector<int32_t>{0, 1, 4, 2, 3}));
    EXPECT_EQ(Number(4), "AB          ");
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(600, 19), "NEW                ");
}

// B becomes Z, above every number: a new record at the end, to which its vendor and
// history records are copied; the old record stays terminated under B.
TEST_F(IndexRoutines, ChangeToANewRecordCarriesTheCompanionRecords) {
    Load(2);
    ASSERT_TRUE(stockpad::ChangeStockNumber(ctx, 2, "Z"));
    EXPECT_EQ(ctx.stockIndex.entries, (std::vector<int32_t>{0, 1, -2, 3, 4}));
    EXPECT_EQ(ctx.stockIndex.NextRecordNumber, 5);
    EXPECT_EQ(ctx.stockIndex.TerminationCount, 1);
    // The index reached its file with the records: the menu has nothing left to write.
    EXPECT_FALSE(ctx.indexChanged);
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 5  1 \r\n 1 \r\n-2 \r\n 3 \r\n 4 \r\n");
    EXPECT_EQ(Number(2), "B           ");
    EXPECT_EQ(Number(4), "Z           ");
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(600, 19), "ITEM 2             ");
    EXPECT_EQ(Vendor(4), "VENDOR 2       ");
    EXPECT_EQ(History(4), " 20   ");

    // C becomes BB: it takes B's old record, the first terminated one, and its own
    // vendor and history go with it.
    Load(3);
    ASSERT_TRUE(stockpad::ChangeStockNumber(ctx, 3, "BB"));
    EXPECT_EQ(ctx.stockIndex.entries, (std::vector<int32_t>{0, 1, 2, -3, 4}));
    EXPECT_EQ(ctx.stockIndex.NextRecordNumber, 5);
    EXPECT_EQ(Number(2), "BB          ");
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(200, 19), "ITEM 3             ");
    EXPECT_EQ(Vendor(2), "VENDOR 3       ");
    EXPECT_EQ(History(2), " 30   ");
}

// A new number in the same place keeps the record (and its companions) as they are.
TEST_F(IndexRoutines, ChangeInPlaceKeepsTheRecord) {
    Load(2);
    ASSERT_TRUE(stockpad::ChangeStockNumber(ctx, 2, "BA"));
    EXPECT_EQ(ctx.stockIndex.entries, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(ctx.stockIndex.TerminationCount, 0);
    EXPECT_EQ(Number(2), "BA          ");
    EXPECT_EQ(Vendor(2), "VENDOR 2       ");
    EXPECT_EQ(dir.read("STOCKNUM.DAT").size(), 36u);
}

}  // namespace
