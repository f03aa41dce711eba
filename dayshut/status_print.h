#pragma once
// SYSTEM STATUS REPORT of the CLOSE OUT menu: the status report's line-printer copy,
// printed without a screen view from the figures the program holds in memory (kept
// current by a posting run earlier in the same run of the program).
#include <string>
#include <string_view>
#include <vector>

#include "dayshut/closing_context.h"
#include "frame/system_status.h"

namespace dayshut {

// The copy's own first line (ProgramDate and the title), its "$##,###" invoice counts,
// the markup in single precision and a line of one blank under each new page heading.
frame::StatusPrintForm ClosingStatusPrintForm(std::string_view programDate);
// The printed lines (without line ends) from the index, totals, sales-control record
// and department arrays in memory.
std::vector<std::string> ClosingStatusReportLines(const frame::Context& ctx);

// Feature 5, the question on row 5; Esc returns, any other key prints on LPT1.
void PrintSystemStatusReport(ClosingContext& ctx);

}  // namespace dayshut
