#pragma once
// A small store for the cost program's reports: three items (one a service in a blank
// department), departments 1 HARDWARE and 3 PAINT, and five invoices written with the
// invoice file routines as the counter files them: one of the old year and one of the new, both
// posted, then a void, a split over two sale types and a card sale.
#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "tests/support/test_shop.h"
#include "tillslip/invoice_files.h"

namespace coststore {

struct Line {
    float quantity;
    std::string number;
    float price;
    std::string department;
};

struct Invoice {
    int16_t person;  // 0: voided
    std::string number;
    std::string saleType;
    std::string date;
    std::string customer;
    float total;
    std::vector<Line> lines;
    tillslip::SplitAmounts split{};
};

// Records 1..5; the first two are posted (the first unposted invoice is record 3).
inline std::vector<Invoice> Invoices() {
    tillslip::SplitAmounts split{};
    split[1] = 20;
    split[3] = 10;
    return {
        {1, "1000", "1", "12/30/23", "CASH CUSTOMER", 10, {{2, "HAM100", 5, "HARDWARE"}}, {}},
        {2,
         "1001",
         "2",
         "01/02/24",
         "JOHN SMITH HARDWARE LTD",
         25.5f,
         {{1, "BRU200", 25.5f, "PAINT"}},
         {}},
        {0, "1002", "1", "03/15/24", "CASH CUSTOMER", 99, {{9, "HAM100", 11, "HARDWARE"}}, {}},
        {1,
         "1003",
         "0",
         "03/15/24",
         "MARY JONES",
         30,
         {{2, "HAM100", 9, "HARDWARE"}, {1, "SVC001", 12, ""}},
         split},
        {3, "1004", "4", "03/15/24", "CASH CUSTOMER", 70, {{28, "BRU200", 2.5f, "PAINT"}}, {}},
    };
}

// DATA.SET with the shop's name and three sales people, then the store.
inline void WriteStore(const scenario::DataDir& dir,
                       const std::vector<Invoice>& invoices = Invoices(),
                       int32_t firstUnposted = 3) {
    testshop::Shop(dir).settings([](frame::SetupValues& v) {
        v.Lines[5] = "HARDWARE CORNER";
        v.Lines[18] = "HOUSE";
        v.Lines[19] = "ANNA BERGSTROM";
        v.Lines[20] = "PETE";
        v.Lines[14] = ".05";  // tax rate 1
    });

    frame::DataStore files(dir.path());
    struct Item {
        std::string number, description;
        float averageCost, retail;
        std::string department;
    };
    const std::vector<Item> items = {
        {"HAM100", "CLAW HAMMER 16OZ", 4.5f, 9.99f, "HARDWARE"},
        {"BRU200", "PAINT BRUSH 2IN", 1.25f, 2.49f, "PAINT"},
        {"SVC001", "KEY CUTTING", 0, 0, ""},
    };
    frame::RandomFile& numbers = files.openRandom(1, "STOCKNUM.DAT", 12);
    frame::RandomFile& stock = files.openRandom(2, "STOCKDAT.DAT", 200);
    for (size_t i = 0; i < items.size(); ++i) {
        frame::StockRecord r;
        r.Description1 = frame::StoreTextField(items[i].description, 19);
        r.QuantityOnHand = 10;
        r.LastCost = r.AverageCost = items[i].averageCost;
        r.RetailPrice = items[i].retail;
        r.DepartmentName = frame::StoreTextField(items[i].department, 12);
        r.MarkupFactor = 2;
        numbers.write(static_cast<int32_t>(i + 1), frame::PadKey(items[i].number, 12));
        stock.write(static_cast<int32_t>(i + 1), frame::PackStockRecord(r, std::string(200, ' ')));
    }
    files.close(1);
    files.close(2);
    // Keys in order: BRU200 (2), HAM100 (1), SVC001 (3).
    frame::RecordIndex index;
    index.NextRecordNumber = 4;
    index.entries = {0, 2, 1, 3};
    frame::SaveRecordIndex(files, "STOCKDEX.DAT", index);
    frame::SaveInventoryTotals(files, frame::InventoryTotalsRecord{});

    frame::DepartmentFiles departments;
    departments.DepartmentNames[1] = "HARDWARE";
    departments.DepartmentNames[3] = "PAINT";
    frame::SalesControlRecord control;
    tillslip::OpenInvoiceFiles(files);
    for (const Invoice& inv : invoices) {
        tillslip::InvoiceHeaderRecord h;
        // Two-digit numbers as typed at the counter (the field is two characters wide).
        h.SalesPersonNumber = inv.person > 9
                                  ? tillslip::SalesPersonField::AsTyped(std::to_string(inv.person))
                                  : tillslip::SalesPersonField(inv.person);
        h.InvoiceNumber = inv.number;
        h.SaleType = inv.saleType;
        h.InvoiceDate = inv.date;
        h.FirstLineRecord = static_cast<float>(control.NextLineRecord);
        h.LastLineRecord = static_cast<float>(control.NextLineRecord + inv.lines.size() - 1);
        h.CustomerName = frame::StoreTextField(inv.customer, 30);
        h.InvoiceTotal = inv.total;
        tillslip::WriteInvoiceHeader(files, control.NextInvoiceRecord, h);
        if (inv.saleType == "0")
            tillslip::WriteSplitTender(files, control.NextInvoiceRecord, inv.split);
        for (const Line& line : inv.lines) {
            tillslip::InvoiceLineRecord l;
            l.Quantity = line.quantity;
            l.StockNumber = frame::PadKey(line.number, 12);
            for (const Item& it : items)
                if (it.number == line.number)
                    l.Description1 = frame::StoreTextField(it.description, 19);
            l.UnitPrice = l.ListPrice = line.price;
            l.TaxRateNumber = 1;
            l.DepartmentName = frame::StoreTextField(line.department, 12);
            tillslip::WriteInvoiceLine(files, control.NextLineRecord++, l);
        }
        ++control.NextInvoiceRecord;
    }
    tillslip::CloseInvoiceFiles(files);
    control.FirstUnpostedInvoice = firstUnposted;
    frame::WriteSalesControl(files, control);
    departments.DepartmentSalesToday[1] = 300;
    departments.DepartmentSalesToday[3] = 150;
    departments.DepartmentSalesToday[60] = -20;
    departments.DepartmentSalesMonth[1] = 5000;
    frame::SaveDepartmentNames(files, departments);
    frame::SaveDepartmentSales(files, departments);
}

}  // namespace coststore
