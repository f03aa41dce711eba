#pragma once
// Windows over the invoice screen: the help box of the control keys (ALT_F1) and the
// discount window (F3 its menu, ALT_F3 the whole-invoice discount removed at once).
#include "tillslip/till_context.h"

namespace tillslip {

// The help box inside a whole-screen save: the invoice screen comes back as it was.
void ShowHelp(TillContext& ctx);

// The discount questions and price arithmetic on the open invoice: mode 2 removes the
// whole-invoice discount without asking, any other mode shows the menu.
void ApplyDiscounts(TillContext& ctx, int mode);
// ApplyDiscounts, then the page redrawn, the sums and tax, and the percent at row 20.
void RunDiscount(TillContext& ctx, int mode);

}  // namespace tillslip
