#pragma once
// RECEIVE ORDERS: a saved order called up by its number, the quantities received now
// entered line by line, all at once or from the scanner, the receiving report, and the
// receipt posted into the stock as one journaled operation.
#include <cstdint>

namespace buybook {

struct BuybookContext;

void OrderReceiving(BuybookContext& ctx);

// The order in the slot loaded, everything outstanding received now and the receipt
// posted: F1 and F10 of the receiving screen without their questions.
void ReceiveEverythingOutstanding(BuybookContext& ctx, int32_t slot);

}  // namespace buybook
