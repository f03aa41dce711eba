#include "frame/data/stock_index.h"

#include <cstdlib>
#include <limits>
#include <utility>

#include "frame/context.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

constexpr int kIndexFileNumber = 3;
constexpr const char* kStockIndexFileName = "STOCKDEX.DAT";

void CheckIndexShape(const RecordIndex& index) {
    if (index.NextRecordNumber < 1 ||
        static_cast<size_t>(index.NextRecordNumber) > index.entries.size())
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange);
}

}  // namespace

RecordIndex LoadRecordIndex(DataStore& files, std::string_view name, int32_t capacity) {
    SequentialFile& in = files.openSequential(kIndexFileNumber, name, SequentialFile::Mode::Input);
    CloseOnExit guard{files, kIndexFileNumber};
    RecordIndex index;
    index.NextRecordNumber = RoundToLong(in.readNumberItem());
    index.TerminationCount = RoundToLong(in.readNumberItem());
    // N - 1 entries must fit the array 0..capacity; a count below 1 is no index at all.
    if (index.NextRecordNumber < 1 || index.NextRecordNumber - 1 > capacity)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange, std::string(name));
    index.entries.assign(static_cast<size_t>(index.NextRecordNumber), 0);
    in.readWholeNumberItems(index.entries.data() + 1,
                            static_cast<size_t>(index.NextRecordNumber - 1));
    // The lowest 32-bit number has no positive twin to name a record by: it names none.
    for (int32_t& entry : index.entries)
        if (entry == std::numeric_limits<int32_t>::min()) entry = 0;
    return index;
}

void SaveRecordIndex(DataStore& files, std::string_view name, const RecordIndex& index) {
    CheckIndexShape(index);
    SequentialFile& out =
        files.openSequential(kIndexFileNumber, name, SequentialFile::Mode::Output);
    out.writeNumberItems({index.NextRecordNumber, index.TerminationCount});
    for (int32_t i = 1; i < index.NextRecordNumber; ++i) out.writeNumberItems({index.entries[i]});
    files.close(kIndexFileNumber);
}

namespace {

// The binary search of FindKey over keyOf(record), a view of the record's key that
// holds until the next call.
template <class KeyOf>
int32_t SearchKeys(const RecordIndex& index, std::string_view key, size_t keyWidth,
                   const KeyOf& keyOf, StockSearch& search) {
    CheckIndexShape(index);
    const int32_t n = index.NextRecordNumber;
    const std::string padded = PadKey(key, keyWidth);
    // An entry of 0 names no record: it has no key and never matches. A stored key is
    // compared as its first keyWidth bytes, blank-padded.
    auto keyAt = [&](int32_t position, std::string_view& stored) {
        int32_t record = std::abs(index.entries[position]);
        if (record == 0) return false;
        stored = keyOf(record).substr(0, keyWidth);
        return true;
    };

    int32_t lo = 0;
    int32_t hi = n;
    std::string_view stored;
    for (;;) {
        int32_t step = (hi - lo) / 2;
        if (step == 0) {
            search.StockFoundFlag = 0;
            return 0;
        }
        int32_t p = lo + step;
        search.IndexPosition = p;
        // No record: ordered below every key, so the search goes on above it.
        int cmp = keyAt(p, stored) ? CompareKeys(padded, stored, keyWidth) : 1;
        if (cmp < 0) {
            hi = p;
            continue;
        }
        if (cmp > 0) {
            lo = p;
            continue;
        }
        search.StockNumberKey = PadKey(stored, keyWidth);
        if (index.entries[p] > 0) {
            search.StockFoundFlag = step;
            return index.entries[p];
        }
        // A terminated key: a number terminated and entered again has its live twin
        // somewhere in the run of equal keys around p. Find the whole run, then take
        // its first live entry in position order.
        int32_t first = p;
        while (first - 1 >= 1 && keyAt(first - 1, stored) &&
               CompareKeys(padded, stored, keyWidth) == 0)
            --first;
        int32_t last = p;
        while (last + 1 < n && keyAt(last + 1, stored) &&
               CompareKeys(padded, stored, keyWidth) == 0)
            ++last;
        for (int32_t q = first; q <= last; ++q) {
            if (index.entries[q] > 0) {
                search.IndexPosition = q;
                search.StockFoundFlag = step;
                return index.entries[q];
            }
        }
        search.IndexPosition = last + 1;
        search.StockFoundFlag = 0;
        return 0;
    }
}

}  // namespace

int32_t FindKey(const RecordIndex& index, std::string_view key, size_t keyWidth,
                const std::function<std::string(int32_t)>& keyOf, StockSearch& search) {
    std::string held;
    return SearchKeys(
        index, key, keyWidth,
        [&](int32_t record) -> std::string_view {
            held = keyOf(record);
            return held;
        },
        search);
}

int32_t FindKeyIn(const RecordIndex& index, std::string_view key, size_t keyWidth,
                  std::string_view keys, StockSearch& search) {
    return SearchKeys(
        index, key, keyWidth,
        [&](int32_t record) {
            const size_t offset = static_cast<size_t>(record - 1) * keyWidth;
            return offset < keys.size() ? keys.substr(offset, keyWidth) : std::string_view();
        },
        search);
}

