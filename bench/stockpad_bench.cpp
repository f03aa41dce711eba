// Entering a stock item into an empty store and into one of nearly 20,000 items: the
// index insertion alone (keys in memory) and the whole save of an item (the index
// search over STOCKNUM.DAT, its four records, the index and the totals as one logged
// operation). The time per item should not grow with the store. Beside it the save with
// the index and totals left in memory for the menu to write, and a deletion and a line
// edit each way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"
#include "platform/headless_console.h"
#include "stockpad/enter_items.h"
#include "stockpad/history_file.h"
#include "stockpad/index_maintenance.h"
#include "stockpad/index_routines.h"
#include "stockpad/stock_change.h"
#include "stockpad/stockpad_context.h"
#include "stockpad/vendor_file.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

constexpr uint32_t kSeed = 3;
constexpr int kInserted = 400;  // items entered per run: the store stays below 20,000

// The index of a synthetic store of n items and the keys of its records, in memory.
struct KeyTable {
    frame::RecordIndex index;
    std::vector<std::string> keys;  // by record, [0] unused

    explicit KeyTable(int n) : keys(static_cast<size_t>(n) + kInserted + 2) {
        for (int r = 1; r < static_cast<int>(keys.size()); ++r)
            keys[r] = frame::PadStockNumber(synthetic::SyntheticStockNumber(r, kSeed));
        for (int r = 1; r <= n; ++r) stockpad::InsertKey(index, keys[r], reader());
    }
    stockpad::KeyReader reader() {
        return [this](int32_t record) { return keys[record]; };
    }
};

void BM_IndexInsertion(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    KeyTable table(items);
    int next = items + 1;
    for (auto _ : state) {
        auto record = stockpad::InsertKey(table.index, table.keys[next], table.reader());
        benchmark::DoNotOptimize(record);
        ++next;
    }
    state.counters["items"] = items;
}
BENCHMARK(BM_IndexInsertion)
    ->Arg(0)
    ->Arg(19500)
    ->Iterations(kInserted)
    ->Unit(benchmark::kMicrosecond);

// A synthetic store in a temporary directory made the current one, with STOCKPAD's
// context on its files.
struct Store {
    std::string dir;
    std::string oldDir;
    std::unique_ptr<platform::HeadlessConsole> console;
    std::unique_ptr<stockpad::StockpadContext> ctx;

