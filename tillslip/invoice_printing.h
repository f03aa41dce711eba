#pragma once
// After a stored sale: the cash drawer, the copies of the receipt or invoice, the
// 40-column receipt on a serial port, and the printed invoice in its four styles (80
// columns on plain paper, on pre-printed forms of fixed length, on pre-printed
// continuous forms, and the 40-column receipt on a parallel port).
#include <string>
#include <vector>

#include "tillslip/till_context.h"

namespace tillslip {

// The drawer: decides by DrawerForced and the sale type, then signals the first device
// the settings name. Every device error is swallowed and file 3 is left closed.
void PopCashDrawer(TillContext& ctx);

// PrintMode "s" or "a": InvoiceCopiesToPrint copies, each on the device and in the
// form the settings choose. Never touches a data file.
void PrintInvoiceCopies(TillContext& ctx);

// The lines of one copy, without their line ends (the control codes as they are sent).
std::vector<std::string> SerialReceiptLines(const TillContext& ctx, const std::string& time);
// Style 1 to 4; a form feed is a line holding the single byte 12 (sent without a line end).
std::vector<std::string> PrintedInvoiceLines(const TillContext& ctx, int style,
                                             const std::string& time);

}  // namespace tillslip
