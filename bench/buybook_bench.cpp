// The items due for ordering over a store of 20,000 items: the whole proposal (every
// stock record read through the index, the stock number of each item due) against the
// floor of one sequential read of STOCKNUM.DAT and STOCKDAT.DAT.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "buybook/buybook_context.h"
#include "buybook/order_entry.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "platform/headless_console.h"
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

    Store() {
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here)) oldDir = here;
        char pattern[] = "/tmp/shelvio-buybook-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
        synthetic::WriteSyntheticStore(dir, kItems, kSeed);
        if (::chdir(dir.c_str()) != 0) std::abort();
        console = std::make_unique<platform::HeadlessConsole>(platform::HeadlessOptions{});
        ctx = std::make_unique<buybook::BuybookContext>(*console);
        frame::LoadStockIndex(*ctx);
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

}  // namespace

BENCHMARK_MAIN();
