// mkstore DIR N [--seed S]: writes a consistent synthetic store of N stock items in
// DIR (settings and password files of the working default set, stock files, index,
// totals, sales control, departments) for tests and benchmarks.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <sys/stat.h>

#include "frame/data/stock_index.h"
#include "frame/data/synthetic_store.h"
#include "frame/default_setup.h"
#include "platform/runtime_error.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mkstore DIR N [--seed S]   (N from 0 to %d)\n",
                 static_cast<int>(frame::kStockIndexCapacity));
    return 2;
}

bool ParseNumber(const std::string& text, unsigned long long limit, unsigned long long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    if (text.size() > 19) return false;
    value = std::stoull(text);
    return value <= limit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return Usage();
    std::string dir = argv[1];
    unsigned long long items = 0;
    unsigned long long seed = 1;
    if (!ParseNumber(argv[2], frame::kStockIndexCapacity, items)) return Usage();
    if (argc == 5) {
        if (std::string(argv[3]) != "--seed" || !ParseNumber(argv[4], 0xFFFFFFFFull, seed))
            return Usage();
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 && ::mkdir(dir.c_str(), 0755) != 0) {
        std::perror(dir.c_str());
        return 1;
    }
    try {
        frame::WriteDefaultSetup(dir, false);
        frame::WriteSyntheticStore(dir, static_cast<int>(items), static_cast<uint32_t>(seed));
    } catch (const platform::RunTimeError& e) {
        std::fprintf(stderr, "mkstore: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkstore: %s\n", e.what());
        return 1;
    }
    return 0;
}
