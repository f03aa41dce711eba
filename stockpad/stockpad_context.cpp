/*
 * Recovers the program's own context from the common frame's reference and fills its constant
 * tables. ReadStockpadTables has to run before SetHistoryMonthLabels, which builds the labels from
 * the stored month abbreviations and the program date.
 */
#include "stockpad/stockpad_context.h"

#include "platform/runtime_error.h"

namespace stockpad {

StockpadContext& Stockpad(frame::Context& ctx) {
    auto* stockpad = dynamic_cast<StockpadContext*>(&ctx);
    // The pointer form of the cast yields null for another kind of context, which becomes a
    // run-time error here instead of a bad reference.
    if (!stockpad) throw platform::RunTimeError(platform::err::IllegalFunctionCall, "context");
    return *stockpad;
}

void ReadStockpadTables(StockpadContext& ctx) {
    static constexpr float kWidths[kFormLines] = {12, 19, 19, 9,  10, 10, 10, 8, 5,
                                                  5,  5,  8,  15, 12, 2,  10, 6};
    for (int i = 0; i < kFormLines; ++i) ctx.StockFormWidths[i] = kWidths[i];
    static constexpr const char* kTemplates[8] = {"#####",          "###,###.##", "$###,###.##",
                                                  "$##,###,###.##", "+###.#_%",   "+#####",
                                                  "##,###,###.##",  ".#####"};
    // Slot 0 stays empty: template 1 is "#####" and template 8 is ".#####".
    for (int i = 0; i < 8; ++i) ctx.PrintTemplates[i + 1] = kTemplates[i];
    ctx.QuantityTemplate = " ##,###.##";
    static constexpr const char* kMonths[kHistoryMonths] = {
        "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 0; m < kHistoryMonths; ++m) ctx.MonthAbbreviations[m + 1] = kMonths[m];
}

void SetHistoryMonthLabels(StockpadContext& ctx) {
    ctx.historyLabels = ComputeHistoryMonthLabels(ctx.ProgramDate, ctx.MonthAbbreviations);
}

}  // namespace stockpad
