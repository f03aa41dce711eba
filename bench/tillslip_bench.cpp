// Typing speed of the invoice entry screen: a script of about 2,000 keys (lines typed
// column by column, stock numbers looked up in a store of 20,000 items) run headless
// through TILLSLIP, start-up included. The goal: well under a second per run.
//
// Storing invoices: 1,000 invoices of 5 lines stored one after the other into a store
// of 20,000 items, each one journaled operation (log entry, one sync, the writes, and
// the checkpoints the log size calls for). The same run on the disk and on a tmpfs,
// where a sync costs next to nothing, shows what the syncs cost; a bare append and
// fdatasync on the disk shows the price of one sync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/default_setup.h"
#include "frame/program.h"
#include "platform/headless_console.h"
#include "tillslip/invoice_storing.h"
#include "tillslip/invoice_totals.h"
#include "tillslip/item_lookup.h"
#include "tillslip/till_context.h"
#include "tillslip/tillslip_program.h"
#include "tools/synthetic/synthetic_store.h"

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
        synthetic::WriteSyntheticStore(dir, kItems, kSeed);
        // WRITE NEW INVOICES, sales person 1, then lines until about 2,000 keys:
        // alternately a looked-up item and a typed line without a stock number.
        keys = "<Enter><Enter>";
        keyCount = 2;
        for (int line = 1; keyCount < 1990 && line < 170; ++line) {
            if (line % 2) {
                const std::string number =
                    synthetic::SyntheticStockNumber(line * 97 % kItems + 1, kSeed);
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
    if (::chdir(store.dir.c_str()) != 0) std::abort();
    const auto hooks = tillslip::MakeProgram();
    char name[] = "tillslip";
    char* argv[] = {name, nullptr};
    for (auto _ : state) {
        const int status = frame::RunProgram(1, argv, hooks);
        if (status != 0) state.SkipWithError("the run did not end normally");
    }
    state.counters["keys"] = store.keyCount;
    state.counters["keys/s"] = benchmark::Counter(static_cast<double>(store.keyCount),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TypeTwoThousandKeys)->Unit(benchmark::kMillisecond);

constexpr int kInvoices = 1000;
constexpr int kLinesPerInvoice = 5;

// A fresh store of 20,000 items in a new folder under base, made the current
// directory, with a TillContext loaded as the invoicing program loads it.
struct InvoicingStore {
    std::string dir;
    std::string oldDir;
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    std::unique_ptr<tillslip::TillContext> ctx;

    explicit InvoicingStore(const std::string& base) {
        std::string pattern = base + "/shelvio-store-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        oldDir = std::filesystem::current_path();
        frame::WriteDefaultSetup(dir, true);
        synthetic::WriteSyntheticStore(dir, kItems, kSeed);
        if (::chdir(dir.c_str()) != 0) std::abort();
        ctx = std::make_unique<tillslip::TillContext>(console);
        auto& c = *ctx;
        c.ProgramDate = "03/15/24";
        c.settings.TaxRates[1] = 0.0825f;
        frame::LoadStockIndex(c);
        frame::ReadSalesControl(c);
        frame::LoadDepartmentNames(c);
        frame::LoadDepartmentSales(c);
        frame::OpenStockFile(c);
        frame::OpenStockNumberFile(c);
    }
    ~InvoicingStore() {
        ctx->files.closeAll();
        ctx.reset();
        if (::chdir(oldDir.c_str()) != 0) std::abort();
        std::filesystem::remove_all(dir);
    }

    // Invoice i: five looked-up items spread over the store, the quantities 1 to 5.
    void openInvoice(int i) {
        auto& c = *ctx;
        tillslip::ClearForNextInvoice(c);
        c.InvoiceHeaderFields[1] = "1";
        c.InvoiceHeaderFields[3] = "1";
        c.InvoiceHeaderFields[4] = c.ProgramDate;
        c.InvoiceTaxRateNumber = 1;
        for (int n = 1; n <= kLinesPerInvoice; ++n) {
            const int record = (i * 7919 + n * 104729) % kItems + 1;
            c.CurrentLine = c.LastLine = n;
            c.InvoiceLines[n].LineQuantity = static_cast<float>(n);
            c.InvoiceLines[n].LineStockNumber = synthetic::SyntheticStockNumber(record, kSeed);
            c.search.StockNumberKey = c.InvoiceLines[n].LineStockNumber;
            frame::FindStockNumber(c);
            tillslip::FillLineFromStock(c, false);
        }
        tillslip::SumTaxableAmounts(c);
        tillslip::ComputeTaxAndTotalValues(c);
    }
};

// Storing 1,000 invoices in a row; the time is per invoice, the wall clock (a sync
// waits for the disk, not the processor). Argument 0: the data on the disk (/tmp),
// 1: on a tmpfs (/dev/shm), where the syncs are almost free.
void BM_StoreInvoices(benchmark::State& state) {
    const bool tmpfs = state.range(0) == 1;
    if (tmpfs && !std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    InvoicingStore store(tmpfs ? "/dev/shm" : "/tmp");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.openInvoice(++i);
        state.ResumeTiming();
        tillslip::StoreInvoice(*store.ctx);
    }
    state.SetLabel(tmpfs ? "tmpfs" : "disk");
    state.counters["invoices/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreInvoices)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kInvoices)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// One sync as the commit makes it: about one invoice's log entry appended to a file on
// the disk, then fdatasync.
void BM_AppendAndSyncOnDisk(benchmark::State& state) {
    char pattern[] = "/tmp/shelvio-sync-bench-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) std::abort();
    const std::string entry(3000, 'x');
    for (auto _ : state) {
        if (::write(fd, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size()))
            std::abort();
        ::fdatasync(fd);
    }
    ::close(fd);
    ::unlink(pattern);
}
BENCHMARK(BM_AppendAndSyncOnDisk)
    ->Iterations(kInvoices)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The other disk wait of a stored invoice: SALESSUM.DAT (60 lines) is rewritten whole,
// a temporary file renamed over the old one, and ext4 writes out a file replaced by a
// rename at once.
void BM_ReplaceByRenameOnDisk(benchmark::State& state) {
    char pattern[] = "/tmp/shelvio-rename-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    const std::string dir = pattern;
    const std::string target = dir + "/SALESSUM.DAT", temp = dir + "/.~SALESSUM.DAT.new";
    const std::string bytes(1500, '1');
    std::ofstream(target) << bytes;
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        ::close(fd);
        if (::rename(temp.c_str(), target.c_str()) != 0) std::abort();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReplaceByRenameOnDisk)
    ->Iterations(kInvoices)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
