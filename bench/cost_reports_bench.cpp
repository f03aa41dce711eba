// The three report modules of MARGSTAT over a store of 20,000 items and 5,000 invoices
// of 6 lines (30,000 lines), each run headless on all invoices with its printed listing
// going to a null printer, against one sequential read of the files it needs: the
// headers and lines, and for the two cost reports STOCKNUM.DAT and STOCKDAT.DAT. The
// detail report also over 9,998 lines in one department, where keysift sorts the keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frame/data/shared_files.h"
#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "margstat/cost_context.h"
#include "margstat/cost_detail.h"
#include "margstat/cost_files.h"
#include "margstat/cost_summary.h"
#include "margstat/invoice_register.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tillslip/invoice_files.h"
#include "tools/synthetic/synthetic_invoices.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

namespace fs = std::filesystem;

// The item count and seed are shared by both stores, so their stock files match and only the
// invoices differ.
constexpr int kItems = 20000;
constexpr uint32_t kSeed = 1;

// Builds a complete data directory in the constructor and deletes it in the destructor. Building
// does not change the current directory, because two stores can be alive in one process; a
// benchmark picks its own with enter().
struct Store {
    fs::path root;
    int32_t lines = 0;
    Store(int invoices, int linesPerInvoice, bool oneDepartment) {
        char pattern[] = "/tmp/shelvio-cost-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        frame::WriteDefaultSetup(root.string(), true);
        synthetic::WriteSyntheticStore(root.string(), kItems, kSeed);
        synthetic::SyntheticDay day;
        day.invoices = invoices;
        day.linesPerInvoice = linesPerInvoice;
        day.seed = kSeed;
        synthetic::WriteSyntheticInvoices(root.string(), day);
        frame::DataStore files(root.string());
        // The control record holds the next free line record, so one less is the number of lines
        // written: 5,000 invoices of 6 lines leave it at 30,001 and give 30,000.
        lines = frame::ReadSalesControl(files).NextLineRecord - 1;
        if (oneDepartment) {
            // Every line filed under department 1.
            frame::DepartmentFiles departments;
            frame::LoadDepartmentNames(files, departments);
            tillslip::OpenInvoiceFiles(files);
            for (int32_t l = 1; l <= lines; ++l) {
                tillslip::InvoiceLineRecord line = tillslip::ReadInvoiceLine(files, l);
                // The name is taken from entry 1 of the store's own department table and fitted to
                // 12 characters, so that the department picked by the script "4<Enter>1<Enter>"
                // finds every line.
                line.DepartmentName = frame::StoreTextField(departments.DepartmentNames[1], 12);
                tillslip::WriteInvoiceLine(files, l, line);
            }
            tillslip::CloseInvoiceFiles(files);
        }
    }
    // Leaves the directory before removing it. The error_code overloads report failure without
    // throwing, which a destructor must not do.
    ~Store() {
        std::error_code ignored;
        fs::current_path("/tmp", ignored);
        fs::remove_all(root, ignored);
    }
    // The data files are opened relative to the current directory, so this has to run before a
    // module or ReadAll does.
    void enter() const { fs::current_path(root); }
};

// Built on the first call and kept until the process exits, so a filtered run pays only for the
// store it uses and repeated calls of a benchmark share it.
const Store& DayStore() {
    static Store store(5000, 6, false);
    return store;
}

// 4,999 invoices of 2 lines make the 9,998 lines of the one-department case.
const Store& OneDepartmentStore() {
    static Store store(4999, 2, true);
    return store;
}

// One run of a module on a headless console with `script`; the wait that follows the
// report ends the script.
void RunModule(const std::string& script, const std::function<void(margstat::CostContext&)>& module,
               benchmark::State& state) {
    // Entered with the timer running and left with it running, as the benchmark loop expects. Only
    // the module call is timed; building the console and context, loading the working files and
    // closing them again are not.
    state.PauseTiming();
    ::setenv("SHELVIO_LPT1", "null", 1);
    platform::HeadlessOptions options;
    options.script = script;
    auto console = std::make_unique<platform::HeadlessConsole>(options);
    auto ctx = std::make_unique<margstat::CostContext>(*console);
    margstat::LoadCostWorkingFiles(*ctx);
    state.ResumeTiming();
    // ProgramExit is how a run ends when the script is used up, so it is swallowed here. Any other
    // exception still escapes and stops the benchmark.
    try {
        module(*ctx);
    } catch (const platform::ProgramExit&) {
    }
    state.PauseTiming();
    // The context was built on a reference to the console, so it is destroyed first.
    ctx->files.closeAll();
    ctx.reset();
    console.reset();
    state.ResumeTiming();
}

