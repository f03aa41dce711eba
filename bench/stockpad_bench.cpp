// Entering a stock item into an empty store and into one of nearly 20,000 items: the
// index insertion alone (keys in memory) and the whole save of an item (the index
// search over STOCKNUM.DAT, its four records as one logged operation). The time per
// item should not grow with the store.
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
#include "frame/data/synthetic_store.h"
#include "frame/text/number_text.h"
#include "platform/headless_console.h"
#include "stockpad/enter_items.h"
#include "stockpad/index_maintenance.h"
#include "stockpad/stockpad_context.h"

namespace {

constexpr uint32_t kSeed = 3;
constexpr int kInserted = 400;  // items entered per run: the store stays below 20,000

// The index of a synthetic store of n items and the keys of its records, in memory.
struct KeyTable {
    frame::RecordIndex index;
    std::vector<std::string> keys;  // by record, [0] unused

    explicit KeyTable(int n) : keys(static_cast<size_t>(n) + kInserted + 2) {
        for (int r = 1; r < static_cast<int>(keys.size()); ++r)
            keys[r] = frame::PadStockNumber(frame::SyntheticStockNumber(r, kSeed));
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
        frame::WriteSyntheticStore(dir, items, kSeed);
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
        ctx.search.StockNumberKey = frame::SyntheticStockNumber(next++, kSeed);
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

}  // namespace

BENCHMARK_MAIN();