    explicit Store(int items) {
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here)) oldDir = here;
        char pattern[] = "/tmp/shelvio-stockpad-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
        synthetic::WriteSyntheticStore(dir, items, kSeed);
        if (::chdir(dir.c_str()) != 0) std::abort();
        console = std::make_unique<platform::HeadlessConsole>(platform::HeadlessOptions{});
        ctx = std::make_unique<stockpad::StockpadContext>(*console);
        stockpad::ReadStockpadTables(*ctx);
        frame::LoadStockIndex(*ctx);
        frame::LoadInventoryTotals(*ctx);
        frame::OpenStockFile(*ctx);
        frame::OpenStockNumberFile(*ctx);
    }
    ~Store() {
        ctx->files.closeAll();
        ctx.reset();
        if (!oldDir.empty() && ::chdir(oldDir.c_str()) != 0) std::abort();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void BM_SaveNewStockItem(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    Store store(items);
    stockpad::StockpadContext& ctx = *store.ctx;
    int next = items + 1;
    for (auto _ : state) {
        ctx.search.StockNumberKey = synthetic::SyntheticStockNumber(next++, kSeed);
        frame::StockRecord& s = ctx.stockState.stock;
        s.Description1 = "BENCH ITEM";
        s.QuantityOnHand = 5;
        s.AverageCost = 2.5f;
        s.RetailPrice = 4.99f;
        ctx.vendors.VendorName[1] = "ACME SUPPLY";
        ctx.vendors.VendorCost[1] = "2.4";
        ctx.history.MonthQuantitySold[1] = " 3";
        if (!stockpad::SaveNewStockItem(ctx)) state.SkipWithError("index full");
    }
    state.counters["items"] = items;
}
BENCHMARK(BM_SaveNewStockItem)
    ->Arg(0)
    ->Arg(19500)
    ->Iterations(kInserted)
    ->Unit(benchmark::kMicrosecond);

// The save as it was before the index and totals joined the operation: the four records
// logged, the index and the totals changed in memory only.
void BM_SaveNewStockItemIndexAtMenu(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    Store store(items);
    stockpad::StockpadContext& ctx = *store.ctx;
    int next = items + 1;
    for (auto _ : state) {
        const std::string key = synthetic::SyntheticStockNumber(next++, kSeed);
        frame::StockState& st = ctx.stockState;
        st.stock.Description1 = "BENCH ITEM";
        st.stock.QuantityOnHand = 5;
        const stockpad::InsertionPlan plan = stockpad::PlanStockNumberInsertion(ctx, key);
        ctx.files.beginOperation();
        st.StockRecordNumber = plan.record;
        frame::ReadStockNumber(ctx);
        st.StockNumber = key;
        frame::WriteStockNumber(ctx);
        frame::ReadStockRecord(ctx);
        frame::WriteStockRecord(ctx);
        stockpad::SaveStockVendors(ctx.files, plan.record, ctx.vendors);
        stockpad::SaveSalesHistory(ctx.files, plan.record, ctx.history);
        ctx.files.commitOperation();
        frame::AddItemToInventoryTotals(ctx);
        stockpad::ApplyInsertion(ctx.stockIndex, plan);
        ctx.stockIndex.NextRecordNumber += 1;
    }
    state.counters["items"] = items;
}
BENCHMARK(BM_SaveNewStockItemIndexAtMenu)
    ->Arg(0)
    ->Arg(19500)
    ->Iterations(kInserted)
    ->Unit(benchmark::kMicrosecond);

// Deleting items one after the other: /1 the index and totals logged at once, /0 in
// memory only (the menu wrote them).
void BM_DeleteItem(benchmark::State& state) {
    Store store(19500);
    stockpad::StockpadContext& ctx = *store.ctx;
    int32_t position = 1;
    for (auto _ : state) {
        ctx.stockState.StockRecordNumber = ctx.stockIndex.entries[position];
        frame::ReadStockRecord(ctx);
        frame::UnpackStockRecord(ctx);
        if (state.range(0) == 1) {
            stockpad::CommitStockChange(ctx, [&] {
                stockpad::TerminateStockNumber(ctx, position);
                frame::RemoveItemFromInventoryTotals(ctx);
                ctx.indexChanged = true;
                ctx.totalsChanged = true;
            });
        } else {
            stockpad::TerminateStockNumber(ctx, position);
            frame::RemoveItemFromInventoryTotals(ctx);
        }
        position += 7;
    }
}
BENCHMARK(BM_DeleteItem)->Arg(0)->Arg(1)->Iterations(kInserted)->Unit(benchmark::kMicrosecond);

// A line edit of the quantity: /1 the record and the totals as one logged operation, /0
// the record written straight to its file and the totals in memory.
void BM_LineEdit(benchmark::State& state) {
    Store store(19500);
    stockpad::StockpadContext& ctx = *store.ctx;
    int32_t position = 1;
    for (auto _ : state) {
        ctx.stockState.StockRecordNumber = ctx.stockIndex.entries[position];
        frame::ReadStockRecord(ctx);
        frame::UnpackStockRecord(ctx);
        frame::RemoveItemFromInventoryTotals(ctx);
        ctx.stockState.stock.QuantityOnHand += 1;
        frame::AddItemToInventoryTotals(ctx);
        if (state.range(0) == 1) {
            stockpad::CommitStockChange(ctx, [&] {
                frame::WriteStockRecord(ctx);
                ctx.totalsChanged = true;
            });
        } else {
            frame::WriteStockRecord(ctx);
        }
        position += 7;
    }
}
BENCHMARK(BM_LineEdit)->Arg(0)->Arg(1)->Iterations(kInserted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
