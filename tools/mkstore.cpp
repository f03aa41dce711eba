// mkstore DIR N [--seed S] [--invoices N --lines L] [--orders O --order-lines K]: writes
// a consistent synthetic store of N stock items in DIR (settings and password files of
// the working default set, stock files, index, totals, sales control, departments) for
// tests and benchmarks; with --invoices, a day of that many unposted invoices of L lines
// each (5 when not given) over the store's items; with --orders, that many saved open
// purchase orders of K lines each (10 when not given), their items' quantities on order
// raised.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "frame/data/stock_index.h"
#include "frame/default_setup.h"
#include "platform/runtime_error.h"
#include "tools/synthetic/synthetic_invoices.h"
#include "tools/synthetic/synthetic_orders.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

// The record counters of SALESCAP.DAT are six characters wide.
constexpr unsigned long long kMaxRecords = 999998;
constexpr unsigned long long kMaxInvoices = kMaxRecords;
constexpr unsigned long long kMaxLines = 170;  // lines of one invoice
constexpr unsigned long long kMaxOrders = 100000;
constexpr unsigned long long kMaxOrderLines = 85;

int Usage() {
    std::fprintf(stderr,
                 "usage: mkstore DIR N [--seed S] [--invoices I [--lines L]] [--orders O "
                 "[--order-lines K]]   (N from 0 to %d, I up to %llu, L from 1 to %llu, O up to "
                 "%llu, K from 1 to 85)\n",
                 static_cast<int>(frame::kStockIndexCapacity), kMaxInvoices, kMaxLines, kMaxOrders);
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
    if (argc < 3 || argc % 2 == 0) return Usage();
    std::string dir = argv[1];
    unsigned long long items = 0;
    unsigned long long seed = 1;
    unsigned long long invoices = 0;
    unsigned long long lines = 5;
    bool linesGiven = false;
    unsigned long long orders = 0;
    unsigned long long orderLines = 10;
    bool orderLinesGiven = false;
    if (!ParseNumber(argv[2], frame::kStockIndexCapacity, items)) return Usage();
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        bool ok = false;
        if (option == "--seed")
            ok = ParseNumber(value, 0xFFFFFFFFull, seed);
        else if (option == "--invoices")
            ok = ParseNumber(value, kMaxInvoices, invoices);
        else if (option == "--lines") {
            ok = ParseNumber(value, kMaxLines, lines) && lines >= 1;
            linesGiven = true;
        } else if (option == "--orders")
            ok = ParseNumber(value, kMaxOrders, orders);
        else if (option == "--order-lines") {
            ok = ParseNumber(value, kMaxOrderLines, orderLines) && orderLines >= 1;
            orderLinesGiven = true;
        }
        if (!ok) return Usage();
    }
    if (linesGiven && invoices == 0) return Usage();
    if (orderLinesGiven && orders == 0) return Usage();
    if (orders > 0 && items == 0) {
        std::fprintf(stderr, "mkstore: orders need stock items\n");
        return 2;
    }
    // The line records of the day must fit the period's counter as well.
    if (invoices * lines > kMaxRecords) {
        std::fprintf(stderr, "mkstore: %llu invoices of %llu lines exceed %llu line records\n",
                     invoices, lines, kMaxRecords);
        return 2;
    }
    if (invoices > 0 && items == 0) {
        std::fprintf(stderr, "mkstore: invoices need stock items\n");
        return 2;
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 && ::mkdir(dir.c_str(), 0755) != 0) {
        std::perror(dir.c_str());
        return 1;
    }
    try {
        frame::WriteDefaultSetup(dir, false);
        synthetic::WriteSyntheticStore(dir, static_cast<int>(items), static_cast<uint32_t>(seed));
        if (invoices > 0) {
            synthetic::SyntheticDay day;
            day.invoices = static_cast<int>(invoices);
            day.linesPerInvoice = static_cast<int>(lines);
            day.seed = static_cast<uint32_t>(seed);
            synthetic::WriteSyntheticInvoices(dir, day);
        }
        if (orders > 0) {
            synthetic::SyntheticOrders plan;
            plan.orders = static_cast<int>(orders);
            plan.linesPerOrder = static_cast<int>(orderLines);
            plan.seed = static_cast<uint32_t>(seed);
            synthetic::WriteSyntheticOrders(dir, plan);
        }
    } catch (const platform::RunTimeError& e) {
        std::fprintf(stderr, "mkstore: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkstore: %s\n", e.what());
        return 1;
    }
    return 0;
}
