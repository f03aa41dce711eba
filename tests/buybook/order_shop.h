#pragma once
// A small shop for the purchase-order tests: the working default set, stock items with
// chosen numbers and figures (the index sorted by number), their vendor slots, vendors
// with their index, and runs of BUYBOOK on a fixed day.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "buybook/vendor_lookup.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_vendors.h"
#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace ordertest {

inline std::string Pad(const std::string& text, size_t width) {
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

inline std::string Record(const std::string& file, int record, int length) {
    if (file.size() < static_cast<size_t>(record) * length) return {};
    return file.substr(static_cast<size_t>(record - 1) * length, length);
}

struct Item {
    std::string number;
    frame::StockRecord stock;
    frame::StockVendorRecord vendors;
};

// An index file: the counts, then one entry a line.
inline std::string IndexText(int32_t next, int32_t terminated,
                             const std::vector<int32_t>& entries) {
    std::string text =
        frame::FormatNumberItems({frame::NumberText(next), frame::NumberText(terminated)});
    for (int32_t e : entries) text += frame::FormatNumberItems({frame::NumberText(e)});
    return text;
}

class OrderShop {
  public:
    OrderShop() {
        testshop::Shop(dir).settings().emptyStock().departments({"HARDWARE", "PAINT"});
        writeStock();
    }

    // An item with a description and the figures the change sets; records in the order
    // added, the index in stock-number order.
    Item& add(const std::string& number, const std::string& description,
              const std::function<void(frame::StockRecord&)>& change = {}) {
        Item item;
        item.number = number;
        item.stock.Description1 = Pad(description, 19);
        item.stock.Description2 = Pad("", 19);
        if (change) change(item.stock);
        items.push_back(item);
        return items.back();
    }

    void writeStock() {
        std::string numbers, stock, vendors;
        std::vector<int32_t> order;
        for (size_t i = 0; i < items.size(); ++i) {
            numbers += Pad(items[i].number, 12);
            stock += frame::PackStockRecord(items[i].stock, std::string(200, ' '));
            vendors += frame::PackStockVendors(items[i].vendors);
            order.push_back(static_cast<int32_t>(i + 1));
        }
        std::sort(order.begin(), order.end(),
                  [&](int32_t a, int32_t b) { return items[a - 1].number < items[b - 1].number; });
        dir.write("STOCKNUM.DAT", numbers);
        dir.write("STOCKDAT.DAT", stock);
        dir.write("STOCKVND.DAT", vendors);
        dir.write("STOCKDEX.DAT", IndexText(static_cast<int32_t>(items.size()) + 1, 0, order));
    }

    // Vendors in record order with the index given (entries in account order; negative
    // for a deleted vendor).
    void writeVendors(const std::vector<buybook::VendorRecord>& vendors,
                      const std::vector<int32_t>& index) {
        std::string file;
        for (const auto& v : vendors) file += buybook::PackVendorRecord(v);
        dir.write("VENDFILE.DAT", file);
        int32_t deleted = 0;
        for (int32_t e : index) deleted += e < 0;
        dir.write("VENDDEX.DAT", IndexText(static_cast<int32_t>(index.size()) + 1, deleted, index));
    }

    scenario::RunResult run(const std::string& keys, std::vector<std::string> env = {}) {
        env.push_back("SHELVIO_NOW=2024-03-15T09:30:00");
        return scenario::Run(dir, "buybook", keys, env);
    }

    std::vector<Item> items;
    scenario::DataDir dir;
};

}  // namespace ordertest
