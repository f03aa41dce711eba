// The cost of the redo log: storing an invoice (a header record, five line records, five
// stock records, a control record) as one committed operation, against the same writes
// made straight to the files with a single fdatasync and no log. Both are durable at
// the end of an iteration. The data directory is made under SHELVIO_BENCH_DIR (default:
// the current directory), so that the syncs hit a real disk rather than a tmpfs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/store/data_store.h"

namespace {

constexpr int kHeaderLength = 128, kLineLength = 64, kStockLength = 256, kControlLength = 64;

struct BenchDir {
    std::string path;
    BenchDir() {
        const char* base = std::getenv("SHELVIO_BENCH_DIR");
        std::string pattern = std::string(base ? base : ".") + "/journal-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~BenchDir() { std::filesystem::remove_all(path); }
};

std::string Record(int length, int64_t n) {
    std::string r = "RECORD " + std::to_string(n);
    r.resize(static_cast<size_t>(length), ' ');
    return r;
}

void BM_CommittedOperation(benchmark::State& state) {
    BenchDir dir;
    frame::DataStore store(dir.path);
    auto& stock = store.openRandom(2, "STOCKDAT.DAT", kStockLength);
    auto& lines = store.openRandom(4, "SALESDAT.DAT", kLineLength);
    auto& headers = store.openRandom(5, "SALESNUM.DAT", kHeaderLength);
    auto& control = store.openRandom(6, "SALESCAP.DAT", kControlLength);
    for (int i = 1; i <= 200; ++i) stock.write(i, Record(kStockLength, i));
    store.checkpoint();
    int64_t invoice = 0;
    for (auto _ : state) {
        ++invoice;
        store.beginOperation();
        headers.write(static_cast<int32_t>(invoice), Record(kHeaderLength, invoice));
        for (int l = 0; l < 5; ++l) {
            lines.write(static_cast<int32_t>(invoice * 5 + l), Record(kLineLength, invoice));
            stock.write(static_cast<int32_t>(1 + (invoice * 7 + l * 13) % 200),
                        Record(kStockLength, invoice));
        }
        control.write(1, Record(kControlLength, invoice));
        store.commitOperation();
    }
    store.checkpoint();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommittedOperation)->Unit(benchmark::kMicrosecond);

void BM_DirectWritesOneSync(benchmark::State& state) {
    BenchDir dir;
    auto open = [&](const char* name) {
        int fd = ::open((dir.path + "/" + name).c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0) std::abort();
        return fd;
    };
    const int stock = open("STOCKDAT.DAT"), lines = open("SALESDAT.DAT"),
              headers = open("SALESNUM.DAT"), control = open("SALESCAP.DAT");
    auto put = [](int fd, int length, int64_t record, int64_t n) {
        const std::string r = Record(length, n);
        if (::pwrite(fd, r.data(), r.size(), (record - 1) * length) !=
            static_cast<ssize_t>(r.size()))
            std::abort();
    };
    for (int i = 1; i <= 200; ++i) put(stock, kStockLength, i, i);
    ::fsync(stock);
    int64_t invoice = 0;
    for (auto _ : state) {
        ++invoice;
        put(headers, kHeaderLength, invoice, invoice);
        for (int l = 0; l < 5; ++l) {
            put(lines, kLineLength, invoice * 5 + l, invoice);
            put(stock, kStockLength, 1 + (invoice * 7 + l * 13) % 200, invoice);
        }
        put(control, kControlLength, 1, invoice);
        ::fdatasync(stock);  // one sync, as the log's commit costs one
    }
    for (int fd : {stock, lines, headers, control}) ::close(fd);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectWritesOneSync)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
