#include "buybook/order_files.h"

#include <algorithm>
#include <limits>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace buybook {

namespace {

// One field of a record layout: offset from 0 and width.
struct Field {
    size_t offset;
    int width;
};

// ST-PONUM.DAT: the eleven header texts, then the line count, status and totals;
// bytes 221-255 are reserved.
constexpr std::array<Field, kHeaderFields + 1> kHeaderText = {{{0, 0},
                                                               {0, 14},
                                                               {14, 14},
                                                               {28, 8},
                                                               {36, 30},
                                                               {66, 30},
                                                               {96, 18},
                                                               {114, 2},
                                                               {116, 10},
                                                               {126, 14},
                                                               {140, 5},
                                                               {145, 30}}};
constexpr Field kLineCount{175, 4};
constexpr Field kOrderStatus{179, 1};
constexpr Field kTotalCost{180, 10};
constexpr Field kTotalNewCost{190, 10};
constexpr Field kTotalList{200, 10};
constexpr Field kTotalNewList{210, 10};

// ST-PODAT.DAT; bytes 92-100 are reserved.
constexpr Field kQuantityOrdered{0, 6};
constexpr Field kQuantityReceived{6, 6};
constexpr Field kStockNumber{12, 12};
constexpr Field kDescription1{24, 19};
constexpr Field kUnitCost{43, 10};
constexpr Field kNewUnitCost{53, 10};
constexpr Field kListPrice{63, 10};
constexpr Field kNewListPrice{73, 10};
constexpr Field kDateReceived{83, 8};

std::string Slice(std::string_view record, Field f) {
    if (f.offset >= record.size()) return std::string(f.width, ' ');
    return frame::PadKey(record.substr(f.offset, f.width), f.width);
}

void PutText(std::string& record, Field f, std::string_view text) {
    record.replace(f.offset, f.width, frame::StoreTextField(text, f.width));
}

void PutNumber(std::string& record, Field f, float value) {
    record.replace(f.offset, f.width, frame::StoreNumberField(value, f.width));
}

float GetNumber(std::string_view record, Field f) { return frame::ReadSingle(Slice(record, f)); }

}  // namespace

int32_t OrderLineRecordNumber(int64_t slot, int64_t line) {
    if (slot < 1 || line < 1) throw platform::RunTimeError(platform::err::BadRecordNumber);
    const int64_t record = (slot - 1) * kLinesPerOrder + line;
    if (record > std::numeric_limits<int32_t>::max())
        throw platform::RunTimeError(platform::err::BadRecordNumber);
    return static_cast<int32_t>(record);
}

std::string PackOrderHeader(const Order& order, std::string_view oldRecord) {
    std::string record = frame::PadKey(oldRecord, kOrderHeaderRecordLength);
    for (int n = 1; n <= kHeaderFields; ++n) PutText(record, kHeaderText[n], order.OrderHeader[n]);
    record.replace(
        kLineCount.offset, kLineCount.width,
        frame::StoreNumberField(static_cast<int32_t>(order.LineCount), kLineCount.width));
    PutText(record, kOrderStatus, order.OrderStatus);
    PutNumber(record, kTotalCost, order.TotalCost);
    PutNumber(record, kTotalNewCost, order.TotalNewCost);
    PutNumber(record, kTotalList, order.TotalList);
    PutNumber(record, kTotalNewList, order.TotalNewList);
    return record;
}

void UnpackOrderHeader(std::string_view record, Order& order) {
    for (int n = 1; n <= kHeaderFields; ++n) order.OrderHeader[n] = Slice(record, kHeaderText[n]);
    const double count = frame::ReadNumber(Slice(record, kLineCount));
    order.LineCount = count <= 0                ? 0
                      : count >= kLinesPerOrder ? kLinesPerOrder
                                                : frame::RoundToInteger(count);
    order.OrderStatus = Slice(record, kOrderStatus);
    order.TotalCost = GetNumber(record, kTotalCost);
    order.TotalNewCost = GetNumber(record, kTotalNewCost);
    order.TotalList = GetNumber(record, kTotalList);
    order.TotalNewList = GetNumber(record, kTotalNewList);
}

