#pragma once
// The system status report: summary screen, department sales screens, and printed
// copies on the line printer and the 40-column receipt printer.
#include "frame/context.h"

namespace frame {

// The STATUS menu entry: access check, then the report under a module trap.
void RunSystemStatus(Context& ctx);
void SystemStatusReport(Context& ctx);

}  // namespace frame
