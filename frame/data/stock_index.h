#pragma once
// The record index (STOCKDEX.DAT, and the same layout in CINDEX.DAT and VENDDEX.DAT):
// the next record number and the termination count, then the record numbers in key
// order, a negative entry marking a terminated item.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

struct Context;
class DataStore;

constexpr int32_t kStockIndexCapacity = 20000;

struct RecordIndex {
    int32_t NextRecordNumber = 1;                               // N: records 1..N-1 exist
    int32_t TerminationCount = 0;                               // D: negative entries
    std::vector<int32_t> entries = std::vector<int32_t>(1, 0);  // [0] unused, 1..N-1
    int32_t at(int32_t position) const { return entries[position]; }
};

// Reads and writes an index file by its plain name on file number 3; a file with more
// than capacity entries, or fewer entry lines than N - 1, raises a run-time error.
RecordIndex LoadRecordIndex(DataStore& files, std::string_view name, int32_t capacity);
void SaveRecordIndex(DataStore& files, std::string_view name, const RecordIndex& index);

// Search state of the stock-number search.
struct StockSearch {
    std::string StockNumberKey;
    int32_t IndexPosition = 0;
    int32_t StockFoundFlag = 0;
};

// The binary search over the index, reading each probed key through keyOf(record).
// On landing on a terminated equal key it scans the whole run of equal keys both
// ways for the live one (the first live entry of the run in position order; none: not
// found, IndexPosition the place after the run). An entry 0 names no record and is
// never read. Sets search and returns the record number (0 when not found).
int32_t FindKey(const RecordIndex& index, std::string_view key, size_t keyWidth,
                const std::function<std::string(int32_t)>& keyOf, StockSearch& search);
// The same search over the keys of a whole key file held in memory: record r's key is
// bytes (r - 1) x keyWidth of `keys`, a record past their end has a blank key (as a
// read past the end of the file gives). For runs that search many keys.
int32_t FindKeyIn(const RecordIndex& index, std::string_view key, size_t keyWidth,
                  std::string_view keys, StockSearch& search);

// FindKeyIn for a run that searches many keys while neither the index nor the key file
// changes (both are copied in). When the index is in key order, a key that occurs once
// in it is found by one look-up in a hash table made here instead of a binary search
// over scattered keys; any other key (absent, a run of equal keys, an index out of
// order or of a bad shape) goes through FindKeyIn. Either way the result and the search
// state are what FindKeyIn gives.
class KeySearchTable {
  public:
    KeySearchTable(const RecordIndex& index, std::string keys, size_t keyWidth);
    int32_t find(std::string_view key, StockSearch& search) const;
    size_t keysInTable() const { return tabled_; }

  private:
    std::string_view keyOf(int32_t record) const;
    RecordIndex index_;
    std::string keys_;
    std::string blank_;
    size_t width_;
    size_t tabled_ = 0;
    std::vector<int32_t> slots_;   // index positions by hash of their key; 0 is empty
    std::vector<int32_t> stepAt_;  // the step at which the binary search probes a position
};

void LoadStockIndex(Context& ctx);
void SaveStockIndex(Context& ctx);
std::string PadStockNumber(std::string_view key);
// StockNumberKey in; StockFoundFlag, IndexPosition, StockRecordNumber out.
void FindStockNumber(Context& ctx);

}  // namespace frame