void BM_CostOfGoodsSummary(benchmark::State& state) {
    DayStore().enter();
    for (auto _ : state)
        RunModule(
            "<F9><F9>", [](margstat::CostContext& c) { margstat::RunCostOfGoodsSummary(c); },
            state);
    // Items are invoice lines here and in the floors below, so the lines per second of a report
    // and of its floor compare directly.
    state.SetItemsProcessed(state.iterations() * DayStore().lines);
}

void BM_CostOfGoodsDetail(benchmark::State& state) {
    DayStore().enter();
    for (auto _ : state)
        RunModule(
            "<F9>", [](margstat::CostContext& c) { margstat::RunCostOfGoodsDetail(c); }, state);
    state.SetItemsProcessed(state.iterations() * DayStore().lines);
}

void BM_CostOfGoodsDetailOneDepartment(benchmark::State& state) {
    OneDepartmentStore().enter();
    for (auto _ : state)
        RunModule(
            "4<Enter>1<Enter><F9>",
            [](margstat::CostContext& c) { margstat::RunCostOfGoodsDetail(c); }, state);
    state.SetItemsProcessed(state.iterations() * OneDepartmentStore().lines);
}

void BM_InvoiceRegister(benchmark::State& state) {
    DayStore().enter();
    for (auto _ : state)
        RunModule(
            "41<Enter><F9>", [](margstat::CostContext& c) { margstat::RunInvoiceRegister(c); },
            state);
    state.SetItemsProcessed(state.iterations() * DayStore().lines);
}

// The floor: every record of the files read once through the store layer.
void ReadAll(const std::vector<std::pair<const char*, int>>& files, benchmark::State& state) {
    for (auto _ : state) {
        frame::DataStore store(".");
        size_t bytes = 0;
        // File numbers are handed out from 1 in list order, so the four-file list uses 1 to 4.
        // They need only be distinct within this store object.
        int number = 1;
        for (const auto& [name, length] : files) {
            frame::RandomFile& f = store.openRandom(number, name, length);
            const int32_t records = f.recordCount();
            // Record numbers start at 1, so the last one equals the count and an empty file is
            // skipped.
            for (int32_t r = 1; r <= records; ++r) bytes += f.read(r).size();
            ++number;
        }
        // Using the byte total keeps the compiler from dropping the reads as dead work.
        benchmark::DoNotOptimize(bytes);
        store.closeAll();
    }
}

void BM_ReadHeadersLinesAndStock(benchmark::State& state) {
    DayStore().enter();
    ReadAll(
        {{"SALESNUM.DAT", 180}, {"SALESDAT.DAT", 120}, {"STOCKNUM.DAT", 12}, {"STOCKDAT.DAT", 200}},
        state);
    state.SetItemsProcessed(state.iterations() * DayStore().lines);
}

// The floor for the invoice register, which needs no stock files.
void BM_ReadHeadersAndLines(benchmark::State& state) {
    DayStore().enter();
    ReadAll({{"SALESNUM.DAT", 180}, {"SALESDAT.DAT", 120}}, state);
    state.SetItemsProcessed(state.iterations() * DayStore().lines);
}

// The same four files as the floor for the cost reports, but with the 9,998 lines that the
// one-department detail run goes through.
void BM_ReadOneDepartmentStore(benchmark::State& state) {
    OneDepartmentStore().enter();
    ReadAll(
        {{"SALESNUM.DAT", 180}, {"SALESDAT.DAT", 120}, {"STOCKNUM.DAT", 12}, {"STOCKDAT.DAT", 200}},
        state);
    state.SetItemsProcessed(state.iterations() * OneDepartmentStore().lines);
}

// Real time makes the rates count waiting on files as well as CPU work, and each benchmark repeats
// until it has at least two seconds of it.
BENCHMARK(BM_CostOfGoodsSummary)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CostOfGoodsDetail)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_InvoiceRegister)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReadHeadersLinesAndStock)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ReadHeadersAndLines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CostOfGoodsDetailOneDepartment)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_ReadOneDepartmentStore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
