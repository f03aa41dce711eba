#pragma once
// BUYBOOK's program-wide state beyond the common frame: the one order on screen, the
// order count, the vendor index, the stock vendor slots of the item last read and the
// state of order entry.
#include <string>

#include "buybook/order_files.h"
#include "frame/context.h"
#include "frame/data/stock_index.h"
#include "frame/data/stock_vendors.h"
#include "frame/ui/screen_frame.h"

namespace buybook {

struct BuybookContext : frame::Context {
    using frame::Context::Context;

    Order order;
    int32_t PurchaseOrderCount = 0;
    frame::RecordIndex VendorIndex;
    frame::StockVendorRecord stockVendors;  // slots of the item last read
    int LabelCountsPreset = 0;
    int OrderFormStyle = 0;  // I5: 1 selects the compact order form
    int PostingOption = 1;

    // Order entry.
    int HeaderState = 0;  // 0 new, 1 header done, 2 options box reached
    int SingleFieldMode = 0;
    frame::ListPaging paging;
    int RowOnPage = 0;
    int LineNo = 0;
    double RunningTotal = 0;
    double LastOrderNumber = 0;
    int32_t VendorIndexPosition = 0;  // where the last vendor search ended
};

// The context of a running BUYBOOK (its hooks make a BuybookContext).
BuybookContext& Buybook(frame::Context& ctx);

// The key forms of the vendor and stock indexes, and a header field padded with "_"
// to a width as the header screen and the order form show it.
std::string PadAccountNumber(std::string_view account);
std::string PadWithUnderscores(const Order& order, int n, int width);

}  // namespace buybook
