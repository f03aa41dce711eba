// POST SALES over a day of 10,000 invoices of 5 lines in a store of 20,000 items: the
// whole posting run (one journaled operation), with the general-ledger export and the
// customer account posting off, and on over a day charged to 500 accounts; against the
// floor of this work, a plain loop in one operation that reads every invoice record and
// reads and writes every stock record the day touches once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "dayshut/posting.h"
#include "dayshut/posting_ledger.h"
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
constexpr int kAccounts = 500;

// The day as written once, and a working copy that each iteration starts from.
struct Day {
    fs::path root, pristine, work;
    // accounts above 0: the invoices charged to that many accounts, and an account table.
    explicit Day(int accounts = 0) {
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
        day.accounts = accounts;
        synthetic::WriteSyntheticInvoices(pristine.string(), day);
        if (accounts > 0) {
            std::ofstream table(pristine / "GLTORN.DAT", std::ios::binary);
            for (int t = 1; t <= 8; ++t) table << "110" << t << "\r\n410" << t << "\r\n";
            table << "2200\r\n";
        }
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

const Day& TheChargedDay() {
    static Day day(kAccounts);
    return day;
}

struct Program {
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    dayshut::ClosingContext ctx{console};
    // ledgerAndAccounts: both settings 1, the account table read as POST SALES reads it.
    explicit Program(bool ledgerAndAccounts = false) {
        ctx.settings.TaxRates[1] = 0.06f;
        frame::LoadCommonWorkingFiles(ctx);
        tillslip::OpenInvoiceFiles(ctx.files);
        frame::ReadSalesControl(ctx);
        if (ledgerAndAccounts) {
            ctx.settings.ProgramSettings[9] = 1;
            ctx.settings.ProgramSettings[10] = 1;
            if (!dayshut::StartLedgerRun(ctx).empty()) std::abort();
        }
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

// The same run with both settings on: the ledger sums and the batch appended to
// GLTORN.FIL, and 500 new account history files (a header and about 100 lines each) made
// as held writes of the same operation.
void BM_PostingRunWithLedgerAndAccounts(benchmark::State& state) {
    const Day& day = TheChargedDay();
    for (auto _ : state) {
        state.PauseTiming();
        day.reset();
        auto program = std::make_unique<Program>(true);
        state.ResumeTiming();
        dayshut::PostingOutcome outcome =
            dayshut::RunPosting(program->ctx, program->ctx.salesControl, false, {});
        benchmark::DoNotOptimize(outcome.totals.CostPosted);
        state.PauseTiming();
        if (outcome.totals.InvoicesPosted != kInvoices) state.SkipWithError("not all posted");
        if (!fs::exists("C500.ACC") || !fs::exists("GLTORN.FIL"))
            state.SkipWithError("no account files or batch");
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
BENCHMARK(BM_PostingRunWithLedgerAndAccounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_PostingFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
