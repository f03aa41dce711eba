// The customer window's searches over a full customer file of 2,000 customers:
// FindCustomer (a binary search, one 270-byte record read per probe) for random
// account numbers, and one whole name search (every live record read once through
// the index), beside one sequential read of CUSTFILE.DAT, the floor of the name search.
// The name search's counter "vs_floor" is its time over the floor's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "tillslip/customer_files.h"

namespace {

constexpr int kCustomers = 2000;

std::string AccountOf(int i) { return "C" + std::to_string(100000 + i * 7); }

struct CustomerStore {
    std::string dir;
    frame::RecordIndex index;
    double floorSeconds = 0;

    CustomerStore() {
        char pattern[] = "/tmp/shelvio-customer-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
        // Records written in a shuffled order, the index in account order.
        std::vector<int> order(kCustomers);
        for (int i = 0; i < kCustomers; ++i) order[i] = i;
        std::mt19937 draw(5);
        std::shuffle(order.begin(), order.end(), draw);
        std::string bytes;
        index.entries.assign(kCustomers + 1, 0);
        for (int r = 1; r <= kCustomers; ++r) {
            tillslip::CustomerRecord c;
            c.AccountNumber = AccountOf(order[r - 1]);
            c.CustomerName = (order[r - 1] % 10 == 0 ? "PAT SMITH " : "ALEX JONES ") +
                             std::to_string(order[r - 1]);
            c.City = "SPRINGFIELD";
            bytes += tillslip::PackCustomer(c, "");
            index.entries[order[r - 1] + 1] = r;
        }
        index.NextRecordNumber = kCustomers + 1;
        std::ofstream(dir + "/CUSTFILE.DAT", std::ios::binary) << bytes;
    }
    ~CustomerStore() { std::filesystem::remove_all(dir); }
};

CustomerStore& Shared() {
    static CustomerStore store;
    return store;
}

void BM_FindCustomer(benchmark::State& state) {
    CustomerStore& s = Shared();
    frame::DataStore files(s.dir);
    files.openRandom(tillslip::kCustomerFile, tillslip::kCustomerFileName,
                     tillslip::kCustomerRecordLength);
    std::mt19937 draw(11);
    tillslip::CustomerSearch search;
    for (auto _ : state) {
        search.CustomerSearchKey = AccountOf(static_cast<int>(draw() % kCustomers));
        benchmark::DoNotOptimize(tillslip::FindCustomer(files, s.index, search));
    }
    files.closeAll();
}
BENCHMARK(BM_FindCustomer);

// One sequential read of the whole file: what any search that reads every record
// cannot beat.
void ReadWholeFile(const std::string& path, std::string& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
    ::close(fd);
}

std::string FileBuffer() {
    return std::string(static_cast<size_t>(kCustomers) * tillslip::kCustomerRecordLength, ' ');
}

void BM_SequentialReadFloor(benchmark::State& state) {
    CustomerStore& s = Shared();
    std::string buffer = FileBuffer();
    for (auto _ : state) ReadWholeFile(s.dir + "/CUSTFILE.DAT", buffer);
}
BENCHMARK(BM_SequentialReadFloor);

void BM_NameSearch(benchmark::State& state) {
    CustomerStore& s = Shared();
    frame::DataStore files(s.dir);
    files.openRandom(tillslip::kCustomerFile, tillslip::kCustomerFileName,
                     tillslip::kCustomerRecordLength);
    tillslip::CustomerRecord c;
    int found = 0;
    auto search = [&] {
        found = 0;
        for (int32_t p = 1; (p = tillslip::NextCustomerNamed(files, s.index, "SMITH", p, c)) != 0;
             ++p)
            ++found;
    };
    for (auto _ : state) search();
    state.counters["found"] = found;
    // The ratio to the floor, both timed here on the same warm file.
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 50;
    std::string buffer = FileBuffer();
    const auto t0 = Clock::now();
    for (int i = 0; i < kRounds; ++i) ReadWholeFile(s.dir + "/CUSTFILE.DAT", buffer);
    const auto t1 = Clock::now();
    for (int i = 0; i < kRounds; ++i) search();
    const auto t2 = Clock::now();
    state.counters["vs_floor"] = std::chrono::duration<double>(t2 - t1).count() /
                                 std::chrono::duration<double>(t1 - t0).count();
    files.closeAll();
}
BENCHMARK(BM_NameSearch);

}  // namespace

BENCHMARK_MAIN();
