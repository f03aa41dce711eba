#pragma once
// The purchase-order files BUYBOOK owns: ST-PONUM.DAT (one 255-byte header record per
// order slot, file 7), ST-PODAT.DAT (100-byte line records, a block of 85 per slot,
// file 8) and ST-POCAP.DAT (the number of slots in use, one number item).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace frame {
class DataStore;
}

namespace buybook {

constexpr int kLinesPerOrder = 85;
constexpr int kHeaderFields = 11;
constexpr int kOrderHeaderFile = 7;
constexpr int kOrderLineFile = 8;
constexpr int kOrderCountFile = 3;
constexpr int kOrderHeaderRecordLength = 255;
constexpr int kOrderLineRecordLength = 100;
inline constexpr const char* kOrderHeaderFileName = "ST-PONUM.DAT";
inline constexpr const char* kOrderLineFileName = "ST-PODAT.DAT";
inline constexpr const char* kOrderCountFileName = "ST-POCAP.DAT";

// Input widths of header fields 1..11 (element 0 unused), equal to the field widths.
inline constexpr std::array<int, kHeaderFields + 1> kOrderHeaderWidths = {0,  14, 14, 8,  30, 30,
                                                                          18, 2,  10, 14, 5,  30};

// One line of the order in memory. The label count, the second description, the line
// total and the sale price are shown and printed but not stored.
struct OrderLine {
    float QuantityOrdered = 0;
    float QuantityReceived = 0;
    float LabelCount = 0;
    float UnitCost = 0;
    float NewUnitCost = 0;
    float ListPrice = 0;
    float NewListPrice = 0;
    float LineTotal = 0;
    std::string StockNumber;
    std::string Description1;
    std::string Description2;
    std::string DateReceived;
    float SalePrice = 0;
};

// The order on screen: header fields 1..11 (12..17 are cleared with them, never
// stored), the line count and status, the four totals and lines 1..85.
struct Order {
    std::array<std::string, 18> OrderHeader{};
    int LineCount = 0;
    std::string OrderStatus = "N";
    float TotalCost = 0;
    float TotalNewCost = 0;
    float TotalList = 0;
    float TotalNewList = 0;
    std::array<OrderLine, kLinesPerOrder + 2> OrderLines{};  // 0..86, 1..85 used
};

// Record of line n (1..85) of slot s: (s - 1) x 85 + n, formed in 64 bits. A slot or
// line below 1, or a record beyond the file's 32-bit numbering, raises Bad record
// number (63).
int32_t OrderLineRecordNumber(int64_t slot, int64_t line);

// The header fields of the order into a header record; the reserved bytes keep what
// the old record held (blanks in a new one).
std::string PackOrderHeader(const Order& order, std::string_view oldRecord);
// Header fields 1..11, the line count (rounded, and held to 0..85 so that a record
// written outside the system cannot reach past the lines), the status and the totals.
void UnpackOrderHeader(std::string_view record, Order& order);
// The stored fields of a line; the reserved bytes keep what the old record held.
std::string PackOrderLine(const OrderLine& line, std::string_view oldRecord);
// The stored fields of a line record into a line (the unstored fields are left).
void UnpackOrderLine(std::string_view record, OrderLine& line);

// Files 8 and 7, created empty when missing.
void OpenOrderLineFile(frame::DataStore& files);
void OpenOrderHeaderFile(frame::DataStore& files);
// Record s of file 7 (a slot below 1 reads as a blank record).
std::string ReadOrderHeader(frame::DataStore& files, int64_t slot);
void WriteOrderHeader(frame::DataStore& files, int64_t slot, const Order& order);
std::string ReadOrderLine(frame::DataStore& files, int64_t slot, int line);
void WriteOrderLine(frame::DataStore& files, int64_t slot, int line, const OrderLine& orderLine);

// ST-POCAP.DAT on file 3: one integer item. A count below 0 reads as 0, one above the
// records of ST-PONUM.DAT as that many. A missing file raises File not found (53).
int32_t LoadOrderCount(frame::DataStore& files);
// Replaces the file (temporary file and rename).
void SaveOrderCount(frame::DataStore& files, int32_t count);

}  // namespace buybook
