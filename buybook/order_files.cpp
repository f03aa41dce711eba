/*
 * Converts orders to and from fixed-width records and stores them by slot. Two layout tables fix
 * where each field lies; the pack and unpack functions go through them, while the read and write
 * functions find the record. The header and line files must be opened first, but the order count
 * file is opened and closed within each call. Writes read the old record first so that its
 * reserved bytes survive, and counts read from disk are bounded before use.
 */
#include "buybook/order_files.h"

#include <algorithm>
#include <limits>

#include "frame/store/data_store.h"
#include "frame/store/record_layout.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace buybook {

namespace {

// ST-PONUM.DAT as stored: the eleven header texts, the line count, status and totals;
// bytes 221-255 are reserved.
struct OrderHeaderRecord {
    std::array<std::string, kHeaderFields + 1> Fields{};
    // Held as a double, so that a count read from disk can be compared with the limits before it
    // becomes an int.
    double LineCount = 0;
    std::string OrderStatus;
    float TotalCost = 0;
    float TotalNewCost = 0;
    float TotalList = 0;
    float TotalNewList = 0;
};

using H = OrderHeaderRecord;
// Each entry gives element, start and width, counted from 1 and without gaps: field 4 starts at 37
// and is 30 wide, so field 5 starts at 67. The widths repeat kOrderHeaderWidths, so the two must
// change together.
constexpr frame::RecordField<H> kHeaderFieldTable[] = {
    frame::Element<&H::Fields>(1, 1, 14),    frame::Element<&H::Fields>(2, 15, 14),
    frame::Element<&H::Fields>(3, 29, 8),    frame::Element<&H::Fields>(4, 37, 30),
    frame::Element<&H::Fields>(5, 67, 30),   frame::Element<&H::Fields>(6, 97, 18),
    frame::Element<&H::Fields>(7, 115, 2),   frame::Element<&H::Fields>(8, 117, 10),
    frame::Element<&H::Fields>(9, 127, 14),  frame::Element<&H::Fields>(10, 141, 5),
    frame::Element<&H::Fields>(11, 146, 30), frame::Field<&H::LineCount>(176, 4),
    frame::Field<&H::OrderStatus>(180, 1),   frame::Field<&H::TotalCost>(181, 10),
    frame::Field<&H::TotalNewCost>(191, 10), frame::Field<&H::TotalList>(201, 10),
    frame::Field<&H::TotalNewList>(211, 10),
};
constexpr frame::RecordLayout<H> kHeaderLayout{kOrderHeaderRecordLength, kHeaderFieldTable};

// ST-PODAT.DAT; bytes 92-100 are reserved.
using L = OrderLine;
constexpr frame::RecordField<L> kLineFieldTable[] = {
    frame::Field<&L::QuantityOrdered>(1, 6), frame::Field<&L::QuantityReceived>(7, 6),
    frame::Field<&L::StockNumber>(13, 12),   frame::Field<&L::Description1>(25, 19),
    frame::Field<&L::UnitCost>(44, 10),      frame::Field<&L::NewUnitCost>(54, 10),
    frame::Field<&L::ListPrice>(64, 10),     frame::Field<&L::NewListPrice>(74, 10),
    frame::Field<&L::DateReceived>(84, 8),
};
constexpr frame::RecordLayout<L> kLineLayout{kOrderLineRecordLength, kLineFieldTable};

}  // namespace

int32_t OrderLineRecordNumber(int64_t slot, int64_t line) {
    if (slot < 1 || line < 1) throw platform::RunTimeError(platform::err::BadRecordNumber);
    const int64_t record = (slot - 1) * kLinesPerOrder + line;
    if (record > std::numeric_limits<int32_t>::max())
        throw platform::RunTimeError(platform::err::BadRecordNumber);
    return static_cast<int32_t>(record);
}

std::string PackOrderHeader(const Order& order, std::string_view oldRecord) {
    H record;
    for (int n = 1; n <= kHeaderFields; ++n) record.Fields[n] = order.OrderHeader[n];
    record.LineCount = order.LineCount;
    record.OrderStatus = order.OrderStatus;
    record.TotalCost = order.TotalCost;
    record.TotalNewCost = order.TotalNewCost;
    record.TotalList = order.TotalList;
    record.TotalNewList = order.TotalNewList;
    return frame::PackRecord(kHeaderLayout, record, oldRecord);
}

void UnpackOrderHeader(std::string_view bytes, Order& order) {
    const H record = frame::UnpackRecord(kHeaderLayout, bytes);
    for (int n = 1; n <= kHeaderFields; ++n) order.OrderHeader[n] = record.Fields[n];
    const double count = record.LineCount;
    // The limits are tested before rounding: -3 gives 0, 120 gives 85, and a huge value doesn't
    // reach the integer conversion.
    order.LineCount = count <= 0                ? 0
                      : count >= kLinesPerOrder ? kLinesPerOrder
                                                : frame::RoundToInteger(count);
    order.OrderStatus = record.OrderStatus;
    order.TotalCost = record.TotalCost;
    order.TotalNewCost = record.TotalNewCost;
    order.TotalList = record.TotalList;
    order.TotalNewList = record.TotalNewList;
}

std::string PackOrderLine(const OrderLine& line, std::string_view oldRecord) {
    return frame::PackRecord(kLineLayout, line, oldRecord);
}

// Loads into the caller's line instead of a new one, so a reused line keeps its old second
// description, label count, line total and sale price until the caller sets them.
void UnpackOrderLine(std::string_view record, OrderLine& line) {
    frame::LoadFields(kLineLayout.fields, record, line);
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
    // This read also rejects a slot above the 32-bit range; together with the test below, it keeps
    // the cast in the write within range.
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
    // The guard is built before the open, so file 3 is closed even when the open or the read
    // throws.
    struct CloseOnExit {
        frame::DataStore& files;
        ~CloseOnExit() { files.close(kOrderCountFile); }
    } guard{files};
    auto& in = files.openSequential(kOrderCountFile, kOrderCountFileName,
                                    frame::SequentialFile::Mode::Input);
    const double count = in.readNumberItem();
    if (count <= 0) return 0;
    // No order lies past the last header record: a count beyond them (a count file
    // damaged or written outside the system) is held to the records the header file
    // holds, so that no walk over the slots and no copy of them reaches past the file.
    const int64_t bytes = std::max<int64_t>(files.fileSize(kOrderHeaderFileName), 0);
    // Rounded up, so a partial last record counts: 1000 bytes give (1000 + 254) / 255 = 4 slots,
    // and a stored count of 10 then returns 4. An empty header file gives 0.
    const int64_t slots =
        std::min<int64_t>((bytes + kOrderHeaderRecordLength - 1) / kOrderHeaderRecordLength,
                          std::numeric_limits<int32_t>::max());
    return count >= static_cast<double>(slots) ? static_cast<int32_t>(slots)
                                               : frame::RoundToLong(count);
}

// Writes the count as given; the bound by the header file is applied only on loading.
void SaveOrderCount(frame::DataStore& files, int32_t count) {
    files.close(kOrderCountFile);
    auto& out = files.openSequential(kOrderCountFile, kOrderCountFileName,
                                     frame::SequentialFile::Mode::Output);
    out.writeNumberItems({frame::NumberItem(count)});
    files.close(kOrderCountFile);
}

}  // namespace buybook
