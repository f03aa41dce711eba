// The sales analysis over 30,000 invoices, a quarter of them split over two sale types:
// the whole SALES ANALYSIS entry run headless over all invoices (choice 4, no printer),
// against its floor, one sequential read of every SALESNUM.DAT record and of the
// SALESPLT.DAT records of the split invoices.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "margstat/cost_context.h"
#include "margstat/cost_files.h"
#include "margstat/sales_analysis.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tillslip/invoice_files.h"
#include "tools/synthetic/synthetic_invoices.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kItems = 2000;
constexpr int kInvoices = 30000;
constexpr uint32_t kSeed = 1;

struct Store {
    fs::path root;
    Store() {
        char pattern[] = "/tmp/shelvio-analysis-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        frame::WriteDefaultSetup(root.string(), true);
        synthetic::WriteSyntheticStore(root.string(), kItems, kSeed);
        synthetic::SyntheticDay day;
        day.invoices = kInvoices;
        day.linesPerInvoice = 1;
        day.seed = kSeed;
        synthetic::WriteSyntheticInvoices(root.string(), day);
        // Every fourth invoice paid in two sale types.
        frame::DataStore files(root.string());
        tillslip::OpenInvoiceFiles(files);
        for (int32_t r = 4; r <= kInvoices; r += 4) {
            tillslip::InvoiceHeaderRecord h = tillslip::ReadInvoiceHeader(files, r);
            h.SaleType.assign(1, '0');
            tillslip::WriteInvoiceHeader(files, r, h);
            tillslip::SplitAmounts split{};
            split[1] = frame::RoundToCents(h.InvoiceTotal / 2);
            split[3] = h.InvoiceTotal - split[1];
            tillslip::WriteSplitTender(files, r, split);
        }
        tillslip::CloseInvoiceFiles(files);
        fs::current_path(root);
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

void BM_SalesAnalysisAllInvoices(benchmark::State& state) {
    TheStore();
    for (auto _ : state) {
        state.PauseTiming();
        platform::HeadlessOptions options;
        // All invoices, no printer, today, one day, confirmed. The wait at the result
        // ends the script, with the result still in the sums.
        options.script = "4<Enter><Enter><Enter>Y";
        auto console = std::make_unique<platform::HeadlessConsole>(options);
        auto ctx = std::make_unique<margstat::CostContext>(*console);
        frame::ReadSalesControl(*ctx);
        margstat::LoadCostWorkingFiles(*ctx);
        ctx->settings.SalesPersonCount = 3;
        margstat::AnalysisHost host;
        host.checkFeature = [](frame::Context&, int) { return true; };
        host.ReportLineCount = &ctx->ReportLineCount;
        host.ReportPageNumber = &ctx->ReportPageNumber;
        state.ResumeTiming();
        try {
            margstat::RunSalesAnalysis(*ctx, ctx->analysis, host);
        } catch (const platform::ProgramExit&) {
        }
        benchmark::DoNotOptimize(ctx->analysis.sums.AnalysisGrandTotal);
        state.PauseTiming();
        const float counted = ctx->analysis.sums.AnalysisInvoiceCount;
        ctx->files.closeAll();
        ctx.reset();
        console.reset();
        if (counted != kInvoices) {
            std::fprintf(stderr, "invoices counted: %.0f\n", static_cast<double>(counted));
            state.SkipWithError("not every invoice counted");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}

// The floor: each header record read once, and the split record of each split one.
void BM_SequentialHeaderAndSplitRead(benchmark::State& state) {
    TheStore();
    for (auto _ : state) {
        frame::DataStore files(".");
        tillslip::OpenInvoiceFiles(files);
        margstat::OpenSplitTenderFile(files);
        double sum = 0;
        for (int32_t r = 1; r <= kInvoices; ++r) {
            const std::string header = files.random(tillslip::kInvoiceHeaderFile).read(r);
            if (header[8] == '0') sum += files.random(tillslip::kSplitTenderFile).read(r).size();
            sum += header.size();
        }
        benchmark::DoNotOptimize(sum);
        files.closeAll();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}

BENCHMARK(BM_SalesAnalysisAllInvoices)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SequentialHeaderAndSplitRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