std::string PackOrderLine(const OrderLine& line, std::string_view oldRecord) {
    std::string record = frame::PadKey(oldRecord, kOrderLineRecordLength);
    PutNumber(record, kQuantityOrdered, line.QuantityOrdered);
    PutNumber(record, kQuantityReceived, line.QuantityReceived);
    PutText(record, kStockNumber, line.StockNumber);
    PutText(record, kDescription1, line.Description1);
    PutNumber(record, kUnitCost, line.UnitCost);
    PutNumber(record, kNewUnitCost, line.NewUnitCost);
    PutNumber(record, kListPrice, line.ListPrice);
    PutNumber(record, kNewListPrice, line.NewListPrice);
    PutText(record, kDateReceived, line.DateReceived);
    return record;
}

void UnpackOrderLine(std::string_view record, OrderLine& line) {
    line.QuantityOrdered = GetNumber(record, kQuantityOrdered);
    line.QuantityReceived = GetNumber(record, kQuantityReceived);
    line.StockNumber = Slice(record, kStockNumber);
    line.Description1 = Slice(record, kDescription1);
    line.UnitCost = GetNumber(record, kUnitCost);
    line.NewUnitCost = GetNumber(record, kNewUnitCost);
    line.ListPrice = GetNumber(record, kListPrice);
    line.NewListPrice = GetNumber(record, kNewListPrice);
    line.DateReceived = Slice(record, kDateReceived);
}

void OpenOrderLineFile(frame::DataStore& files) {
    files.openRandom(kOrderLineFile, kOrderLineFileName, kOrderLineRecordLength);
}

void OpenOrderHeaderFile(frame::DataStore& files) {
    files.openRandom(kOrderHeaderFile, kOrderHeaderFileName, kOrderHeaderRecordLength);
}

std::string ReadOrderHeader(frame::DataStore& files, int64_t slot) {
    if (slot < 1) return std::string(kOrderHeaderRecordLength, ' ');
    if (slot > std::numeric_limits<int32_t>::max())
        throw platform::RunTimeError(platform::err::BadRecordNumber);
    return files.random(kOrderHeaderFile).read(static_cast<int32_t>(slot));
}

void WriteOrderHeader(frame::DataStore& files, int64_t slot, const Order& order) {
    const std::string old = ReadOrderHeader(files, slot);
    if (slot < 1) throw platform::RunTimeError(platform::err::BadRecordNumber);
    files.random(kOrderHeaderFile).write(static_cast<int32_t>(slot), PackOrderHeader(order, old));
}

std::string ReadOrderLine(frame::DataStore& files, int64_t slot, int line) {
    return files.random(kOrderLineFile).read(OrderLineRecordNumber(slot, line));
}

void WriteOrderLine(frame::DataStore& files, int64_t slot, int line, const OrderLine& orderLine) {
    const int32_t record = OrderLineRecordNumber(slot, line);
    frame::RandomFile& file = files.random(kOrderLineFile);
    file.write(record, PackOrderLine(orderLine, file.read(record)));
}

int32_t LoadOrderCount(frame::DataStore& files) {
    struct CloseOnExit {
        frame::DataStore& files;
        ~CloseOnExit() { files.close(kOrderCountFile); }
    } guard{files};
    auto& in = files.openSequential(kOrderCountFile, kOrderCountFileName,
                                    frame::SequentialFile::Mode::Input);
    const double count = in.readNumberItem();
    return count <= 0 ? 0 : frame::RoundToLong(count);
}

void SaveOrderCount(frame::DataStore& files, int32_t count) {
    files.close(kOrderCountFile);
    auto& out = files.openSequential(kOrderCountFile, kOrderCountFileName,
                                     frame::SequentialFile::Mode::Output);
    out.writeNumberItems({frame::NumberItem(count)});
    files.close(kOrderCountFile);
}

}  // namespace buybook
