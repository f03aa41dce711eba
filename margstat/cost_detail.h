#pragma once
// COST OF GOODS SOLD DETAIL ("SALES BY DEPARTMENT REPORT"): every line of the chosen
// invoices copied into DEPT.TMP, then listed department by department in stock-number
// order, one line per stock number (option 6) or per sold line (option 7). A department
// of more than 198 lines is sorted by the outside program keysift through TEMP.DAT.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "margstat/cost_context.h"

namespace margstat {

constexpr int kDetailRecordLength = 128;
constexpr int kDetailFieldLength = 108;
constexpr int kInternalSortLimit = 198;

// One DEPT.TMP record (records 2 on).
struct DetailWorkRecord {
    std::string StockNumber;     // 1-12
    std::string Description1;    // 13-31
    std::string Description2;    // 32-50, the item's
    std::string Vendor;          // 51-56, the item's vendor cut to 6
    std::string DepartmentName;  // 57-68
    float Quantity = 0;          // 69-74
    float AverageCost = 0;       // 75-84
    float UnitPrice = 0;         // 85-94
    std::string InvoiceNumber;   // 95-100
    std::string InvoiceDate;     // 101-108
};
std::string PackDetailRecord(const DetailWorkRecord& r);
DetailWorkRecord UnpackDetailRecord(std::string_view bytes);

// The width of the record-number part of the sort keys: the largest record number's
// digits and one blank, never below 5.
int KeyNumberWidth(int32_t largestRecord);
// The sort key of a record: its stock number (12), then the record number as number
// text cut or padded to `width`.
std::string SortKeyLine(std::string_view stockNumber, int32_t record, int width);
// The record number a key names.
int32_t KeyRecord(std::string_view key);

// The department a line belongs to in this report: the first of 1..60 whose non-empty
// name, padded to 12, equals the line's; 60 for a blank-first name; 0 (none) for a name
// matching no department.
int DetailDepartment(const frame::DepartmentFiles& departments, std::string_view departmentName);

// Ascending byte order by neighbour swaps, pass after pass until one makes no swap;
// false when `stop` says so between passes (the "/" key).
bool BubbleSortKeys(std::vector<std::string>& keys, const std::function<bool()>& stop);

// The module; returns on Esc at the selection prompt.
void RunCostOfGoodsDetail(CostContext& ctx);

}  // namespace margstat
