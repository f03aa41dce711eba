#pragma once
// The changes that keep the stock-number index sorted: inserting a new key (reusing
// the record of the first terminated entry), terminating an entry, and changing an
// item's number. Pure functions over the in-memory index; the keys of the probed
// records come through a reader, so they run on files or on a table alike.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frame/data/stock_index.h"

namespace stockpad {

// The stored key of a record (any width; compared blank-padded to 12).
using KeyReader = std::function<std::string(int32_t record)>;

// The first negative entry (lowest position) and its record; both 0 when the
// termination count is 0 or no negative entry exists.
struct Termination {
    int32_t position = 0;
    int32_t record = 0;
};
Termination FindFirstTermination(const frame::RecordIndex& index);

// The binary search for the place of a key: the last position probed (0 for an empty
// index). keyAtPosition, when given, receives the key read there.
int32_t FindInsertPosition(const frame::RecordIndex& index, std::string_view key,
                           const KeyReader& keyOf, std::string* keyAtPosition = nullptr);

enum class InsertionKind {
    First,   // empty index: record 1 at position 1
    Append,  // above every key: a new record at the end
    Shift,   // no termination to reuse: a new record, the entries above move up
    Reuse,   // the record of the first terminated entry
};

struct InsertionPlan {
    InsertionKind kind = InsertionKind::First;
    int32_t position = 0;     // where the new key's entry ends up
    int32_t record = 0;       // the record the item gets
    Termination termination;  // the entry reused (Reuse only)
    // The index gains an entry (every kind but Reuse).
    bool growsIndex() const { return kind != InsertionKind::Reuse; }
};

// Where a key goes and which record it gets; reads keys, changes nothing.
InsertionPlan PlanInsertion(const frame::RecordIndex& index, std::string_view key,
                            const KeyReader& keyOf);
// False when the plan would grow the index past capacity entries.
bool InsertionFits(const frame::RecordIndex& index, const InsertionPlan& plan,
                   int32_t capacity = frame::kStockIndexCapacity);
// Makes the planned change. A reuse lowers NextRecordNumber and TerminationCount by
// 1; the caller adds 1 to NextRecordNumber afterwards in every case.
void ApplyInsertion(frame::RecordIndex& index, const InsertionPlan& plan);

// Plan, apply and the caller's increment in one; the record the key got, or nothing
// (and no change) when the index is full.
std::optional<int32_t> InsertKey(frame::RecordIndex& index, std::string_view key,
                                 const KeyReader& keyOf,
                                 int32_t capacity = frame::kStockIndexCapacity);

// Marks the live entry at position (1 .. NextRecordNumber - 1) terminated and counts
// it; anything else raises Illegal function call (5).
void TerminateIndexEntry(frame::RecordIndex& index, int32_t position);

// A change of number: the entry at position is terminated, then newKey is inserted as
// a new item and NextRecordNumber raised by 1. The reader must still give the old key
// for the old record. The plan of the insertion, or nothing (and no change) when the
// index would grow past capacity.
std::optional<InsertionPlan> RenumberIndexEntry(frame::RecordIndex& index, int32_t position,
                                                std::string_view newKey, const KeyReader& keyOf,
                                                int32_t capacity = frame::kStockIndexCapacity);

}  // namespace stockpad
