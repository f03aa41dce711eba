// POST SALES over a day of 10,000 invoices of 5 lines in a store of 20,000 items: the
// whole posting run (one journaled operation), against the floor of this work, a plain
// loop in one operation that reads every invoice record and reads and writes every
// stock record the day touches once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "dayshut/posting.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "frame/working_files.h"
#include "platform/headless_console.h"
#include "tillslip/invoice_files.h"
#include "tools/synthetic/synthetic_invoices.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kItems = 20000;
constexpr int kInvoices = 10000;
constexpr int kLines = 5;
constexpr uint32_t kSeed = 1;

// The day as written once, and a working copy that each iteration starts from.
struct Day {
    fs::path root, pristine, work;
    Day() {
        char pattern[] = "/tmp/shelvio-posting-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        pristine = root / "pristine";
        work = root / "work";
        fs::create_directories(pristine);
        frame::WriteDefaultSetup(pristine.string(), true);
        synthetic::WriteSyntheticStore(pristine.string(), kItems, kSeed);
        synthetic::SyntheticDay day;
        day.invoices = kInvoices;
        day.linesPerInvoice = kLines;
        day.seed = kSeed;
        synthetic::WriteSyntheticInvoices(pristine.string(), day);
    }
    ~Day() {
        std::error_code ignored;
        fs::current_path("/tmp", ignored);
        fs::remove_all(root, ignored);
    }
    // A fresh copy of the day, made the current directory.
    void reset() const {
        std::error_code ignored;
        fs::current_path(root, ignored);
        fs::remove_all(work, ignored);
        fs::copy(pristine, work);
        fs::current_path(work);
    }
};

const Day& TheDay() {
    static Day day;
    return day;
}

struct Program {
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    dayshut::ClosingContext ctx{console};
    Program() {
        ctx.settings.TaxRates[1] = 0.06f;
        frame::LoadCommonWorkingFiles(ctx);
        tillslip::OpenInvoiceFiles(ctx.files);
        frame::ReadSalesControl(ctx);
    }
    ~Program() {
        ctx.files.checkpoint();
        ctx.files.closeAll();
    }
};

void BM_PostingRun(benchmark::State& state) {
    const Day& day = TheDay();
    for (auto _ : state) {
        state.PauseTiming();
        day.reset();
        auto program = std::make_unique<Program>();
        state.ResumeTiming();
        dayshut::PostingOutcome outcome =
            dayshut::RunPosting(program->ctx, program->ctx.salesControl, false, {});
        benchmark::DoNotOptimize(outcome.totals.CostPosted);
        if (outcome.totals.InvoicesPosted != kInvoices) state.SkipWithError("not all posted");
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}

// The floor: every header and line record read, every touched stock record read and
// written once (found through a map made beforehand), in one committed operation.
void BM_PostingFloor(benchmark::State& state) {
    const Day& day = TheDay();
    for (auto _ : state) {
        state.PauseTiming();
        day.reset();
        auto program = std::make_unique<Program>();
        frame::DataStore& files = program->ctx.files;
        std::unordered_map<std::string, int32_t> recordOf;
        for (int32_t r = 1; r <= kItems; ++r) recordOf[files.random(1).read(r)] = r;
        const frame::SalesControlRecord control = program->ctx.salesControl;
        state.ResumeTiming();

        files.beginOperation();
        std::set<int32_t> touched;
        for (int32_t h = control.FirstUnpostedInvoice; h < control.NextInvoiceRecord; ++h) {
            const tillslip::InvoiceHeaderRecord header = tillslip::ReadInvoiceHeader(files, h);
            for (auto l = static_cast<int32_t>(header.FirstLineRecord);
                 l <= static_cast<int32_t>(header.LastLineRecord); ++l) {
                const tillslip::InvoiceLineRecord line = tillslip::ReadInvoiceLine(files, l);
                auto it = recordOf.find(line.StockNumber);
                if (it != recordOf.end()) touched.insert(it->second);
            }
        }
        auto& stock = files.random(frame::kStockFile);
        for (int32_t r : touched) stock.write(r, stock.read(r));
        files.commitOperation();
        benchmark::DoNotOptimize(touched.size());

        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
}

BENCHMARK(BM_PostingRun)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PostingFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
