/*
 * Writes a shop's data files into a test directory, runs LISTBANK there and hands back what it
 * printed as lines. WriteShop or WriteManyItems turns Item values into stock records and an index
 * through WriteItems, which a test can also call after WriteShop to replace the stock. RunListbank
 * then drives the program with typed keys, and ExpectLines compares the result. Expected texts in
 * the tests depend on the exact figures here, so a changed quantity or price changes printed
 * totals.
 */
#pragma once
// A small fixed store for the report printers' scenarios: six stock records of which
// one is terminated, unposted sales on two items, three named departments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace reportshop {

// Items() fills these by position, so a field inserted or moved in the middle shifts the values
// after it.
struct Item {
    std::string number, description1, description2;
    float onHand = 0, lastCost = 0, averageCost = 0, retail = 0, sale = 0;
    float reorderLine = 0, reorderQuantity = 0, onOrder = 0;
    std::string orderDate, vendor, department;
    float nonStock = 0, unposted = 0, yearToDate = 0, monthToDate = 0;
};

// In stock-number order: A001 A002 B100 B200 (C999 terminated) a005.
inline std::vector<Item> Items() {
    // An item's place in this vector plus one is its record number: a005 is record 5 and C999
    // record 6, although C999 sorts first.
    std::vector<Item> items(6);
    // Twelve on hand less 2 unposted sales is the 10 that RANKLIST's department listing prints,
    // worth 10 x 4.50 = 45.00 at average cost.
    items[0] = {"A001", "CLAW HAMMER", "16 OZ",       12,         4.25f, 4.5f, 9.99f, 8.99f, 10, 4,
                0,      "02/20/96",    "ACME SUPPLY", "HARDWARE", 0,     2,    30,    5};
    items[1] = {"A002", "TAPE MEASURE", "25 FT",    5, 6, 6, 0, 0, 10, 4, 0,
                "",     "ACME SUPPLY",  "HARDWARE", 0, 2, 7, 1};
    items[2] = {"B100", "PAINT BRUSH", "2 IN",         0,       1.2f, 1.25f, 2.49f, 0, 5, 0,
                6,      "03/01/96",    "BAYSIDE DIST", "PAINT", 0,    0,     12,    0};
    // Besides A001 this is the one item with a sale price, so the two make up report I.
    items[3] = {"B200", "ROLLER", "9 IN",     4,         2,       2, 5, 4.5f, 6,
                2,      2,        "03/10/96", "BAYSIDE", "PAINT", 0, 0, 3,    3};
    items[4] = {"a005", "lower case item", "", 1, 1, 1, 0, 0, 0, 0, 0, "", "", "", 0, 0, 4, 2};
    // Its 7 on hand would show in a total if a report counted the terminated record: 25 instead of
    // 18 in the department listing.
    items[5] = {"C999", "GONE ITEM",   "",         7, 1, 1, 3, 0, 0, 0, 0,
                "",     "ACME SUPPLY", "HARDWARE", 0, 0, 0, 0};
    return items;
}

// The entries are record numbers counted from 1, in index order, with a terminated record
// negative: {1, 2, 3, 4, -6, 5} puts C999 between B200 and a005. The terminations argument is how
// many entries are negative, and the caller keeps the two in step.
inline void WriteItems(const std::string& dir, const std::vector<Item>& items,
                       const std::vector<int32_t>& entries, int32_t terminations) {
    std::vector<std::pair<std::string, frame::StockRecord>> stock;
    for (const Item& it : items) {
        frame::StockRecord r;
        r.Description1 = frame::StoreTextField(it.description1, 19);
        r.Description2 = frame::StoreTextField(it.description2, 19);
        r.QuantityOnHand = it.onHand;
        r.LastCost = it.lastCost;
        r.AverageCost = it.averageCost;
        r.RetailPrice = it.retail;
        r.SalePrice = it.sale;
        r.ReorderLine = it.reorderLine;
        r.ReorderQuantity = it.reorderQuantity;
        r.QuantityOnOrder = it.onOrder;
        r.LastOrderDate = frame::StoreTextField(it.orderDate, 8);
        r.VendorName = frame::StoreTextField(it.vendor, 15);
        r.DepartmentName = frame::StoreTextField(it.department, 12);
        r.NonStockPrice = it.nonStock;
        // Item has no field for this or the markup factor; both are the same on every record.
        r.Taxable = "Y";
        r.MarkupFactor = 2;
        r.UnpostedQuantitySold = it.unposted;
        r.YearToDateQuantitySold = it.yearToDate;
        r.MonthToDateQuantitySold = it.monthToDate;
        stock.emplace_back(it.number, r);
    }
    testshop::Shop(dir).stock(stock).index(entries, terminations).totals({});
}

