// PRINT P.O. REPORTS and FILE MAINTENANCE over a full order file: 1,000 saved orders of 85
// lines (ST-PONUM.DAT 255,000 bytes, ST-PODAT.DAT 8,500,000 bytes) in a store of 20,000
// items. The listing showing completions, printed to a file, against one sequential read
// of both order files; the purge of completed and terminated orders against the floor of
// reading each order record once and writing each kept one once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "buybook/buybook_context.h"
#include "buybook/buybook_program.h"
#include "buybook/order_files.h"
#include "buybook/order_maintenance.h"
#include "buybook/order_reports.h"
#include "frame/default_setup.h"
#include "frame/program.h"
#include "frame/store/data_store.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tools/synthetic/synthetic_orders.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kItems = 20000;
constexpr int kOrders = 1000;
constexpr uint32_t kSeed = 7;

// The whole file in one read.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), ' ');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The bytes written to the file and synced, so that a later sync of the benchmark does not
// pay for them.
void WriteSynced(const fs::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    if (::fdatasync(fd) != 0) std::abort();
    ::close(fd);
}

// A store with the order file full: the synthetic orders, then every fourth order
// completed (all received, status "Y"), the one after it terminated, and of the others
// every third line received in full, so that the purge drops half the orders and a third
// of the kept ones' lines.
struct OrderStore {
    fs::path root;
    std::string headers, lines, count;  // the three order files as made

    OrderStore() {
        char pattern[] = "/tmp/shelvio-order-file-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        frame::WriteDefaultSetup(root.string(), true);
        synthetic::WriteSyntheticStore(root.string(), kItems, kSeed);
        synthetic::WriteSyntheticOrders(root.string(), {kOrders, buybook::kLinesPerOrder, kSeed});
        closeSomeOrders();
        fs::current_path(root);
        headers = ReadWhole(root / buybook::kOrderHeaderFileName);
        lines = ReadWhole(root / buybook::kOrderLineFileName);
        count = ReadWhole(root / buybook::kOrderCountFileName);
    }
    ~OrderStore() {
        std::error_code ignored;
        fs::current_path("/tmp", ignored);
        fs::remove_all(root, ignored);
    }

    void closeSomeOrders() {
        frame::DataStore files(root.string());
        buybook::OpenOrderLineFile(files);
        buybook::OpenOrderHeaderFile(files);
        for (int32_t slot = 1; slot <= kOrders; ++slot) {
            buybook::Order order;
            buybook::UnpackOrderHeader(buybook::ReadOrderHeader(files, slot), order);
            const int kind = slot % 4;
            if (kind == 1) {
                order.OrderHeader[2] = "TERM";
            } else {
                for (int n = 1; n <= order.LineCount; ++n) {
                    if (kind != 0 && n % 3 != 0) continue;
                    buybook::OrderLine line;
                    buybook::UnpackOrderLine(buybook::ReadOrderLine(files, slot, n), line);
                    line.QuantityReceived = line.QuantityOrdered;
                    line.DateReceived = "03/08/24";
                    buybook::WriteOrderLine(files, slot, n, line);
                }
                if (kind == 0) order.OrderStatus = "Y";
            }
            buybook::WriteOrderHeader(files, slot, order);
        }
        files.closeAll();
    }

    // The order files back as made, and no copies or log left by a purge.
    void restore() const {
        WriteSynced(root / buybook::kOrderHeaderFileName, headers);
        WriteSynced(root / buybook::kOrderLineFileName, lines);
        WriteSynced(root / buybook::kOrderCountFileName, count);
        std::error_code ignored;
        fs::remove(root / "TEMP1", ignored);
        fs::remove(root / "TEMP2", ignored);
    }
};

const OrderStore& TheStore() {
    static OrderStore store;
    return store;
}

// BUYBOOK's context loaded as the program loads it, on a headless console that answers
// with `keys`.
struct Buybook {
    std::unique_ptr<platform::HeadlessConsole> console;
    std::unique_ptr<buybook::BuybookContext> ctx;

