#pragma once
// The stock look-up window: the browse list of the stock numbers in key order (modes 1
// to 3) and the search for a text inside the two description lines (modes 4 and 5).
// Modes 1 and 4 are for looking only; 2, 3 and 5 choose an item for the invoice line.
#include "tillslip/till_context.h"

namespace tillslip {

// Runs the window; WindowFound 1 with search.IndexPosition at the chosen item, else 0.
// Mode 3 opens at the place where the failed search of a typed number stopped and,
// when nothing is chosen, puts the typed number back on the line. Writes nothing.
void LookUpStock(TillContext& ctx, int mode);

}  // namespace tillslip
