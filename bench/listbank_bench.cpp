// LISTBANK's full inventory listing in the condensed format over a store of 20,000 items,
// printed to a file, against the floor of this work: one sequential read of the three
// stock files it walks (STOCKDEX.DAT, STOCKNUM.DAT, STOCKDAT.DAT).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/default_setup.h"
#include "frame/working_files.h"
#include "listbank/catalog.h"
#include "listbank/inventory_listings.h"
#include "listbank/inventory_recap.h"
#include "listbank/report_context.h"
#include "listbank/screen_views.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kItems = 20000;

struct Store {
    fs::path root;
    Store() {
        char pattern[] = "/tmp/shelvio-listbank-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        frame::WriteDefaultSetup(root.string(), true);
        synthetic::WriteSyntheticStore(root.string(), kItems, 1);
        fs::current_path(root);
        ::setenv("SHELVIO_LPT1", ("file:" + (root / "LPT1.PRN").string()).c_str(), 1);
    }
    ~Store() {
        std::error_code ignored;
        fs::current_path("/tmp", ignored);
        fs::remove_all(root, ignored);
    }
};

const Store& TheStore() {
    static Store store;
    return store;
}

size_t ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size();
}

void BM_CondensedFullListing(benchmark::State& state) {
    const Store& store = TheStore();
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    listbank::ReportProfile profile;
    listbank::ReportContext rc{console, profile};
    rc.ProgramDate = "03/15/96";
    listbank::ReadReportTables(rc);
    frame::LoadCommonWorkingFiles(rc);
    rc.ListingNumber = 2;
    rc.PrintFormat = 4;
    rc.HideCosts = "N";
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove(store.root / "LPT1.PRN", ignored);
        listbank::InventoryListings(rc);
    }
    state.counters["printed_bytes"] = static_cast<double>(fs::file_size(store.root / "LPT1.PRN"));
}
BENCHMARK(BM_CondensedFullListing)->Unit(benchmark::kMillisecond);

// A report context on a headless console that answers with `keys`.
struct Reports {
    platform::HeadlessConsole console;
    listbank::ReportProfile profile;
    listbank::ReportContext rc{console, profile};
    explicit Reports(const std::string& keys) : console(Options(keys)) {
        rc.ProgramDate = "03/15/96";
        listbank::ReadReportTables(rc);
        frame::LoadCommonWorkingFiles(rc);
    }
    static platform::HeadlessOptions Options(const std::string& keys) {
        platform::HeadlessOptions o;
        o.script = keys;
        return o;
    }
};

// The running totals: the scan of every item, the recap screen, Esc.
void BM_RecapScan(benchmark::State& state) {
    TheStore();
    for (auto _ : state) {
        Reports r("<Sync><Esc>");
        listbank::InventoryRecap(r.rc);
    }
}
BENCHMARK(BM_RecapScan)->Unit(benchmark::kMillisecond);

// A catalog of the whole file with both prices, printed to a file.
void BM_CatalogBothPrices(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove(store.root / "LPT1.PRN", ignored);
        Reports r("3<Enter><F9><Sync><Esc>");
        listbank::CatalogReport(r.rc);
    }
}
BENCHMARK(BM_CatalogBothPrices)->Unit(benchmark::kMillisecond);

// The screen view of the items on sale: End, then ten pages back.
void BM_ViewerEndThenTenPagesUp(benchmark::State& state) {
    TheStore();
    std::string keys = "<Sync><End>";
    for (int i = 0; i < 10; ++i) keys += "<Sync><PgUp>";
    keys += "<Sync><Esc>";
    for (auto _ : state) {
        Reports r(keys);
        r.rc.ListingNumber = 9;
        listbank::ScreenListingViewer(r.rc);
    }
}
BENCHMARK(BM_ViewerEndThenTenPagesUp)->Unit(benchmark::kMillisecond);

void BM_ReadStockFilesOnce(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) {
        size_t bytes = 0;
        for (const char* name : {"STOCKDEX.DAT", "STOCKNUM.DAT", "STOCKDAT.DAT"})
            bytes += ReadWhole(store.root / name);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadStockFilesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
