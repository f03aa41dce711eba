#pragma once
// The store-wide figures: STOCKCAP.DAT (inventory totals), SALESCAP.DAT (invoice
// counters and sales totals), SALEDEPT.DAT (60 department names) and SALESSUM.DAT
// (department sales today and this month).
#include <array>
#include <cstdint>
#include <string>

namespace frame {

struct Context;

struct InventoryTotalsRecord {
    double TotalInventoryCost = 0;
    double TotalRetailValue = 0;
    double TotalCostOnOrder = 0;
};

constexpr int kSalesControlFile = 6;
constexpr int kSalesControlRecordLength = 106;

struct SalesControlRecord {
    int32_t NextLineRecord = 1;        // 1-6
    int32_t NextInvoiceRecord = 1;     // 7-12
    int32_t FirstUnpostedInvoice = 1;  // 13-18
    double TaxableSalesTotal = 0;      // 19-29
    double SalesTaxTotal = 0;          // 30-40
    double NonTaxableSalesTotal = 0;   // 41-51
    double InvoicedWithTaxTotal = 0;   // 52-62
    double PostedTaxableSales = 0;     // 63-73
    double PostedSalesTax = 0;         // 74-84
    double PostedNonTaxableSales = 0;  // 85-95
    double PostedInvoicedWithTax = 0;  // 96-106
};

std::string PackSalesControl(const SalesControlRecord& record);
SalesControlRecord UnpackSalesControl(const std::string& buffer);

constexpr int kDepartments = 60;

struct DepartmentFiles {
    std::array<std::string, kDepartments + 1> DepartmentNames{};  // 1..60
    std::array<float, kDepartments + 1> DepartmentSalesToday{};
    std::array<float, kDepartments + 1> DepartmentSalesMonth{};
};

void LoadInventoryTotals(Context& ctx);
void SaveInventoryTotals(Context& ctx);
void ReadSalesControl(Context& ctx);   // opens file 6, reads record 1, closes
void WriteSalesControl(Context& ctx);  // opens file 6, writes record 1, closes
// Reads one line per department (the text up to its first comma, leading blanks
// skipped); returns how many names were read. A short file stops early without error
// and empties the names not read; missing raises 53.
int LoadDepartmentNames(Context& ctx);
void SaveDepartmentNames(Context& ctx);
// Missing or short: the departments not read get 0 and 0.
void LoadDepartmentSales(Context& ctx);
void SaveDepartmentSales(Context& ctx);

// The same routines on a store and plain records (set-up tools, tests).
class DataStore;
InventoryTotalsRecord LoadInventoryTotals(DataStore& files);
void SaveInventoryTotals(DataStore& files, const InventoryTotalsRecord& totals);
SalesControlRecord ReadSalesControl(DataStore& files);  // missing file: 53
void WriteSalesControl(DataStore& files, const SalesControlRecord& record);
int LoadDepartmentNames(DataStore& files, DepartmentFiles& departments);
void SaveDepartmentNames(DataStore& files, const DepartmentFiles& departments);
void LoadDepartmentSales(DataStore& files, DepartmentFiles& departments);
void SaveDepartmentSales(DataStore& files, const DepartmentFiles& departments);

}  // namespace frame
