#pragma once
// STOCKPAD's program-wide state beyond the common frame: its tables, the stock form's
// state, and the vendor and history slots of the item on the form.
#include <array>
#include <string>

#include "frame/context.h"
#include "stockpad/history_file.h"
#include "stockpad/vendor_file.h"

namespace stockpad {

constexpr int kFormLines = 17;  // lines 0..9 and A..G

struct StockpadContext : frame::Context {
    using frame::Context::Context;

    // Program tables (ReadStockpadTables).
    std::array<float, kFormLines> StockFormWidths{};
    std::array<std::string, 9> PrintTemplates{};                       // 1..8
    std::string QuantityTemplate;                                      // " ##,###.##"
    std::array<std::string, kHistoryMonths + 1> MonthAbbreviations{};  // 1..12
    HistoryMonthLabels historyLabels{};

    // The stock form.
    int FormMode = 0;        // 0 entry, 1 edit
    int FormLine = 0;        // 0..16
    int CorrectingLine = 0;  // 1 while the entry corrects one chosen line

    // The stock browser: 1 when it is to ask for a search key first.
    int BrowseAsksForKey = 0;

    // The vendor and history slots of the item on the form.
    StockVendorRecord vendors;
    SalesHistoryRecord history;
};

// The context of a running STOCKPAD (its hooks make a StockpadContext).
StockpadContext& Stockpad(frame::Context& ctx);

// The program's tables, in the order the program reads them, and the month labels of
// the history window for today's date.
void ReadStockpadTables(StockpadContext& ctx);
void SetHistoryMonthLabels(StockpadContext& ctx);

}  // namespace stockpad
