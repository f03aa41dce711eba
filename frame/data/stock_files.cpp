#include "frame/data/stock_files.h"

#include <string>

#include "frame/context.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"

namespace frame {

namespace {

constexpr const char* kStockFileName = "STOCKDAT.DAT";
constexpr const char* kStockNumberFileName = "STOCKNUM.DAT";

// Byte offsets (from 0) and widths of the fields of the stock record.
struct Field {
    size_t offset;
    int width;
};
constexpr Field kDescription1{0, 19};
constexpr Field kDescription2{19, 19};
constexpr Field kQuantityOnHand{38, 9};
constexpr Field kLastCost{47, 10};
constexpr Field kAverageCost{57, 10};
constexpr Field kRetailPrice{67, 10};
constexpr Field kSalePrice{77, 10};
constexpr Field kSaleStartDate{87, 8};
constexpr Field kReorderLine{95, 6};
constexpr Field kReorderQuantity{101, 6};
constexpr Field kQuantityOnOrder{107, 6};
constexpr Field kLastOrderDate{113, 8};
constexpr Field kVendorName{121, 15};
constexpr Field kDepartmentName{136, 12};
constexpr Field kNonStockPrice{148, 10};
constexpr Field kTaxable{158, 1};
constexpr Field kMarkupFactor{159, 6};
constexpr Field kUnpostedQuantitySold{165, 6};
constexpr Field kYearToDateQuantitySold{171, 6};
constexpr Field kMonthToDateQuantitySold{177, 6};
constexpr size_t kFieldsEnd = 183;  // bytes 184-200 belong to no field

std::string Slice(std::string_view buffer, Field f) {
    if (f.offset >= buffer.size()) return std::string(f.width, ' ');
    return PadKey(buffer.substr(f.offset, f.width), f.width);
}

void PutText(std::string& buffer, Field f, std::string_view text) {
    buffer.replace(f.offset, f.width, StoreTextField(text, f.width));
}

void PutNumber(std::string& buffer, Field f, float value) {
    buffer.replace(f.offset, f.width, StoreNumberField(value, f.width));
}

float GetNumber(std::string_view buffer, Field f) { return ReadSingle(Slice(buffer, f)); }

}  // namespace

std::string PackStockRecord(const StockRecord& r, std::string_view oldBuffer) {
    std::string buffer = PadKey(oldBuffer, kStockRecordLength);
    PutText(buffer, kDescription1, r.Description1);
    PutText(buffer, kDescription2, r.Description2);
    PutNumber(buffer, kQuantityOnHand, r.QuantityOnHand);
    PutNumber(buffer, kLastCost, r.LastCost);
    PutNumber(buffer, kAverageCost, r.AverageCost);
    PutNumber(buffer, kRetailPrice, r.RetailPrice);
    PutNumber(buffer, kSalePrice, r.SalePrice);
    PutText(buffer, kSaleStartDate, r.SaleStartDate);
    PutNumber(buffer, kReorderLine, r.ReorderLine);
    PutNumber(buffer, kReorderQuantity, r.ReorderQuantity);
    PutNumber(buffer, kQuantityOnOrder, r.QuantityOnOrder);
    PutText(buffer, kLastOrderDate, r.LastOrderDate);
    PutText(buffer, kVendorName, r.VendorName);
    PutText(buffer, kDepartmentName, r.DepartmentName);
    PutNumber(buffer, kNonStockPrice, r.NonStockPrice);
    PutText(buffer, kTaxable, r.Taxable);
    PutNumber(buffer, kMarkupFactor, r.MarkupFactor);
    PutNumber(buffer, kUnpostedQuantitySold, r.UnpostedQuantitySold);
    PutNumber(buffer, kYearToDateQuantitySold, r.YearToDateQuantitySold);
    PutNumber(buffer, kMonthToDateQuantitySold, r.MonthToDateQuantitySold);
    return buffer;
}

StockRecord UnpackStockRecord(std::string_view buffer) {
    StockRecord r;
    r.Description1 = Slice(buffer, kDescription1);
    r.Description2 = Slice(buffer, kDescription2);
    r.QuantityOnHand = GetNumber(buffer, kQuantityOnHand);
    r.LastCost = GetNumber(buffer, kLastCost);
    r.AverageCost = GetNumber(buffer, kAverageCost);
    r.RetailPrice = GetNumber(buffer, kRetailPrice);
    r.SalePrice = GetNumber(buffer, kSalePrice);
    r.SaleStartDate = Slice(buffer, kSaleStartDate);
    r.ReorderLine = GetNumber(buffer, kReorderLine);
    r.ReorderQuantity = GetNumber(buffer, kReorderQuantity);
    r.QuantityOnOrder = GetNumber(buffer, kQuantityOnOrder);
    r.LastOrderDate = Slice(buffer, kLastOrderDate);
    r.VendorName = Slice(buffer, kVendorName);
    r.DepartmentName = Slice(buffer, kDepartmentName);
    r.NonStockPrice = GetNumber(buffer, kNonStockPrice);
    r.Taxable = Slice(buffer, kTaxable);
    r.MarkupFactor = GetNumber(buffer, kMarkupFactor);
    r.UnpostedQuantitySold = GetNumber(buffer, kUnpostedQuantitySold);
    r.YearToDateQuantitySold = GetNumber(buffer, kYearToDateQuantitySold);
    r.MonthToDateQuantitySold = GetNumber(buffer, kMonthToDateQuantitySold);
    return r;
}

int16_t ReadBuybookYearToDateSold(std::string_view buffer) {
    return RoundToInteger(ReadNumber(Slice(buffer, kYearToDateQuantitySold)));
}

double ReadBuybookMonthToDateSold(std::string_view buffer) {
    return ReadNumber(Slice(buffer, kMonthToDateQuantitySold));
}

int16_t RoundBuybookYearToDateSold(float value) { return RoundToInteger(value); }

void StoreBuybookQuantitiesSold(std::string& buffer, int16_t yearToDate, double monthToDate) {
    if (buffer.size() < kFieldsEnd) buffer = PadKey(buffer, kStockRecordLength);
    buffer.replace(
        kYearToDateQuantitySold.offset, kYearToDateQuantitySold.width,
        StoreNumberField(static_cast<int32_t>(yearToDate), kYearToDateQuantitySold.width));
    buffer.replace(kMonthToDateQuantitySold.offset, kMonthToDateQuantitySold.width,
                   StoreNumberField(monthToDate, kMonthToDateQuantitySold.width));
}

void OpenStockFile(Context& ctx) {
    ctx.files.openRandom(kStockFile, kStockFileName, kStockRecordLength);
}

void OpenStockNumberFile(Context& ctx) {
    ctx.files.openRandom(kStockNumberFile, kStockNumberFileName, kStockNumberLength);
}

void ReadStockRecord(Context& ctx) {
    ctx.stockState.recordBuffer =
        ctx.files.random(kStockFile).read(ctx.stockState.StockRecordNumber);
}

void UnpackStockRecord(Context& ctx) {
    ctx.stockState.stock = UnpackStockRecord(ctx.stockState.recordBuffer);
}

void WriteStockRecord(Context& ctx) {
    StockState& s = ctx.stockState;
    s.recordBuffer = PackStockRecord(s.stock, s.recordBuffer);
    ctx.files.random(kStockFile).write(s.StockRecordNumber, s.recordBuffer);
}

void ReadStockNumber(Context& ctx) {
    ctx.stockState.stockNumberBuffer =
        ctx.files.random(kStockNumberFile).read(ctx.stockState.StockRecordNumber);
}

void UnpackStockNumber(Context& ctx) {
    ctx.stockState.StockNumber = PadKey(ctx.stockState.stockNumberBuffer, kStockNumberLength);
}

void WriteStockNumber(Context& ctx) {
    StockState& s = ctx.stockState;
    s.stockNumberBuffer = StoreTextField(s.StockNumber, kStockNumberLength);
    ctx.files.random(kStockNumberFile).write(s.StockRecordNumber, s.stockNumberBuffer);
}

float ComputeRetailPrice(float averageCost, float markupFactor) {
    float price = averageCost * markupFactor;
    if (price < 3200.0f) price = RoundToCents(price);
    return price;
}

namespace {
// One item's share of the three totals, products formed in double.
void ChangeInventoryTotals(Context& ctx, double sign) {
    const StockRecord& s = ctx.stockState.stock;
    InventoryTotalsRecord& t = ctx.totals;
    t.TotalInventoryCost += sign * (static_cast<double>(s.QuantityOnHand) * s.AverageCost);
    t.TotalRetailValue += sign * (static_cast<double>(s.QuantityOnHand) * s.RetailPrice);
    t.TotalCostOnOrder += sign * (static_cast<double>(s.QuantityOnOrder) * s.LastCost);
}
}  // namespace

void RemoveItemFromInventoryTotals(Context& ctx) { ChangeInventoryTotals(ctx, -1.0); }
void AddItemToInventoryTotals(Context& ctx) { ChangeInventoryTotals(ctx, 1.0); }

}  // namespace frame
