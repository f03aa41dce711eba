// Every record layout's unpacking: the first byte picks the layout, the rest is the
// record's bytes (short, long or hostile).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "buybook/order_files.h"
#include "buybook/vendor_lookup.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_vendors.h"
#include "margstat/cost_detail.h"
#include "platform/runtime_error.h"
#include "stockpad/history_file.h"
#include "tillslip/customer_files.h"
#include "tillslip/invoice_files.h"

namespace {

void Unpack(unsigned which, std::string_view record) {
    // The remainder spreads all 256 first bytes over sixteen layouts: 0, 16 and 32 all pick the
    // stock record, and only remainder 15 reaches the default. A new layout needs a larger
    // divisor, which changes the layout existing inputs pick.
    switch (which % 16) {
        case 0:
            (void)frame::UnpackStockRecord(record);
            break;
        case 1:
            (void)frame::UnpackRecord(frame::kStockNumberLayout, record);
            break;
        case 2:
            (void)frame::ReadBuybookYearToDateSold(record);
            break;
        case 3:
            (void)frame::ReadBuybookMonthToDateSold(record);
            break;
        case 4:
            (void)frame::UnpackSalesControl(std::string(record));
            break;
        case 5:
            (void)frame::UnpackStockVendors(record);
            break;
        case 6:
            (void)tillslip::UnpackInvoiceHeader(record);
            break;
        case 7:
            (void)tillslip::UnpackInvoiceLine(record);
            break;
        case 8:
            (void)tillslip::UnpackSplitTender(record);
            break;
        case 9:
            (void)tillslip::UnpackInvoiceNumber(record);
            break;
        case 10:
            (void)tillslip::UnpackCustomer(record);
            break;
        case 11:
            (void)tillslip::UnpackCustomerTotals(record);
            break;
        case 12:
            (void)stockpad::UnpackSalesHistory(record);
            break;
        case 13:
            (void)buybook::UnpackVendorRecord(record);
            break;
        case 14: {
            buybook::Order order;
            buybook::UnpackOrderHeader(record, order);
            // The order walk in fuzz_orders.cpp loops to LineCount and indexes OrderLines with it,
            // so a count from hostile bytes must already be bounded here: 0 and 85 pass, -1 and 86
            // trap.
            if (order.LineCount < 0 || order.LineCount > 85) __builtin_trap();
            buybook::OrderLine line;
            // The same bytes are tried again as an order line, but only if the header unpacked
            // without throwing.
            buybook::UnpackOrderLine(record, line);
            break;
        }
        default:
            (void)margstat::UnpackDetailRecord(record);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The layout byte must exist before it is read; an input of that byte alone goes on, with an
    // empty record.
    if (size == 0) return 0;
    const std::string_view record(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        // Only RunTimeError counts as an accepted refusal of the record; an exception of an
        // unrelated type leaves the function and fails the run.
        Unpack(data[0], record);
    } catch (const platform::RunTimeError&) {
        // A number field too large for its variable: Overflow, as the programs trap it.
    }
    return 0;
}
