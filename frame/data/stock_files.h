#pragma once
// The stock master files: STOCKDAT.DAT (200-byte stock records, file 2) and
// STOCKNUM.DAT (12-byte stock numbers, file 1), parallel by record number.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/store/record_layout.h"

namespace frame {

struct Context;

constexpr int kStockNumberFile = 1;
constexpr int kStockFile = 2;
constexpr int kStockRecordLength = 200;
constexpr int kStockNumberLength = 12;

// The stock variables; texts keep their padding, numbers are singles.
struct StockRecord {
    std::string Description1 = std::string(19, ' ');    // 1-19
    std::string Description2 = std::string(19, ' ');    // 20-38
    float QuantityOnHand = 0;                           // 39-47 (9)
    float LastCost = 0;                                 // 48-57 (10)
    float AverageCost = 0;                              // 58-67 (10)
    float RetailPrice = 0;                              // 68-77 (10)
    float SalePrice = 0;                                // 78-87 (10)
    std::string SaleStartDate = std::string(8, ' ');    // 88-95
    float ReorderLine = 0;                              // 96-101 (6)
    float ReorderQuantity = 0;                          // 102-107 (6)
    float QuantityOnOrder = 0;                          // 108-113 (6)
    std::string LastOrderDate = std::string(8, ' ');    // 114-121
    std::string VendorName = std::string(15, ' ');      // 122-136
    std::string DepartmentName = std::string(12, ' ');  // 137-148
    float NonStockPrice = 0;                            // 149-158 (10)
    std::string Taxable = " ";                          // 159
    float MarkupFactor = 0;                             // 160-165 (6)
    float UnpostedQuantitySold = 0;                     // 166-171 (6)
    float YearToDateQuantitySold = 0;                   // 172-177 (6)
    float MonthToDateQuantitySold = 0;                  // 178-183 (6)
};

// A record of STOCKNUM.DAT.
struct StockNumberRecord {
    std::string StockNumber = std::string(kStockNumberLength, ' ');  // 1-12
};

extern const RecordLayout<StockRecord> kStockRecordLayout;
extern const RecordLayout<StockNumberRecord> kStockNumberLayout;

// Packs fields 1-20 into the 200-byte buffer, leaving bytes 184-200 as they are.
std::string PackStockRecord(const StockRecord& record, std::string_view oldBuffer);
StockRecord UnpackStockRecord(std::string_view buffer);

// BUYBOOK's main module holds YearToDateQuantitySold as an integer (read by rounding,
// halves to even; Overflow beyond 32767) and MonthToDateQuantitySold as a double.
int16_t ReadBuybookYearToDateSold(std::string_view buffer);
double ReadBuybookMonthToDateSold(std::string_view buffer);
int16_t RoundBuybookYearToDateSold(float value);
// Stores BUYBOOK's two quantities into their fields of a packed buffer.
void StoreBuybookQuantitiesSold(std::string& buffer, int16_t yearToDate, double monthToDate);

// The shared stock state of a program.
struct StockState {
    int32_t StockRecordNumber = 0;
    std::string recordBuffer = std::string(kStockRecordLength, ' ');
    StockRecord stock;  // the stock variables
    std::string StockNumber = std::string(kStockNumberLength, ' ');
    // The field of file 1 as last read or written (ReadStockNumber fills it,
    // UnpackStockNumber copies it into StockNumber).
    std::string stockNumberBuffer = std::string(kStockNumberLength, ' ');
};

// Routines on Context::stockState and files 1 and 2 of Context::files.
void OpenStockFile(Context& ctx);
void OpenStockNumberFile(Context& ctx);
void ReadStockRecord(Context& ctx);
void UnpackStockRecord(Context& ctx);
void WriteStockRecord(Context& ctx);
void ReadStockNumber(Context& ctx);
void UnpackStockNumber(Context& ctx);
void WriteStockNumber(Context& ctx);

// RetailPrice := AverageCost x MarkupFactor, rounded to cents below 3200.
float ComputeRetailPrice(float averageCost, float markupFactor);
void RemoveItemFromInventoryTotals(Context& ctx);
void AddItemToInventoryTotals(Context& ctx);

}  // namespace frame
