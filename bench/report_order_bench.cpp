// The report printers over a store of 20,000 items with 59 named departments and full
// vendor and history files: LISTBANK's department order at 132 columns with the second
// line, the vendor listing and the history, and RANKLIST's description-index build, each
// against one sequential read of the files it needs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/default_setup.h"
#include "frame/working_files.h"
#include "listbank/department_listing.h"
#include "listbank/report_context.h"
#include "listbank/vendor_history_reports.h"
#include "platform/headless_console.h"
#include "ranklist/description_index.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kItems = 20000;

// The constructor builds a complete store in a fresh temporary directory, makes that directory
// current and points the printer at a file inside it. The directory and the environment variable
// belong to the whole process, so the benchmarks share one instance through TheStore.
struct Store {
    fs::path root;
    Store() {
        char pattern[] = "/tmp/shelvio-report-order-bench-XXXXXX";
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        frame::WriteDefaultSetup(root.string(), true);
        synthetic::WriteSyntheticStore(root.string(), kItems, 1);
        // The synthetic store names a dozen departments; the rest get names too.
        std::ifstream in(root / "SALEDEPT.DAT", std::ios::binary);
        std::string names((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::string out;
        size_t start = 0;
        for (int d = 1; d <= 60; ++d) {
            size_t end = names.find("\r\n", start);
            std::string name = end == std::string::npos ? "" : names.substr(start, end - start);
            start = end == std::string::npos ? names.size() : end + 2;
            if (name.empty() && d < 60) name = "DEPARTMENT " + std::to_string(d);
            out += name + "\r\n";
        }
        // The temporary stream is destroyed at the end of this statement, so the names are flushed
        // and closed before a benchmark loads them.
        std::ofstream(root / "SALEDEPT.DAT", std::ios::binary) << out;
        // Program passes no directory to the loaders or the reports, so the store has to be the
        // current directory.
        fs::current_path(root);
        ::setenv("SHELVIO_LPT1", ("file:" + (root / "LPT1.PRN").string()).c_str(), 1);
    }
    // Leaves the directory before deleting it. The error_code overloads report failures without
    // throwing, which a destructor must not do.
    ~Store() {
        std::error_code ignored;
        fs::current_path("/tmp", ignored);
        fs::remove_all(root, ignored);
    }
    // A missing file is not an error here, so the first iteration can call this too.
    void clearPrinter() const {
        std::error_code ignored;
        fs::remove(root / "LPT1.PRN", ignored);
    }
};

// Built on the first call and kept until exit. The benchmarks call this ahead of their loops so
// that building the store is not timed.
const Store& TheStore() {
    static Store store;
    return store;
}

platform::HeadlessOptions Keys(const std::string& keys) {
    platform::HeadlessOptions o;
    o.script = keys;
    return o;
}

// The console and profile must stay declared before rc, which is constructed from them. The
// template lets RANKLIST's context go through the same loading as LISTBANK's.
template <class ContextT>
struct Program {
    platform::HeadlessConsole console;
    listbank::ReportProfile profile;
    ContextT rc{console, profile};
    explicit Program(const std::string& keys) : console(Keys(keys)) {
        rc.ProgramDate = "03/15/96";
        listbank::ReadReportTables(rc);
        frame::LoadCommonWorkingFiles(rc);
    }
};

// Returns the total bytes read, which the callers pass to DoNotOptimize so that the reads are
// kept. A file that cannot be opened adds 0.
size_t ReadFiles(std::initializer_list<const char*> names) {
    size_t bytes = 0;
    for (const char* name : names) {
        std::ifstream in(TheStore().root / name, std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += b.size();
    }
    return bytes;
}

void BM_DepartmentOrderWideWithSecondLine(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) {
        store.clearPrinter();
        // A script serves one run of the report, so each iteration makes a new Program, and its
        // table and file loading counts in the measured time.
        Program<listbank::ReportContext> p("2<Enter><F10><F3><F9><Sync><Esc>");
        listbank::DepartmentListing(p.rc);
    }
}
BENCHMARK(BM_DepartmentOrderWideWithSecondLine)->Unit(benchmark::kMillisecond);

void BM_VendorListing(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) {
        store.clearPrinter();
        Program<listbank::ReportContext> p("<F9><Sync><Esc>");
        listbank::VendorPriceListing(p.rc);
    }
}
BENCHMARK(BM_VendorListing)->Unit(benchmark::kMillisecond);

void BM_SalesHistory(benchmark::State& state) {
    const Store& store = TheStore();
    for (auto _ : state) {
        store.clearPrinter();
        Program<listbank::ReportContext> p("<F9><Sync><Esc>");
        listbank::SalesHistoryReport(p.rc);
    }
}
BENCHMARK(BM_SalesHistory)->Unit(benchmark::kMillisecond);

void BM_BuildDescriptionIndex(benchmark::State& state) {
    TheStore();
    for (auto _ : state) {
        Program<ranklist::RankContext> p("");
        ranklist::BuildDescriptionIndex(p.rc);
    }
}
BENCHMARK(BM_BuildDescriptionIndex)->Unit(benchmark::kMillisecond);

void BM_ReadStockFiles(benchmark::State& state) {
    TheStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFiles({"STOCKDEX.DAT", "STOCKNUM.DAT", "STOCKDAT.DAT"}));
}
BENCHMARK(BM_ReadStockFiles)->Unit(benchmark::kMillisecond);

// The floor for the vendor listing, which adds STOCKVND.DAT to the three stock files.
void BM_ReadStockAndVendorFiles(benchmark::State& state) {
    TheStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReadFiles({"STOCKDEX.DAT", "STOCKNUM.DAT", "STOCKDAT.DAT", "STOCKVND.DAT"}));
}
BENCHMARK(BM_ReadStockAndVendorFiles)->Unit(benchmark::kMillisecond);

void BM_ReadStockAndHistoryFiles(benchmark::State& state) {
    TheStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReadFiles({"STOCKDEX.DAT", "STOCKNUM.DAT", "STOCKDAT.DAT", "SHISTORY.DAT"}));
}
BENCHMARK(BM_ReadStockAndHistoryFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
