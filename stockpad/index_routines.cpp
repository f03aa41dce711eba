/*
 * Applies index changes to the open stock files, so that the in-memory index and the records it
 * points to change together. Planning reads stored keys from the stock-number file through a
 * reader function. A new item changes the index directly, while a change of number works on a copy
 * of the index and puts it in place inside the logged operation. The stock variables in the
 * context supply the data written, so callers set them first.
 */
#include "stockpad/index_routines.h"

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "platform/runtime_error.h"
#include "stockpad/history_file.h"
#include "stockpad/stock_change.h"
#include "stockpad/vendor_file.h"

namespace stockpad {

KeyReader StockNumberReader(frame::Context& ctx) {
    // The reader holds a reference to the context, so it must not outlive it. Each call also
    // overwrites stockNumberBuffer, which makes planning change that buffer.
    return [&ctx](int32_t record) {
        ctx.stockState.stockNumberBuffer = ctx.files.random(frame::kStockNumberFile).read(record);
        return ctx.stockState.stockNumberBuffer;
    };
}

InsertionPlan PlanStockNumberInsertion(StockpadContext& ctx, const std::string& key) {
    return PlanInsertion(ctx.stockIndex, key, StockNumberReader(ctx));
}

bool IndexHasRoomFor(StockpadContext& ctx, const std::string& key) {
    return InsertionFits(ctx.stockIndex, PlanStockNumberInsertion(ctx, key));
}

namespace {

// The stock number and stock record of the item at its record.
void WriteItemRecords(StockpadContext& ctx, const std::string& key) {
    frame::StockState& s = ctx.stockState;
    // StockRecordNumber must be set before this point, as it selects the records. The new key is
    // assigned after the stock number is read and before it is written.
    frame::ReadStockNumber(ctx);
    s.StockNumber = key;
    frame::WriteStockNumber(ctx);
    frame::ReadStockRecord(ctx);
    frame::WriteStockRecord(ctx);
}

}  // namespace

bool InsertStockNumber(StockpadContext& ctx) {
    const std::string key = ctx.search.StockNumberKey;
    const InsertionPlan plan = PlanStockNumberInsertion(ctx, key);
    // Tested before the index or a record is touched, which is what lets a refusal leave both
    // unchanged.
    if (!InsertionFits(ctx.stockIndex, plan)) return false;
    ApplyInsertion(ctx.stockIndex, plan);
    ctx.stockState.StockRecordNumber = plan.record;
    WriteItemRecords(ctx, key);
    return true;
}

void TerminateStockNumber(StockpadContext& ctx, int32_t position) {
    TerminateIndexEntry(ctx.stockIndex, position);
    ctx.indexChanged = true;
}

bool ChangeStockNumber(StockpadContext& ctx, int32_t position, const std::string& newKey) {
    // Renumbering a copy keeps the live index intact if the insertion is refused or a file write
    // throws.
    frame::RecordIndex changed = ctx.stockIndex;
    // Checked here as well as in RenumberIndexEntry because oldRecord is read from the entry
    // first.
    if (position < 1 || position >= changed.NextRecordNumber || changed.entries[position] <= 0)
        throw platform::RunTimeError(platform::err::IllegalFunctionCall, "change stock number");
    const int32_t oldRecord = changed.entries[position];
    const auto plan = RenumberIndexEntry(changed, position, newKey, StockNumberReader(ctx));
    if (!plan) return false;

    // The records, the vendor and history records following the item to its new
    // record, and the index: one logged operation.
    frame::DataStore& files = ctx.files;
    CommitStockChange(ctx, [&] {
        // Both are loaded under the old record number before the item's records are written, then
        // saved again if the item has moved to another record.
        const StockVendorRecord vendors = LoadStockVendors(files, oldRecord);
        const SalesHistoryRecord history = LoadSalesHistory(files, oldRecord);
        ctx.stockState.StockRecordNumber = plan->record;
        WriteItemRecords(ctx, newKey);
        if (plan->record != oldRecord) {
            SaveStockVendors(files, plan->record, vendors);
            SaveSalesHistory(files, plan->record, history);
        }
        ctx.stockIndex = std::move(changed);
        ctx.indexChanged = true;
    });
    // The search state follows the item to its new place once the operation has returned.
    ctx.search.IndexPosition = plan->position;
    ctx.search.StockNumberKey = newKey;
    return true;
}

}  // namespace stockpad
