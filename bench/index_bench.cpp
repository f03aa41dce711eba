// The stock-number search over a store of 20,000 items: FindStockNumber (one
// STOCKNUM.DAT read per probe) against a plain sorted lookup in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"
#include "platform/headless_console.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

constexpr int kItems = 20000;
constexpr uint32_t kSeed = 1;

// One synthetic store in a temporary directory, made the current one (the data
// files are opened by plain names), kept for the whole run.
struct Store {
    std::string dir;
    std::unique_ptr<platform::HeadlessConsole> console;
    std::unique_ptr<frame::Context> ctx;
    std::vector<std::string> keys;  // every stock number, in record order

    Store() {
        char pattern[] = "/tmp/shelvio-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
        synthetic::WriteSyntheticStore(dir, kItems, kSeed);
        if (::chdir(dir.c_str()) != 0) std::abort();
        console = std::make_unique<platform::HeadlessConsole>(platform::HeadlessOptions{});
        ctx = std::make_unique<frame::Context>(*console);
        frame::LoadStockIndex(*ctx);
        frame::OpenStockNumberFile(*ctx);
        for (int r = 1; r <= kItems; ++r)
            keys.push_back(frame::PadStockNumber(synthetic::SyntheticStockNumber(r, kSeed)));
        std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    }
    ~Store() {
        ctx->files.closeAll();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

void BM_FindStockNumber(benchmark::State& state) {
    Store& s = TheStore();
    size_t i = 0;
    for (auto _ : state) {
        s.ctx->search.StockNumberKey = s.keys[i++ % s.keys.size()];
        frame::FindStockNumber(*s.ctx);
        benchmark::DoNotOptimize(s.ctx->stockState.StockRecordNumber);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindStockNumber);

void BM_FindStockNumberMissing(benchmark::State& state) {
    Store& s = TheStore();
    size_t i = 0;
    for (auto _ : state) {
        std::string key = s.keys[i++ % s.keys.size()];
        key[11] = '~';  // sorts after the real number, never stored
        s.ctx->search.StockNumberKey = key;
        frame::FindStockNumber(*s.ctx);
        benchmark::DoNotOptimize(s.ctx->search.StockFoundFlag);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindStockNumberMissing);

// The floor: the same keys looked up in a sorted vector held in memory.
void BM_SortedVectorLookup(benchmark::State& state) {
    Store& s = TheStore();
    std::vector<std::string> sorted = s.keys;
    std::sort(sorted.begin(), sorted.end());
    size_t i = 0;
    for (auto _ : state) {
        const std::string& key = s.keys[i++ % s.keys.size()];
        auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
        benchmark::DoNotOptimize(it);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SortedVectorLookup);

}  // namespace

BENCHMARK_MAIN();
