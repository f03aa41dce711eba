#pragma once
// A shop for a test, written into a data directory piece by piece:
//
//   scenario::DataDir dir;
//   testshop::Shop(dir).settings().emptyStock().departments({"HARDWARE", "PAINT"});
//
// Each piece writes its files with the bytes given here, so that a test reads what the
// programs found before it ran. Header-only: only the tests that build a shop link the
// frame for it.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "tests/support/scenario.h"
#include "tools/synthetic/synthetic_store.h"

namespace testshop {

// The stock index of an empty inventory: next record 1, no terminations.
inline const std::string kEmptyIndex = " 1  0 \r\n";
// The inventory totals of an empty inventory: items, cost and retail all zero.
inline const std::string kZeroTotals = " 0  0  0 \r\n";

// The sales control record of a fresh store: next line, invoice and header record 1 in
// fields of 6, the eight totals 0 in fields of 11.
inline std::string FreshSalesControl() {
    std::string control;
    for (int i = 0; i < 3; ++i) control += " 1    ";
    for (int i = 0; i < 8; ++i) control += " 0         ";
    return control;
}

class Shop {
  public:
    explicit Shop(const scenario::DataDir& dir) : path_(dir.path()) {}
    explicit Shop(std::string path) : path_(std::move(path)) {}

    // DATA.SET, the passwords (protection off) and the error table as the set-up
    // program writes them by default.
    Shop& settings() {
        frame::WriteDefaultSetup(path_, true);
        return *this;
    }
    // The same with DATA.SET's values changed first.
    Shop& settings(const std::function<void(frame::SetupValues&)>& change) {
        settings();
        frame::SetupValues values = frame::DefaultSetupValues();
        change(values);
        frame::SaveDataSet(path_, values);
        return *this;
    }
    // An empty inventory: the index, the totals, the sales control record, and empty
    // stock and stock-number files.
    Shop& emptyStock() {
        write("STOCKDEX.DAT", kEmptyIndex);
        write("STOCKCAP.DAT", kZeroTotals);
        write("SALESCAP.DAT", FreshSalesControl());
        write("STOCKDAT.DAT", "");
        write("STOCKNUM.DAT", "");
        return *this;
    }
    // Empty invoice header and line files.
    Shop& emptyInvoices() {
        write("SALESDAT.DAT", "");
        write("SALESNUM.DAT", "");
        return *this;
    }
    // The 60 department names, the given ones first and the rest empty, and no
    // department sales.
    Shop& departments(std::initializer_list<const char*> names) {
        std::string text, sales;
        int written = 0;
        for (const char* name : names) {
            text += std::string(name) + "\r\n";
            ++written;
        }
        for (int d = written + 1; d <= 60; ++d) text += "\r\n";
        for (int d = 1; d <= 60; ++d) sales += " 0  0 \r\n";
        write("SALEDEPT.DAT", text);
        write("SALESSUM.DAT", sales);
        return *this;
    }
    // The synthetic store of `items` items drawn from `seed`.
    Shop& synthetic(int items, uint32_t seed) {
        synthetic::WriteSyntheticStore(path_, items, seed);
        return *this;
    }

    // Stock records 1.. in the order given, each with its stock number, written into
    // STOCKNUM.DAT and STOCKDAT.DAT as the programs write them (bytes 184-200 blank).
    Shop& stock(const std::vector<std::pair<std::string, frame::StockRecord>>& items) {
        frame::DataStore files(path_);
        frame::RandomFile& numbers = files.openRandom(1, "STOCKNUM.DAT", frame::kStockNumberLength);
        frame::RandomFile& records = files.openRandom(2, "STOCKDAT.DAT", frame::kStockRecordLength);
        int32_t n = 0;
        for (const auto& [number, record] : items) {
            ++n;
            numbers.write(n, frame::PadKey(number, frame::kStockNumberLength));
            records.write(
                n, frame::PackStockRecord(record, std::string(frame::kStockRecordLength, ' ')));
        }
        files.close(1);
        files.close(2);
        return *this;
    }
    // The stock index: the records in stock-number order (a terminated one negative), the
    // next record after the last listed, and the terminations counted.
    Shop& index(const std::vector<int32_t>& entries, int32_t terminations = 0) {
        frame::RecordIndex index;
        index.NextRecordNumber = static_cast<int32_t>(entries.size()) + 1;
        index.TerminationCount = terminations;
        index.entries = {0};
        index.entries.insert(index.entries.end(), entries.begin(), entries.end());
        frame::DataStore files(path_);
        frame::SaveRecordIndex(files, "STOCKDEX.DAT", index);
        return *this;
    }
    Shop& totals(const frame::InventoryTotalsRecord& totals) {
        frame::DataStore files(path_);
        frame::SaveInventoryTotals(files, totals);
        return *this;
    }

  private:
    void write(const std::string& name, const std::string& bytes) const {
        scenario::WriteFileBytes(path_ + "/" + name, bytes);
    }

    std::string path_;
};

// The shop most scenario tests start from: the default settings (protection off) and an
// empty inventory.
inline void MakeEmptyShop(const scenario::DataDir& dir) { Shop(dir).settings().emptyStock(); }

}  // namespace testshop
