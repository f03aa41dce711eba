#pragma once
// A small STOCKPAD store for scenario tests: stock items written field by field as
// the files hold them, their index and totals as given, fresh sales files.
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace stockshop {

inline std::string Blanks(size_t n) { return std::string(n, ' '); }
inline std::string Field(const std::string& text, size_t width) {
    return text + Blanks(width - text.size());
}

// A stock record as the file holds it (bytes 1-183, then 17 blanks).
struct Item {
    std::string number, description1, description2;
    std::string onHand = " 0", lastCost = " 0", averageCost = " 0", retail = " 0";
    std::string onOrder = " 0";
    std::string sale = " 0", vendor = "ACME", department = "HARDWARE";
    std::string unposted = " 0", yearToDate = " 0", monthToDate = " 0";

    std::string bytes() const {
        return Field(description1, 19) + Field(description2, 19) + Field(onHand, 9) +
               Field(lastCost, 10) + Field(averageCost, 10) + Field(retail, 10) + Field(sale, 10) +
               Blanks(8) + Field(" 0", 6) + Field(" 0", 6) + Field(onOrder, 6) + Blanks(8) +
               Field(vendor, 15) + Field(department, 12) + Field(" 0", 10) + "Y" + Field(" 0", 6) +
               Field(unposted, 6) + Field(yearToDate, 6) + Field(monthToDate, 6) + Blanks(17);
    }
};

using testshop::FreshSalesControl;

// The items at records 1.. in the given order; the index lists them as given.
inline void MakeStore(scenario::DataDir& dir, const std::vector<Item>& items,
                      const std::string& index, const std::string& totals) {
    testshop::Shop(dir).settings().emptyInvoices().departments({"HARDWARE", "PAINT"});
    std::string numbers, records;
    for (const Item& item : items) {
        numbers += Field(item.number, 12);
        records += item.bytes();
    }
    dir.write("STOCKNUM.DAT", numbers);
    dir.write("STOCKDAT.DAT", records);
    dir.write("STOCKDEX.DAT", index);
    dir.write("STOCKCAP.DAT", totals);
    dir.write("SALESCAP.DAT", FreshSalesControl());
}

}  // namespace stockshop
