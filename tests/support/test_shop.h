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

#include "frame/default_setup.h"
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
    explicit Shop(const scenario::DataDir& dir) : dir_(dir) {}

    // DATA.SET, the passwords (protection off) and the error table as the set-up
    // program writes them by default.
    Shop& settings() {
        frame::WriteDefaultSetup(dir_.path(), true);
        return *this;
    }
    // The same with DATA.SET's values changed first.
    Shop& settings(const std::function<void(frame::SetupValues&)>& change) {
        settings();
        frame::SetupValues values = frame::DefaultSetupValues();
        change(values);
        frame::SaveDataSet(dir_.path(), values);
        return *this;
    }
    // An empty inventory: the index, the totals, the sales control record, and empty
    // stock and stock-number files.
    Shop& emptyStock() {
        dir_.write("STOCKDEX.DAT", kEmptyIndex);
        dir_.write("STOCKCAP.DAT", kZeroTotals);
        dir_.write("SALESCAP.DAT", FreshSalesControl());
        dir_.write("STOCKDAT.DAT", "");
        dir_.write("STOCKNUM.DAT", "");
        return *this;
    }
    // Empty invoice header and line files.
    Shop& emptyInvoices() {
        dir_.write("SALESDAT.DAT", "");
        dir_.write("SALESNUM.DAT", "");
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
        dir_.write("SALEDEPT.DAT", text);
        dir_.write("SALESSUM.DAT", sales);
        return *this;
    }
    // The synthetic store of `items` items drawn from `seed`.
    Shop& synthetic(int items, uint32_t seed) {
        synthetic::WriteSyntheticStore(dir_.path(), items, seed);
        return *this;
    }

  private:
    const scenario::DataDir& dir_;
};

// The shop most scenario tests start from: the default settings (protection off) and an
// empty inventory.
inline void MakeEmptyShop(const scenario::DataDir& dir) { Shop(dir).settings().emptyStock(); }

}  // namespace testshop
