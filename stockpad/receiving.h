#pragma once
// INSTANT STOCK RECEIVING: goods booked into stock without a purchase order, item by
// item, each as one logged operation, with an optional RECEIVING REPORT.
#include "frame/data/stock_files.h"
#include "stockpad/stockpad_context.h"

namespace stockpad {

// The stock update of one receipt, in single precision: the retail price given, the
// quantity on hand raised, the average cost re-weighted with the new cost (cut to
// cents after adding 0.05 of a cent), the retail price recomputed when the item has a
// markup factor. With nothing on hand and nothing received the average cost stays.
void ReceiveItemIntoStock(frame::StockRecord& item, float receivedQuantity, float receivedCost,
                          float receivedRetail);

void InstantStockReceiving(StockpadContext& ctx);

}  // namespace stockpad
