#pragma once
// Saved purchase orders for tests and benchmarks, written over a store made by
// WriteSyntheticStore as BUYBOOK's save with the first posting option leaves them: open
// orders in slots 1..N of L lines each over the store's items, the quantities on order
// of those items, the cost on order of the inventory totals and the order count.
#include <cstdint>
#include <string>

namespace synthetic {

struct SyntheticOrders {
    int orders = 0;
    int linesPerOrder = 10;  // 1..85
    uint32_t seed = 1;
};

// Appends the orders after those already in the files; the store has at least one item.
void WriteSyntheticOrders(const std::string& dir, const SyntheticOrders& orders);

}  // namespace synthetic
