#pragma once
// The label printer utility: shelf or price labels for the lines of the order on screen,
// several across, from the settings of LABEL.DAT.
#include "buybook/buybook_context.h"

namespace buybook {

// Prints labels of the order's lines. With LabelCountsPreset 0 each line's label count
// becomes its quantity ordered first; otherwise the counts are used as they are (the
// quantities received now in receiving). A missing, short or unusable LABEL.DAT shows
// its error line and returns.
void RunOrderLabels(BuybookContext& ctx);

}  // namespace buybook
