#pragma once
// MARKUP PRICES: average costs, last costs or retail prices of a selection of items
// multiplied by factors, the totals kept in step, an audit trail on the printer. Each
// run is one logged operation; the audit is printed after its commit.
#include <array>
#include <string>
#include <vector>

#include "frame/data/stock_files.h"
#include "stockpad/stockpad_context.h"

namespace stockpad {

struct MarkupSelection {
    int SelectAll = 1;
    std::string PrefixText, DepartmentText, VendorText;
    int PrefixLength = 0, DepartmentLength = 0, VendorLength = 0;
    std::array<float, 5> MarkupFactors{};  // 1..4
    int HardCopy = 1;
};

// Whether an item is selected: all, or every criterion that is on holds (exact).
bool MarkupSelects(const MarkupSelection& selection, const std::string& stockNumber,
                   const frame::StockRecord& item);

// The changes one kind makes to an item; the inventory totals and the run's change sums
// move with kinds 1, 3 and 4.
struct MarkupChanges {
    double TotalInventoryCost = 0, TotalRetailValue = 0;
    float AverageCostChange = 0, RetailChange = 0;
};
void ApplyMarkupKind(int kind, float factor, frame::StockRecord& item, MarkupChanges& changes);

// The menu action: feature 7, the screen under the module trap, the program's figures
// read again afterwards.
void RunMarkupPricing(StockpadContext& ctx);

}  // namespace stockpad
