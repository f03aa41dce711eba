#pragma once
// The index changes of STOCKPAD on its open files: a new stock number inserted with
// its records, an item terminated, an item's number changed.
#include <cstdint>
#include <string>

#include "stockpad/index_maintenance.h"
#include "stockpad/stockpad_context.h"

namespace stockpad {

// The reader of stored stock numbers (file 1) for the index routines.
KeyReader StockNumberReader(frame::Context& ctx);

// Where the key would go and whether the index has room for it.
InsertionPlan PlanStockNumberInsertion(StockpadContext& ctx, const std::string& key);
bool IndexHasRoomFor(StockpadContext& ctx, const std::string& key);

// Inserts StockNumberKey with the stock variables: the index changed, StockRecordNumber
// the record used, the stock number and stock record written there; a reused record
// lowers NextRecordNumber and TerminationCount by 1 (the caller adds 1 to
// NextRecordNumber afterwards). False, with nothing changed, when the index is full.
bool InsertStockNumber(StockpadContext& ctx);

// Terminates the live item at position of the index.
void TerminateStockNumber(StockpadContext& ctx, int32_t position);

// Gives the live item at position the number newKey (not held by a live item): its
// stock variables are written under the new number, and when it gets another record its
// vendor and history records are copied there. Runs as one logged operation. False,
// with nothing changed, when the index is full.
bool ChangeStockNumber(StockpadContext& ctx, int32_t position, const std::string& newKey);

}  // namespace stockpad