KeySearchTable::KeySearchTable(const RecordIndex& index, std::string keys, size_t keyWidth)
    : index_(index), keys_(std::move(keys)), blank_(keyWidth, ' '), width_(keyWidth) {
    // A last record cut short reads as its bytes padded with blanks, as FindKeyIn pads it.
    if (width_ == 0) return;
    if (keys_.size() % width_ != 0)
        keys_.resize(keys_.size() + width_ - keys_.size() % width_, ' ');
    const int32_t n = index_.NextRecordNumber;
    if (n < 1 || static_cast<size_t>(n) > index_.entries.size()) return;  // FindKeyIn raises it

    // In key order: positions naming no record (ordered below every key) only before
    // the first key, and every key at least the one before it. Only then does the
    // binary search land on the one position a key occurs at.
    int32_t firstKeyed = n;
    for (int32_t p = 1; p < n; ++p) {
        if (index_.entries[p] == 0) {
            if (firstKeyed < n) return;
            continue;
        }
        if (firstKeyed == n) {
            firstKeyed = p;
            continue;
        }
        if (keyOf(std::abs(index_.entries[p - 1])) > keyOf(std::abs(index_.entries[p]))) return;
    }

    // The probe of each position: the search halves [lo, hi) at lo + (hi - lo) / 2.
    stepAt_.assign(static_cast<size_t>(n), 0);
    std::vector<std::pair<int32_t, int32_t>> spans{{0, n}};
    while (!spans.empty()) {
        const auto [lo, hi] = spans.back();
        spans.pop_back();
        const int32_t step = (hi - lo) / 2;
        if (step == 0) continue;
        stepAt_[static_cast<size_t>(lo + step)] = step;
        spans.push_back({lo, lo + step});
        spans.push_back({lo + step, hi});
    }

    size_t capacity = 16;
    while (capacity < 2 * static_cast<size_t>(n - firstKeyed)) capacity *= 2;
    slots_.assign(capacity, 0);
    const std::hash<std::string_view> hash;
    for (int32_t p = firstKeyed; p < n; ++p) {
        const std::string_view key = keyOf(std::abs(index_.entries[p]));
        // A key equal to a neighbour's is left to the search, which finds the run's live twin.
        if ((p > firstKeyed && keyOf(std::abs(index_.entries[p - 1])) == key) ||
            (p + 1 < n && keyOf(std::abs(index_.entries[p + 1])) == key))
            continue;
        size_t h = hash(key) & (capacity - 1);
        while (slots_[h] != 0) h = (h + 1) & (capacity - 1);
        slots_[h] = p;
        ++tabled_;
    }
}

std::string_view KeySearchTable::keyOf(int32_t record) const {
    const size_t offset = static_cast<size_t>(record - 1) * width_;
    return offset < keys_.size() ? std::string_view(keys_).substr(offset, width_)
                                 : std::string_view(blank_);
}

int32_t KeySearchTable::find(std::string_view key, StockSearch& search) const {
    if (!slots_.empty()) {
        const std::string padded = PadKey(key, width_);
        const size_t mask = slots_.size() - 1;
        for (size_t h = std::hash<std::string_view>{}(padded)&mask; slots_[h] != 0;
             h = (h + 1) & mask) {
            const int32_t p = slots_[h];
            const int32_t entry = index_.entries[static_cast<size_t>(p)];
            if (keyOf(std::abs(entry)) != padded) continue;
            // As the search ends on this position: a live entry is found, a terminated
            // one (with no twin) is not, and the place after it is kept.
            search.StockNumberKey = padded;
            if (entry > 0) {
                search.IndexPosition = p;
                search.StockFoundFlag = stepAt_[static_cast<size_t>(p)];
                return entry;
            }
            search.IndexPosition = p + 1;
            search.StockFoundFlag = 0;
            return 0;
        }
    }
    return FindKeyIn(index_, key, width_, keys_, search);
}

void LoadStockIndex(Context& ctx) {
    ctx.stockIndex = LoadRecordIndex(ctx.files, kStockIndexFileName, kStockIndexCapacity);
}

void SaveStockIndex(Context& ctx) {
    SaveRecordIndex(ctx.files, kStockIndexFileName, ctx.stockIndex);
}

std::string PadStockNumber(std::string_view key) { return PadKey(key, kStockNumberLength); }

void FindStockNumber(Context& ctx) {
    StockState& s = ctx.stockState;
    auto keyOf = [&](int32_t record) {
        s.StockRecordNumber = record;
        s.stockNumberBuffer = ctx.files.random(kStockNumberFile).read(record);
        return s.stockNumberBuffer;
    };
    int32_t record =
        FindKey(ctx.stockIndex, ctx.search.StockNumberKey, kStockNumberLength, keyOf, ctx.search);
    if (record != 0) s.StockRecordNumber = record;
}

}  // namespace frame
