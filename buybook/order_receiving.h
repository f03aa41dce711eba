#pragma once
// RECEIVE ORDERS: a saved order called up by its number, the quantities received now
// entered line by line, all at once or from the scanner, the receiving report, and the
// receipt posted into the stock as one journaled operation.
namespace buybook {

struct BuybookContext;

void OrderReceiving(BuybookContext& ctx);

}  // namespace buybook
