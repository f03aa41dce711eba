/*
 * Saves a newly entered order: posts its lines to the stock records and the inventory totals, then
 * appends header, lines and count to the purchase-order files. PostOrderToStock runs both steps
 * inside one operation and puts back the order, the count and the totals in memory unless the
 * commit was reached. The helpers pass the found item to each other through the context, so a
 * search must be followed by its own read and write. The receiving arithmetic and the record
 * packing also serve the receiving module.
 */
#include "buybook/order_posting.h"

#include <cmath>

#include "buybook/buybook_context.h"
#include "buybook/order_files.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"

namespace buybook {

namespace {

// Bytes 172-183: the quantities sold this year and this month, which the invoice
// posting keeps.
constexpr size_t kSoldFieldsOffset = 171;
constexpr size_t kSoldFieldsWidth = 12;

// The stock record of the last search, read and unpacked into the context.
std::string ReadFoundStock(BuybookContext& ctx) {
    const std::string old =
        ctx.files.random(frame::kStockFile).read(ctx.stockState.StockRecordNumber);
    ctx.stockState.stock = frame::UnpackStockRecord(old);
    return old;
}

void WriteFoundStock(BuybookContext& ctx, const std::string& old) {
    ctx.files.random(frame::kStockFile)
        .write(ctx.stockState.StockRecordNumber, PackBuybookStockRecord(ctx.stockState.stock, old));
}

// Leaves the found item in the context, where ReadFoundStock and WriteFoundStock take the record
// number from; another search in between would send the write to a different record.
bool FindLineItem(BuybookContext& ctx, const OrderLine& line) {
    ctx.search.StockNumberKey = line.StockNumber;
    frame::FindStockNumber(ctx);
    return ctx.search.StockFoundFlag != 0;
}

void PostLines(BuybookContext& ctx) {
    Order& order = ctx.order;
    frame::LoadInventoryTotals(ctx);
    for (int n = 1; n <= order.LineCount; ++n) {
        const OrderLine& line = order.OrderLines[n];
        // An item missing from the stock file changes no stock and no totals, but its line is
        // still saved with the order.
        if (!FindLineItem(ctx, line)) continue;
        const std::string old = ReadFoundStock(ctx);
        frame::StockRecord& s = ctx.stockState.stock;
        s.LastOrderDate = ctx.ProgramDate;
        if (ctx.PostingOption == 2) {
            // The item leaves the totals with its old values and returns with the new ones, so the
            // totals move by the difference. The o argument is 0 because goods received at once
            // were not put on order.
            frame::RemoveItemFromInventoryTotals(ctx);
            ReceiveItemIntoStock(s, line.QuantityOrdered, line.UnitCost, line.ListPrice, 0, true);
            frame::AddItemToInventoryTotals(ctx);
        } else {
            s.QuantityOnOrder = s.QuantityOnOrder + line.QuantityOrdered;
            // Valued at the stock's average cost, not the line's cost: 6 units at an average of
            // 2.50 add 15.00.
            const float onOrderCost = line.QuantityOrdered * s.AverageCost;
            ctx.totals.TotalCostOnOrder = ctx.totals.TotalCostOnOrder + onOrderCost;
        }
        WriteFoundStock(ctx, old);
    }
    frame::SaveInventoryTotals(ctx);
}

// The header at the next slot and its lines, then the count.
void SaveOrder(BuybookContext& ctx, bool received) {
    Order& order = ctx.order;
    order.TotalCost = order.TotalNewCost = order.TotalList = order.TotalNewList = 0;
    for (int n = 1; n <= order.LineCount; ++n) {
        OrderLine& line = order.OrderLines[n];
        line.NewUnitCost = line.UnitCost;
        line.NewListPrice = line.ListPrice;
        if (received) {
            line.QuantityReceived = line.QuantityOrdered;
            line.DateReceived = ctx.ProgramDate;
        } else {
            line.DateReceived.clear();
        }
        order.TotalCost = order.TotalCost + line.UnitCost * line.QuantityOrdered;
        order.TotalList = order.TotalList + line.ListPrice * line.QuantityOrdered;
    }
    if (received) {
        order.TotalNewCost = order.TotalCost;
        order.TotalNewList = order.TotalList;
    }
    order.OrderStatus = received ? "Y" : "N";
    // The old count is the last used slot: with 7 orders the new one goes to slot 8.
    ctx.PurchaseOrderCount += 1;
    const int32_t slot = ctx.PurchaseOrderCount;
    WriteOrderHeader(ctx.files, slot, order);
    for (int n = 1; n <= order.LineCount; ++n)
        WriteOrderLine(ctx.files, slot, n, order.OrderLines[n]);
    SaveOrderCount(ctx.files, ctx.PurchaseOrderCount);
}

}  // namespace

void ReceiveItemIntoStock(frame::StockRecord& s, float q, float c, float r, float o,
                          bool applyMarkup) {
    s.LastCost = c;
    s.RetailPrice = r;
    const float onHand = s.QuantityOnHand;
    float d = 1;
    if (std::fabs(onHand) + std::fabs(q) != 0) {
        d = onHand + q;
        if (d == 0) d = 1;
    }
    const float w1 = onHand / d;
    const float w2 = q / d;
    s.QuantityOnHand = onHand + q;
    s.QuantityOnOrder = s.QuantityOnOrder - o;
    // With nothing on hand and nothing received the weights are both 0: the average
    // cost stays what it was rather than falling to 0.
    if (!(onHand == 0 && q == 0)) {
        // 10 on hand at 2.00 and 20 received at 3.00 weigh 1/3 and 2/3, giving 2.6667; 266.67 +
        // 0.05 is cut to 266, so the average becomes 2.66.
        const float weighted = s.AverageCost * w1 + c * w2;
        s.AverageCost = frame::TruncateValue(weighted * 100.0f + 0.05f) / 100.0f;
    }
    // Replaces r, and must follow the new average cost it is computed from.
    if (applyMarkup && s.MarkupFactor != 0)
        s.RetailPrice = frame::ComputeRetailPrice(s.AverageCost, s.MarkupFactor);
}

std::string PackBuybookStockRecord(const frame::StockRecord& stock, const std::string& old) {
    std::string bytes = frame::PackStockRecord(stock, old);
    // Padding to the full length keeps the 12 bytes present when the old record is shorter.
    const std::string padded = frame::PadKey(old, frame::kStockRecordLength);
    bytes.replace(kSoldFieldsOffset, kSoldFieldsWidth, padded, kSoldFieldsOffset, kSoldFieldsWidth);
    return bytes;
}

bool PostOrderToStock(BuybookContext& ctx) {
    if (ctx.order.LineCount < 1) return false;
    if (ctx.PostingOption == 2) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "***** POSTING INVENTORY BY LAST COST PAID *****");
    }
    // A failed save leaves the files and the order in memory as they were, to be saved
    // again from the options box.
    const Order before = ctx.order;
    const int32_t countBefore = ctx.PurchaseOrderCount;
    const frame::InventoryTotalsRecord totalsBefore = ctx.totals;
    bool saved = false;
    frame::ResumeAfterModuleCall(ctx, [&] {
        frame::Operation operation(ctx.files);
        PostLines(ctx);
        SaveOrder(ctx, ctx.PostingOption == 2);
        operation.commit();
        // Reached only after the commit; an earlier exit leaves the flag false, and the copies are
        // restored below.
        saved = true;
    });
    if (!saved) {
        ctx.order = before;
        ctx.PurchaseOrderCount = countBefore;
        ctx.totals = totalsBefore;
    }
    return saved;
}

}  // namespace buybook
