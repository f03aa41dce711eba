/*
 * Builds a data directory holding one day of trading and supplies the report and recap text
 * expected from posting it. MakeDay stores the shop settings and then calls WriteStore, which
 * turns the Items and Invoices tables into stock, invoice, department and control records.
 * StoredTotal and Department derive the money and department numbers on the way. FullRunReport and
 * FullRunRecap return fixed text that is not computed from the tables, so a changed price,
 * quantity or rate has to be carried into them as well.
 */
#pragma once
// A small store with a day of invoices for the posting tests: four stock items (one a
// non-stock service with a blank department), three departments of which the second
// has an empty name, and three invoices (the second voided) written with the invoice
// file routines, the counters, totals, unposted quantities and department day totals
// as storing them at the counter leaves them.
#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "tests/support/test_shop.h"
#include "tillslip/invoice_files.h"

namespace postingtest {

// The unposted figure must agree with the invoices that are not voided: HAM100 has 2 + 1 = 3,
// BRU200 has 4 without the voided 1, SVC001 has 1 + 1 = 2. A nonStock price other than 0 also
// makes the item non-taxable in WriteStore.
struct Item {
    std::string number;
    std::string description;
    float onHand, averageCost, retail, nonStock;
    std::string department;
    float unposted, yearToDate, monthToDate;
};

// The rate is a number for RateOf, not a percentage. A taxFlag other than "N" counts as taxable in
// StoredTotal.
struct Line {
    float quantity;
    std::string number;
    float price;
    std::string taxFlag;
    int16_t rate;
    std::string department;
};

struct Invoice {
    int16_t person;  // 0: voided
    std::string saleType;
    std::string customer;
    std::vector<Line> lines;
    // These last three have defaults so that an invoice without account data can leave them out of
    // its braces.
    std::string account = "";
    std::string address = "";
    std::string city = "";
};

// Both rates must equal the settings MakeDay writes as .06 and .08, otherwise the stored totals
// and the shop's rates disagree.
constexpr float kRate1 = 0.06f;
constexpr float kRate2 = 0.08f;

// The position in this list is the stock record number, from 1, and the index order in WriteStore
// relies on it. Moving or adding an item means changing that order too.
inline std::vector<Item> Items() {
    return {
        {"HAM100", "CLAW HAMMER 16OZ", 10, 4.5f, 9.99f, 0, "HARDWARE", 3, 20, 2},
        {"BRU200", "PAINT BRUSH 2IN", 25, 1.25f, 2.49f, 0, "PAINT", 4, 50, 5},
        {"SVC001", "KEY CUTTING", 0, 0, 0, 3.5f, "", 2, 0, 0},
        {"ZZZ999", "UNSOLD ITEM", 5, 1, 2, 0, "HARDWARE", 0, 1, 1},
    };
}

// The position sets the invoice number, 1000 to 1002. NOSUCH is deliberately absent from Items,
// which gives a sold line without a stock record.
inline std::vector<Invoice> Invoices() {
    return {
        {1,
         "1",
         "JOHN SMITH HARDWARE LTD",
         {{2, "HAM100", 9.99f, "Y", 1, "HARDWARE"}, {1, "SVC001", 3.5f, "N", 1, ""}}},
        {0, "2", "CASH CUSTOMER", {{1, "BRU200", 2.49f, "Y", 1, "PAINT"}}},
        {2,
         "3",
         "CASH CUSTOMER",
         {{4, "BRU200", 2.49f, "Y", 2, "PAINT"},
          {1, "HAM100", 9.99f, "Y", 2, "HARDWARE"},
          {1, "NOSUCH", 1.0f, "N", 2, "HARDWARE"},
          {1, "SVC001", 3.5f, "N", 2, ""}}},
    };
}

// A rate number other than 1 or 2 is taxed at 0.
inline float RateOf(int16_t n) { return n == 1 ? kRate1 : n == 2 ? kRate2 : 0.0f; }

// The invoice's total as the counter stores it: taxable + non-taxable + tax at its
// rate, rounded to cents.
inline float StoredTotal(const Invoice& inv, float* taxable = nullptr, float* nonTaxable = nullptr,
                         float* tax = nullptr) {
    float t = 0, n = 0;
    // Splits the line amounts by flag. Invoice 1000 has 2 x 9.99 = 19.98 taxable and 3.50 not.
    for (const Line& l : inv.lines) (l.taxFlag == "N" ? n : t) += l.quantity * l.price;
    // The last line's rate applies to the whole invoice, so there must be at least one line. Tax
    // is rounded before it is added: .06 x 19.98 = 1.1988 gives 1.20, and the total is 19.98 +
    // 3.50 + 1.20 = 24.68.
    const float x = frame::RoundToCents(RateOf(inv.lines.back().rate) * t);
    if (taxable) *taxable = t;
    if (nonTaxable) *nonTaxable = n;
    if (tax) *tax = x;
    return frame::RoundToCents(t + n + x);
}

// The numbers 1 and 3 must match the slots WriteStore gives these names. Other names, the blank
// one of SVC001 included, go to 60.
inline int Department(const std::string& name) {
    if (name == "HARDWARE") return 1;
    if (name == "PAINT") return 3;
    return 60;
}

// Writes the store in the directory (DATA.SET and the password files are not written).
inline void WriteStore(const std::string& dir, const std::vector<Invoice>& invoices = Invoices()) {
    const auto items = Items();
    std::vector<std::pair<std::string, frame::StockRecord>> stock;
    frame::InventoryTotalsRecord totals;
    for (const Item& it : items) {
        frame::StockRecord r;
        r.Description1 = frame::StoreTextField(it.description, 19);
        r.QuantityOnHand = it.onHand;
        r.LastCost = it.averageCost;
        r.AverageCost = it.averageCost;
        r.RetailPrice = it.retail;
        r.NonStockPrice = it.nonStock;
        r.DepartmentName = frame::StoreTextField(it.department, 12);
        r.Taxable = it.nonStock != 0 ? "N" : "Y";
        r.MarkupFactor = 2;
        r.UnpostedQuantitySold = it.unposted;
        r.YearToDateQuantitySold = it.yearToDate;
        r.MonthToDateQuantitySold = it.monthToDate;
        stock.emplace_back(it.number, r);
        // Summed as doubles from the same figures as the records: cost 45 + 31.25 + 0 + 5 = 81.25,
        // retail 99.90 + 62.25 + 0 + 10 = 172.15.
        totals.TotalInventoryCost += static_cast<double>(it.onHand) * it.averageCost;
        totals.TotalRetailValue += static_cast<double>(it.onHand) * it.retail;
    }
    totals.TotalCostOnOrder = 12.5;
    // Keys in order: BRU200 (2), HAM100 (1), SVC001 (3), ZZZ999 (4).
    testshop::Shop(dir).stock(stock).index({2, 1, 3, 4}).totals(totals);
    frame::DataStore files(dir);

    frame::DepartmentFiles departments;
    departments.DepartmentNames[1] = "HARDWARE";
    departments.DepartmentNames[3] = "PAINT";
    departments.DepartmentSalesMonth[1] = 500;
    departments.DepartmentSalesMonth[3] = 250;
    departments.DepartmentSalesToday[5] = 0;

    frame::SalesControlRecord control;
    // Yesterday's invoice, already posted, comes first.
    control.NextLineRecord = 2;
    // Record 1 is taken by yesterday's invoice and its line, so the day starts at record 2 in both
    // files. After three invoices the next invoice record is 5, which leaves 2 to 4 unposted and 4
    // in the file, as the recap says.
    control.NextInvoiceRecord = 2;
    control.FirstUnpostedInvoice = 2;
    // Running and posted totals start equal, so their difference at the end is the day alone:
    // 24.68 + 26.05 = 50.73 with tax.
    control.TaxableSalesTotal = control.PostedTaxableSales = 10;
    control.SalesTaxTotal = control.PostedSalesTax = 0.6;
    control.InvoicedWithTaxTotal = control.PostedInvoicedWithTax = 10.6;
    tillslip::OpenInvoiceFiles(files);
    {
        tillslip::InvoiceHeaderRecord h;
        h.SalesPersonNumber = 1;
        h.InvoiceNumber = "999";
        h.InvoiceDate = "03/14/24";
        h.FirstLineRecord = 1;
        h.LastLineRecord = 1;
        h.CustomerName = frame::StoreTextField("CASH CUSTOMER", 30);
        h.InvoiceTotal = 10.6f;
        tillslip::WriteInvoiceHeader(files, 1, h);
        tillslip::InvoiceLineRecord l;
        l.Quantity = 1;
        l.StockNumber = frame::PadKey("ZZZ999", 12);
        l.UnitPrice = 10;
        l.TaxRateNumber = 1;
        tillslip::WriteInvoiceLine(files, 1, l);
    }
    int number = 1000;
    for (const Invoice& inv : invoices) {
        float taxable = 0, nonTaxable = 0, tax = 0;
        const float total = StoredTotal(inv, &taxable, &nonTaxable, &tax);
        tillslip::InvoiceHeaderRecord h;
        h.SalesPersonNumber = inv.person;
        h.InvoiceNumber = std::to_string(number++);
        h.SaleType = inv.saleType;
        h.InvoiceDate = "03/15/24";
        h.FirstLineRecord = static_cast<float>(control.NextLineRecord);
        h.LastLineRecord = static_cast<float>(control.NextLineRecord + inv.lines.size() - 1);
        h.CustomerName = frame::StoreTextField(inv.customer, 30);
        h.AccountNumber = frame::StoreTextField(inv.account, 14);
        h.CustomerAddress = frame::StoreTextField(inv.address, 30);
        h.CityStateZip = frame::StoreTextField(inv.city, 29);
        h.InvoiceTotal = total;
        tillslip::WriteInvoiceHeader(files, control.NextInvoiceRecord, h);
        for (const Line& line : inv.lines) {
            tillslip::InvoiceLineRecord l;
            l.Quantity = line.quantity;
            l.StockNumber = frame::PadKey(line.number, 12);
            // Without a match the description stays unset, which is how NOSUCH comes to print a
            // blank one.
            for (const Item& it : items)
                if (it.number == line.number)
                    l.Description1 = frame::StoreTextField(it.description, 19);
            l.UnitPrice = line.price;
            l.ListPrice = line.price;
            l.TaxFlag = line.taxFlag;
            l.TaxRateNumber = line.rate;
            l.DepartmentName = frame::StoreTextField(line.department, 12);
            tillslip::WriteInvoiceLine(files, control.NextLineRecord++, l);
            // A voided invoice keeps its lines in the file but adds nothing to the departments.
            // HARDWARE ends the day at 19.98 + 9.99 + 1.00 = 30.97, and its month at 530.97.
            if (inv.person != 0) {
                const int d = Department(line.department);
                departments.DepartmentSalesToday[d] += line.quantity * line.price;
                departments.DepartmentSalesMonth[d] += line.quantity * line.price;
            }
        }
        // Advances for a voided invoice too, since its header takes up a record; the sales totals
        // below leave it out.
        ++control.NextInvoiceRecord;
        if (inv.person != 0) {
            control.TaxableSalesTotal += taxable;
            control.NonTaxableSalesTotal += nonTaxable;
            control.SalesTaxTotal += tax;
            control.InvoicedWithTaxTotal += total;
        }
    }
    tillslip::CloseInvoiceFiles(files);
    // Written after the loop because the counters and department sums are final only then.
    frame::WriteSalesControl(files, control);
    frame::SaveDepartmentNames(files, departments);
    frame::SaveDepartmentSales(files, departments);
}

// The posting report of a full run over the fixture's day, before its recap.
// The posting scenarios' shop: its name, tax rates 1 and 2, and the store above.
inline void MakeDay(const scenario::DataDir& dir) {
    testshop::Shop(dir).settings([](frame::SetupValues& v) {
        v.Lines[5] = "HARDWARE CORNER";
        v.Lines[14] = ".06";
        v.Lines[15] = ".08";
    });
    WriteStore(dir.path());
}

// Cost is quantity times average cost, 2 x 4.50 = 9.00 for HAM100. The service posts 0.00 in both
// columns, and NOSUCH has no posted line at all, yet its 1.00 counts in the 24.45 before tax. The
// voided invoice leaves just its marker.
inline std::vector<std::string> FullRunReport() {
    const std::string costBlank(15, ' ');
    return {
        "                         INVOICE SALES POSTING REPORT        03/15/24",
        "                                HARDWARE CORNER              PAGE 1",
        " ",
        "INV.#   DATE    CUSTOMER" + std::string(15, ' ') +
            "INVOICE    SALES TAX    COST      RETAIL",
        "                                       W/O TAX                POSTED     POSTED",
        std::string(79, '='),
        " ",
        "1000   03/15/24 JOHN SMITH HARDWAR",
        "    2.00 HAM100       CLAW HAMMER 16OZ     19.98 ",
        costBlank + "9.00      19.98",
        "    1.00 SVC001       KEY CUTTING           3.50 ",
        costBlank + "0.00       0.00",
        std::string(38, ' ') + "__________ ________ __________ __________",
        std::string(38, ' ') + "     23.48     1.20       9.00      19.98",
        " ",
        "=== VOIDED ===",
        "1002   03/15/24 CASH CUSTOMER     ",
        "    4.00 BRU200       PAINT BRUSH 2IN       9.96 ",
        costBlank + "5.00       9.96",
        "    1.00 HAM100       CLAW HAMMER 16OZ      9.99 ",
        costBlank + "4.50       9.99",
        "    1.00 NOSUCH       " + std::string(16, ' ') + "      1.00 ",
        "    1.00 SVC001       KEY CUTTING           3.50 ",
        costBlank + "0.00       0.00",
        std::string(38, ' ') + "__________ ________ __________ __________",
        std::string(38, ' ') + "     24.45     1.60       9.50      19.95",
        " ",
    };
}

// The recap of a full run over the fixture's day.
inline std::vector<std::string> FullRunRecap() {
    // Both unvoided invoices added up: 23.48 + 24.45 = 47.93 invoiced, 9.00 + 9.50 = 18.50 cost,
    // 19.98 + 19.95 = 39.93 retail. The percentages follow: 18.50 / 39.93 = 46.3, 21.43 / 39.93 =
    // 53.7 and 29.43 / 47.93 = 61.4.
    return {
        " ",
        "TOTAL ITEMS SOLD :                        10.00",
        "TOTAL INVOICES POSTED :                    2",
        "TOTAL INVOICES IN FILE :                   4",
        "TOTAL INVOICED :              $        47.93",
        "TOTAL SALES TAX :             $         2.80",
        "TOTAL OF INVOICES W/TAX :     $        50.73",
        "TOTAL RETAIL VALUE POSTED :   $        39.93",
        "TOTAL COST POSTED :           $        18.50   COST/RETAIL =  +46.3%",
        "G.P. ON RETAIL(RETAIL-COST):  $        21.43   G.P.        =  +53.7%",
        "G.P. ON SALES (SALES -COST):  $        29.43   G.P.        =  +61.4%",
    };
}

}  // namespace postingtest
