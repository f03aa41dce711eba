#pragma once
// F10 SAVE ORDER: the order posted into the stock file (quantities on order, or received
// into stock at once) and appended to the purchase-order files, as one journaled
// operation. Receiving a saved order uses the same receiving step.
#include <cstdint>
#include <string>

namespace frame {
struct StockRecord;
}

namespace buybook {

struct BuybookContext;

// q units received at cost c into the stock record: last cost c, retail r, the average
// cost over the old and the received quantity (cut to cents with a 0.05 addend), o taken
// off the quantity on order, the retail price from the markup factor when asked and the
// factor is set. Nothing on hand and nothing received keeps the average cost.
void ReceiveItemIntoStock(frame::StockRecord& stock, float q, float c, float r, float o,
                          bool applyMarkup);

// The stock record as BUYBOOK writes it: the fields it owns packed over the old bytes,
// the year- and month-to-date quantities sold carried as stored.
std::string PackBuybookStockRecord(const frame::StockRecord& stock, const std::string& old);

// Posts the order and saves it in the next slot; false (and nothing written, nothing in
// memory changed) when the order has no lines or the save failed, after the error line.
bool PostOrderToStock(BuybookContext& ctx);

}  // namespace buybook
