// The invoice screen's look-up windows over a store of 20,000 items, run headless
// through TILLSLIP: a description search that finds nothing (a scan of every live
// record) and the department listing of a department that no item has (a pass over the
// whole stock file). Each run's time less that of a run that only starts and ends is the
// window's work; the counter "vs_floor" sets it beside one sequential read of
// STOCKDAT.DAT, the floor of both.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/default_setup.h"
#include "frame/program.h"
#include "tillslip/tillslip_program.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

constexpr int kItems = 20000;

struct WindowStore {
    std::string dir;
    WindowStore() {
        char pattern[] = "/tmp/shelvio-windows-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
        frame::WriteDefaultSetup(dir, true);
        synthetic::WriteSyntheticStore(dir, kItems, 3);
        // A department no item has, first on the page.
        std::string names = "NO SUCH DEPT\r\n";
        for (int d = 2; d <= 60; ++d) names += "\r\n";
        std::ofstream(dir + "/SALEDEPT.DAT", std::ios::binary) << names;
        ::setenv("SHELVIO_NOW", "2024-03-15T09:30:00", 1);
        ::unsetenv("SHELVIO_SCREEN");
        ::unsetenv("SHELVIO_ATTRS");
    }
    ~WindowStore() { std::filesystem::remove_all(dir); }
};

WindowStore& Shared() {
    static WindowStore store;
    return store;
}

double RunSeconds(const std::string& keys) {
    WindowStore& s = Shared();
    if (::chdir(s.dir.c_str()) != 0) std::abort();
    std::ofstream(s.dir + "/keys.txt") << keys;
    ::setenv("SHELVIO_KEYS", (s.dir + "/keys.txt").c_str(), 1);
    const auto hooks = tillslip::MakeProgram();
    char name[] = "tillslip";
    char* argv[] = {name, nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    frame::RunProgram(1, argv, hooks);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double FloorSeconds() {
    const std::string path = Shared().dir + "/STOCKDAT.DAT";
    std::string buffer(static_cast<size_t>(kItems) * 200, ' ');
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 20;
}

const char* const kStartAndEnd = "<Enter><Enter><F2><Esc>";

void Measure(benchmark::State& state, const std::string& keys) {
    double window = 0;
    int runs = 0;
    for (auto _ : state) {
        window += RunSeconds(keys) - RunSeconds(kStartAndEnd);
        ++runs;
    }
    state.counters["window_ms"] = 1000 * window / runs;
    state.counters["vs_floor"] = (window / runs) / FloorSeconds();
}

void BM_DescriptionSearchFindingNothing(benchmark::State& state) {
    Measure(state, "<Enter><Enter><Alt-F4>QQQQQQQQ<Enter><Sync><Esc><F2><Esc>");
}
BENCHMARK(BM_DescriptionSearchFindingNothing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DepartmentWithNoItems(benchmark::State& state) {
    Measure(state, "<Enter><Enter><Ins><Enter><Esc><Esc><F2><Esc>");
}
BENCHMARK(BM_DepartmentWithNoItems)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
