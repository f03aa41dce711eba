/*
 * Moves stock records and stock numbers between their two random files and the shared stock state,
 * and keeps the inventory totals in step with changes to an item. Both files are addressed by the
 * same StockRecordNumber, which the caller or the index search must set first. Reading takes two
 * steps, file to buffer and buffer to variables, while writing packs and writes in one call. The
 * files must have been opened before records are read or written, and they stay open afterwards.
 */
#include "frame/data/stock_files.h"

#include <string>

#include "frame/context.h"
#include "frame/store/data_store.h"
#include "frame/store/record_layout.h"
#include "frame/text/number_text.h"

namespace frame {

namespace {

constexpr const char* kStockFileName = "STOCKDAT.DAT";
constexpr const char* kStockNumberFileName = "STOCKNUM.DAT";

// Bytes 184-200 belong to no field.
constexpr RecordField<StockRecord> kStockFields[] = {
    Field<&StockRecord::Description1>(1, 19),
    Field<&StockRecord::Description2>(20, 19),
    Field<&StockRecord::QuantityOnHand>(39, 9),
    Field<&StockRecord::LastCost>(48, 10),
    Field<&StockRecord::AverageCost>(58, 10),
    Field<&StockRecord::RetailPrice>(68, 10),
    Field<&StockRecord::SalePrice>(78, 10),
    Field<&StockRecord::SaleStartDate>(88, 8),
    Field<&StockRecord::ReorderLine>(96, 6),
    Field<&StockRecord::ReorderQuantity>(102, 6),
    Field<&StockRecord::QuantityOnOrder>(108, 6),
    Field<&StockRecord::LastOrderDate>(114, 8),
    Field<&StockRecord::VendorName>(122, 15),
    Field<&StockRecord::DepartmentName>(137, 12),
    Field<&StockRecord::NonStockPrice>(149, 10),
    Field<&StockRecord::Taxable>(159, 1),
    Field<&StockRecord::MarkupFactor>(160, 6),
    Field<&StockRecord::UnpostedQuantitySold>(166, 6),
    Field<&StockRecord::YearToDateQuantitySold>(172, 6),
    Field<&StockRecord::MonthToDateQuantitySold>(178, 6),
};
// The last byte of the last field: 178 + 6 - 1 = 183. A buffer at least this long holds every
// field.
constexpr size_t kFieldsEnd = 183;

// BUYBOOK's own reading of the two quantities sold (see the header).
struct BuybookQuantitiesSold {
    // These lie over the same bytes as the float fields of StockRecord, 172-177 and 178-183, but
    // convert to other number types.
    int16_t YearToDate = 0;
    double MonthToDate = 0;
};
// Each quantity has a table of its own, so reading the month figure does not convert the year
// figure and cannot fail on one too large for an int16.
constexpr RecordField<BuybookQuantitiesSold> kBuybookYearToDateField[] = {
    Field<&BuybookQuantitiesSold::YearToDate>(172, 6)};
constexpr RecordField<BuybookQuantitiesSold> kBuybookMonthToDateField[] = {
    Field<&BuybookQuantitiesSold::MonthToDate>(178, 6)};

}  // namespace

// Defined outside the unnamed namespace, since the header declares it extern for other files to
// use.
const RecordLayout<StockRecord> kStockRecordLayout{kStockRecordLength, kStockFields};

namespace {
constexpr RecordField<StockNumberRecord> kStockNumberFields[] = {
    Field<&StockNumberRecord::StockNumber>(1, kStockNumberLength)};
}  // namespace

const RecordLayout<StockNumberRecord> kStockNumberLayout{kStockNumberLength, kStockNumberFields};

std::string PackStockRecord(const StockRecord& r, std::string_view oldBuffer) {
    return PackRecord(kStockRecordLayout, r, oldBuffer);
}

StockRecord UnpackStockRecord(std::string_view buffer) {
    return UnpackRecord(kStockRecordLayout, buffer);
}

int16_t ReadBuybookYearToDateSold(std::string_view buffer) {
    BuybookQuantitiesSold q;
    LoadFields<BuybookQuantitiesSold>(kBuybookYearToDateField, buffer, q);
    return q.YearToDate;
}

double ReadBuybookMonthToDateSold(std::string_view buffer) {
    BuybookQuantitiesSold q;
    LoadFields<BuybookQuantitiesSold>(kBuybookMonthToDateField, buffer, q);
    return q.MonthToDate;
}

// Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
int16_t RoundBuybookYearToDateSold(float value) { return RoundToInteger(value); }

void StoreBuybookQuantitiesSold(std::string& buffer, int16_t yearToDate, double monthToDate) {
    // A buffer too short for the fields is first padded to the full record. Call this after
    // PackStockRecord, which rewrites both fields from the floats; WriteStockRecord packs again
    // and would replace what is stored here.
    if (buffer.size() < kFieldsEnd) buffer = PadKey(buffer, kStockRecordLength);
    const BuybookQuantitiesSold q{yearToDate, monthToDate};
    StoreFields<BuybookQuantitiesSold>(kBuybookYearToDateField, q, buffer);
    StoreFields<BuybookQuantitiesSold>(kBuybookMonthToDateField, q, buffer);
}

void OpenStockFile(Context& ctx) {
    ctx.files.openRandom(kStockFile, kStockFileName, kStockRecordLength);
}

void OpenStockNumberFile(Context& ctx) {
    ctx.files.openRandom(kStockNumberFile, kStockNumberFileName, kStockNumberLength);
}

// Fills only the buffer; the stock variables keep their old values until UnpackStockRecord is
// called.
void ReadStockRecord(Context& ctx) {
    ctx.stockState.recordBuffer =
        ctx.files.random(kStockFile).read(ctx.stockState.StockRecordNumber);
}

void UnpackStockRecord(Context& ctx) {
    ctx.stockState.stock = UnpackStockRecord(ctx.stockState.recordBuffer);
}

void WriteStockRecord(Context& ctx) {
    StockState& s = ctx.stockState;
    // The bytes outside the fields come from the buffer, so it should hold the record being
    // written. After a change of StockRecordNumber without a new read, another record's bytes
    // 184-200 would be written along.
    s.recordBuffer = PackStockRecord(s.stock, s.recordBuffer);
    ctx.files.random(kStockFile).write(s.StockRecordNumber, s.recordBuffer);
}

void ReadStockNumber(Context& ctx) {
    ctx.stockState.stockNumberBuffer =
        ctx.files.random(kStockNumberFile).read(ctx.stockState.StockRecordNumber);
}

// The index search overwrites stockNumberBuffer with the keys it reads but leaves StockNumber
// alone, so StockNumber changes only when this is called.
void UnpackStockNumber(Context& ctx) {
    ctx.stockState.StockNumber =
        UnpackRecord(kStockNumberLayout, ctx.stockState.stockNumberBuffer).StockNumber;
}

void WriteStockNumber(Context& ctx) {
    StockState& s = ctx.stockState;
    // The single field fills the whole record, so no old bytes need keeping.
    s.stockNumberBuffer = PackRecord(kStockNumberLayout, StockNumberRecord{s.StockNumber});
    ctx.files.random(kStockNumberFile).write(s.StockRecordNumber, s.stockNumberBuffer);
}

float ComputeRetailPrice(float averageCost, float markupFactor) {
    float price = averageCost * markupFactor;
    // The unrounded product decides: 12.49 x 1.4 = 17.486 becomes 17.49, while 2500.25 x 1.5 =
    // 3750.375 stays as it is, and so does exactly 3200.
    if (price < 3200.0f) price = RoundToCents(price);
    return price;
}

namespace {
// One item's share of the three totals, products formed in double.
void ChangeInventoryTotals(Context& ctx, double sign) {
    const StockRecord& s = ctx.stockState.stock;
    InventoryTotalsRecord& t = ctx.totals;
    // With 4 on hand at an average cost of 2.50 the cost total moves by 10.00. Goods on order are
    // valued at LastCost instead: 6 at 2.25 move their total by 13.50.
    t.TotalInventoryCost += sign * (static_cast<double>(s.QuantityOnHand) * s.AverageCost);
    t.TotalRetailValue += sign * (static_cast<double>(s.QuantityOnHand) * s.RetailPrice);
    t.TotalCostOnOrder += sign * (static_cast<double>(s.QuantityOnOrder) * s.LastCost);
}
}  // namespace

// Call this before changing quantities, costs or the retail price, and AddItemToInventoryTotals
// after. Going from 4 to 5 on hand at 2.50 then takes off 10.00 and adds 12.50. Both work on the
// item as it stands in memory, and the new totals reach the disk only through SaveInventoryTotals.
void RemoveItemFromInventoryTotals(Context& ctx) { ChangeInventoryTotals(ctx, -1.0); }
void AddItemToInventoryTotals(Context& ctx) { ChangeInventoryTotals(ctx, 1.0); }

}  // namespace frame
