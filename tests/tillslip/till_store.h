#pragma once
// A synthetic store for the invoicing tests: the working default set, 30 synthetic
// items, and helpers to set chosen items and settings to known values, to build
// expected record bytes field by field, and to read the files back.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "frame/data/stock_files.h"
#include "frame/default_setup.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"
#include "tools/synthetic/synthetic_store.h"

namespace tilltest {

constexpr uint32_t kSeed = 7;
constexpr int kItems = 30;

// Text left-aligned and blank-padded to width (fields are never longer in the tests).
inline std::string Pad(const std::string& text, size_t width) {
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

// The four little-endian bytes of a single.
inline std::string SingleBytes(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    std::string r(4, '\0');
    for (int i = 0; i < 4; ++i) r[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return r;
}

inline std::string Record(const std::string& file, int record, int length) {
    if (file.size() < static_cast<size_t>(record) * length) return {};
    return file.substr(static_cast<size_t>(record - 1) * length, length);
}

// The expected bytes of an invoice line record (120 bytes).
struct LineBytes {
    std::string quantity, stock, description1, description2, price, taxFlag, rate, department,
        discount, list, priceFlag;
    std::string bytes() const {
        return Pad(quantity, 9) + Pad(stock, 12) + Pad(description1, 19) + Pad(description2, 19) +
               Pad(price, 10) + Pad(taxFlag, 1) + Pad(rate, 3) + Pad(department, 12) +
               Pad(discount, 4) + Pad(list, 10) + Pad(priceFlag, 1) + std::string(20, ' ');
    }
};

// The expected bytes of an invoice header record (180 bytes).
struct HeaderBytes {
    std::string salesPerson = " 1", invoice, saleType = "1", date = "03/15/24", first, last,
                customer = "CASH CUSTOMER", total, account, address, city;
    std::string bytes() const {
        return Pad(salesPerson, 2) + Pad(invoice, 6) + Pad(saleType, 1) + Pad(date, 8) +
               Pad(first, 6) + Pad(last, 6) + Pad(customer, 30) + Pad(total, 10) +
               Pad(account, 14) + Pad(address, 30) + Pad(city, 29) + std::string(38, ' ');
    }
};

// Eight split slots of 10 characters from their number texts.
inline std::string SplitBytes(const std::string (&slots)[8]) {
    std::string r;
    for (const auto& s : slots) r += Pad(s, 10);
    return r;
}

inline std::string UnsplitBytes() {
    const std::string zeros[8] = {" 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0"};
    return SplitBytes(zeros);
}

class TillStore {
  public:
    TillStore() { testshop::Shop(dir).settings().synthetic(kItems, kSeed); }

    std::string number(int record) const { return synthetic::SyntheticStockNumber(record, kSeed); }

    frame::StockRecord item(int record) const {
        return frame::UnpackStockRecord(Record(dir.read("STOCKDAT.DAT"), record, 200));
    }

    // Changes one stock record in place (its stock number and index entry stay).
    void setItem(int record, const std::function<void(frame::StockRecord&)>& change) {
        std::string file = dir.read("STOCKDAT.DAT");
        std::string old = Record(file, record, 200);
        frame::StockRecord r = frame::UnpackStockRecord(old);
        change(r);
        file.replace(static_cast<size_t>(record - 1) * 200, 200, frame::PackStockRecord(r, old));
        dir.write("STOCKDAT.DAT", file);
    }

    void settings(const std::function<void(frame::SetupValues&)>& change) {
        frame::SetupValues v = frame::DefaultSetupValues();
        change(v);
        frame::SaveDataSet(dir.path(), v);
    }

    scenario::RunResult run(const std::string& keys, std::vector<std::string> env = {}) {
        env.push_back("SHELVIO_NOW=2024-03-15T09:30:00");
        return scenario::Run(dir, "tillslip", keys, env);
    }

    scenario::DataDir dir;
};

}  // namespace tilltest
