// Typing speed of the invoice entry screen: a script of about 2,000 keys (lines typed
// column by column, stock numbers looked up in a store of 20,000 items) run headless
// through TILLSLIP, start-up included. The goal: well under a second per run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/data/synthetic_store.h"
#include "frame/default_setup.h"
#include "frame/program.h"
#include "tillslip/tillslip_program.h"

namespace {

constexpr int kItems = 20000;
constexpr uint32_t kSeed = 1;

struct Store {
    std::string dir;
    std::string keys;
    int keyCount = 0;

    Store() {
        char pattern[] = "/tmp/shelvio-till-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
        frame::WriteDefaultSetup(dir, true);
        frame::WriteSyntheticStore(dir, kItems, kSeed);
        // WRITE NEW INVOICES, sales person 1, then lines until about 2,000 keys:
        // alternately a looked-up item and a typed line without a stock number.
        keys = "<Enter><Enter>";
        keyCount = 2;
        for (int line = 1; keyCount < 1990 && line < 170; ++line) {
            if (line % 2) {
                const std::string number = frame::SyntheticStockNumber(line * 97 % kItems + 1, kSeed);
                keys += "3<Enter>" + number + "<Enter>";
                keyCount += 3 + static_cast<int>(number.size());
            } else {
                keys += "<Enter><Enter>TYPED ITEM<Enter>12.50<Enter>N<Enter>";
                keyCount += 21;
            }
        }
        keys += "<F2><Esc>";
        keyCount += 2;
        std::ofstream(dir + "/keys.txt") << keys;
        if (::chdir(dir.c_str()) != 0) std::abort();
        ::setenv("SHELVIO_KEYS", (dir + "/keys.txt").c_str(), 1);
        ::setenv("SHELVIO_NOW", "2024-03-15T09:30:00", 1);
        ::unsetenv("SHELVIO_SCREEN");
        ::unsetenv("SHELVIO_ATTRS");
    }
    ~Store() { std::filesystem::remove_all(dir); }
};

Store& TheStore() {
    static Store store;
    return store;
}

void BM_TypeTwoThousandKeys(benchmark::State& state) {
    Store& store = TheStore();
    const auto hooks = tillslip::MakeProgram();
    char name[] = "tillslip";
    char* argv[] = {name, nullptr};
    for (auto _ : state) {
        const int status = frame::RunProgram(1, argv, hooks);
        if (status != 0) state.SkipWithError("the run did not end normally");
    }
    state.counters["keys"] = store.keyCount;
    state.counters["keys/s"] =
        benchmark::Counter(static_cast<double>(store.keyCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TypeTwoThousandKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
