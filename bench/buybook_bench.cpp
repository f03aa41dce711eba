// The items due for ordering over a store of 20,000 items: the whole proposal (every
// stock record read through the index, the stock number of each item due) against the
// floor of one sequential read of STOCKNUM.DAT and STOCKDAT.DAT. Saving and receiving an
// order of 85 lines in the same store against the floor of reading and writing each
// touched stock record once with one sync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "buybook/buybook_context.h"
#include "buybook/order_entry.h"
#include "buybook/order_files.h"
#include "buybook/order_posting.h"
#include "buybook/order_receiving.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tools/synthetic/synthetic_orders.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

constexpr uint32_t kSeed = 5;
constexpr int kItems = 20000;

// A synthetic store in a temporary directory made the current one, with BUYBOOK's
// context on its stock files.
struct Store {
    std::string dir, oldDir;
    std::unique_ptr<platform::HeadlessConsole> console;
    std::unique_ptr<buybook::BuybookContext> ctx;

    explicit Store(int orders = 0) {
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here)) oldDir = here;
        char pattern[] = "/tmp/shelvio-buybook-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
        synthetic::WriteSyntheticStore(dir, kItems, kSeed);
        if (orders > 0)
            synthetic::WriteSyntheticOrders(dir, {orders, buybook::kLinesPerOrder, kSeed});
        if (::chdir(dir.c_str()) != 0) std::abort();
        console = std::make_unique<platform::HeadlessConsole>(platform::HeadlessOptions{});
        ctx = std::make_unique<buybook::BuybookContext>(*console);
        frame::LoadStockIndex(*ctx);
        frame::OpenStockFile(*ctx);
        frame::OpenStockNumberFile(*ctx);
        frame::LoadInventoryTotals(*ctx);
        try {
            ctx->PurchaseOrderCount = buybook::LoadOrderCount(ctx->files);
        } catch (const platform::RunTimeError&) {
            buybook::SaveOrderCount(ctx->files, 0);
        }
        buybook::OpenOrderLineFile(ctx->files);
        buybook::OpenOrderHeaderFile(ctx->files);
    }
    ~Store() {
        ctx->files.closeAll();
        ctx.reset();
        if (!oldDir.empty() && ::chdir(oldDir.c_str()) != 0) std::abort();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

size_t ReadWhole(const char* name) {
    std::ifstream in(name, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), ' ');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes.size();
}

void BM_SequentialReadFloor(benchmark::State& state) {
    TheStore();
    for (auto _ : state) {
        size_t bytes = ReadWhole("STOCKNUM.DAT") + ReadWhole("STOCKDAT.DAT");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SequentialReadFloor)->Unit(benchmark::kMillisecond);

// A vendor prefix no item has: the walk reads every stock record.
void BM_ItemsDueWholeWalk(benchmark::State& state) {
    buybook::BuybookContext& ctx = *TheStore().ctx;
    int lines = 0;
    for (auto _ : state) lines = buybook::ProposeItemsDue(ctx, "NO SUCH");
    state.counters["lines"] = lines;
}
BENCHMARK(BM_ItemsDueWholeWalk)->Unit(benchmark::kMillisecond);

// All inventory: the walk stops at the 85th item due.
void BM_ItemsDueAllInventory(benchmark::State& state) {
    buybook::BuybookContext& ctx = *TheStore().ctx;
    int lines = 0;
    for (auto _ : state) lines = buybook::ProposeItemsDue(ctx, "");
    state.counters["lines"] = lines;
}
BENCHMARK(BM_ItemsDueAllInventory)->Unit(benchmark::kMillisecond);

// 85 lines of 85 items spread over the store.
void FillOrder(buybook::BuybookContext& ctx) {
    buybook::Order& order = ctx.order;
    order = buybook::Order{};
    order.OrderHeader[1] = "V100";
    order.OrderHeader[2] = "1";
    order.LineCount = buybook::kLinesPerOrder;
    for (int n = 1; n <= buybook::kLinesPerOrder; ++n) {
        buybook::OrderLine& line = order.OrderLines[n];
        line.QuantityOrdered = 3;
        line.StockNumber = synthetic::SyntheticStockNumber(n * 233, kSeed);
        line.UnitCost = 2.5f;
        line.ListPrice = 4;
    }
}

constexpr int kRuns = 40;

void BM_SaveOrder85(benchmark::State& state) {
    Store store;
    buybook::BuybookContext& ctx = *store.ctx;
    for (auto _ : state) {
        state.PauseTiming();
        FillOrder(ctx);
        ctx.PostingOption = static_cast<int>(state.range(0));
        state.ResumeTiming();
        if (!buybook::PostOrderToStock(ctx)) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_SaveOrder85)->Arg(1)->Arg(2)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

void BM_ReceiveOrder85(benchmark::State& state) {
    Store store(kRuns);
    buybook::BuybookContext& ctx = *store.ctx;
    int32_t slot = 0;
    for (auto _ : state) buybook::ReceiveEverythingOutstanding(ctx, ++slot);
}
BENCHMARK(BM_ReceiveOrder85)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

// The floor: each of the 85 stock records read once and written once, one sync.
void BM_TouchedRecordsFloor(benchmark::State& state) {
    Store store;
    const int fd = ::open("STOCKDAT.DAT", O_RDWR);
    if (fd < 0) std::abort();
    std::string record(frame::kStockRecordLength, ' ');
    for (auto _ : state) {
        for (int n = 1; n <= buybook::kLinesPerOrder; ++n) {
            const off_t at = static_cast<off_t>(n * 233 - 1) * frame::kStockRecordLength;
            if (::pread(fd, record.data(), record.size(), at) < 0) std::abort();
            if (::pwrite(fd, record.data(), record.size(), at) < 0) std::abort();
        }
        ::fdatasync(fd);
    }
    ::close(fd);
}
BENCHMARK(BM_TouchedRecordsFloor)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
