/*
 * Keeps an array of record numbers in stock-number order while items are inserted, terminated and
 * renumbered. Positions run from 1 to NextRecordNumber - 1, and a negative entry is a terminated
 * item that still holds its place in the order. An insertion goes in steps: plan it, check that it
 * fits, apply it, then raise NextRecordNumber by 1. Planning changes nothing, so a full index can
 * be refused before an entry moves.
 */
#include "stockpad/index_maintenance.h"

#include <cstdlib>

#include "frame/data/stock_files.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace stockpad {

namespace {

int Compare(std::string_view key, const std::string& stored) {
    return frame::CompareKeys(frame::PadKey(key, frame::kStockNumberLength),
                              frame::PadKey(stored, frame::kStockNumberLength),
                              frame::kStockNumberLength);
}

// The sign is dropped because a terminated entry still takes part in the ordering and its key is
// needed by the search.
std::string KeyAt(const frame::RecordIndex& index, int32_t position, const KeyReader& keyOf) {
    return keyOf(std::abs(index.entries[position]));
}

}  // namespace

Termination FindFirstTermination(const frame::RecordIndex& index) {
    Termination t;
    if (index.TerminationCount == 0) return t;
    for (int32_t p = 1; p < index.NextRecordNumber; ++p) {
        if (index.entries[p] < 0) {
            t.position = p;
            t.record = -index.entries[p];
            return t;
        }
    }
    return t;
}

int32_t FindInsertPosition(const frame::RecordIndex& index, std::string_view key,
                           const KeyReader& keyOf, std::string* keyAtPosition) {
    int32_t lo = 0;
    // lo and hi stay outside the range still to be probed: 0 is below the first entry and
    // NextRecordNumber is above the last.
    int32_t hi = index.NextRecordNumber;
    int32_t p = 0;
    for (;;) {
        const int32_t step = (hi - lo) / 2;
        // lo and hi are now neighbours and p is one of them. With keys A C E G, searching B probes
        // C, then A, and returns 1, so the caller still has to compare B with A.
        if (step == 0) return p;
        p = lo + step;
        std::string stored = KeyAt(index, p, keyOf);
        if (Compare(key, stored) < 0)
            hi = p;
        else
            lo = p;
        if (keyAtPosition) *keyAtPosition = std::move(stored);
    }
}

InsertionPlan PlanInsertion(const frame::RecordIndex& index, std::string_view key,
                            const KeyReader& keyOf) {
    const int32_t n = index.NextRecordNumber;
    InsertionPlan plan;
    // No entries means no last key to compare with below.
    if (n == 1) {
        plan.kind = InsertionKind::First;
        plan.position = 1;
        plan.record = 1;
        return plan;
    }
    // Above the last key: appended with a new record, terminations or not.
    if (Compare(key, KeyAt(index, n - 1, keyOf)) > 0) {
        plan.kind = InsertionKind::Append;
        plan.position = n;
        plan.record = n;
        return plan;
    }
    const Termination t = FindFirstTermination(index);
    std::string keyOfP;
    int32_t p = FindInsertPosition(index, key, keyOf, &keyOfP);
    // The last probe may be the entry just below the key; the place is then one higher. In the A C
    // E G example B is above A, so p goes from 1 to 2.
    if (Compare(key, keyOfP) > 0) ++p;
    // A termination count that finds no negative entry has nothing to reuse: the item
    // gets a new record rather than record 0.
    if (index.TerminationCount == 0 || t.record == 0) {
        plan.kind = InsertionKind::Shift;
        plan.position = p;
        plan.record = n;
        return plan;
    }
    plan.kind = InsertionKind::Reuse;
    plan.termination = t;
    plan.record = t.record;
    // Below the insertion point the terminated entry leaves a gap: the new key's place
    // is one lower.
    plan.position = t.position < p ? p - 1 : p;
    return plan;
}

bool InsertionFits(const frame::RecordIndex& index, const InsertionPlan& plan, int32_t capacity) {
    // NextRecordNumber - 1 is the number of entries in use: with capacity 100, a value of 100
    // still fits one more and 101 does not.
    return !plan.growsIndex() || index.NextRecordNumber - 1 < capacity;
}

void ApplyInsertion(frame::RecordIndex& index, const InsertionPlan& plan) {
    auto& e = index.entries;
    const int32_t n = index.NextRecordNumber;
    switch (plan.kind) {
        case InsertionKind::First:
        case InsertionKind::Append:
            e.resize(static_cast<size_t>(n) + 1, 0);
            e[n] = n;
            return;
        case InsertionKind::Shift:
            e.resize(static_cast<size_t>(n) + 1, 0);
            // Copied from the top down, so no entry is overwritten before it has moved.
            for (int32_t j = n; j > plan.position; --j) e[j] = e[j - 1];
            e[plan.position] = n;
            return;
        case InsertionKind::Reuse: {
            const int32_t t = plan.termination.position;
            const int32_t p = plan.position;
            // Just the entries between the terminated place and the new one move, towards the gap.
            // When t equals p nothing moves and the entry is simply replaced.
            if (t > p) {
                for (int32_t j = t; j > p; --j) e[j] = e[j - 1];
            } else if (t < p) {
                for (int32_t j = t; j < p; ++j) e[j] = e[j + 1];
            }
            e[p] = plan.record;
            // Offsets the increment that follows in the caller, so a reuse leaves the number of
            // entries as it was.
            index.NextRecordNumber -= 1;
            index.TerminationCount -= 1;
            return;
        }
    }
}

std::optional<int32_t> InsertKey(frame::RecordIndex& index, std::string_view key,
                                 const KeyReader& keyOf, int32_t capacity) {
    const InsertionPlan plan = PlanInsertion(index, key, keyOf);
    if (!InsertionFits(index, plan, capacity)) return std::nullopt;
    ApplyInsertion(index, plan);
    index.NextRecordNumber += 1;
    return plan.record;
}

void TerminateIndexEntry(frame::RecordIndex& index, int32_t position) {
    // The range is tested before the entry is read. A terminated entry is refused because negating
    // it again would bring it back to life while the count went up.
    if (position < 1 || position >= index.NextRecordNumber || index.entries[position] <= 0)
        throw platform::RunTimeError(platform::err::IllegalFunctionCall, "terminate entry");
    index.entries[position] = -index.entries[position];
    index.TerminationCount += 1;
}

std::optional<InsertionPlan> RenumberIndexEntry(frame::RecordIndex& index, int32_t position,
                                                std::string_view newKey, const KeyReader& keyOf,
                                                int32_t capacity) {
    // Terminating first offers the item's own entry for reuse, but the lowest terminated position
    // wins. If position 2 already holds -4 and the item is record 7 at position 5, it gets record
    // 4 and entry -7 stays behind.
    TerminateIndexEntry(index, position);
    const InsertionPlan plan = PlanInsertion(index, newKey, keyOf);
    if (!InsertionFits(index, plan, capacity)) {
        // Undo the termination: the item keeps its old number.
        index.entries[position] = -index.entries[position];
        index.TerminationCount -= 1;
        return std::nullopt;
    }
    ApplyInsertion(index, plan);
    index.NextRecordNumber += 1;
    return plan;
}

}  // namespace stockpad
