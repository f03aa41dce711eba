/*
 * Applies a stock change together with the index and totals files inside one operation, and puts
 * the in-memory copies back when a step throws.
 */
#include "stockpad/stock_change.h"

#include <utility>

#include "frame/data/shared_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"

namespace stockpad {

void CommitStockChange(StockpadContext& ctx, const std::function<void()>& change) {
    frame::RecordIndex indexBefore = ctx.stockIndex;
    const frame::InventoryTotalsRecord totalsBefore = ctx.totals;
    const bool indexFlag = ctx.indexChanged;
    const bool totalsFlag = ctx.totalsChanged;
    try {
        frame::Operation operation(ctx.files);
        change();
        if (ctx.indexChanged) frame::SaveStockIndex(ctx);
        if (ctx.totalsChanged) frame::SaveInventoryTotals(ctx);
        operation.commit();
    } catch (...) {
        ctx.stockIndex = std::move(indexBefore);
        ctx.totals = totalsBefore;
        ctx.indexChanged = indexFlag;
        ctx.totalsChanged = totalsFlag;
        throw;
    }
    // The flags are lowered only after the commit; a save that throws restores them, so a later
    // call still sees what is unwritten.
    ctx.indexChanged = false;
    ctx.totalsChanged = false;
}

}  // namespace stockpad
