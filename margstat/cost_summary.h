#pragma once
// COST OF GOODS SOLD SUMMARY: the quantity sold, the cost at today's average cost and the
// selling amount per department over all, the unposted, or a range of dates of the
// invoices; shown 20 departments a page and printed on request. Writes no file.
#include <array>

#include "margstat/cost_context.h"

namespace margstat {

struct DepartmentSums {
    std::array<float, 61> DepartmentQuantity{};  // 1..60
    std::array<float, 61> DepartmentCost{};
    std::array<float, 61> DepartmentSelling{};
};

// Selection 1 all invoices, 2 the unposted ones, 3 the dates (texts compared on their
// own lengths; an empty text bounds nothing).
struct SummaryRange {
    int SummarySelection = 1;
    std::string StartingDateText;
    std::string EndingDateText;
};

// The sums over the invoices of the range (voids never counted).
DepartmentSums SumCostOfGoods(CostContext& ctx, const frame::SalesControlRecord& control,
                              const SummaryRange& range);

// The module; returns when the user leaves with Esc.
void RunCostOfGoodsSummary(CostContext& ctx);

}  // namespace margstat
