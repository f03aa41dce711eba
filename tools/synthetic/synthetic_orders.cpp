/*
 * Appends drawn purchase orders to an existing store. Each line takes an item through the stock
 * index, copies its number, text and prices into the order, and adds the quantity to that item's
 * stock record as it goes. The inventory totals are kept in memory meanwhile and saved with the
 * order count after the loop.
 */
#include "tools/synthetic/synthetic_orders.h"

#include "buybook/order_files.h"
#include "buybook/order_posting.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"
#include "tools/synthetic/seeded_draw.h"

namespace synthetic {

void WriteSyntheticOrders(const std::string& dir, const SyntheticOrders& plan) {
    frame::DataStore files(dir);
    const frame::RecordIndex index =
        frame::LoadRecordIndex(files, "STOCKDEX.DAT", frame::kStockIndexCapacity);
    const int32_t items = index.NextRecordNumber - 1;
    // An index with NextRecordNumber 1 has no items to draw from, so it is refused here, before
    // the order files are opened.
    if (items < 1 || plan.linesPerOrder < 1 || plan.linesPerOrder > buybook::kLinesPerOrder)
        throw platform::RunTimeError(platform::err::IllegalFunctionCall, "synthetic orders");
    frame::InventoryTotalsRecord totals = frame::LoadInventoryTotals(files);
    int32_t count = 0;
    try {
        count = buybook::LoadOrderCount(files);
    } catch (const platform::RunTimeError&) {
        count = 0;
    }
    buybook::OpenOrderLineFile(files);
    buybook::OpenOrderHeaderFile(files);
    files.openRandom(frame::kStockNumberFile, "STOCKNUM.DAT", frame::kStockNumberLength);
    files.openRandom(frame::kStockFile, "STOCKDAT.DAT", frame::kStockRecordLength);
    frame::RandomFile& numbers = files.random(frame::kStockNumberFile);
    frame::RandomFile& stock = files.random(frame::kStockFile);
    for (int o = 1; o <= plan.orders; ++o) {
        const int32_t slot = count + 1;
        // Seeding by slot rather than by loop number lets a second run with the same seed go on
        // with new orders instead of repeating the first ones.
        Draw draw(plan.seed, slot);
        buybook::Order order;
        order.OrderHeader[1] = "V" + std::to_string(100 + draw.below(50));
        std::string number = frame::NumberText(int32_t{slot});
        order.OrderHeader[2] = number.substr(1);
        order.OrderHeader[3] = "03/01/24";
        order.OrderHeader[4] = "SYNTHETIC SUPPLY " + order.OrderHeader[1];
        order.LineCount = plan.linesPerOrder;
        order.OrderStatus = "N";
        for (int n = 1; n <= plan.linesPerOrder; ++n) {
            const int32_t record = index.at(1 + draw.below(items));
            // A negative index entry still names a record, by its absolute value. Such a line is
            // written to the order, but the stock record and the cost on order stay as they were.
            const int32_t live = record < 0 ? -record : record;
            // Read again for every line: when an item is drawn twice, the second line must add to
            // the quantity the first one wrote.
            const std::string old = stock.read(live);
            frame::StockRecord s = frame::UnpackStockRecord(old);
            buybook::OrderLine& line = order.OrderLines[n];
            line.QuantityOrdered = static_cast<float>(draw.between(1, 24));
            line.StockNumber = numbers.read(live);
            line.Description1 = s.Description1;
            line.UnitCost = line.NewUnitCost = s.AverageCost;
            line.ListPrice = line.NewListPrice = s.RetailPrice;
            order.TotalCost = order.TotalCost + line.UnitCost * line.QuantityOrdered;
            order.TotalList = order.TotalList + line.ListPrice * line.QuantityOrdered;
            if (record > 0) {
                s.QuantityOnOrder = s.QuantityOnOrder + line.QuantityOrdered;
                s.LastOrderDate = "03/01/24";
                const float onOrderCost = line.QuantityOrdered * s.AverageCost;
                totals.TotalCostOnOrder = totals.TotalCostOnOrder + onOrderCost;
                stock.write(live, buybook::PackBuybookStockRecord(s, old));
            }
            buybook::WriteOrderLine(files, slot, n, line);
        }
        buybook::WriteOrderHeader(files, slot, order);
        // Moves on only once the lines and header of the slot are written, so the saved count
        // covers complete orders.
        count = slot;
    }
    files.closeAll();
    frame::SaveInventoryTotals(files, totals);
    buybook::SaveOrderCount(files, count);
}

}  // namespace synthetic