    explicit Buybook(const std::string& keys) {
        platform::HeadlessOptions options;
        options.script = keys;
        console = std::make_unique<platform::HeadlessConsole>(options);
        ctx = std::make_unique<buybook::BuybookContext>(*console);
        const frame::ProgramHooks hooks = buybook::MakeProgram();
        ctx->program = hooks.info;
        hooks.loadWorkingFiles(*ctx);
    }
    ~Buybook() {
        ctx->files.closeAll();
        ctx.reset();
    }
};

// Runs a menu entry until its script is used up.
template <class Entry>
void Run(Entry entry) {
    try {
        entry();
    } catch (const platform::ProgramExit&) {
    }
}

// Listing 5, every order with its lines and the file totals: 80 columns printed to a file
// (/0), 132 columns in condensed print to a file (/1), 80 columns to a null printer (/2:
// the listing less the printer's writes).
void BM_ListingShowingCompletions(benchmark::State& state) {
    const OrderStore& store = TheStore();
    const std::string keys = std::string(state.range(0) == 1 ? "<F1>" : "") + "5<Enter><Sync><Esc>";
    const std::string printer =
        state.range(0) == 2 ? "null" : "file:" + (store.root / "LPT1.PRN").string();
    ::setenv("SHELVIO_LPT1", printer.c_str(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        fs::remove(store.root / "LPT1.PRN", ignored);
        {
            Buybook b(keys);
            state.ResumeTiming();
            Run([&] { buybook::OrderReports(*b.ctx); });
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (state.range(0) != 2)
        state.counters["printed_bytes"] =
            static_cast<double>(fs::file_size(store.root / "LPT1.PRN"));
}
BENCHMARK(BM_ListingShowingCompletions)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The floor of the listing: one sequential read of both order files.
void BM_ReadOrderFilesOnce(benchmark::State& state) {
    const OrderStore& store = TheStore();
    for (auto _ : state) {
        size_t bytes = ReadWhole(store.root / buybook::kOrderHeaderFileName).size() +
                       ReadWhole(store.root / buybook::kOrderLineFileName).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadOrderFilesOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The purge as FILE MAINTENANCE runs it: the copies TEMP1 and TEMP2, the kept orders
// compacted, the three order files replaced in one journaled operation, the message.
void BM_PurgeOrders(benchmark::State& state) {
    const OrderStore& store = TheStore();
    int32_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.restore();
        {
            Buybook b("2Y<Enter><Esc>");
            state.ResumeTiming();
            Run([&] { buybook::OrderFileMaintenance(*b.ctx); });
            state.PauseTiming();
            kept = b.ctx->PurchaseOrderCount;
        }
        state.ResumeTiming();
    }
    state.counters["kept_orders"] = kept;
}
BENCHMARK(BM_PurgeOrders)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// What the purge keeps, worked out from the files as made, outside the timing: the old
// record numbers of the kept headers (they go to records 1, 2, ...) and, for each kept
// order, the old record numbers of its kept lines (they go to the first records of the
// order's new slot).
struct PurgePlan {
    std::vector<int32_t> headers;
    std::vector<std::vector<int32_t>> lines;
    size_t keptLines = 0;
};

PurgePlan MakePlan(const OrderStore& store) {
    PurgePlan plan;
    for (int32_t slot = 1; slot <= kOrders; ++slot) {
        buybook::Order order;
        buybook::UnpackOrderHeader(
            std::string_view(store.headers)
                .substr(static_cast<size_t>(slot - 1) * buybook::kOrderHeaderRecordLength,
                        buybook::kOrderHeaderRecordLength),
            order);
        if (order.OrderStatus == "Y" || order.OrderHeader[2].compare(0, 4, "TERM") == 0) continue;
        plan.headers.push_back(slot);
        plan.lines.emplace_back();
        for (int n = 1; n <= order.LineCount; ++n) {
            const int32_t from = buybook::OrderLineRecordNumber(slot, n);
            buybook::OrderLine line;
            buybook::UnpackOrderLine(
                std::string_view(store.lines)
                    .substr(static_cast<size_t>(from - 1) * buybook::kOrderLineRecordLength,
                            buybook::kOrderLineRecordLength),
                line);
            if (!(line.QuantityReceived < line.QuantityOrdered)) continue;
            plan.lines.back().push_back(from);
            ++plan.keptLines;
        }
    }
    return plan;
}

// The kept records of `all` (records of `length` bytes) one after the other.
std::string Gather(const std::string& all, int length, const std::vector<int32_t>& records) {
    std::string out;
    out.reserve(records.size() * static_cast<size_t>(length));
    for (const int32_t r : records)
        out.append(all, static_cast<size_t>(r - 1) * length, static_cast<size_t>(length));
    return out;
}

// The floor of the purge with the purge's durability: in one journaled operation every
// header and line record read once through the store layer, each kept one written once at
// its new place (the kept headers in one run, the kept lines of an order in one run), and
// the commit.
void BM_PurgeFloor(benchmark::State& state) {
    const OrderStore& store = TheStore();
    const PurgePlan plan = MakePlan(store);
    for (auto _ : state) {
        state.PauseTiming();
        store.restore();
        {
            frame::DataStore files(store.root.string());
            frame::RandomFile& headers =
                files.openRandom(buybook::kOrderHeaderFile, buybook::kOrderHeaderFileName,
                                 buybook::kOrderHeaderRecordLength);
            frame::RandomFile& lines =
                files.openRandom(buybook::kOrderLineFile, buybook::kOrderLineFileName,
                                 buybook::kOrderLineRecordLength);
            state.ResumeTiming();
            frame::Operation operation(files);
            const std::string h = headers.readRange(1, kOrders);
            const std::string l = lines.readRange(1, kOrders * buybook::kLinesPerOrder);
            headers.writeRange(1, Gather(h, buybook::kOrderHeaderRecordLength, plan.headers));
            for (size_t k = 0; k < plan.lines.size(); ++k)
                lines.writeRange(buybook::OrderLineRecordNumber(static_cast<int64_t>(k) + 1, 1),
                                 Gather(l, buybook::kOrderLineRecordLength, plan.lines[k]));
            operation.commit();
            state.PauseTiming();
            files.closeAll();
        }
        state.ResumeTiming();
    }
    state.counters["kept_orders"] = static_cast<double>(plan.headers.size());
    state.counters["kept_lines"] = static_cast<double>(plan.keptLines);
}
BENCHMARK(BM_PurgeFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same reads and writes straight to the files with one sync each, no log.
void BM_PurgeFloorNoLog(benchmark::State& state) {
    const OrderStore& store = TheStore();
    const PurgePlan plan = MakePlan(store);
    for (auto _ : state) {
        state.PauseTiming();
        store.restore();
        state.ResumeTiming();
        const int hf = ::open((store.root / buybook::kOrderHeaderFileName).c_str(), O_RDWR);
        const int lf = ::open((store.root / buybook::kOrderLineFileName).c_str(), O_RDWR);
        if (hf < 0 || lf < 0) std::abort();
        std::string h(store.headers.size(), ' '), l(store.lines.size(), ' ');
        if (::pread(hf, h.data(), h.size(), 0) != static_cast<ssize_t>(h.size())) std::abort();
        if (::pread(lf, l.data(), l.size(), 0) != static_cast<ssize_t>(l.size())) std::abort();
        const auto put = [](int fd, const std::string& bytes, off_t at) {
            if (::pwrite(fd, bytes.data(), bytes.size(), at) != static_cast<ssize_t>(bytes.size()))
                std::abort();
        };
        put(hf, Gather(h, buybook::kOrderHeaderRecordLength, plan.headers), 0);
        for (size_t k = 0; k < plan.lines.size(); ++k)
            put(lf, Gather(l, buybook::kOrderLineRecordLength, plan.lines[k]),
                static_cast<off_t>(k) * buybook::kLinesPerOrder * buybook::kOrderLineRecordLength);
        ::fdatasync(hf);
        ::fdatasync(lf);
        ::close(hf);
        ::close(lf);
    }
}
BENCHMARK(BM_PurgeFloorNoLog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