// The settings (protection off), the items above and the shared files.
inline void WriteShop(const std::string& dir) {
    testshop::Shop(dir).settings();
    WriteItems(dir, Items(), {1, 2, 3, 4, -6, 5}, 1);
    frame::DataStore files(dir);
    frame::DepartmentFiles departments;
    // Departments are numbered from 1. The order is deliberately not alphabetical, so a listing by
    // department number can be told from one by name.
    departments.DepartmentNames[1] = "HARDWARE";
    departments.DepartmentNames[2] = "PAINT";
    departments.DepartmentNames[3] = "GARDEN";
    frame::SaveDepartmentNames(files, departments);
    frame::SaveDepartmentSales(files, departments);
    frame::WriteSalesControl(files, frame::SalesControlRecord{});
}

// Many plain items A001.. for the page breaks: on hand 1, cost 1, retail 2.
inline void WriteManyItems(const std::string& dir, int count) {
    std::vector<Item> items;
    std::vector<int32_t> entries;
    for (int i = 1; i <= count; ++i) {
        Item it;
        // Padded to three digits, 7 gives N007 and 42 gives N042, so up to 999 the stock numbers
        // sort as text in the order the entries are added.
        it.number = "N" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
        it.description1 = "ITEM " + std::to_string(i);
        it.onHand = 1;
        it.averageCost = 1;
        it.retail = 2;
        items.push_back(it);
        entries.push_back(i);
    }
    WriteItems(dir, items, entries, 0);
}

// Pins the program's clock, so the 03/15/96 in report headings is the same on every run.
const std::string kDate = "SHELVIO_NOW=1996-03-15T10:00:00";
// After a report: the keys held back until the menu waits, Esc to the master menu, and
// EXIT PROGRAM.
const std::string kLeave = "<Sync><Esc><Down><Enter>";

// The printed stream cut at its CR LF line ends.
inline std::vector<std::string> Lines(const std::string& bytes) {
    // Two line ends in a row give an empty line, and empty input gives no lines at all. Text after
    // the last CR LF is kept with a marker, so a missing line end fails a comparison instead of
    // passing unseen.
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            if (start < bytes.size()) lines.push_back(bytes.substr(start) + "<no line end>");
            return lines;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
}

struct Printed {
    scenario::RunResult run;
    std::vector<std::string> lines;
};

// LISTBANK with PRINT REPORTS chosen at the master menu, then the keys.
inline Printed RunListbank(scenario::DataDir& dir, const std::string& keys) {
    Printed p;
    p.run = scenario::Run(dir, "listbank", "<Enter>" + keys, {kDate, "SHELVIO_LPT1=file:LPT1.PRN"});
    p.lines = Lines(dir.read("LPT1.PRN"));
    return p;
}

// The size check returns from this function before the loop could index past the shorter list; the
// calling test carries on.
inline void ExpectLines(const Printed& p, const std::vector<std::string>& expected) {
    EXPECT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_EQ(p.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(p.lines[i], expected[i]) << "line " << i;
}

}  // namespace reportshop
